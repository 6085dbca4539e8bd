/*
 * Keeps a book for each user with three lists: people the user has a crush on, admirers already
 * revealed and admirers still hidden. Unlocking pays credits to move one person from hidden to
 * unlocked, which changes what the list shows but not the admirer count. The routes give out the
 * count and the unlocking, while listThrough() wraps another service's handler and adds the rows
 * kept here. One mutex guards the books, and the public readers take it themselves, so they must
 * not be called with it held.
 */
#include "tools/demo-server/RelationService.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace {

}  // namespace

// Loads the books and, on the way, moves nextId_ past the highest id and clock_ up to the latest
// update, so that entries made later get fresh ids and later times.
RelationService::RelationService(const std::string& fixturePath, UnlockCost cost, AddCredits addCredits)
    : cost_(std::move(cost)), addCredits_(std::move(addCredits)) {
  const base::Value doc = base::Json::parse(base::FileUtil::readText(fixturePath).value_or("{}"));
  const base::Value users = doc["users"];
  if (!users.isDictionary()) TLOG_ERROR("demo-server: no secret crushes in %@", fixturePath);
  auto read = [this](const base::Value& list, std::vector<Person>& into) {
    for (std::size_t i = 0; list.isArray() && i < list.count(); ++i) {
      const base::Value p = list[i];
      Person person{p["id"].longLongValue(), p["user_id"].stringValue(), p["name"].stringValue(),
                    p["avatar"].stringValue(), p["update"].stringValue(), p["mutual"].boolValue()};
      nextId_ = std::max(nextId_, person.id + 1);
      clock_ = std::max(clock_, base::Value(person.update).longLongValue());
      into.push_back(std::move(person));
    }
  };
  for (const std::string& user : users.isDictionary() ? users.dictionaryRef()->keys() : std::vector<std::string>{}) {
    Book& book = books_[user];
    read(users[user]["crushes"], book.crushes);
    read(users[user]["unlocked"], book.unlocked);
    read(users[user]["hidden"], book.hidden);
  }
}

base::Value RelationService::rowOf(const Person& person, const char* state) {
  return base::Value::dictionary({{"id", person.id},
                                  {"user_id", base::Value(person.userId)},
                                  {"name", base::Value(person.name)},
                                  {"avatar", base::Value(person.avatar)},
                                  {"state", base::Value(state)},
                                  {"update", base::Value(person.update)}});
}

// A crush has state "1" when returned and "0" when not, a revealed admirer "2". Hidden admirers
// are left out; only admirerCount() tells that they exist.
base::Value RelationService::rows(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value list = base::Value::array();
  auto it = books_.find(userId);
  if (it == books_.end()) return list;
  for (const Person& p : it->second.crushes) list.append(rowOf(p, p.mutual ? "1" : "0"));
  for (const Person& p : it->second.unlocked) list.append(rowOf(p, "2"));
  return list;
}

// Collects everyone fond of the user, hidden ones included, so the result must not reach that user
// as it is. Crushes count only when mutual, because the others are the user's own feelings.
std::set<std::string> RelationService::admirers(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::set<std::string> out;
  auto it = books_.find(userId);
  if (it == books_.end()) return out;
  for (const Person& p : it->second.crushes)
    if (p.mutual) out.insert(p.userId);
  for (const Person& p : it->second.unlocked) out.insert(p.userId);
  for (const Person& p : it->second.hidden) out.insert(p.userId);
  return out;
}

long long RelationService::admirerCount(const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = books_.find(userId);
  if (it == books_.end()) return 0;
  const Book& book = it->second;
  const auto mutual = std::count_if(book.crushes.begin(), book.crushes.end(), [](const Person& p) { return p.mutual; });
  return static_cast<long long>(mutual + book.unlocked.size() + book.hidden.size());
}

