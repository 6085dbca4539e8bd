#include "tools/demo-server/ContestService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"

namespace demo {

namespace {

constexpr int kFirstPlayerId = 27001;
constexpr long long kSignUpSpacingMillis = 3 * 3600 * 1000LL;
constexpr int kPlayersLimit = 15;
constexpr int kZonesLimit = 30;
constexpr int kMaxLimit = 100;

DemoReply contestStatus(const char* status, const char* reason = nullptr) {
  base::Value body = base::Value::dictionary({{"status", status}});
  if (reason) body.set("response", reason);
  return DemoReply::json(base::Json::write(body));
}

bool contestStranger(const RecordedRequest& r, const DemoServer::Params& p) {
  return r.user.empty() || r.user == "0" || p.at("uid") != r.user;
}

std::string pick(const base::Value& list, std::size_t at) {
  return list.count() ? list[at % list.count()].stringValue() : std::string();
}

// The range [first, end) of page `index` of `limit` entries out of `size`.
std::pair<std::size_t, std::size_t> pageRange(std::size_t size, long long index, long long limit) {
  const std::size_t first = static_cast<std::size_t>(std::max(0LL, index) * limit);
  return {std::min(first, size), std::min(first + static_cast<std::size_t>(limit), size)};
}

}  // namespace

ContestService::ContestService(const std::string& seedFile, AddCredits addCredits, SchoolOf schoolOf, Clock clock)
    : addCredits_(std::move(addCredits)), schoolOf_(std::move(schoolOf)), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  if (auto kinds = seed["kinds"].dictionaryRef()) {
    for (const auto& [type, kind] : kinds->entries()) kinds_[base::Value(type).intValue()] = kind;
  }
  provinces_ = seed["provinces"];
  cities_ = seed["cities"];
  gifts_ = seed["gifts"];
  const base::Value names = seed["names"];
  const long long enrollBase = seed["enroll_base"].longLongValue();
  int nextUser = kFirstPlayerId;
  seed["zones"].forEachItem([&](const base::Value& z) {
    Zone zone;
    zone.id = z["activity_id"].stringValue();
    zone.type = z["type"].intValue();
    zone.level = z["level"].intValue();
    zone.state = z["state"].intValue();
    zone.started = z["start_flag"].boolValue();
    zone.isDefault = z["default"].boolValue();
    zone.province = z["province_id"].stringValue();
    zone.city = z["city_id"].stringValue();
    zone.school = z["school_group_id"].stringValue();
    zone.fields = base::Value::dictionary();
    for (const char* key : {"id", "activity_id", "activity_group_id", "level", "area_name", "start_flag", "praise_count",
                            "round", "ad_pic", "lottery_pic", "start_time", "end_time", "school_group_id", "city_id",
                            "province_id", "comment_count"}) {
      if (z[key].isPresent()) zone.fields.set(key, z[key]);
    }
    const std::string showName = kinds_[zone.type]["show_name"].stringValue();
    auto player = [&](std::size_t at, const std::string& userId, const std::string& name, const std::string& avatar) {
      Player p;
      p.userId = userId;
      p.entryId = zone.id + std::to_string(100 + at);
      p.name = name;
      p.enrollTime = enrollBase - static_cast<long long>(at) * kSignUpSpacingMillis;
      p.votes = static_cast<int>((at * 53 + zone.id.size() * 7) % 400 + 10);
      p.fans = static_cast<int>((at * 37) % 300);
      p.gifts = static_cast<int>((at * 3) % 20);
      p.fields = base::Value::dictionary(
          {{"activity_user_id", p.entryId},
           {"telecom_user_id", userId},
           {"entity", base::Value::dictionary({{"id", userId}, {"name", name}, {"avatar", avatar}})},
           {"show_name", showName},
           {"activity_id", zone.id},
           {"area_name", z["area_name"]},
           {"activity_type", zone.type},
           {"gender", static_cast<int>(1 + at % 2)},
           {"school_name", pick(seed["schools"], at)},
           {"depart_name", pick(seed["departs"], at)},
           {"declaration", pick(seed["declarations"], at)},
           {"music_name", pick(seed["songs"], at) + ".mp3"},
           {"music_message_id", std::to_string(610000 + nextUser)},
           {"enroll_time", std::to_string(p.enrollTime)},
           {"round", z["round"].intValue()},
           {"activity_round", z["round"].intValue()},
           {"leave_count", static_cast<int>((at * 5) % 40)},
           {"image_count", static_cast<int>(at % 5)},
           {"video_count", static_cast<int>(at % 2)},
           {"music_count", static_cast<int>(1 + at % 3)},
           {"follow_flag", false},
           {"activity_vote_flag", true}});
      return p;
    };
    std::vector<Player>& list = players_[zone.id];
    seed["entries"].forEachItem([&](const base::Value& e) {
      if (e["zone"].stringValue() != zone.id) return;
      list.push_back(player(list.size(), e["user"].stringValue(), e["name"].stringValue(), e["avatar"].stringValue()));
    });
    const int generated = std::max(0, z["players"].intValue());
    for (int i = 0; i < generated; ++i) {
      const std::size_t at = list.size();
      std::string name = pick(names, at + zone.id.size());
      // Past the end of the name list the names come round again, told apart by a number.
      if (names.count() && at >= names.count()) name += std::to_string(at / names.count() + 1);
      list.push_back(player(at, std::to_string(nextUser), name, pick(seed["avatars"], at)));
      ++nextUser;
    }
    zones_.push_back(std::move(zone));
  });
  seed["stars"].forEachItem([&](const base::Value& s) {
    auto it = players_.find(s["zone"].stringValue());
    const std::size_t at = static_cast<std::size_t>(std::max(0, s["index"].intValue()));
    if (it != players_.end() && at < it->second.size()) it->second[at].fans = s["follow_count"].intValue();
  });
}

