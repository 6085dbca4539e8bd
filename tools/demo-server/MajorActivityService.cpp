/*
 * Answers live counts, support, sign-up and donation requests for the stations read from a seed
 * file. The constructor fills the station map, and install() then registers literal paths for each
 * station, so it has to run on a loaded service. Handlers look up their station by id and read or
 * change its user sets under one mutex. Set membership decides between a first action and a
 * repeat.
 */
#include "tools/demo-server/MajorActivityService.h"

#include <memory>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace demo {

namespace {

// The "response" key is left out entirely when there is no text.
DemoReply majorStationReply(const char* status, const std::string& response = {}) {
  base::Value body = base::Value::dictionary({{"status", status}});
  if (!response.empty()) body.set("response", base::Value(response));
  return DemoReply::json(base::Json::write(body));
}

const char* majorFlag(bool on) { return on ? "true" : "false"; }

}  // namespace

// An unreadable file is treated as "{}", which leaves no stations and therefore no routes.
MajorActivityService::MajorActivityService(const std::string& seedFile) {
  const base::Value seed = base::Json::parse(base::FileUtil::readText(seedFile).value_or("{}"));
  if (auto list = seed["stations"].dictionaryRef()) {
    for (const auto& [id, s] : list->entries()) {
      Station& kept = stations_[id];
      kept.lottery = s["praise"].stringValue() == "lottery";
      kept.userSum = s["user_sum"].longLongValue();
      kept.school = s["school"].stringValue();
      // Supporters form a set, so a user listed twice in the seed counts once.
      s["supported"].forEachItem([&kept](const base::Value& user) { kept.supporters.insert(user.stringValue()); });
    }
  }
}

void MajorActivityService::install(const Route& route) {
  using Params = DemoServer::Params;
  // Station ids are fixed after construction. That is why this loop needs no lock and why the
  // handlers' stations_.at() finds its entry.
  for (const auto& [id, station] : stations_) {
    const std::string stationId = id;
    const std::string school = "/{uid}/campus/activity/" + station.school + "/" + stationId;
    route("GET", school + "/realtime_info",
          [this, stationId](const RecordedRequest& r, const Params& p) {
            return p.at("uid") == r.user && r.user != "0" ? realtimeInfo(r.user, stationId) : majorStationReply(kNotAUser);
          });
    route("POST", "/{uid}/campus/activity/praise/" + stationId, [this, stationId](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user && r.user != "0" ? support(r.user, stationId) : majorStationReply(kNotAUser);
    });
    route("POST", school, [this, stationId](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user && r.user != "0" ? signUp(r.user, stationId) : majorStationReply(kNotAUser);
    });
    // A donation changes no state, so this handler needs neither the service nor the lock.
    route("POST", "/{uid}/campus/activity/" + stationId + "/donation", [](const RecordedRequest& r, const Params& p) {
      return majorStationReply(p.at("uid") == r.user && r.user != "0" ? "0" : kNotAUser);
    });
  }
}

// The inner handlers hold only a raw `this`; each wrapper's shared pointer keeps the service alive
// as long as its route. Capturing `route` by reference works because install() calls the outer
// lambda before it returns.
void MajorActivityService::installFrom(const std::string& seedFile, const Route& route) {
  auto service = std::make_shared<MajorActivityService>(seedFile);
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

DemoReply MajorActivityService::realtimeInfo(const std::string& userId, const std::string& stationId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Station& s = stations_.at(stationId);
  // Seeded sign-ups are a plain number and this run's are a set, so they are added: 120 seeded
  // plus 3 entered gives "123". Seeded supporters are already in their set, so praise_sum is just
  // its size.
  const base::Value live = base::Value::dictionary(
      {{"praise_flag", base::Value(majorFlag(s.supporters.count(userId) != 0))},
       {"enter_flag", base::Value(majorFlag(s.entered.count(userId) != 0))},
       {"user_sum", base::Value(std::to_string(s.userSum + static_cast<long long>(s.entered.size())))},
       {"praise_sum", base::Value(std::to_string(s.supporters.size()))}});
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", "0"}, {"realtimeInfo", live}})));
}

DemoReply MajorActivityService::support(const std::string& userId, const std::string& stationId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Station& s = stations_.at(stationId);
  // insert() tests and records in one step. A supporter from the seed gets "59" on the first
  // request of the run.
  if (!s.supporters.insert(userId).second) return majorStationReply(kAlready);
  return majorStationReply("0", s.lottery ? "参与抽奖成功,祝你好运!" : "支持成功,谢谢你的支持!");
}

DemoReply MajorActivityService::signUp(const std::string& userId, const std::string& stationId) {
  std::lock_guard<std::mutex> lock(mutex_);
  Station& s = stations_.at(stationId);
  // A repeated sign-up leaves the set unchanged, so a user raises user_sum by one at most.
  if (!s.entered.insert(userId).second) return majorStationReply(kSignedUpBefore);
  return majorStationReply("0");
}

}  // namespace demo
