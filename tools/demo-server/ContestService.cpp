/*
 * Serves a talent contest from memory: the constructor turns a JSON seed into zones, players,
 * posts, fans and gifts, and install() binds request paths to methods that read or change that
 * state. A request passes a check of its user id, is answered under mutex_, and leaves as a status
 * or a JSON body; on paths shared with other services it may be declined instead. Helpers that
 * return pointers into zones_ or players_ take no lock themselves, so their callers hold mutex_
 * for as long as they use the result. Two notions of time run side by side: clockMillis_ is a
 * counter moved on by one second per new post, follow or gift, while clock_ measures the waits
 * between votes and between canvassing calls. Ranks, post counts and follow flags are not stored
 * but worked out for each answer.
 */
#include "tools/demo-server/ContestService.h"

#include <algorithm>
#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace contest_service {
namespace {

constexpr int kFirstPlayerId = 27001;
// Seeded players sign up three hours apart, the first in a zone's list being the newest: position
// 8 signed up 24 hours before position 0.
constexpr long long kSignUpSpacingMillis = 3 * 3600 * 1000LL;
constexpr int kPlayersLimit = 15;
constexpr int kZonesLimit = 30;
constexpr int kMaxLimit = 100;
constexpr int kPostsLimit = 24;
constexpr int kFansLimit = 50;
constexpr long long kHourMillis = 3600 * 1000LL;
// What the run posts comes after every sample post.
constexpr long long kNewPostsAfterMillis = 7 * 24 * kHourMillis;
constexpr long long kRecentSignUpsMillis = 3 * 24 * kHourMillis;
constexpr int kFileItem = 7;
constexpr int kTextItem = 0;
constexpr int kGoodsItem = 24;
constexpr const char* kGiftCountInfo = "52";

// Refusals and plain successes share this shape: "status" holds the code, "0" for success, and
// "response" is added only when a text is given. Answers that carry data use DemoReply::ok
// instead.
DemoReply contestStatus(const char* status, const char* reason = nullptr) {
  base::Value body = base::Value::dictionary({{"status", status}});
  if (reason) body.set("response", reason);
  return DemoReply::json(base::Json::write(body));
}

// True when the request has no usable user (empty or "0") or when the user in the path is another
// one. It reads the "uid" part of the path, so a pattern guarded by it has to contain {uid}.
bool contestStranger(const RecordedRequest& r, const DemoServer::Params& p) {
  return r.user.empty() || r.user == "0" || p.at("uid") != r.user;
}

// Wraps round the list, so an index of 7 in a list of 5 gives entry 2. The count is tested first
// because a remainder by zero is undefined; an empty list gives an empty string.
std::string pick(const base::Value& list, std::size_t at) {
  return list.count() ? list[at % list.count()].stringValue() : std::string();
}

// The range [first, end) of page `index` of `limit` entries out of `size`.
std::pair<std::size_t, std::size_t> pageRange(std::size_t size, long long index, long long limit) {
  // With 40 entries and a limit of 15, page 2 is [30, 40) and page 3 is [40, 40). Both ends are
  // cut to the size, so a page past the end makes the caller's loop run zero times instead of
  // reading beyond the list. A negative index counts as page 0.
  const std::size_t first = static_cast<std::size_t>(std::max(0LL, index) * limit);
  return {std::min(first, size), std::min(first + static_cast<std::size_t>(limit), size)};
}


// A file item of a post: the file's id and its object as the server names it.
base::Value contestFileItem(const base::Value& object) {
  // The object travels as JSON text inside the item, not as a nested object. Whoever needs a field
  // of it has to parse "object_data" again, as contestFileName does.
  return base::Value::dictionary(
      {{"type", kFileItem}, {"item", object["file_id"]}, {"object_data", base::Value(base::Json::write(object))}});
}

// Whether a posted space message carries at least one uploaded file (not a slot still waiting
// for its file id).
bool contestHasFile(const base::Value& items) {
  bool found = false;
  items.forEachItem([&](const base::Value& item) {
    const std::string id = item["item"].stringValue();
    // Text items, empty ids and ids that begin with '[' do not count. One item with a real id is
    // enough, whatever the others hold.
    if (item["type"].intValue() == kFileItem && !id.empty() && id.front() != '[') found = true;
  });
  return found;
}

bool contestMobile(const std::string& mobile) {
  // Eleven digits with a leading 1. The length is tested first, so an empty or short text is
  // refused before its characters matter, and the plain range comparison rejects the bytes of
  // non-ASCII characters as well.
  return mobile.size() == 11 && mobile[0] == '1' &&
         std::all_of(mobile.begin(), mobile.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Newest first, then cut by the paging marks: "before" keeps what is older than it, "after"
// (above 1) what is newer; at most `limit`. `all`: nothing past the page is left.
template <class T, class TimeOf>
std::vector<const T*> contestTimePage(std::vector<const T*> items, const RecordedRequest& r, long long defaultLimit,
                                      TimeOf timeOf, bool& all) {
  // Only pointers are sorted, so the stored order of posts or fans does not change. The sort is
  // stable: entries with equal times keep the order in which the caller listed them.
  std::stable_sort(items.begin(), items.end(), [&](const T* a, const T* b) { return timeOf(*a) > timeOf(*b); });
  const long long before = r.queryNumber("before", 0);
  const long long after = r.queryNumber("after", 0);
  std::vector<const T*> kept;
  for (const T* item : items) {
    // Both marks are exclusive, so a client that sends back the oldest time it was shown does not
    // get that entry again. With times 50, 40, 30, 20 and "before" 40, the entries 30 and 20 are
    // kept.
    if (before > 0 && timeOf(*item) >= before) continue;
    if (after > 1 && timeOf(*item) <= after) continue;
    kept.push_back(item);
  }
  // A requested limit of 0 or less becomes 1 and one of 500 becomes kMaxLimit, 100, so a page is
  // neither empty by request nor unbounded.
  const auto limit = static_cast<std::size_t>(std::clamp<long long>(r.queryNumber("limit", defaultLimit), 1, kMaxLimit));
  // Has to be worked out before the cut below, which makes the size equal to the limit. Three kept
  // entries with a limit of 2 give false, two give true.
  all = kept.size() <= limit;
  if (!all) kept.resize(limit);
  return kept;
}

// The paging marks of a time page: the newest and the oldest time shown.
void contestMarks(base::Value& page, long long newest, long long oldest, bool any) {
  // An empty page gets no marks at all; the callers pass 0 for both times in that case, and those
  // zeros must not reach the client as marks.
  if (!any) return;
  page.set("after", base::Value(std::to_string(newest)));
  page.set("before", base::Value(std::to_string(oldest)));
}

}  // namespace
}  // namespace contest_service

// Builds the whole state once. Order matters: kinds_ comes before the zones because players carry
// their kind's show name, gifts_ before the zones because seedPlayer hands out gifts, and the
// stars come last because they overwrite fan numbers.
ContestService::ContestService(const std::string& seedFile, AddCredits addCredits, SchoolOf schoolOf, Clock clock)
    : addCredits_(std::move(addCredits)), schoolOf_(std::move(schoolOf)), clock_(std::move(clock)) {
  // The services' clock, so a vote played again at a start keeps the interval it was cast in.
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(wallClockMillis())); };
  // clock_ is set before this point, so it can be called even when the seed cannot be read. In
  // that case the service stays without zones, kinds and gifts.
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  if (auto kinds = seed["kinds"].dictionaryRef()) {
    // JSON keys are text, while zones refer to their kind by number, so the key "207" is stored
    // under the int 207.
    for (const auto& [type, kind] : kinds->entries()) kinds_[base::Value(type).intValue()] = kind;
  }
  seed_ = seed;
  // A seed without a fixed base signs its players up in the days before the run, so that
  // sign-up and post times read as recent; the run's new posts then carry the time of day.
  // A base of the sample's days (dated from the first start as the other samples are) stays
  // the same at every start; the run's new posts carry the time of day then too.
  long long enrollBase = seed["enroll_base"].longLongValue();
  if (enrollBase > 0) {
    const long long now = wallClockMillis();
    // A base in the future would leave sample posts newer than what the run adds, so the counter
    // then starts seven days after the base. With a base in the past the current time is already
    // later than every sign-up.
    clockMillis_ = enrollBase <= now ? now : enrollBase + contest_service::kNewPostsAfterMillis;
  } else {
    const long long now = wallClockMillis();
    clockMillis_ = now;
    // The division cuts the time down to a full hour: a start at 47 minutes past the hour gives
    // that full hour three days earlier. The 72 hours leave room for the posts and gifts that
    // seedPlayer places at one-hour steps after a sign-up; by its default counts these are at most
    // eleven steps.
    enrollBase = now / contest_service::kHourMillis * contest_service::kHourMillis - contest_service::kRecentSignUpsMillis;
  }
  provinces_ = seed["provinces"];
  cities_ = seed["cities"];
  gifts_ = seed["gifts"];
  const base::Value names = seed["names"];
  // Counts on across all zones, so two generated players do not share a user id. Players listed
  // under "entries" bring their own ids and do not use up numbers here.
  int nextUser = contest_service::kFirstPlayerId;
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
    // Only the listed keys are copied, and only when present. What the server needs for itself,
    // such as "state", "default" or the number of players to generate, therefore stays out of the
    // zone lists; page() adds the state where it is wanted.
    zone.fields = base::Value::dictionary();
    for (const char* key : {"id", "activity_id", "activity_group_id", "level", "area_name", "start_flag", "praise_count",
                            "round", "ad_pic", "lottery_pic", "start_time", "end_time", "school_group_id", "city_id",
                            "province_id", "comment_count"}) {
      if (z[key].isPresent()) zone.fields.set(key, z[key]);
    }
    const std::string showName = kinds_[zone.type]["show_name"].stringValue();
    const int outEvery = seed["out_every"].intValue();
    // Builds the part of a player that follows from its position `at` in the zone's list. Nothing
    // is random, so the same seed gives the same players, votes and texts at every start.
    auto player = [&](std::size_t at, const std::string& userId, const std::string& name, const std::string& avatar) {
      // In a zone past its first round some players are out: they reached only the round before.
      const int zoneRound = z["round"].intValue();
      // With out_every 5 the positions 4, 9 and 14 are out; in a zone at round 3 they carry round
      // 2. canvass() recognises them by that difference. The test for outEvery above 0 also keeps
      // the remainder from dividing by zero.
      const bool out = zoneRound > 1 && outEvery > 0 && at % static_cast<std::size_t>(outEvery) == static_cast<std::size_t>(outEvery - 1);
      const int round = out ? zoneRound - 1 : zoneRound;
      Player p;
      p.userId = userId;
      // The entry id joins the zone id and 100 plus the position: position 4 of zone "31" gets
      // "31104". vote() finds a player by this id, whereas gifts, follows and the player pages go
      // by the user id.
      p.entryId = zone.id + std::to_string(100 + at);
      p.name = name;
      p.enrollTime = enrollBase - static_cast<long long>(at) * contest_service::kSignUpSpacingMillis;
      // Spreads the numbers without chance. Position 2 in a zone with a four-character id gets
      // (106 + 28) % 400 + 10 = 144 votes; the result lies between 10 and 409.
      p.votes = static_cast<int>((at * 53 + zone.id.size() * 7) % 400 + 10);
      // A first value between 0 and 299. seedPlayer raises it if the fan list is longer, and a
      // "stars" entry of the seed may replace it afterwards.
      p.fans = static_cast<int>((at * 37) % 300);
      // Holds what stays the same for every reader. The rank, the counts and the real follow_flag
      // are set on a copy in playerJson, so the false written here is replaced before it is sent.
      p.fields = base::Value::dictionary(
          {{"activity_user_id", p.entryId},
           {"telecom_user_id", userId},
           {"entity", base::Value::dictionary({{"id", userId}, {"name", name}, {"avatar", avatar}})},
           {"show_name", showName},
           {"activity_id", zone.id},
           {"area_name", z["area_name"]},
           {"activity_type", zone.type},
           {"gender", static_cast<int>(1 + at % 2)},
           {"school_name", contest_service::pick(seed["schools"], at)},
           {"depart_name", contest_service::pick(seed["departs"], at)},
           {"declaration", contest_service::pick(seed["declarations"], at)},
           {"enroll_time", std::to_string(p.enrollTime)},
           {"round", round},
           {"activity_round", z["round"].intValue()},
           {"follow_flag", false},
           {"activity_vote_flag", true}});
      return p;
    };
    // The listed players come first and the generated ones follow in the same list, so both share
    // one run of positions and thereby of entry ids.
    std::vector<Player>& list = players_[zone.id];
    seed["entries"].forEachItem([&](const base::Value& e) {
      if (e["zone"].stringValue() != zone.id) return;
      const std::size_t at = list.size();
      list.push_back(player(at, e["user"].stringValue(), e["name"].stringValue(), e["avatar"].stringValue()));
      // Runs once the player is in the list and works on that stored object. The next push_back
      // may move the players, so no pointer or reference to one is kept beyond this call.
      seedPlayer(list.back(), zone, at, seed, e);
    });
    // A missing or negative number generates nobody.
    const int generated = std::max(0, z["players"].intValue());
    for (int i = 0; i < generated; ++i) {
      const std::size_t at = list.size();
      // The length of the zone id shifts the start, so zones with ids of different length begin at
      // different names. With 20 names, positions 20 to 39 get a "2" appended and positions 40 to
      // 59 a "3".
      std::string name = contest_service::pick(names, at + zone.id.size());
      // Past the end of the name list the names come round again, told apart by a number.
      if (names.count() && at >= names.count()) name += std::to_string(at / names.count() + 1);
      list.push_back(player(at, std::to_string(nextUser), name, contest_service::pick(seed["avatars"], at)));
      // The empty entry makes seedPlayer choose all its counts by position.
      seedPlayer(list.back(), zone, at, seed, base::Value());
      ++nextUser;
    }
    // Moved only at the end, since the player lambda and seedPlayer read the zone up to here. No
    // method below adds or removes zones, so pointers from zoneLocked are not invalidated later.
    zones_.push_back(std::move(zone));
  });
  // Gives chosen players a fan count of their own. An entry that names an unknown zone or a
  // position past the end of the list is skipped, and a negative position counts as 0.
  seed["stars"].forEachItem([&](const base::Value& s) {
    auto it = players_.find(s["zone"].stringValue());
    const std::size_t at = static_cast<std::size_t>(std::max(0, s["index"].intValue()));
    if (it != players_.end() && at < it->second.size()) it->second[at].fans = s["follow_count"].intValue();
  });
}