void ContestService::install(const Route& route) {
  using Params = DemoServer::Params;
  const auto own = [this, &route](const char* method, const std::string& pattern,
                                  std::function<DemoReply(const RecordedRequest&, const Params&)> answer) {
    route(method, pattern, [answer = std::move(answer)](const RecordedRequest& r, const Params& p) {
      if (contestStranger(r, p)) return contestStatus(kNotAUser);
      return answer(r, p);
    });
  };
  own("GET", "/{uid}/telecom/activity/data", [this](const RecordedRequest& r, const Params&) { return data(r.user, r); });
  own("GET", "/{uid}/telecom/activity/search", [this](const RecordedRequest& r, const Params&) { return search(r); });
  own("GET", "/{uid}/telecom/activity/province", [this](const RecordedRequest& r, const Params&) { return provinces(r); });
  own("GET", "/{uid}/telecom/activity/zone/new", [this](const RecordedRequest& r, const Params&) { return zones(r); });
  own("GET", "/{uid}/telecom/activity/{zone}/users",
      [this](const RecordedRequest& r, const Params& p) { return players(p.at("zone"), r, true); });
  own("GET", "/{uid}/telecom/activity/{zone}/votelist",
      [this](const RecordedRequest& r, const Params& p) { return players(p.at("zone"), r, false); });
  own("GET", "/{uid}/telecom/activity/{zone}/activitys",
      [this](const RecordedRequest& r, const Params& p) { return lowerZones(p.at("zone"), r); });
  own("GET", "/{uid}/telecom/activity/{province}/citys",
      [this](const RecordedRequest& r, const Params& p) { return cities(p.at("province"), r); });
  own("GET", "/{uid}/telecom/message/{type}", [this](const RecordedRequest& r, const Params& p) {
    return message(base::Value(p.at("type")).intValue(), r);
  });
  own("GET", "/{uid}/telecom/{zone}/user/enroll",
      [this](const RecordedRequest& r, const Params& p) { return enrolCheck(r.user, p.at("zone")); });
  own("GET", "/{uid}/telecom/{zone}/user/type", [this](const RecordedRequest&, const Params& p) { return templateOf(p.at("zone")); });
  // Shared shapes: what is no contest zone or gift goes on to the gift and activity services.
  route("GET", "/{uid}/commodity/{zone}/gift", [this](const RecordedRequest& r, const Params& p) {
    if (!isZone(p.at("zone"))) return DemoReply::decline();
    if (contestStranger(r, p)) return contestStatus(kNotAUser);
    return gifts(p.at("zone"));
  });
  route("POST", "/{uid}/commodity/gift/{gift}/to/{user}", [this](const RecordedRequest& r, const Params& p) {
    if (!isGift(p.at("gift")) || !isZone(r.queryValue("activity_id"))) return DemoReply::decline();
    if (contestStranger(r, p)) return contestStatus(kNotAUser);
    return give(r.user, p.at("gift"), p.at("user"), r);
  });
  route("POST", "/{uid}/campus/activity/{school}/{zone}/vote/{player}", [this](const RecordedRequest& r, const Params& p) {
    if (!isZone(p.at("zone"))) return DemoReply::decline();
    if (contestStranger(r, p)) return contestStatus(kNotAUser);
    return vote(r.user, p.at("zone"), p.at("player"));
  });
}

