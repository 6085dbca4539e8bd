/*
 * Answers the invitation and number-lookup routes from maps that the constructor fills out of
 * three fixture files. Requests pass an ownership check in install before they reach list, record
 * or lookUp. Sending invitations appends to the account's record in memory, so a later list shows
 * them; nothing is written back to the fixtures. The mutex guards records_ alone: the user map and
 * the message are set only during construction and are read without it.
 */
#include "tools/demo-server/InviteService.h"

#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"

namespace demo {

namespace {

// A file that can't be read is parsed as an empty object, so the constructor goes on with no
// entries from it.
base::Value readInviteFixture(const std::string& path) {
  return base::Json::parse(base::FileUtil::readText(path).value_or("{}"));
}

}  // namespace

InviteService::InviteService(const std::string& fixtureDir) {
  const base::Value doc = readInviteFixture(fixtureDir + "/invite_records.json");
  message_ = doc["message"].stringValue();
  if (auto owners = doc["records"].dictionaryRef()) {
    for (const auto& [owner, list] : owners->entries()) {
      // The owner gets an entry even when its list is not an array, so the error below is logged
      // only when there are no owners at all.
      auto& mine = records_[owner];
      for (std::size_t i = 0; list.isArray() && i < list.count(); ++i)
        if (list[i].isDictionary()) mine.push_back(list[i]);
    }
  }
  if (records_.empty()) TLOG_ERROR("demo-server: no invitation records in %@", fixtureDir);
  // The first user to claim a number keeps it. Accounts are added before students, so a number
  // found in both fixtures answers with the account.
  const auto addUser = [this](const std::string& mobile, const base::Value& student) {
    if (mobile.empty() || users_.count(mobile)) return;
    users_[mobile] = base::Value::dictionary({{"id", student["user_id"].stringValue()},
                                              {"avatar", student["avatar"].stringValue()},
                                              {"name", student["name"].stringValue()}});
  };
  const base::Value accounts = readInviteFixture(fixtureDir + "/accounts.json")["accounts"];
  for (std::size_t i = 0; accounts.isArray() && i < accounts.count(); ++i)
    addUser(accounts[i]["mobile"].stringValue(), accounts[i]["student"]);
  const base::Value students = readInviteFixture(fixtureDir + "/student_search.json")["students"];
  for (std::size_t i = 0; students.isArray() && i < students.count(); ++i)
    addUser(students[i]["mobile"].stringValue(), students[i]["student"]);
}

void InviteService::install(const Route& route) {
  // Compares the id in the path with the signed-in user before the handler runs. Each pattern
  // wrapped by it must therefore contain {uid}.
  const auto mine = [](auto handler) {
    return [handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return p.at("uid") == r.user ? handler(r) : DemoReply::statusOnly("403");
    };
  };
  route("GET", "/{uid}/invite/record", mine([this](const RecordedRequest& r) { return list(r.user); }));
  route("POST", "/{uid}/invite/record", mine([this](const RecordedRequest& r) { return record(r); }));
  route("GET", "/{uid}/invite/msg", mine([this](const RecordedRequest&) {
    return DemoReply::ok(base::Value::dictionary({{"response", message_}}));
  }));
  route("GET", "/{uid}/search/user", mine([this](const RecordedRequest& r) { return lookUp(r); }));
}

void InviteService::installFrom(const std::string& fixtureDir, const Route& route) {
  auto service = std::make_shared<InviteService>(fixtureDir);
  // The handlers made by install hold a bare pointer to the service, so each is wrapped in one
  // that also owns a share of it. The reference to route is used only while install runs; the
  // stored handler does not capture it.
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

// Copies the records into a new array under the lock; a user without records gets an empty array,
// and no entry is created.
base::Value InviteService::recordsOf(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value out = base::Value::array();
  if (auto it = records_.find(userId); it != records_.end())
    for (const auto& record : it->second) out.append(record);
  return out;
}

DemoReply InviteService::list(const std::string& userId) const {
  // recordsOf takes the lock itself, and the mutex is not recursive, so this method must not hold
  // it here.
  const base::Value records = recordsOf(userId);
  long long total = 0;
  for (std::size_t i = 0; i < records.count(); ++i) total += records[i]["money"].longLongValue();
  return DemoReply::ok(base::Value::dictionary(
      {{"inviteRecords", base::Value::dictionary({{"total", base::Value(total)}, {"records", records}})}}));
}

DemoReply InviteService::record(const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  const base::Value mobiles = body["mobiles"];
  if (!mobiles.isArray() || mobiles.count() == 0 || body["user"].stringValue() != r.user)
    return DemoReply::statusOnly("6");
  // Every number is checked before the first is added, so one bad element rejects the request and
  // leaves the record unchanged.
  for (std::size_t i = 0; i < mobiles.count(); ++i)
    if (!mobiles[i].isString() || mobiles[i].string().empty()) return DemoReply::statusOnly("6");
  std::lock_guard<std::mutex> lock(mutex_);
  auto& mine = records_[r.user];
  for (std::size_t i = 0; i < mobiles.count(); ++i) {
    const std::string mobile = mobiles[i].string();
    bool known = false;
    // Searches the growing list, so repeats within one request are caught too: sending A, B, A to
    // an empty record adds two entries.
    for (const auto& record : mine) known = known || record["mobile"].stringValue() == mobile;
    if (known) continue;
    mine.push_back(base::Value::dictionary({{"id", "0"},
                                            {"name", ""},
                                            {"avatar", ""},
                                            {"mobile", mobile},
                                            {"count", "0"},
                                            {"money", "0"},
                                            {"receive", "false"},
                                            {"status", "0"}}));
  }
  // Numbers already on record are skipped without an error, so repeating a request also answers
  // "0".
  return DemoReply::statusOnly("0");
}

DemoReply InviteService::lookUp(const RecordedRequest& r) const {
  const std::string mobile = r.queryValue("mobile");
  if (mobile.empty()) return DemoReply::statusOnly("6");
  const auto it = users_.find(mobile);
  if (it == users_.end()) return DemoReply::statusOnly("2");
  return DemoReply::ok(base::Value::dictionary({{"userEntity", it->second}}));
}

}  // namespace demo