// The handlers hold a bare `this`, so the service has to outlive the routes; installFrom sees to
// that. Paths that belong to the contest alone go through `own`, while the shared ones are
// registered directly because they must be able to decline.
void ContestService::install(const Route& route) {
  using Params = DemoServer::Params;
  // Puts the user check in front of a handler, so the methods below can rely on r.user being a
  // real id that matches the path. `route` is captured by reference, which is sound because `own`
  // is used only while install() runs.
  const auto own = [&route](const char* method, const std::string& pattern,
                                  std::function<DemoReply(const RecordedRequest&, const Params&)> answer) {
    route(method, pattern, [answer = std::move(answer)](const RecordedRequest& r, const Params& p) {
      if (contest_service::contestStranger(r, p)) return contest_service::contestStatus(kNotAUser);
      return answer(r, p);
    });
  };
  own("GET", "/{uid}/telecom/activity/data", [this](const RecordedRequest& r, const Params&) { return data(r.user, r); });
  own("GET", "/{uid}/telecom/activity/search", [this](const RecordedRequest& r, const Params&) { return search(r); });
  own("GET", "/{uid}/telecom/activity/province", [this](const RecordedRequest& r, const Params&) { return provinces(r); });
  own("GET", "/{uid}/telecom/activity/zone/new", [this](const RecordedRequest& r, const Params&) { return zones(r); });
  // This list and the next use the same method: `true` orders by fans, `false` keeps the order of
  // the stored list.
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
  own("GET", "/{uid}/telecom/{zone}/user/{player}/realtimeinfo", [this](const RecordedRequest& r, const Params& p) {
    return realtime(r.user, p.at("zone"), p.at("player"));
  });
  own("GET", "/{uid}/telecom/{zone}/user/messages/{player}", [this](const RecordedRequest& r, const Params& p) {
    return posts(r.user, p.at("zone"), p.at("player"), r);
  });
  // POST follows and PUT unfollows on the same path; the last argument carries the difference.
  own("POST", "/{uid}/telecom/follow/{player}/follow", [this](const RecordedRequest& r, const Params& p) {
    return follow(r.user, p.at("player"), r.queryValue("activity_id"), true);
  });
  own("PUT", "/{uid}/telecom/follow/{player}/follow", [this](const RecordedRequest& r, const Params& p) {
    return follow(r.user, p.at("player"), r.queryValue("activity_id"), false);
  });
  own("GET", "/{uid}/telecom/follow/{player}/all", [this](const RecordedRequest& r, const Params& p) {
    return fans(p.at("player"), r.queryValue("activity_id"), r);
  });
  own("GET", "/{uid}/telecom/{zone}/user/message/{type}/{player}/leave", [this](const RecordedRequest& r, const Params& p) {
    return fanMessages(r.user, p.at("zone"), p.at("player"), r);
  });
  own("GET", "/{uid}/telecom/{zone}/user/{player}/giftlist",
      [this](const RecordedRequest& r, const Params& p) { return giftList(p.at("zone"), p.at("player"), r); });
  own("PUT", "/{uid}/telecom/{zone}/user/update",
      [this](const RecordedRequest& r, const Params& p) { return declare(r.user, p.at("zone"), r); });
  own("PUT", "/{uid}/telecom/music/{post}/playcount",
      [this](const RecordedRequest&, const Params& p) { return countPlay(p.at("post")); });
  own("PUT", "/{uid}/telecom/music/{post}/titlesong",
      [this](const RecordedRequest& r, const Params& p) { return titleSong(r.user, p.at("post")); });
  own("DELETE", "/{uid}/myspace/telecom/{post}",
      [this](const RecordedRequest& r, const Params& p) { return removePost(r.user, p.at("post")); });
  own("POST", "/{uid}/telecom/{zone}/user/music",
      [this](const RecordedRequest& r, const Params& p) { return publishWork(r.user, p.at("zone"), r); });
  // The last argument tells enrol() which path was used, since singer zones and the other kinds
  // each accept sign-ups on one of the two paths only.
  own("POST", "/{uid}/telecom/{zone}/user/enroll",
      [this](const RecordedRequest& r, const Params& p) { return enrol(r.user, p.at("zone"), r, true); });
  own("POST", "/{uid}/telecom/{zone}/user/enroll/other",
      [this](const RecordedRequest& r, const Params& p) { return enrol(r.user, p.at("zone"), r, false); });
  own("POST", "/{uid}/telecom/{zone}/user/pm",
      [this](const RecordedRequest& r, const Params& p) { return canvass(r.user, p.at("zone")); });
  own("POST", "/{uid}/telecom/{zone}/user/{owner}/personal", [this](const RecordedRequest& r, const Params& p) {
    return publishFanMessage(r.user, p.at("zone"), p.at("owner"), r);
  });
  // Shared shapes: what is no contest zone or gift goes on to the gift and activity services.
  route("GET", "/{uid}/commodity/{zone}/gift", [this](const RecordedRequest& r, const Params& p) {
    // Comes before the user check: a request for something that is no contest zone has to be
    // declined so another service can answer it, and must not end here with kNotAUser.
    if (!isZone(p.at("zone"))) return DemoReply::decline();
    if (contest_service::contestStranger(r, p)) return contest_service::contestStatus(kNotAUser);
    return gifts(p.at("zone"));
  });
  route("POST", "/{uid}/commodity/gift/{gift}/to/{user}", [this](const RecordedRequest& r, const Params& p) {
    // Both the gift and the zone have to be known. give() relies on this when it reads the gift's
    // price and the zone's list of players.
    if (!isGift(p.at("gift")) || !isZone(r.queryValue("activity_id"))) return DemoReply::decline();
    if (contest_service::contestStranger(r, p)) return contest_service::contestStatus(kNotAUser);
    return give(r.user, p.at("gift"), p.at("user"), r);
  });
  route("POST", "/{uid}/campus/activity/{school}/{zone}/vote/{player}", [this](const RecordedRequest& r, const Params& p) {
    if (!isZone(p.at("zone"))) return DemoReply::decline();
    if (contest_service::contestStranger(r, p)) return contest_service::contestStatus(kNotAUser);
    return vote(r.user, p.at("zone"), p.at("player"));
  });
  // A singer's photos and fan messages are messages of the player's own space (before the space
  // service, which answers every other type and user).
  route("GET", "/{uid}/myspace/message/{type}/{owner}", [this](const RecordedRequest& r, const Params& p) {
    // Declines instead of refusing, unlike the routes above, because the space service has its own
    // answers for this path.
    if (contest_service::contestStranger(r, p)) return DemoReply::decline();
    return singerMessages(r.user, base::Value(p.at("type")).intValue(), p.at("owner"), r);
  });
  // Likes of contest posts and the festival items of players' gift lists share the space's and
  // the store's paths.
  route("POST", "/{uid}/campus/myspace/praise/space_message/{post}", [this](const RecordedRequest& r, const Params& p) {
    if (!isContestPost(p.at("post"))) return DemoReply::decline();
    if (contest_service::contestStranger(r, p)) return contest_service::contestStatus(kNotAUser);
    return like(r.user, p.at("post"));
  });
  route("GET", "/{uid}/commodity/{gift}/sum", [this](const RecordedRequest& r, const Params& p) {
    if (contest_service::contestStranger(r, p)) return DemoReply::decline();
    return festivalItem(p.at("gift"), r);
  });
}