void ContestService::installFrom(const std::string& seedFile, AddCredits addCredits, SchoolOf schoolOf,
                                 const Route& route) {
  auto service = std::make_shared<ContestService>(seedFile, std::move(addCredits), std::move(schoolOf));
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
}

bool ContestService::isZone(const std::string& zone) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return zoneLocked(zone) != nullptr;
}

bool ContestService::isGift(const std::string& gift) const {
  bool found = false;
  gifts_.forEachItem([&](const base::Value& g) { found = found || g["title_id"].stringValue() == gift; });
  return found;
}

const ContestService::Zone* ContestService::zoneLocked(const std::string& id) const {
  for (const auto& z : zones_)
    if (z.id == id) return &z;
  return nullptr;
}

bool ContestService::takesPart(const std::string& user, const std::string& zone) const {
  auto it = players_.find(zone);
  if (it == players_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const Player& p) { return p.userId == user; });
}

std::vector<const ContestService::Player*> ContestService::byVotes(const std::string& zone) const {
  std::vector<const Player*> list;
  auto it = players_.find(zone);
  if (it == players_.end()) return list;
  for (const auto& p : it->second) list.push_back(&p);
  std::stable_sort(list.begin(), list.end(), [](const Player* a, const Player* b) { return a->votes > b->votes; });
  return list;
}

base::Value ContestService::playerJson(const Zone&, const Player& p, int rank) const {
  base::Value json = p.fields.copy();
  json.set("rank", rank);
  json.set("vote_count", p.votes);
  json.set("follow_count", p.fans);
  json.set("gift_count", p.gifts);
  return json;
}

base::Value ContestService::page(const Zone& zone, std::vector<const Player*> list, const RecordedRequest& r,
                                 int defaultLimit, bool withZone, const std::string& user) const {
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  const long long limit = std::clamp<long long>(r.queryNumber("limit", defaultLimit), 1, kMaxLimit);
  const auto ranked = byVotes(zone.id);
  const auto [first, end] = pageRange(list.size(), index, limit);
  base::Value users = base::Value::array();
  for (std::size_t i = first; i < end; ++i) {
    const int rank = static_cast<int>(std::find(ranked.begin(), ranked.end(), list[i]) - ranked.begin()) + 1;
    users.append(playerJson(zone, *list[i], rank));
  }
  base::Value body = withZone ? zone.fields.copy() : base::Value::dictionary();
  if (withZone) {
    body.removeKey("id");
    body.removeKey("start_flag");
    body.removeKey("round");
    body.set("activity_round", zone.fields["round"].intValue());
    body.set("state", zone.state | (takesPart(user, zone.id) ? 8 : 0));
  }
  body.set("users", users);
  body.set("all", end >= list.size());
  body.set("index", static_cast<int>(index + 1));
  body.set("total", static_cast<int>(list.size()));
  return base::Value::dictionary({{"telecomUsers", body}});
}