RelationService::Unlock RelationService::unlock(const std::string& userId, const std::string& credit) {
  // The price is fetched before the lock is taken. An unknown price, or a credit that differs from
  // it, ends in "98" before anything is charged.
  const std::optional<long long> cost = cost_ ? cost_() : std::nullopt;
  // At most 15 digits are accepted, which keeps std::stoll within range.
  const std::optional<long long> paid = base::isAsciiDigits(credit) && credit.size() < 16
                                            ? std::optional<long long>(std::stoll(credit))
                                            : std::nullopt;
  if (!cost || !paid || *paid != *cost) return {"98", {}};
  // Held to the end, so two unlocks cannot pay for the same admirer. The credits function
  // therefore must not call back into methods here that take the lock.
  std::lock_guard<std::mutex> lock(mutex_);
  Book& book = books_[userId];
  if (book.hidden.empty()) return {"250", {}};
  // The charge is made first and returned if the balance falls below zero: a balance of 4 and a
  // cost of 10 give -6, so 10 go back and the answer is "96". Nobody has been moved yet at that
  // point.
  if (addCredits_(userId, -*cost) < 0) {
    addCredits_(userId, *cost);
    return {"96", {}};
  }
  // Admirers are revealed in the order of the hidden list, each with a new id.
  Person person = book.hidden.front();
  book.hidden.erase(book.hidden.begin());
  person.id = nextId_++;
  // The time moves on by at least 1000 even if the wall clock lags: with clock_ at 5000 and the
  // wall at 5200 the update is 6000. Updates thus keep rising across all books.
  clock_ = std::max(clock_ + 1000, wallClockMillis());
  person.update = base::format("%lld", clock_);
  book.unlocked.push_back(person);
  return {"0", rowOf(person, "2")};
}

// Runs the wrapped handler first and passes a reply with a status other than "0" through
// unchanged. Otherwise a new reply is built with the other service's rows first and the rows from
// here after them; a person present in both appears twice.
DemoServer::Handler RelationService::listThrough(DemoServer::Handler crushes) {
  return [this, crushes = std::move(crushes)](const RecordedRequest& r, const DemoServer::Params& p) {
    DemoReply reply = crushes(r, p);
    base::Value doc = base::Json::parse(reply.body);
    if (doc["status"].stringValue() != "0") return reply;
    base::Value merged = base::Value::array();
    const base::Value theirs = doc.valueForKeyPath("relations.relations");
    for (std::size_t i = 0; theirs.isArray() && i < theirs.count(); ++i) {
      base::Value row = theirs[i].copy();
      // Their crush list marks a returned crush "2"; in the list "2" is a revealed admirer.
      if (row.isDictionary() && row["state"].stringValue() == "2") row.set("state", base::Value("1"));
      merged.append(std::move(row));
    }
    const base::Value mine = rows(r.user);
    for (std::size_t i = 0; i < mine.count(); ++i) merged.append(mine[i]);
    return DemoReply::ok(base::Value::dictionary({{"relations", base::Value::dictionary({{"relations", merged}})}}));
  };
}

void RelationService::install(const Route& route) {
  using Params = DemoServer::Params;
  // Wraps a handler so that it runs only when the path's uid is the caller, and answers "403"
  // otherwise.
  auto mine = [](auto handler) {
    return [handler](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? handler(r, p) : DemoReply::statusOnly("403");
    };
  };
  route("GET", "/{uid}/campus/relation/{user}", mine([this](const RecordedRequest& r, const Params& p) {
    // The second id must be the caller's too, so nobody can ask for another user's admirer count.
    if (p.at("user") != r.user) return DemoReply::statusOnly("403");
    return DemoReply::ok(base::Value::dictionary({{"relations", base::Value::dictionary({{"count", admirerCount(r.user)}})}}));
  }));
  route("PUT", "/{uid}/campus/relation/unlock", mine([this](const RecordedRequest& r, const Params&) {
    const Unlock result = unlock(r.user, r.queryValue("credit"));
    if (result.status != "0") return DemoReply::statusOnly(result.status);
    return DemoReply::ok(base::Value::dictionary({{"relation", result.relation}}));
  }));
}

}  // namespace demo