// Each registered handler keeps a shared_ptr to the service, so it lives as long as any route
// does, even if the caller drops the returned pointer. `route` is borrowed only for the length of
// this call.
std::shared_ptr<ContestService> ContestService::installFrom(const std::string& seedFile, AddCredits addCredits,
                                                            SchoolOf schoolOf, ProfileOf profileOf,
                                                            ResolveItems resolveItems, const Route& route) {
  auto service = std::make_shared<ContestService>(seedFile, std::move(addCredits), std::move(schoolOf));
  // Set before any route exists, so no request can meet a service that lacks its profile and file
  // lookups.
  service->setPeople(std::move(profileOf), std::move(resolveItems));
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler](const RecordedRequest& r, const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
  return service;
}

// Takes mutex_, which is not recursive: code that already holds it has to use zoneLocked, or the
// thread would block on itself.
bool ContestService::isZone(const std::string& zone) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return zoneLocked(zone) != nullptr;
}

// Needs no lock because gifts_ is filled by the constructor and only read afterwards.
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

// Picks the zone a user sees when none is named: a started zone of the user's school, else the
// first default zone of that type, else none. schoolOf_ is called while mutex_ is held, so it must
// not call back into a method that locks.
const ContestService::Zone* ContestService::homeZoneLocked(const std::string& user, int type) const {
  const Zone* zone = nullptr;
  const std::string school = schoolOf_ ? schoolOf_(user) : std::string();
  // An empty school is ruled out so that a user without one is not matched to zones that name no
  // school either. If several zones fit, the last one in the list is taken.
  for (const auto& z : zones_)
    if (z.type == type && z.started && !school.empty() && z.school == school) zone = &z;
  // The test for !zone keeps the school's zone, if one was found, and otherwise stops at the first
  // default.
  for (const auto& z : zones_)
    if (!zone && z.type == type && z.isDefault) zone = &z;
  return zone;
}

// Copies what it finds into the result while the lock is held, so the caller keeps nothing that
// points into the lists. No value means the user has no zone of this type.
std::optional<ContestService::SignUps> ContestService::signUpsOf(const std::string& user, int type) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = homeZoneLocked(user, type);
  if (!zone) return std::nullopt;
  auto players = players_.find(zone->id);
  const long long count = players == players_.end() ? 0 : static_cast<long long>(players->second.size());
  return SignUps{zone->id, takesPart(user, zone->id), count};
}

// Expects mutex_ to be held, although its name does not say so; the same goes for byVotes,
// playerJson, page and zonePage.
bool ContestService::takesPart(const std::string& user, const std::string& zone) const {
  auto it = players_.find(zone);
  if (it == players_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const Player& p) { return p.userId == user; });
}

// The ranking behind every "rank" sent: most votes first, equal votes in list order. The pointers
// lead into players_ and go stale once a player is added to the zone, so they are for use within
// the same lock only.
std::vector<const ContestService::Player*> ContestService::byVotes(const std::string& zone) const {
  std::vector<const Player*> list;
  auto it = players_.find(zone);
  if (it == players_.end()) return list;
  for (const auto& p : it->second) list.push_back(&p);
  std::stable_sort(list.begin(), list.end(), [](const Player* a, const Player* b) { return a->votes > b->votes; });
  return list;
}

base::Value ContestService::playerJson(const Zone& zone, const Player& p, int rank, const std::string& reader) const {
  // Works on a copy, because the values set below depend on the reader and on the moment and must
  // not end up in the stored player.
  base::Value json = p.fields.copy();
  json.set("rank", rank);
  json.set("vote_count", p.votes);
  json.set("follow_count", p.fans);
  json.set("gift_count", p.gifts);
  const Kinds kinds = kindsOf(zone.type);
  int images = 0, videos = 0, songs = 0, messages = 0;
  for (const auto& post : p.posts) {
    // A comparison adds 1 when it holds and 0 otherwise, so one pass counts the four kinds of
    // post. A type outside the zone's kind is not counted.
    images += post.type == kinds.photo;
    videos += post.type == kinds.video;
    songs += post.type == kinds.song;
    messages += post.type == kinds.fanMessage;
  }
  json.set("image_count", images);
  json.set("video_count", videos);
  json.set("music_count", songs);
  json.set("leave_count", messages);
  // Follows from the fan list and the reader. search() names no reader, so its results say false.
  json.set("follow_flag", !reader.empty() && std::any_of(p.fanList.begin(), p.fanList.end(),
                                                          [&](const Fan& f) { return f.userId == reader; }));
  return json;
}