DemoReply ContestService::data(const std::string& user, const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int type = static_cast<int>(r.queryNumber("type", 0));
  const std::string wanted = r.queryValue("activity_id");
  const Zone* zone = nullptr;
  if (!wanted.empty()) {
    zone = zoneLocked(wanted);
    if (!zone) return contestStatus(kNoSuchZone);
  } else {
    const std::string school = schoolOf_ ? schoolOf_(user) : std::string();
    for (const auto& z : zones_)
      if (z.type == type && z.started && !school.empty() && z.school == school) zone = &z;
    for (const auto& z : zones_)
      if (!zone && z.type == type && z.isDefault) zone = &z;
  }
  if (!zone) return DemoReply::ok(base::Value::dictionary());
  std::vector<const Player*> list = byVotes(zone->id);
  // The newest players: the latest sign-ups first.
  if (r.queryValue("query_flag") == "1") {
    std::stable_sort(list.begin(), list.end(), [](const Player* a, const Player* b) { return a->enrollTime > b->enrollTime; });
  }
  return DemoReply::ok(page(*zone, list, r, kPlayersLimit, true, user));
}

DemoReply ContestService::players(const std::string& zoneId, const RecordedRequest& r, bool popular) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contestStatus(kNoSuchZone);
  std::vector<const Player*> list;
  for (const auto& p : players_[zoneId]) list.push_back(&p);
  // The popularity list: the most followed first.
  if (popular) {
    std::stable_sort(list.begin(), list.end(), [](const Player* a, const Player* b) { return a->fans > b->fans; });
  }
  return DemoReply::ok(page(*zone, list, r, 20, false, r.user));
}

DemoReply ContestService::search(const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int type = static_cast<int>(r.queryNumber("type", 0));
  const std::string name = r.queryValue("name");
  base::Value users = base::Value::array();
  for (const auto& zone : zones_) {
    if (zone.type != type || name.empty()) continue;
    const auto ranked = byVotes(zone.id);
    for (std::size_t i = 0; i < ranked.size(); ++i)
      if (ranked[i]->name.find(name) != std::string::npos) users.append(playerJson(zone, *ranked[i], static_cast<int>(i + 1)));
  }
  const int total = static_cast<int>(users.count());
  return DemoReply::ok(base::Value::dictionary(
      {{"telecomUsers", base::Value::dictionary({{"users", users}, {"all", true}, {"total", total}})}}));
}

base::Value ContestService::zonePage(const std::vector<const Zone*>& list, const RecordedRequest& r) const {
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  const long long limit = std::clamp<long long>(r.queryNumber("limit", kZonesLimit), 1, kMaxLimit);
  const auto [first, end] = pageRange(list.size(), index, limit);
  base::Value zones = base::Value::array();
  for (std::size_t i = first; i < end; ++i) zones.append(list[i]->fields.copy());
  return base::Value::dictionary({{"telecomZones", base::Value::dictionary({{"zones", zones},
                                                                            {"all", end >= list.size()},
                                                                            {"index", static_cast<int>(index + 1)},
                                                                            {"total", static_cast<int>(list.size())}})}});
}

DemoReply ContestService::zones(const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int type = static_cast<int>(r.queryNumber("type", 0));
  const std::string province = r.queryValue("province_id");
  const std::string city = r.queryValue("city_id");
  std::vector<const Zone*> list;
  for (const auto& z : zones_) {
    if (z.type != type) continue;
    if (!province.empty() && z.province != province) continue;
    if (!city.empty() && z.city != city) continue;
    list.push_back(&z);
  }
  std::stable_sort(list.begin(), list.end(), [](const Zone* a, const Zone* b) { return a->level > b->level; });
  return DemoReply::ok(zonePage(list, r));
}

DemoReply ContestService::lowerZones(const std::string& zoneId, const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contestStatus(kNoSuchZone);
  std::vector<const Zone*> list;
  for (const auto& z : zones_) {
    if (z.type != zone->type || z.level >= zone->level) continue;
    // A zone covers the places below it: a province its cities and schools, a city its schools.
    if (zone->level == 3 && z.province != zone->province) continue;
    if (zone->level == 2 && z.city != zone->city) continue;
    list.push_back(&z);
  }
  std::stable_sort(list.begin(), list.end(), [](const Zone* a, const Zone* b) { return a->level > b->level; });
  return DemoReply::ok(zonePage(list, r));
}

DemoReply ContestService::provinces(const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const int type = static_cast<int>(r.queryNumber("type", 0));
  base::Value list = base::Value::array();
  provinces_.forEachItem([&](const base::Value& p) {
    const std::string id = p["id"].stringValue();
    if (std::any_of(zones_.begin(), zones_.end(), [&](const Zone& z) { return z.type == type && z.province == id; }))
      list.append(p.copy());
  });
  return DemoReply::ok(base::Value::dictionary({{"provinces", base::Value::dictionary({{"provinces", list}})}}));
}

