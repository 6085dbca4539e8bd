/*
 * Builds a fixed list of event stations from a fixture and serves it newest first, in pages linked
 * by a time cursor. The constructor merges each entry with a shared template and gives it a
 * falling timestamp. page() depends on that order and on the times being distinct. The list does
 * not change after construction, so requests read it without a lock.
 */
#include "tools/demo-server/MajorActivityStationService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"

namespace demo {

namespace {

DemoReply stationReply(const base::Value& body) { return DemoReply::json(base::Json::write(body)); }

// Puts the school in place of the first "%@" only; text without one comes back unchanged.
std::string stationText(const std::string& pattern, const std::string& school) {
  std::string out = pattern;
  const auto at = out.find("%@");
  if (at != std::string::npos) out.replace(at, 2, school);
  return out;
}

}  // namespace

MajorActivityStationService::MajorActivityStationService(const std::string& fixturePath) {
  const base::Value doc = base::Json::parse(base::FileUtil::readText(fixturePath).value_or("{}"));
  eventType_ = doc["event_type"].stringValue();
  const base::Value templ = doc["template"];
  const long long latest = doc["latest"].longLongValue();
  // At least 1, so that no two stations share a time: the cursor compares with a strict "less
  // than" and would skip a twin at a page border.
  const long long spacing = std::max<long long>(1, doc["spacing"].longLongValue());
  long long time = latest;
  doc["stations"].forEachItem([&](const base::Value& entry) {
    const std::string school = entry["school"].stringValue();
    // Starting from a copy of the template carries over its fields that are not set below.
    base::Value station = templ.isDictionary() ? templ.copy() : base::Value::dictionary();
    station.set("id", entry["id"]);
    // The group id is the station id with its first character replaced by 9: "1234" gives "9234".
    // Ids need at least one character, as substr(1) throws on an empty string.
    station.set("group_id", base::Value("9" + entry["id"].stringValue().substr(1)));
    station.set("name", base::Value(stationText(templ["name"].stringValue(), school)));
    station.set("description", base::Value(stationText(templ["description"].stringValue(), school)));
    station.set("address", entry["address"]);
    station.set("school_group_id", entry["school_group_id"]);
    station.set("city_id", entry["city_id"]);
    station.set("type", entry["type"].isPresent() ? entry["type"] : base::Value(eventType_));
    station.set("only_school", entry["only_school"].isPresent() ? entry["only_school"] : base::Value("false"));
    station.set("disabled", entry["disabled"].isPresent() ? entry["disabled"] : base::Value("false"));
    // With latest 1000 and spacing 60 the stations get 1000, 940, 880, so fixture order is newest
    // first.
    station.set("time", base::Value(std::to_string(time)));
    station.set("update_time", base::Value(std::to_string(time)));
    // Reads "disabled" back from the station, so it must come after that field has been given its
    // default.
    station.set("realtimeInfo", base::Value::dictionary({{"user_sum", "0"},
                                                        {"enter_flag", "false"},
                                                        {"disabled", station["disabled"]},
                                                        {"player_flag", "0"},
                                                        {"praise_flag", "false"}}));
    stations_.push_back(std::move(station));
    time -= spacing;
  });
  if (eventType_.empty() || stations_.empty()) TLOG_ERROR("demo-server: no event stations in %@", fixturePath);
}

void MajorActivityStationService::install(const Route& route) {
  // The event type is the last part of the path, so without one there is no route to register.
  if (eventType_.empty()) return;
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/activity/{school}/" + eventType_, [this](const RecordedRequest& r, const Params& p) {
    if (p.at("uid") != r.user) return stationReply(base::Value::dictionary({{"status", "403"}}));
    // "after=1" wins over any "before"; both ways of asking for the first page become 0.
    const bool first = r.queryValue("after") == "1" || r.queryValue("before").empty();
    return page(first ? 0 : r.queryNumber("before", 0), r.queryNumber("limit", 30));
  });
}

// Each registered route shares ownership of the service, since the handler inside holds only a raw
// `this`.
void MajorActivityStationService::installFrom(const std::string& fixturePath, const Route& route) {
  auto service = std::make_shared<MajorActivityStationService>(fixturePath);
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

DemoReply MajorActivityStationService::page(long long before, long long limit) const {
  // The lower bound of 1 also guarantees that a cut page has a last station to take the cursor
  // from.
  const auto size = static_cast<std::size_t>(std::clamp<long long>(limit, 1, kMaxLimit));
  std::vector<const base::Value*> listed;
  for (const base::Value& s : stations_)
    if (before == 0 || s["time"].longLongValue() < before) listed.push_back(&s);
  // Exactly `size` remaining stations still count as complete, so no empty page follows.
  const bool complete = listed.size() <= size;
  if (!complete) listed.resize(size);
  base::Value items = base::Value::array();
  for (const base::Value* s : listed) items.append(*s);
  base::Value envelope = base::Value::dictionary(
      {{"flag", base::Value(1)}, {"all", base::Value(complete ? "true" : "false")}, {"infoes", items}});
  // With times 1000, 940, 880 and limit 2, the cursor is 940 and the next request returns only
  // 880.
  if (!complete) envelope.set("before", (*listed.back())["time"]);
  return stationReply(base::Value::dictionary({{"status", "0"}, {"infoes", envelope}}));
}

}  // namespace demo