// Cuts one page out of a list the caller has already ordered. The ranks still come from the votes,
// so a list sorted by fans or by sign-up shows each player's place in the vote, not the place on
// the page.
base::Value ContestService::page(const Zone& zone, std::vector<const Player*> list, const RecordedRequest& r,
                                 int defaultLimit, bool withZone, const std::string& user) const {
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  const long long limit = std::clamp<long long>(r.queryNumber("limit", defaultLimit), 1, contest_service::kMaxLimit);
  const auto ranked = byVotes(zone.id);
  const auto [first, end] = contest_service::pageRange(list.size(), index, limit);
  base::Value users = base::Value::array();
  for (std::size_t i = first; i < end; ++i) {
    // Compares addresses, so `list` has to point at the players stored for this very zone. The
    // position counts from 0 and the rank from 1.
    const int rank = static_cast<int>(std::find(ranked.begin(), ranked.end(), list[i]) - ranked.begin()) + 1;
    users.append(playerJson(zone, *list[i], rank, user));
  }
  base::Value body = withZone ? zone.fields.copy() : base::Value::dictionary();
  if (withZone) {
    // The zone's own "id", "start_flag" and "round" are taken out of this answer; the round goes
    // out as "activity_round" instead. The zone lists, which do not pass here, still send them.
    body.removeKey("id");
    body.removeKey("start_flag");
    body.removeKey("round");
    body.set("activity_round", zone.fields["round"].intValue());
    // As the checks below use them, bit 1 of the state means sign-up is open, 2 voting is open and
    // 4 results are out. Bit 8 is added here for a user who takes part: state 3 is sent as 11.
    body.set("state", zone.state | (takesPart(user, zone.id) ? 8 : 0));
  }
  body.set("users", users);
  body.set("all", end >= list.size());
  // Requests count pages from 0, so this is the index of the page after the one sent.
  body.set("index", static_cast<int>(index + 1));
  body.set("total", static_cast<int>(list.size()));
  return base::Value::dictionary({{"telecomUsers", body}});
}

DemoReply ContestService::data(const std::string& user, const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int type = static_cast<int>(r.queryNumber("type", 0));
  const std::string wanted = r.queryValue("activity_id");
  const Zone* zone = nullptr;
  // A zone named in the request is used or refused, without falling back to another. Only without
  // a name is the user's home zone looked up.
  if (!wanted.empty()) {
    zone = zoneLocked(wanted);
    if (!zone) return contest_service::contestStatus(kNoSuchZone);
  } else {
    zone = homeZoneLocked(user, type);
  }
  // Having no home zone is not an error: the answer is a success with an empty body.
  if (!zone) return DemoReply::ok(base::Value::dictionary());
  std::vector<const Player*> list = byVotes(zone->id);
  // The newest players: the latest sign-ups first.
  if (r.queryValue("query_flag") == "1") {
    // The list arrives ordered by votes and the sort is stable, so players who signed up at the
    // same moment stay in vote order.
    std::stable_sort(list.begin(), list.end(), [](const Player* a, const Player* b) { return a->enrollTime > b->enrollTime; });
  }
  return DemoReply::ok(page(*zone, list, r, contest_service::kPlayersLimit, true, user));
}

DemoReply ContestService::players(const std::string& zoneId, const RecordedRequest& r, bool popular) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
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
    // An empty name has to be stopped here, because find() with an empty text matches every
    // player.
    if (zone.type != type || name.empty()) continue;
    const auto ranked = byVotes(zone.id);
    // The list is already the ranking, so the position gives the rank directly. All hits are sent
    // at once, which is why the answer says "all" without looking at a page.
    for (std::size_t i = 0; i < ranked.size(); ++i)
      if (ranked[i]->name.find(name) != std::string::npos) users.append(playerJson(zone, *ranked[i], static_cast<int>(i + 1)));
  }
  const int total = static_cast<int>(users.count());
  return DemoReply::ok(base::Value::dictionary(
      {{"telecomUsers", base::Value::dictionary({{"users", users}, {"all", true}, {"total", total}})}}));
}

// Pages like page(), but over zones and with 30 as the default limit. The fields are sent as the
// seed gave them, without the state.
base::Value ContestService::zonePage(const std::vector<const Zone*>& list, const RecordedRequest& r) const {
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  const long long limit = std::clamp<long long>(r.queryNumber("limit", contest_service::kZonesLimit), 1, contest_service::kMaxLimit);
  const auto [first, end] = contest_service::pageRange(list.size(), index, limit);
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
    // An absent or empty filter lets every zone through; province and city apply together when
    // both are given.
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
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
  std::vector<const Zone*> list;
  for (const auto& z : zones_) {
    // Only lower levels of the same kind qualify. The two checks below apply to levels 3 and 2, so
    // a zone of a higher level gets all lower zones of its kind, wherever they are.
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
    // Lists only provinces that have a zone of the requested type, so the next choice does not
    // lead to an empty zone list.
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
    // As with provinces, cities without a zone of the type are left out. Only the id and the name
    // are sent, while a province goes out with all its seed fields.
    if (std::any_of(zones_.begin(), zones_.end(), [&](const Zone& z) { return z.type == type && z.city == id; }))
      list.append(base::Value::dictionary({{"id", c["id"]}, {"name", c["name"]}}));
  });
  return DemoReply::ok(base::Value::dictionary({{"citys", base::Value::dictionary({{"cities", list}})}}));
}

// The zone makes no difference: all zones offer the same gifts, and no lock is needed because
// gifts_ does not change.
DemoReply ContestService::gifts(const std::string&) const {
  return DemoReply::ok(
      base::Value::dictionary({{"commoditys", base::Value::dictionary({{"commodityList", gifts_.copy()}})}}));
}

// Pays for a gift with the user's credits and turns it into votes. All refusals come before the
// first change, so a refused gift costs nothing and leaves no trace.
DemoReply ContestService::give(const std::string& user, const std::string& giftId, const std::string& receiver,
                               const RecordedRequest& r) {
  base::Value gift;
  gifts_.forEachItem([&](const base::Value& g) {
    if (g["title_id"].stringValue() == giftId) gift = g;
  });
  const long long price = gift["credit"].longLongValue();
  // The request has to repeat the price, compared as text, so "05" does not match 5. A client
  // showing an outdated price is refused instead of being charged a different one.
  if (r.queryValue("credit") != std::to_string(price)) return contest_service::contestStatus(kWrongPrice);
  std::lock_guard<std::mutex> lock(mutex_);
  auto& list = players_[r.queryValue("activity_id")];
  auto player = std::find_if(list.begin(), list.end(), [&](const Player& p) { return p.userId == receiver; });
  if (player == list.end() || receiver == user) return contest_service::contestStatus(kNoSuchPlayer);
  // A change of 0 reads the balance. Reading and charging happen under the same lock, so two gifts
  // handled at once cannot both pass on the same credits: with 50 left and a price of 30, the
  // first leaves 20 and the second is refused. addCredits_ must therefore not call back into a
  // locking method here.
  if (!addCredits_ || addCredits_(user, 0) < price) return contest_service::contestStatus(kNoCredits);
  const long long left = addCredits_(user, -price);
  player->votes += gift["praise_count"].intValue();
  // The shop names a gift by "title_id", a received gift by "id". addGift, giftJson and
  // festivalItem all look for "id", so the key is changed here.
  addGift(*player, user,
          base::Value::dictionary({{"id", gift["title_id"]}, {"name", gift["name"]}, {"src", gift["src"]},
                                   {"type", gift["type"]}, {"attribute", gift["attribute"]}}));
  return DemoReply::ok(base::Value::dictionary({{"response", std::to_string(left)}}));
}

DemoReply ContestService::vote(const std::string& user, const std::string& zoneId, const std::string& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  auto& list = players_[zoneId];
  auto player = std::find_if(list.begin(), list.end(), [&](const Player& p) { return p.entryId == entry; });
  if (!zone || player == list.end()) return contest_service::contestStatus(kNoSuchZone);
  // Voting needs bit 2 of the zone's state, whatever the other bits say.
  if (!(zone->state & 2)) return contest_service::contestStatus(kVotingClosed);
  const auto now = clock_();
  auto last = lastVote_.find({user, zoneId});
  // The wait applies to a user and a zone, not to a player: after a vote for one player the user
  // also has to wait before voting for another in that zone, but may vote in a different zone.
  if (last != lastVote_.end() && now - last->second < std::chrono::seconds(kVoteIntervalSeconds))
    return contest_service::contestStatus(kTooOften);
  // Written only for a vote that counts, so refused attempts do not lengthen the wait.
  lastVote_[{user, zoneId}] = now;
  ++player->votes;
  return DemoReply::ok(base::Value::dictionary({{"response", std::to_string(player->votes)}}));
}

DemoReply ContestService::enrolCheck(const std::string& user, const std::string& zoneId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone, "比赛不存在");
  // Comes before the test for open sign-up, so somebody who takes part is told so even after
  // sign-up has closed. enrol() repeats these checks, since things may change between the two
  // requests.
  if (takesPart(user, zoneId)) return contest_service::contestStatus(kSignedUpAlready, "您已报名参加本赛区的比赛");
  if (!(zone->state & 1)) return contest_service::contestStatus(kSignUpClosed, "本赛区暂未开放报名");
  return contest_service::contestStatus("0");
}

DemoReply ContestService::templateOf(const std::string& zoneId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
  auto kind = kinds_.find(zone->type);
  return DemoReply::ok(base::Value::dictionary({{"response", kind == kinds_.end() ? base::Value() : kind->second["template"]}}));
}