DemoReply ContestService::cities(const std::string& province, const RecordedRequest& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const int type = static_cast<int>(r.queryNumber("type", 0));
  base::Value list = base::Value::array();
  cities_.forEachItem([&](const base::Value& c) {
    const std::string id = c["id"].stringValue();
    if (c["province_id"].stringValue() != province) return;
    if (std::any_of(zones_.begin(), zones_.end(), [&](const Zone& z) { return z.type == type && z.city == id; }))
      list.append(base::Value::dictionary({{"id", c["id"]}, {"name", c["name"]}}));
  });
  return DemoReply::ok(base::Value::dictionary({{"citys", base::Value::dictionary({{"cities", list}})}}));
}

DemoReply ContestService::gifts(const std::string&) const {
  return DemoReply::ok(
      base::Value::dictionary({{"commoditys", base::Value::dictionary({{"commodityList", gifts_.copy()}})}}));
}

DemoReply ContestService::give(const std::string& user, const std::string& giftId, const std::string& receiver,
                               const RecordedRequest& r) {
  base::Value gift;
  gifts_.forEachItem([&](const base::Value& g) {
    if (g["title_id"].stringValue() == giftId) gift = g;
  });
  const long long price = gift["credit"].longLongValue();
  if (r.queryValue("credit") != std::to_string(price)) return contestStatus(kWrongPrice);
  std::lock_guard<std::mutex> lock(mutex_);
  auto& list = players_[r.queryValue("activity_id")];
  auto player = std::find_if(list.begin(), list.end(), [&](const Player& p) { return p.userId == receiver; });
  if (player == list.end() || receiver == user) return contestStatus(kNoSuchPlayer);
  if (!addCredits_ || addCredits_(user, 0) < price) return contestStatus(kNoCredits);
  const long long left = addCredits_(user, -price);
  player->votes += gift["praise_count"].intValue();
  ++player->gifts;
  return DemoReply::ok(base::Value::dictionary({{"response", std::to_string(left)}}));
}

DemoReply ContestService::vote(const std::string& user, const std::string& zoneId, const std::string& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  auto& list = players_[zoneId];
  auto player = std::find_if(list.begin(), list.end(), [&](const Player& p) { return p.entryId == entry; });
  if (!zone || player == list.end()) return contestStatus(kNoSuchZone);
  if (!(zone->state & 2)) return contestStatus(kVotingClosed);
  const auto now = clock_();
  auto last = lastVote_.find({user, zoneId});
  if (last != lastVote_.end() && now - last->second < std::chrono::seconds(kVoteIntervalSeconds))
    return contestStatus(kTooOften);
  lastVote_[{user, zoneId}] = now;
  ++player->votes;
  return DemoReply::ok(base::Value::dictionary({{"response", std::to_string(player->votes)}}));
}

DemoReply ContestService::enrolCheck(const std::string& user, const std::string& zoneId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contestStatus(kNoSuchZone, "比赛不存在");
  if (takesPart(user, zoneId)) return contestStatus(kSignedUpAlready, "您已报名参加本赛区的比赛");
  if (!(zone->state & 1)) return contestStatus(kSignUpClosed, "本赛区暂未开放报名");
  return contestStatus("0");
}

DemoReply ContestService::templateOf(const std::string& zoneId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contestStatus(kNoSuchZone);
  auto kind = kinds_.find(zone->type);
  return DemoReply::ok(base::Value::dictionary({{"response", kind == kinds_.end() ? base::Value() : kind->second["template"]}}));
}

DemoReply ContestService::message(int type, const RecordedRequest& r) const {
  auto kind = kinds_.find(type);
  if (kind == kinds_.end()) return contestStatus(kNoSuchPlayer);
  const base::Value text = kind->second["messages"][r.queryValue("flag")];
  if (!text.isString()) return contestStatus(kNoSuchPlayer);
  return DemoReply::ok(base::Value::dictionary({{"response", text}}));
}

}  // namespace demo