DemoReply ContestService::message(int type, const RecordedRequest& r) const {
  // Read without the lock: the constructor has given kinds_ an entry for each zone's type, so
  // nothing is added to the map later.
  auto kind = kinds_.find(type);
  if (kind == kinds_.end()) return contest_service::contestStatus(kNoSuchPlayer);
  const base::Value text = kind->second["messages"][r.queryValue("flag")];
  // A flag the kind has no text for, or one whose value is not text, is refused.
  if (!text.isString()) return contest_service::contestStatus(kNoSuchPlayer);
  return DemoReply::ok(base::Value::dictionary({{"response", text}}));
}

}  // namespace demo

// ---- a player's page ----

namespace demo {

ContestService::Kinds ContestService::kindsOf(int type) {
  // The singer contest keeps its posts as personal-space messages; the other kinds have their own.
  if (type == 207) return {200, 201, 205, 202};
  return {210, 211, 212, 204};
}

void ContestService::setPeople(ProfileOf profileOf, ResolveItems resolveItems) {
  // The lock matters because resolved() copies resolveItems_ under it.
  std::lock_guard<std::mutex> lock(mutex_);
  profileOf_ = std::move(profileOf);
  resolveItems_ = std::move(resolveItems);
}

// Looks in turn at the user's own profile, the sample fans and the players of all zones, and ends
// with the user id as the name. So a name is there in the last case too, but avatar and school may
// be missing. Called with mutex_ held, and so is profileOf_.
base::Value ContestService::profileLocked(const std::string& userId) const {
  base::Value profile = profileOf_ ? profileOf_(userId) : base::Value();
  if (profile.isDictionary()) return profile;
  // Anybody else may be one of the sample fans, or a player of some zone.
  base::Value found;
  seed_["fans"].forEachItem([&](const base::Value& f) {
    if (f["id"].stringValue() == userId) found = f;
  });
  if (found.isDictionary()) return found;
  for (const auto& [zone, list] : players_) {
    for (const auto& p : list) {
      if (p.userId == userId)
        return base::Value::dictionary({{"name", p.name}, {"avatar", p.fields["entity"]["avatar"]},
                                        {"school_name", p.fields["school_name"]}});
    }
  }
  return base::Value::dictionary({{"name", base::Value(userId)}});
}

// Finds a player by user id, not by entry id. The pointer is good while the lock is held and no
// player is added to the zone; null means the user does not take part there.
ContestService::Player* ContestService::playerLocked(const std::string& zone, const std::string& userId) {
  auto it = players_.find(zone);
  if (it == players_.end()) return nullptr;
  for (auto& p : it->second)
    if (p.userId == userId) return &p;
  return nullptr;
}

// Searches the posts of every player in every zone and returns the owner too, because callers
// check ownership and change the owner's fields. Both are null when the id is unknown. Adding or
// removing a post of that player makes the post pointer stale.
std::pair<ContestService::Player*, ContestService::Post*> ContestService::postLocked(const std::string& id) {
  for (auto& [zone, list] : players_) {
    for (auto& p : list) {
      for (auto& post : p.posts)
        if (post.id == id) return {&p, &post};
    }
  }
  return {nullptr, nullptr};
}

bool ContestService::isContestPost(const std::string& post) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // postLocked is not const because other callers change what it finds. The cast is harmless here,
  // as the result is only compared with null.
  return const_cast<ContestService*>(this)->postLocked(post).second != nullptr;
}

int ContestService::playsOf(const std::string& post) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Post* found = const_cast<ContestService*>(this)->postLocked(post).second;
  // An unknown post counts as not played instead of being an error.
  return found ? found->plays : 0;
}

// Only builds the post; the caller puts it into the player's list and has already moved the clock
// on. The publisher and profile are those of the writer, who for a fan message is not the player.
ContestService::Post ContestService::makePost(const Zone& zone, const Player& p, int type, const std::string& publisher,
                                              const base::Value& profile, base::Value items, long long time) {
  const Kinds kinds = kindsOf(zone.type);
  // A singer's works are messages of the player's own space; another kind's belong to the kind.
  const std::string owner =
      type == kinds.fanMessage || zone.type == 207 ? p.userId : std::to_string(zone.type);
  Post post;
  // Post ids and the ids of gift entries come from one counter, so the two do not collide.
  post.id = std::to_string(nextPostId_++);
  post.type = type;
  post.time = time;
  const base::Value when(std::to_string(time));
  post.message = base::Value::dictionary(
      {{"message", base::Value(post.id)},
       {"owner", base::Value(owner)},
       {"message_type", type},
       {"space_type", 0},
       {"messageInfo", base::Value::dictionary()},
       {"content", base::Value::dictionary({{"publisher", base::Value(publisher)},
                                            {"name", profile["name"]},
                                            {"avatar", profile["avatar"]},
                                            {"time", when},
                                            {"update", when},
                                            {"content", std::move(items)}})}});
  return post;
}

// Fills a new player with posts, fans and gifts. The position in the zone shifts the start in each
// sample list, so neighbours do not show the same things.
void ContestService::seedPlayer(Player& p, const Zone& zone, std::size_t at, const base::Value& seed,
                                const base::Value& entry) {
  const Kinds kinds = kindsOf(zone.type);
  auto count = [&](const char* key, std::size_t fallback) {
    // A number in the entry wins, even 0, and a negative one counts as 0. Otherwise the position
    // decides: position 3 gets 2 photos, 1 video, 2 songs, 1 fan message and no gift.
    return entry[key].isPresent() ? static_cast<std::size_t>(std::max(0, entry[key].intValue())) : fallback;
  };
  const std::size_t photos = count("photos", 2 + at % 3);
  const std::size_t videos = count("videos", at % 3 == 0 ? 1 : 0);
  const std::size_t songs = count("songs", 1 + at % 2);
  const std::size_t messages = count("fan_messages", 1 + at % 3);
  const std::size_t gifts = count("gifts", at % 3);
  const base::Value own = base::Value::dictionary({{"name", base::Value(p.name)}, {"avatar", p.fields["entity"]["avatar"]}});
  long long time = p.enrollTime;
  // All blocks below share this time, so their order is also the order in time. For position 3 the
  // photos fall one and two hours after the sign-up, the video at three, the songs at four and
  // five and the fan message at six.
  auto later = [&time] { return time += contest_service::kHourMillis; };
  auto add = [&](int type, const std::string& publisher, const base::Value& profile, base::Value items) -> Post& {
    p.posts.push_back(makePost(zone, p, type, publisher, profile, std::move(items), later()));
    // The new post is already counted in the size: at position 3 the first post gets (21 + 3) % 25
    // = 24 likes and the second (21 + 6) % 25 = 2. They are kept apart from likes given during the
    // run.
    p.posts.back().seededLikes = static_cast<int>((at * 7 + p.posts.size() * 3) % 25);
    // The reference is good only until the next post is added, since the vector may then move its
    // elements.
    return p.posts.back();
  };
  // Wraps one sample file as the content of a post. The meta data is written as text into the
  // object, which contestFileItem then writes as text itself. "sub_uri" is set only when the
  // sample has one.
  auto file = [&](const std::string& id, const char* name, int kind, const base::Value& uri, const base::Value& sub,
                  base::Value meta) {
    base::Value object = base::Value::dictionary({{"file_id", base::Value(id)},
                                                  {"uri", uri},
                                                  {"type", kind},
                                                  {"user_id", base::Value(p.userId)},
                                                  {"name", base::Value(name)},
                                                  {"meta_data", base::Value(base::Json::write(meta))}});
    if (sub.isPresent()) object.set("sub_uri", sub);
    return base::Value::array({contest_service::contestFileItem(object)});
  };
  const base::Value pictures = seed["photos"];
  // The test for count() stops the loop when the seed has no pictures and so protects the
  // remainder below. With 6 pictures, position 5 starts with picture 5 and goes on with picture 0.
  for (std::size_t i = 0; i < photos && pictures.count(); ++i) {
    const base::Value picture = pictures[(at + i) % pictures.count()];
    // Reads the counter before makePost raises it, so the file and its post carry the same number:
    // with the counter at 1200 they are "cf1200" and "1200". Videos and songs get the same match,
    // because arguments are evaluated before add() runs.
    const std::string id = "cf" + std::to_string(nextPostId_);
    add(kinds.photo, p.userId, own,
        file(id, "photo.jpg", 3, picture["uri"], picture["sub_uri"],
             base::Value::dictionary({{"srcWidth", 600}, {"srcHeight", 500}, {"thumbnailWidth", 180}, {"thumbnailHeight", 150}})));
  }
  const base::Value video = seed["video"];
  for (std::size_t i = 0; i < videos && video.isDictionary(); ++i) {
    add(kinds.video, p.userId, own,
        file("cf" + std::to_string(nextPostId_), "video.mp4", 5, video["uri"], video["sub_uri"],
             base::Value::dictionary({{"duration", video["duration"].intValue() / 1000}})));
  }
  const base::Value tracks = seed["tracks"];
  for (std::size_t i = 0; i < songs && tracks.count(); ++i) {
    const base::Value track = tracks[(at + i) % tracks.count()];
    const std::string name = contest_service::pick(seed["songs"], at + i) + ".mp3";
    Post& song = add(kinds.song, p.userId, own,
                     file("cf" + std::to_string(nextPostId_), name.c_str(), 4, track["uri"], base::Value(),
                          base::Value::dictionary({{"duration", track["duration"].intValue()}})));
    // The first song becomes the title song. Its name is at hand, so the file object need not be
    // parsed for it.
    if (i == 0) setTitleSong(p, &song, name);
  }
  const base::Value fans = seed["fans"];
  const base::Value texts = seed["fan_messages"];
  for (std::size_t i = 0; i < messages && fans.count(); ++i) {
    const base::Value writer = fans[(at + i) % fans.count()];
    // The fan is both publisher and profile here, which lets removePost recognise the writer
    // later.
    add(kinds.fanMessage, writer["id"].stringValue(), writer,
        base::Value::array({base::Value::dictionary({{"type", contest_service::kTextItem}, {"message", base::Value(contest_service::pick(texts, at + i))}})}));
  }
  // Never more than there are sample fans, so the index below does not come round to the same fan
  // twice. Without any fans the loop is skipped, and with it a remainder by zero.
  const std::size_t following = std::min<std::size_t>(fans.count(), 2 + at % 4);
  for (std::size_t i = 0; i < following; ++i) {
    const base::Value f = fans[(at + i + 2) % fans.count()];
    // Each further fan is an hour older and all lie before the sign-up time, which makes the list
    // newest first. follow() keeps that order by inserting at the front.
    p.fanList.push_back(Fan{f["id"].stringValue(),
                            base::Value::dictionary({{"school_name", f["school_name"]},
                                                     {"entity", base::Value::dictionary({{"id", f["id"]},
                                                                                         {"name", f["name"]},
                                                                                         {"avatar", f["avatar"]}})}}),
                            p.enrollTime - static_cast<long long>(i + 1) * contest_service::kHourMillis});
  }
  // The number shown may be larger than the list of sample fans, but not smaller.
  p.fans = std::max(p.fans, static_cast<int>(p.fanList.size()));
  const base::Value festival = seed["festival"]["gift"];
  for (std::size_t i = 0; i < gifts && fans.count() && gifts_.count(); ++i) {
    const base::Value support = gifts_[(at + i) % gifts_.count()];
    // The second gift of a player at an even position is the festival one, if the seed has it. By
    // the default counts a second gift exists only where at % 3 is 2, so this concerns positions
    // 2, 8, 14 and so on.
    const base::Value gift = i == 1 && at % 2 == 0 && festival.isDictionary()
                                 ? festival.copy()
                                 : base::Value::dictionary({{"id", support["title_id"]},
                                                            {"name", support["name"]},
                                                            {"src", support["src"]},
                                                            {"type", support["type"]},
                                                            {"attribute", support["attribute"]}});
    const base::Value giver = fans[(at + i + 1) % fans.count()];
    GiftEntry g{std::to_string(nextPostId_++), giver["id"].stringValue(), giver, gift,
                static_cast<int>(1 + (at + i) % 3), later()};
    // Counts pieces, not entries: an entry holding 3 of a gift adds 3.
    p.gifts += g.count;
    p.giftList.push_back(std::move(g));
  }
}

base::Value ContestService::postJson(const Post& post, const std::string& reader) const {
  base::Value json = post.message.copy();
  const bool liked = !reader.empty() && post.likers.count(reader) > 0;
  // Likes shown are the seeded number plus the users who liked the post during the run: 24 seeded
  // and 2 likers give 26. Both flags are sent as the texts "true" and "false", not as booleans.
  json.set("realtimeInfo", base::Value::dictionary({{"commendation_count", post.seededLikes + static_cast<int>(post.likers.size())},
                                                    {"comment_count", 0},
                                                    {"share_count", 0},
                                                    {"commendation_flag", base::Value(liked ? "true" : "false")},
                                                    {"share_flag", base::Value("false")}}));
  return json;
}

base::Value ContestService::postPage(std::vector<const Post*> list, const RecordedRequest& r,
                                     const std::string& reader) const {
  bool all = true;
  const auto shown = contest_service::contestTimePage(std::move(list), r, contest_service::kPostsLimit, [](const Post& p) { return p.time; }, all);
  base::Value messages = base::Value::array();
  for (const Post* post : shown) messages.append(postJson(*post, reader));
  base::Value myspace = base::Value::dictionary({{"messages", messages}, {"all", all}});
  // The list is sorted newest first, so the marks are the times of the first and the last post
  // shown. front() and back() may not be called on an empty page, hence the tests.
  contest_service::contestMarks(myspace, shown.empty() ? 0 : shown.front()->time, shown.empty() ? 0 : shown.back()->time, !shown.empty());
  return base::Value::dictionary({{"myspace", myspace}});
}

DemoReply ContestService::realtime(const std::string& user, const std::string& zoneId, const std::string& player) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
  const Player* p = playerLocked(zoneId, player);
  if (!p) return contest_service::contestStatus(kNotAPlayer, "该用户已不再是活动选手");
  const auto ranked = byVotes(zoneId);
  // Finds the player by address in the ranking, which works because both point into the same
  // stored list.
  const int rank = static_cast<int>(std::find(ranked.begin(), ranked.end(), p) - ranked.begin()) + 1;
  return DemoReply::ok(base::Value::dictionary({{"telecomUser", playerJson(*zone, *p, rank, user)}}));
}

DemoReply ContestService::posts(const std::string& user, const std::string& zoneId, const std::string& player,
                                const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
  const Player* p = playerLocked(zoneId, player);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  const Kinds kinds = kindsOf(zone->type);
  // Flag 0 asks for the pictures of the player's page; the works list asks for songs too.
  const bool mediaOnly = r.queryValue("flag") == "0";
  std::vector<const Post*> list;
  for (const auto& post : p->posts) {
    if (post.type == kinds.photo || post.type == kinds.video || (!mediaOnly && post.type == kinds.song))
      list.push_back(&post);
  }
  return DemoReply::ok(postPage(std::move(list), r, user));
}

// Answers for a player's own space only what the contest knows about singers; everything else is
// declined for the space service. Asking for photos also brings the videos.
DemoReply ContestService::singerMessages(const std::string& user, int type, const std::string& owner,
                                         const RecordedRequest& r) {
  const Kinds kinds = kindsOf(207);
  if (type != kinds.photo && type != kinds.fanMessage) return DemoReply::decline();
  std::lock_guard<std::mutex> lock(mutex_);
  const Player* p = nullptr;
  for (const auto& zone : zones_) {
    // Takes the first singer zone in which the owner plays.
    if (zone.type == 207 && !p) p = playerLocked(zone.id, owner);
  }
  if (!p) return DemoReply::decline();
  std::vector<const Post*> list;
  for (const auto& post : p->posts) {
    const bool picture = post.type == kinds.photo || post.type == kinds.video;
    if (type == kinds.photo ? picture : post.type == kinds.fanMessage) list.push_back(&post);
  }
  return DemoReply::ok(postPage(std::move(list), r, user));
}

DemoReply ContestService::fanMessages(const std::string& user, const std::string& zoneId, const std::string& player,
                                      const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
  const Player* p = playerLocked(zoneId, player);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  // The type comes from the zone's kind; the one in the request path is not used.
  const int type = kindsOf(zone->type).fanMessage;
  std::vector<const Post*> list;
  for (const auto& post : p->posts)
    if (post.type == type) list.push_back(&post);
  return DemoReply::ok(postPage(std::move(list), r, user));
}

// Repeating a follow or an unfollow changes nothing and still answers "0", so the client may send
// it again. The user's name, avatar and school are copied at the moment of following.
DemoReply ContestService::follow(const std::string& user, const std::string& player, const std::string& zone, bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!zoneLocked(zone)) return contest_service::contestStatus(kNoSuchZone);
  Player* p = playerLocked(zone, player);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  auto it = std::find_if(p->fanList.begin(), p->fanList.end(), [&](const Fan& f) { return f.userId == user; });
  if (on && it == p->fanList.end()) {
    const base::Value profile = profileLocked(user);
    // Every new entry moves the counter by a full second, so entries added during the run have
    // different times. That matters for the paging marks, which leave out entries with exactly the
    // marked time.
    clockMillis_ += 1000;
    p->fanList.insert(p->fanList.begin(),
                      Fan{user,
                          base::Value::dictionary({{"school_name", profile["school_name"]},
                                                   {"entity", base::Value::dictionary({{"id", base::Value(user)},
                                                                                       {"name", profile["name"]},
                                                                                       {"avatar", profile["avatar"]}})}}),
                          clockMillis_});
    // Counted separately from the list, because the seeded number may exceed the sample fans: 120
    // fans with 4 listed become 121 with 5 listed.
    ++p->fans;
  } else if (!on && it != p->fanList.end()) {
    p->fanList.erase(it);
    p->fans = std::max(0, p->fans - 1);
  }
  return contest_service::contestStatus("0");
}

DemoReply ContestService::fans(const std::string& player, const std::string& zone, const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!zoneLocked(zone)) return contest_service::contestStatus(kNoSuchZone);
  const Player* p = playerLocked(zone, player);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  std::vector<const Fan*> list;
  for (const auto& f : p->fanList) list.push_back(&f);
  bool all = true;
  const auto shown = contest_service::contestTimePage(std::move(list), r, contest_service::kFansLimit, [](const Fan& f) { return f.time; }, all);
  base::Value members = base::Value::array();
  for (const Fan* f : shown) members.append(f->member.copy());
  base::Value page = base::Value::dictionary({{"members", members}, {"all", all}});
  // The member objects carry no time of their own, so the marks are what a client has to ask for
  // the next page with.
  contest_service::contestMarks(page, shown.empty() ? 0 : shown.front()->time, shown.empty() ? 0 : shown.back()->time, !shown.empty());
  return DemoReply::ok(base::Value::dictionary({{"followUsers", page}}));
}

}  // namespace demo

namespace demo {

// Shapes a received gift like a post so it fits the same kind of list, but without the
// realtimeInfo that postJson adds. The time is added to a copy of the gift, and the number of
// pieces goes under messageInfo.
base::Value ContestService::giftJson(const Player& p, const GiftEntry& g) const {
  base::Value goods = g.gift.copy();
  const base::Value when(std::to_string(g.time));
  goods.set("time", when);
  return base::Value::dictionary(
      {{"message", base::Value(g.id)},
       {"owner", base::Value(p.userId)},
       {"message_type", 8},
       {"space_type", 0},
       {"messageInfo", base::Value::dictionary({{contest_service::kGiftCountInfo, g.count}})},
       {"content", base::Value::dictionary({{"publisher", base::Value(g.giver)},
                                            {"name", g.giverProfile["name"]},
                                            {"avatar", g.giverProfile["avatar"]},
                                            {"time", when},
                                            {"update", when},
                                            {"content", base::Value::array({base::Value::dictionary(
                                                            {{"type", contest_service::kGoodsItem},
                                                             {"item", g.gift["id"]},
                                                             {"object_data", base::Value(base::Json::write(goods))}})})}})}});
}

// Called with mutex_ held, after the gift has been paid for. p.gifts goes up by one in either case
// below, since it counts pieces and not entries.
void ContestService::addGift(Player& p, const std::string& giver, const base::Value& gift) {
  clockMillis_ += 1000;
  ++p.gifts;
  // One entry a giver and gift: giving the same again counts it and brings it to the top.
  for (auto& g : p.giftList) {
    if (g.giver == giver && g.gift["id"].stringValue() == gift["id"].stringValue()) {
      ++g.count;
      // The entry keeps its place in the vector; giftList sorts by time, so the new time is what
      // brings it to the top.
      g.time = clockMillis_;
      return;
    }
  }
  p.giftList.push_back(GiftEntry{std::to_string(nextPostId_++), giver, profileLocked(giver), gift.copy(), 1, clockMillis_});
}

DemoReply ContestService::giftList(const std::string& zoneId, const std::string& player, const RecordedRequest& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!zoneLocked(zoneId)) return contest_service::contestStatus(kNoSuchZone);
  const Player* p = playerLocked(zoneId, player);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  std::vector<const GiftEntry*> list;
  for (const auto& g : p->giftList) list.push_back(&g);
  std::stable_sort(list.begin(), list.end(), [](const GiftEntry* a, const GiftEntry* b) { return a->time > b->time; });
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  // Unlike posts and fans, gifts are paged by index and limit, and the "after" in the answer is
  // the next page index instead of a time.
  const long long limit = std::clamp<long long>(r.queryNumber("limit", contest_service::kFansLimit), 1, contest_service::kMaxLimit);
  const auto [first, end] = contest_service::pageRange(list.size(), index, limit);
  base::Value messages = base::Value::array();
  for (std::size_t i = first; i < end; ++i) messages.append(giftJson(*p, *list[i]));
  return DemoReply::ok(base::Value::dictionary(
      {{"myspace", base::Value::dictionary({{"messages", messages},
                                            {"after", static_cast<int>(index + 1)},
                                            {"all", end >= list.size()},
                                            {"total", static_cast<int>(list.size())}})}}));
}

DemoReply ContestService::festivalItem(const std::string& gift, const RecordedRequest& r) {
  const std::string entry = r.queryValue("message_id");
  std::lock_guard<std::mutex> lock(mutex_);
  const base::Value festival = seed_["festival"];
  // The path is shared with the store, so an id other than the festival gift's is declined and not
  // refused.
  if (gift != festival["gift"]["id"].stringValue()) return DemoReply::decline();
  for (const auto& [zone, list] : players_) {
    for (const auto& p : list) {
      for (const auto& g : p.giftList) {
        // Both the entry and its gift have to match, so the id of an entry with an ordinary gift
        // does not get the festival answer. The sum is the number of pieces in that one entry.
        if (g.id != entry || g.gift["id"].stringValue() != gift) continue;
        return DemoReply::ok(base::Value::dictionary(
            {{"scissorsInfo", base::Value::dictionary({{"bgImg", festival["bgImg"]},
                                                       {"img", festival["img"]},
                                                       {"sum", g.count},
                                                       {"desc", festival["desc"]}})}}));
      }
    }
  }
  return DemoReply::decline();
}

DemoReply ContestService::declare(const std::string& user, const std::string& zone, const RecordedRequest& r) {
  const std::string declaration = r.queryValue("declaration");
  std::lock_guard<std::mutex> lock(mutex_);
  if (!zoneLocked(zone)) return contest_service::contestStatus(kNoSuchZone);
  Player* p = playerLocked(zone, user);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  // An empty text is refused and the earlier declaration stays as it was.
  if (declaration.empty()) return contest_service::contestStatus(kNoDeclaration);
  p->fields.set("declaration", base::Value(declaration));
  return contest_service::contestStatus("0");
}

// Counts each call, whoever makes it. The number is read through playsOf and does not appear in
// the post's own JSON.
DemoReply ContestService::countPlay(const std::string& post) {
  std::lock_guard<std::mutex> lock(mutex_);
  Post* found = postLocked(post).second;
  if (!found) return contest_service::contestStatus(kNoSuchPlayer);
  ++found->plays;
  return contest_service::contestStatus("0");
}

namespace contest_service {
namespace {

// The name of a post's file ("" without one).
std::string contestFileName(const base::Value& message) {
  std::string name;
  message["content"]["content"].forEachItem([&](const base::Value& item) {
    if (item["type"].intValue() != kFileItem) return;
    const base::Value object = base::Json::parse(item["object_data"].stringValue());
    // With several files in the message, the last one that has a name decides.
    if (object["name"].isString()) name = object["name"].stringValue();
  });
  return name;
}

}  // namespace
}  // namespace contest_service

// The title song is kept as two fields of the player, its post id and its name. Without a song
// both become empty, which publishWork reads as "no title song yet". A given name wins over the
// name of the file.
void ContestService::setTitleSong(Player& p, const Post* song, const std::string& name) {
  p.fields.set("music_message_id", base::Value(song ? song->id : std::string()));
  p.fields.set("music_name", base::Value(!song ? std::string() : name.empty() ? contest_service::contestFileName(song->message) : name));
}

// Takes the lock only to copy the function and calls it after releasing it, so a slow lookup does
// not hold up other requests. Callers must therefore not hold mutex_; the publishing methods call
// this before they lock. Without a resolver the items come back unchanged.
base::Value ContestService::resolved(const base::Value& items) const {
  ResolveItems resolve;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    resolve = resolveItems_;
  }
  return resolve ? resolve(items) : items;
}

DemoReply ContestService::titleSong(const std::string& user, const std::string& post) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto [p, found] = postLocked(post);
  if (!found) return contest_service::contestStatus(kNoSuchPlayer);
  if (p->userId != user) return contest_service::contestStatus(kNotYours);
  // The post alone does not tell which types count as songs, so the zone's kind is looked up
  // through the player's fields. A photo or a fan message is refused as a title song.
  const Zone* zone = zoneLocked(p->fields["activity_id"].stringValue());
  if (!zone || found->type != kindsOf(zone->type).song) return contest_service::contestStatus(kBadRequest);
  setTitleSong(*p, found, std::string());
  return contest_service::contestStatus("0");
}

DemoReply ContestService::like(const std::string& user, const std::string& post) {
  std::lock_guard<std::mutex> lock(mutex_);
  Post* found = postLocked(post).second;
  if (!found) return DemoReply::decline();
  // insert() reports false when the user is already in the set, so one step both tests and records
  // the like.
  if (!found->likers.insert(user).second) return contest_service::contestStatus(kLikedAlready, "您已喜欢过啦~~");
  const int count = found->seededLikes + static_cast<int>(found->likers.size());
  return DemoReply::ok(base::Value::dictionary({{"creditCount", base::Value::dictionary({{"count", count}})}}));
}

DemoReply ContestService::removePost(const std::string& user, const std::string& post) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto [p, found] = postLocked(post);
  if (!found) return contest_service::contestStatus(kNoSuchPlayer);
  const Zone* zone = zoneLocked(p->fields["activity_id"].stringValue());
  const Kinds kinds = kindsOf(zone ? zone->type : 0);
  // The writer of a fan message may delete it from someone else's page. The player may delete any
  // post on the own page, fan messages included.
  const bool writer = found->type == kinds.fanMessage && found->message["content"]["publisher"].stringValue() == user;
  if (p->userId != user && !writer) return contest_service::contestStatus(kNotYours);
  // A player keeps at least one photo: the page and the lists show it.
  if (found->type == kinds.photo &&
      std::count_if(p->posts.begin(), p->posts.end(), [&](const Post& other) { return other.type == kinds.photo; }) == 1)
    return contest_service::contestStatus(kLastPhoto);
  // Has to be read before the erase, after which `found` no longer points at this post.
  const bool title = p->fields["music_message_id"].stringValue() == found->id;
  // The vector needs a position, which the distance from its first element gives.
  p->posts.erase(p->posts.begin() + (found - p->posts.data()));
  if (title) {
    // The newest song left takes the title song's place.
    const Post* next = nullptr;
    for (const auto& other : p->posts)
      if (other.type == kinds.song && (!next || other.time > next->time)) next = &other;
    // With no song left, `next` is null and the title fields are cleared.
    setTitleSong(*p, next, std::string());
  }
  return contest_service::contestStatus("0");
}

DemoReply ContestService::publishWork(const std::string& user, const std::string& zoneId, const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  // Done before locking, because resolved() takes mutex_ itself.
  const base::Value items = resolved(body["content"]["content"]);
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
  Player* p = playerLocked(zoneId, user);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  const Kinds kinds = kindsOf(zone->type);
  const int type = body["message_type"].intValue();
  // Fan messages are not accepted here and a work needs at least one uploaded file, so a message
  // of text alone is refused.
  if ((type != kinds.photo && type != kinds.song && type != kinds.video) || !contest_service::contestHasFile(items))
    return contest_service::contestStatus(kBadRequest);
  clockMillis_ += 1000;
  const base::Value own = base::Value::dictionary({{"name", base::Value(p->name)}, {"avatar", p->fields["entity"]["avatar"]}});
  p->posts.push_back(makePost(*zone, *p, type, user, own, items, clockMillis_));
  const Post& post = p->posts.back();
  // The first song a player without a title song publishes becomes the title song, named by the
  // request or else by its file. Later songs leave the choice alone.
  if (type == kinds.song && p->fields["music_message_id"].stringValue().empty())
    setTitleSong(*p, &post, r.queryValue("music_name"));
  return DemoReply::ok(base::Value::dictionary({{"spacemessage", postJson(post, user)}}));
}

DemoReply ContestService::publishFanMessage(const std::string& user, const std::string& zoneId, const std::string& owner,
                                            const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  const base::Value items = resolved(body["content"]["content"]);
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
  Player* p = playerLocked(zoneId, owner);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  const int type = kindsOf(zone->type).fanMessage;
  // Any non-empty list of items will do, so a fan message may be text only. The writer need not
  // take part in the zone; only the owner of the page must.
  if (body["message_type"].intValue() != type || !items.isArray() || items.count() == 0) return contest_service::contestStatus(kBadRequest);
  clockMillis_ += 1000;
  p->posts.push_back(makePost(*zone, *p, type, user, profileLocked(user), items, clockMillis_));
  return DemoReply::ok(base::Value::dictionary({{"spacemessage", postJson(p->posts.back(), user)}}));
}

// Checks everything first and changes nothing until all checks have passed. The player is then
// built apart from the list, together with the posts sent along, and added at the end.
DemoReply ContestService::enrol(const std::string& user, const std::string& zoneId, const RecordedRequest& r,
                                bool singerPath) {
  const base::Value body = base::Json::parse(r.sentBody());
  // The posts of the sign-up, with their uploaded files named.
  std::map<std::string, base::Value> media;
  for (const char* key : {"photo", "video", "music"}) {
    const base::Value items = resolved(body[key]["content"]["content"]);
    // Only posts with an uploaded file are entered, so the count() tests below ask for a real file
    // and not just for a key in the body. This loop runs before the lock because resolved() takes
    // it.
    if (contest_service::contestHasFile(items)) media[key] = items;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  // The singer zones sign up on their own path, the other kinds on "enroll/other".
  if (!zone || (zone->type == 207) != singerPath) return contest_service::contestStatus(kNoSuchZone);
  if (takesPart(user, zoneId)) return contest_service::contestStatus(kPlayerAlready);
  if (!(zone->state & 1)) return contest_service::contestStatus(kSignUpClosed);
  if (!body.isDictionary() || body["declaration"].stringValue().empty()) return contest_service::contestStatus(kNoDeclaration);
  if (!contest_service::contestMobile(body["mobile"].stringValue())) return contest_service::contestStatus(kBadMobile);
  // The bits say what the kind demands: with 1 or 4 set, a photo or a video, either being enough;
  // with 2 set, a song. A value of 7 therefore needs a picture or video and a song, a value of 0
  // nothing.
  const int asked = kinds_[zone->type]["signup_media"].intValue();
  if ((asked & 0x5) && !media.count("photo") && !media.count("video")) return contest_service::contestStatus(kNoPhoto);
  if ((asked & 0x2) && !media.count("music")) return contest_service::contestStatus(kNoSong);

  const base::Value profile = profileLocked(user);
  std::vector<Player>& list = players_[zoneId];
  clockMillis_ += 1000;
  Player p;
  p.userId = user;
  // Goes on with the constructor's numbering: the 13th player of a zone finds 12 in the list and
  // gets the zone id followed by "112". This stays unique because no method takes players out of a
  // list.
  p.entryId = zoneId + std::to_string(100 + list.size());
  p.name = profile["name"].stringValue();
  p.enrollTime = clockMillis_;
  // Used for the player's round and the zone's round alike, so canvass() does not take a newcomer
  // for somebody who is out.
  const int round = zone->fields["round"].intValue();
  p.fields = base::Value::dictionary(
      {{"activity_user_id", base::Value(p.entryId)},
       {"telecom_user_id", base::Value(user)},
       {"entity", base::Value::dictionary({{"id", base::Value(user)}, {"name", profile["name"]}, {"avatar", profile["avatar"]}})},
       {"show_name", kinds_[zone->type]["show_name"]},
       {"activity_id", base::Value(zoneId)},
       {"area_name", zone->fields["area_name"]},
       {"activity_type", zone->type},
       {"gender", 1},
       {"school_name", profile["school_name"]},
       {"depart_name", base::Value("")},
       {"declaration", body["declaration"]},
       {"music_name", base::Value("")},
       {"music_message_id", base::Value("")},
       {"enroll_time", base::Value(std::to_string(p.enrollTime))},
       {"round", round},
       {"activity_round", round},
       {"activity_vote_flag", true}});
  const Kinds kinds = kindsOf(zone->type);
  const base::Value own = base::Value::dictionary({{"name", profile["name"]}, {"avatar", profile["avatar"]}});
  const std::pair<const char*, int> posts[] = {{"photo", kinds.photo}, {"video", kinds.video}, {"music", kinds.song}};
  // Photo, video and song are added in this order, each a second after the one before, so a
  // newest-first list shows the song on top.
  for (const auto& [key, type] : posts) {
    auto it = media.find(key);
    if (it == media.end()) continue;
    clockMillis_ += 1000;
    p.posts.push_back(makePost(*zone, p, type, user, own, it->second, clockMillis_));
    // Only the id and the name are stored, not the pointer, so moving the player into the list
    // below does no harm.
    if (type == kinds.song) setTitleSong(p, &p.posts.back(), body["music_name"].stringValue());
  }
  list.push_back(std::move(p));
  return contest_service::contestStatus("0");
}

// Changes nothing but the time of the last call: it decides whether the user may canvass now and
// answers with a code. The order of the checks settles which reason is given when several apply.
DemoReply ContestService::canvass(const std::string& user, const std::string& zoneId) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Zone* zone = zoneLocked(zoneId);
  if (!zone) return contest_service::contestStatus(kNoSuchZone);
  const Player* p = playerLocked(zoneId, user);
  if (!p) return contest_service::contestStatus(kNotAPlayer);
  // Results out and voting over: the zone has ended.
  if ((zone->state & 4) && !(zone->state & 2)) return contest_service::contestStatus(kContestEnded);
  if (!(zone->state & 2)) return contest_service::contestStatus(kNotVoting);
  // Players the seed left a round behind are out and may not canvass.
  if (p->fields["round"].intValue() < p->fields["activity_round"].intValue()) return contest_service::contestStatus(kEliminated);
  const auto now = clock_();
  auto last = lastCanvass_.find({user, zoneId});
  if (last != lastCanvass_.end() && now - last->second < std::chrono::seconds(kCanvassIntervalSeconds))
    return contest_service::contestStatus(kCanvassTooSoon);
  // Kept apart from the votes, with an interval of its own, and written only when the call
  // succeeds, so an early attempt does not restart the wait.
  lastCanvass_[{user, zoneId}] = now;
  return contest_service::contestStatus("0");
}

}  // namespace demo
