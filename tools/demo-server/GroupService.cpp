/*
 * Keeps the demo server's groups in memory and answers the routes that list and describe them. The
 * seed file fills groups_, restore() lays the kept changes of an earlier run over it, and other
 * services then read and change groups through the public methods. All of them share groups_ under
 * one non-recursive mutex_; find() and valueOf() expect it to be held already. A change marks the
 * group in touched_ and calls keeper_.changed() under the lock, then calls keeper_.keep() with
 * state() after releasing it.
 */
#include "tools/demo-server/GroupService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace group_service {
namespace {

// A missing parameter, trailing characters ("12.5km"), "nan" and "inf" all give 0, so the distance
// computation gets finite numbers.
double queryDouble(const RecordedRequest& r, const std::string& key) {
  const std::string text = r.queryValue(key);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v) ? v : 0;
}

// Metres between two points a few kilometres apart (flat-earth approximation).
double metresBetween(double x1, double y1, double x2, double y2) {
  constexpr double kPi = 3.14159265358979323846;
  // x is the longitude and y the latitude, in degrees. A degree of longitude shrinks with the
  // cosine of the latitude: at y = 60, 0.01 degrees of x is about 557 metres, while 0.01 degrees
  // of y is about 1105 anywhere.
  const double dx = (x1 - x2) * 111320.0 * std::cos((y1 + y2) / 2 * kPi / 180);
  const double dy = (y1 - y2) * 110540.0;
  return std::sqrt(dx * dx + dy * dy);
}

// Zero and negative limits count as missing and give the default, larger ones than kMaxLimit are
// cut to it, so page() gets at least 1.
int pageLimit(const RecordedRequest& r) {
  const long long limit = r.queryNumber("limit", GroupService::kDefaultLimit);
  return static_cast<int>(std::clamp<long long>(limit <= 0 ? GroupService::kDefaultLimit : limit, 1,
                                                GroupService::kMaxLimit));
}

// One page of `list` from page `index` of `limit`, in the list reply form.
DemoReply page(const std::vector<base::Value>& list, long long index, int limit) {
  if (index < 0) index = 0;
  // With 45 groups, index 2 and limit 20 the page runs from 40 to 45, with "all" true and "after"
  // 3. An index past the end gives an empty page that also says "all".
  const std::size_t from = std::min(list.size(), static_cast<std::size_t>(index) * static_cast<std::size_t>(limit));
  const std::size_t to = std::min(list.size(), from + static_cast<std::size_t>(limit));
  base::Value groups = base::Value::array();
  for (std::size_t i = from; i < to; ++i) groups.append(list[i]);
  return DemoReply::ok(base::Value::dictionary({{"groups", base::Value::dictionary({{"groups", groups},
                                                                        {"all", base::Value(to >= list.size())},
                                                                        {"after", base::Value(index + 1)}})}}));
}

}  // namespace
}  // namespace group_service

// A missing seed file leaves the service empty but usable. No lock is taken, as no other thread
// can know the object yet.
GroupService::GroupService(const std::string& seedFile, ProfileOf profileOf)
    : profileOf_(std::move(profileOf)), now_([] { return wallClockMillis(); }) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  reviewer_ = seed["organisation_reviewer"].stringValue();
  if (auto tags = seed["tags"].arrayRef()) {
    // tagNames_ translates the ids of both kinds of tags, while categories_ takes the
    // interest-group entries whole, in file order.
    for (const auto& t : *tags) tagNames_[t["id"].stringValue()] = t["name"].stringValue();
    for (const auto& t : *tags) categories_.append(t);
  }
  // The organisation types name organisations only; they are no interest-group category.
  if (auto kinds = seed["organisation_tags"].arrayRef()) {
    for (const auto& t : *kinds) tagNames_[t["id"].stringValue()] = t["name"].stringValue();
  }
  auto list = seed["groups"].arrayRef();
  if (!list) return;
  for (const auto& g : *list) {
    Group group;
    group.id = g["id"].stringValue();
    // The id is the key for find(), restore() and touched_, so an entry without one is left out.
    if (group.id.empty()) continue;
    group.name = g["name"].stringValue();
    group.description = g["description"].stringValue();
    group.tag = g["tag"].stringValue();
    group.type = g["type"].stringValue();
    group.creator = g["user_id"].stringValue();
    if (auto members = g["members"].arrayRef()) {
      for (const auto& m : *members) group.members.push_back(m.stringValue());
    }
    group.logo = g["logo"].stringValue();
    group.time = g["time"].stringValue();
    group.maxMember = g["max_member"].intValue();
    group.popularity = g["popularity"].intValue();
    group.disabled = g["disabled"].boolValue();
    group.unlisted = g["unlisted"].boolValue();
    group.dissolved = g["dissolved"].boolValue();
    group.verify = g["verify"].intValue();
    group.cover = g["cover"].stringValue();
    // Only a group with a place is marked located; the others never show in nearby() and carry no
    // "loc".
    if (g["loc"].isDictionary()) {
      group.located = true;
      group.x = g["loc"]["x"].doubleValue();
      group.y = g["loc"]["y"].doubleValue();
      group.locTag = g["loc"]["loc_tag"].stringValue();
      group.weekCount = g["loc"]["week_count"].stringValue();
    }
    groups_.push_back(std::move(group));
  }
}

// Each handler compares the uid of the path with the signed-in account before anything is looked
// up. The closures keep `this`, so the service must outlive the routes.
void GroupService::install(const Route& route) {
  using Params = DemoServer::Params;
  auto own = [](const RecordedRequest& r, const Params& p) { return p.at("uid") == r.user; };
  route("GET", "/{uid}/enterprise/1/group/active", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? popular(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/group/tag/loc", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? nearby(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/enterprise/1/group/{group}/realtime_info", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? realtimeInfo(r, p.at("group")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/enterprise/1/group/{group}/info", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? info(p.at("group")) : DemoReply::statusOnly("403");
  });
  // The last path segment is matched but not read: the answer is that of the plain info route.
  route("GET", "/{uid}/enterprise/1/group/{group}/info/{notice}", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? info(p.at("group")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/enterprise/1/group", [this, own](const RecordedRequest& r, const Params& p) {
    return own(r, p) ? userGroups(r) : DemoReply::statusOnly("403");
  });
}

// The creator counts as a member without standing in `members`, which is why the member counts
// elsewhere add 1. An empty user id is nobody, even for a group whose creator is empty.
bool GroupService::memberOf(const Group& g, const std::string& userId) const {
  return !userId.empty() && (g.creator == userId || std::find(g.members.begin(), g.members.end(), userId) != g.members.end());
}

// Call with mutex_ held, and drop the pointer before releasing it: foundGroup() and restore()
// append to groups_. Dissolved groups are found too, so callers that mind must check the flag.
const GroupService::Group* GroupService::find(const std::string& groupId) const {
  for (const auto& g : groups_)
    if (g.id == groupId) return &g;
  return nullptr;
}

GroupService::Group* GroupService::find(const std::string& groupId) {
  for (auto& g : groups_)
    if (g.id == groupId) return &g;
  return nullptr;
}

// Builds the form in which clients see a group. It runs with mutex_ held, and so do profileOf_ and
// newestAnnouncement_ when called from here: neither may call a method of this service that locks.
// A missing callback or profile field gives empty texts, and a tag id without a known name gives
// an empty tag list.
base::Value GroupService::valueOf(const Group& g) const {
  const base::Value profile = profileOf_ ? profileOf_(g.creator) : base::Value();
  base::Value tags = base::Value::array();
  auto tagName = tagNames_.find(g.tag);
  // A group carries the texts of its tags, as the client keeps them.
  if (tagName != tagNames_.end()) tags.append(base::Value(tagName->second));
  base::Value v = base::Value::dictionary({
      {"id", g.id},
      {"name", g.name},
      {"description", g.description},
      {"type", g.type},
      {"logo", g.logo},
      {"time", g.time},
      {"user_id", g.creator},
      {"owner_id", g.creator},
      {"enterprise_id", "1"},
      {"member_count", base::format("%d", static_cast<int>(g.members.size() + 1))},
      {"max_member", base::format("%d", g.maxMember)},
      {"verify", base::Value(g.verify)},
      {"status", base::Value(g.dissolved ? 2 : 0)},
      {"disabled", base::Value(g.disabled)},
      {"tags", tags},
      {"signature", newestAnnouncement_ ? newestAnnouncement_(g.id) : std::string()},
      {"manager", base::Value::dictionary({{"id", g.creator},
                                           {"name", profile["name"].isPresent() ? profile["name"] : base::Value("")},
                                           {"avatar", profile["avatar"].isPresent() ? profile["avatar"] : base::Value("")}})},
  });
  if (!g.cover.empty()) v.set("cover", g.cover);
  if (g.located) {
    v.set("loc", base::Value::dictionary({{"x", base::Value(g.x)}, {"y", base::Value(g.y)}, {"loc_tag", g.locTag},
                                          {"week_count", g.weekCount}}));
  }
  return v;
}

DemoReply GroupService::popular(const RecordedRequest& r) const {
  // listedGroups() locks for itself and returns copies, so the paging runs without the lock.
  return group_service::page(listedGroups(wantsOrganisations(r)), r.queryNumber("index", 0), group_service::pageLimit(r));
}

bool GroupService::wantsOrganisations(const RecordedRequest& r) {
  const std::string verify = r.queryValue("verify");
  // A missing "verify", an empty one and "0" ask for interest groups; any other text asks for
  // organisations.
  return !verify.empty() && verify != "0";
}

// Lists the located interest groups by distance from the point asked for, a missing coordinate
// counting as 0. With "recommend=1" only those within kStripRadius metres stay; otherwise distance
// orders the list but excludes nothing.
DemoReply GroupService::nearby(const RecordedRequest& r) const {
  const double x = group_service::queryDouble(r, "x");
  const double y = group_service::queryDouble(r, "y");
  const bool strip = r.queryNumber("recommend", 0) == 1;
  std::vector<std::pair<double, base::Value>> near;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& g : groups_) {
      if (g.dissolved || !g.located || g.verify != 0) continue;
      const double d = group_service::metresBetween(x, y, g.x, g.y);
      if (strip && d > kStripRadius) continue;
      base::Value v = valueOf(g);
      base::Value loc = v["loc"];
      // valueOf() has set "loc" for sure, since groups without a place were skipped above. The
      // distance is added as text in whole metres: 349.6 becomes "350".
      loc.set("distance", base::format("%d", static_cast<int>(std::lround(d))));
      v.set("loc", loc);
      near.emplace_back(d, std::move(v));
    }
  }
  // Sorted by distance alone; the stable sort keeps groups at the same distance in the order of
  // groups_, so pages do not shift between requests.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<base::Value> list;
  for (auto& [d, v] : near) list.push_back(std::move(v));
  return group_service::page(list, r.queryNumber("index", 0), group_service::pageLimit(r));
}

DemoReply GroupService::realtimeInfo(const RecordedRequest& r, const std::string& groupId) const {
  // Counted before the lock: the lists' services ask this one about the group themselves.
  const int posts = postCount_ ? postCount_(groupId) : 0;
  const int activities = activityCount_ ? activityCount_(groupId) : 0;
  const std::string announcement = newestAnnouncement_ ? newestAnnouncement_(groupId) : std::string();
  std::lock_guard<std::mutex> lock(mutex_);
  const Group* g = find(groupId);
  // The counts above were asked for before the group was known to exist; for an unknown or
  // dissolved one they are simply dropped.
  if (!g) return DemoReply::statusOnly("404");
  if (g->dissolved) return DemoReply::statusOnly(kDissolved);
  // "member_count" is a number here but a text in valueOf().
  return DemoReply::ok(base::Value::dictionary({{"groupRealTimeInfo", base::Value::dictionary({
                                          {"member_count", base::Value(static_cast<int>(g->members.size() + 1))},
                                          {"message_count", base::Value(posts)},
                                          {"activity_count", base::Value(activities)},
                                          {"member_flag", base::Value(memberOf(*g, r.user))},
                                          {"announcement", announcement},
                                          {"loc_tag", g->locTag},
                                      })}}));
}

DemoReply GroupService::info(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Group* g = find(groupId);
  if (!g) return DemoReply::statusOnly("404");
  // The client gets a status of its own for a dissolved group, whereas groupValue() still returns
  // such a group, with "status" 2.
  if (g->dissolved) return DemoReply::statusOnly(kDissolved);
  return DemoReply::ok(base::Value::dictionary({{"group", valueOf(*g)}}));
}

// Pages the asker's groups by a cursor, the id of the last group seen, instead of a page index.
// Only dissolved groups are left out, so a member also finds groups here that listedGroups()
// hides.
DemoReply GroupService::userGroups(const RecordedRequest& r) const {
  std::vector<base::Value> list;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& g : groups_)
      if (!g.dissolved && memberOf(g, r.user)) list.push_back(valueOf(g));
  }
  // A missing limit gives the largest page; zero and negative ones become 1.
  const long long limit = std::clamp<long long>(r.queryNumber("limit", kMaxUserGroupsPage), 1, kMaxUserGroupsPage);
  // "before=<id>" goes on after that group; an id the list does not hold gives an empty page.
  std::size_t from = 0;
  if (const std::string before = r.queryValue("before"); !before.empty()) {
    from = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]["id"].stringValue() == before) from = i + 1;
  }
  const std::size_t to = std::min(list.size(), from + static_cast<std::size_t>(limit));
  base::Value groups = base::Value::array();
  for (std::size_t i = from; i < to; ++i) groups.append(list[i]);
  base::Value page = base::Value::dictionary({{"groups", groups}, {"all", base::Value(to >= list.size())}});
  // With groups A to E and limit 2 the first page is A, B with "before" B, the next C, D with
  // "before" D, and the last is E with "all" true and no cursor. When more groups follow, the page
  // holds at least one, so to - 1 is a valid index.
  if (to < list.size()) page.set("before", list[to - 1]["id"]);
  return DemoReply::ok(base::Value::dictionary({{"groups", page}}));
}

// Does not look at the dissolved flag: the members of a dissolved group still count as such.
bool GroupService::isMember(const std::string& groupId, const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Group* g = find(groupId);
  return g && memberOf(*g, userId);
}

// Returns false, with nothing changed, for an unknown or dissolved group, an empty user id,
// somebody who is in already and a full group.
bool GroupService::addMember(const std::string& groupId, const std::string& userId) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Group* g = find(groupId);
    if (!g || g->dissolved || userId.empty() || memberOf(*g, userId)) return false;
    // The creator takes one of the places: with maxMember 20, the 19th further member is still let
    // in (18 + 1 is below 20), the next is refused.
    if (static_cast<int>(g->members.size()) + 1 >= g->maxMember) return false;
    g->members.push_back(userId);
    touched_.insert(groupId);
    keeper_.changed();
  }
  // state() takes mutex_ itself, and one thread cannot take a std::mutex twice, so this must stay
  // outside the block above. The other changing methods follow the same order.
  keeper_.keep([this] { return state(); });
  return true;
}

// Looks in `members` only, where addMember() and restore() never put the creator, so asking to
// remove him changes nothing and returns false.
bool GroupService::removeMember(const std::string& groupId, const std::string& userId) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Group* g = find(groupId);
    if (!g) return false;
    auto it = std::find(g->members.begin(), g->members.end(), userId);
    if (it == g->members.end()) return false;
    g->members.erase(it);
    touched_.insert(groupId);
    keeper_.changed();
  }
  keeper_.keep([this] { return state(); });
  return true;
}

// Only sets the flag: the group stays in groups_ with its creator and members, which keeps its id
// taken and lets creatorOf() and memberIds() go on answering. Dissolving it again returns true as
// well.
bool GroupService::dissolve(const std::string& groupId) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Group* g = find(groupId);
    if (!g) return false;
    g->dissolved = true;
    touched_.insert(groupId);
    keeper_.changed();
  }
  keeper_.keep([this] { return state(); });
  return true;
}

// Writes the touched groups as a dictionary by group id, in the form restore() reads; a field
// added to one needs its counterpart in the other. Untouched groups are left out, as the seed file
// supplies them again.
base::Value GroupService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value out = base::Value::dictionary();
  for (const Group& g : groups_) {
    if (!touched_.count(g.id)) continue;
    base::Value members = base::Value::array();
    for (const auto& id : g.members) members.append(base::Value(id));
    base::Value entry = base::Value::dictionary({{"members", members}, {"dissolved", g.dissolved}});
    // What the creator can change, and for a group of a run the rest of what made it.
    entry.set("profile", base::Value::dictionary({{"description", g.description},
                                                  {"type", g.type},
                                                  {"tag", g.tag},
                                                  {"logo", g.logo},
                                                  {"max_member", base::Value(g.maxMember)},
                                                  {"located", base::Value(g.located)},
                                                  {"x", base::Value(g.x)},
                                                  {"y", base::Value(g.y)},
                                                  {"loc_tag", g.locTag},
                                                  {"week_count", g.weekCount}}));
    // A seed group gets its name, creator and time from the seed file; a founded one has no other
    // source than this entry.
    if (g.founded)
      entry.set("founded", base::Value::dictionary({{"name", g.name},
                                                    {"creator", g.creator},
                                                    {"time", g.time},
                                                    {"verify", base::Value(g.verify)},
                                                    {"reviewed_at", base::Value(g.reviewedAt)}}));
    out.set(g.id, entry);
  }
  return out;
}

// Lays a kept state() over the seed in two passes: first the founded groups missing from groups_
// are made, then each group with an entry takes its members, flag and profile. Anything but a
// dictionary changes nothing.
void GroupService::restore(const base::Value& state) {
  if (!state.isDictionary()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The groups users founded come back first (in the order of their ids), then every kept
    // group takes what it had.
    std::vector<std::pair<long long, std::string>> founded;
    for (const auto& [id, saved] : state.dictionaryRef()->entries()) {
      const base::Value made = saved["founded"];
      // An id that exists already is not made twice, so it is only updated by the second pass.
      if (!made.isDictionary() || find(id) || made["creator"].stringValue().empty()) continue;
      // At most 18 digits always fit a long long, so std::atoll below cannot overflow.
      if (id.empty() || !base::isAsciiDigits(id) || id.size() > 18) continue;
      founded.emplace_back(std::atoll(id.c_str()), id);
    }
    // Sorted by number, not text: group 9 comes before group 10, as it was founded earlier.
    std::sort(founded.begin(), founded.end());
    for (const auto& [number, id] : founded) {
      const base::Value made = state[id]["founded"];
      Group g;
      g.id = id;
      g.name = made["name"].stringValue();
      g.creator = made["creator"].stringValue();
      g.time = made["time"].stringValue();
      g.verify = made["verify"].intValue() != 0 ? 1 : 0;
      // Only organisations have a review time; 0 stands for none, and reviewNotices() relies on
      // that.
      g.reviewedAt = g.verify ? std::max(0LL, made["reviewed_at"].longLongValue()) : 0;
      g.founded = true;
      // Description, type, tag, place and members are still empty here; the loop below fills them
      // from the same entry.
      groups_.push_back(std::move(g));
    }
    for (Group& g : groups_) {
      const base::Value saved = state[g.id];
      if (!saved.isDictionary()) continue;
      std::vector<std::string> members;
      // Empty ids, the creator and repeats are dropped, so the count of members plus 1 stays
      // right: a kept list of 5, 5 and the creator becomes just 5, a group of two.
      saved["members"].forEachItem([&](const base::Value& id) {
        const std::string member = id.stringValue();
        if (!member.empty() && member != g.creator && std::find(members.begin(), members.end(), member) == members.end())
          members.push_back(member);
      });
      g.members = std::move(members);
      g.dissolved = saved["dissolved"].boolValue();
      // An entry without a profile leaves the present values alone; one with a profile replaces
      // them all, a missing field becoming empty.
      if (const base::Value profile = saved["profile"]; profile.isDictionary()) {
        g.description = profile["description"].stringValue();
        g.type = profile["type"].stringValue();
        g.tag = profile["tag"].stringValue();
        g.logo = profile["logo"].stringValue();
        g.maxMember = std::max(1, profile["max_member"].intValue());
        g.located = profile["located"].boolValue();
        g.x = profile["x"].doubleValue();
        g.y = profile["y"].doubleValue();
        g.locTag = profile["loc_tag"].stringValue();
        g.weekCount = profile["week_count"].stringValue();
      }
      // Without this mark the next state() would leave the group out and its earlier changes would
      // be lost.
      touched_.insert(g.id);
    }
  }
  // The groups now match what was kept, so this ends with markKept() and not, like the changing
  // methods, with changed() and keep().
  keeper_.markKept();
}

// Nil for an unknown group; a dissolved one still has a value.
base::Value GroupService::groupValue(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Group* g = find(groupId);
  return g ? valueOf(*g) : base::Value();
}

// Empty for an unknown group and for a dissolved one, so callers can use it to test whether a
// group still runs. creatorOf() answers for dissolved groups as well.
std::string GroupService::managerOf(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Group* g = find(groupId);
  return g && !g->dissolved ? g->creator : std::string();
}

std::string GroupService::creatorOf(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Group* g = find(groupId);
  return g ? g->creator : std::string();
}

// The creator comes first, then the others in the order they joined, as addMember() appends. An
// unknown group gives an empty list.
std::vector<std::string> GroupService::memberIds(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Group* g = find(groupId);
  if (!g) return {};
  std::vector<std::string> ids{g->creator};
  ids.insert(ids.end(), g->members.begin(), g->members.end());
  return ids;
}

base::Value GroupService::categories() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A deep copy, so that a caller can read or change it without the lock and without touching
  // categories_.
  return categories_.deepCopy();
}

// The common source of popular() and both group searches: interest groups or organisations, never
// mixed, without the dissolved, the unlisted and those underReview() holds back. Disabled groups
// stay in.
std::vector<base::Value> GroupService::listedGroups(bool organisations) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Group*> listed;
  for (const auto& g : groups_)
    if (!g.dissolved && !g.unlisted && !underReview(g) && (g.verify != 0) == organisations) listed.push_back(&g);
  // Pointers are sorted and values built afterwards, all under one lock, so the pointers stay
  // valid. Groups of equal popularity keep the order of groups_.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Group* a, const Group* b) { return a->popularity > b->popularity; });
  std::vector<base::Value> list;
  for (const Group* g : listed) list.push_back(valueOf(*g));
  return list;
}

// The common path of the setters. `edit` runs with mutex_ held, so it must not call a locking
// method of this service; it is not run at all for an unknown or dissolved group, which returns
// false. The group counts as changed even when `edit` alters nothing.
bool GroupService::change(const std::string& groupId, const std::function<void(Group&)>& edit) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Group* g = find(groupId);
    if (!g || g->dissolved) return false;
    edit(*g);
    touched_.insert(groupId);
    keeper_.changed();
  }
  keeper_.keep([this] { return state(); });
  return true;
}

// Fields missing from `json` keep their values. An empty description is text and clears the old
// one.
bool GroupService::editGroup(const std::string& groupId, const base::Value& json) {
  return change(groupId, [&](Group& g) {
    if (json["description"].isString()) g.description = json["description"].stringValue();
    if (json["type"].isPresent()) g.type = json["type"].stringValue();
    const base::Value tags = json["tags"];
    if (tags.isArray() && tags.count() > 0) {
      // A group has one tag, so the last of the list wins: for ["A", "B"] it is B. An entry may be
      // a dictionary with a "name" or the plain text, and a name without a known id leaves the tag
      // as it was.
      const base::Value last = tags[tags.count() - 1];
      const std::string name = last.isDictionary() ? last["name"].stringValue() : last.stringValue();
      for (const auto& [id, tagName] : tagNames_)
        if (tagName == name) g.tag = id;
    }
  });
}

bool GroupService::setLogo(const std::string& groupId, const std::string& path) {
  return change(groupId, [&](Group& g) { g.logo = path; });
}

// From now on nearby() can list the group, if it is an interest group. The week count is left
// alone.
bool GroupService::setPlace(const std::string& groupId, double x, double y, const std::string& locTag) {
  return change(groupId, [&](Group& g) {
    g.located = true;
    g.x = x;
    g.y = y;
    g.locTag = locTag;
  });
}

// 0 means that the group does not exist; a dissolved one still gives its limit.
int GroupService::maxMemberOf(const std::string& groupId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Group* g = find(groupId);
  return g ? g->maxMember : 0;
}

// A limit below the present number of members removes nobody; addMember() just refuses new ones.
bool GroupService::setMaxMember(const std::string& groupId, int maxMember) {
  return change(groupId, [&](Group& g) { g.maxMember = maxMember; });
}

// Makes a group from the client's form and returns its value. The creator is not put into
// `members`, so the group starts with a member count of 1.
base::Value GroupService::foundGroup(const std::string& creator, const base::Value& json, const std::string& logo) {
  base::Value made;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Group group;
    long long last = 0;
    // The new id is one above the highest: after 60021 and 70018 comes 70019. Dissolved groups
    // stay in groups_, so their ids are not given out again.
    for (const auto& g : groups_) last = std::max(last, std::atoll(g.id.c_str()));
    group.id = std::to_string(last + 1);
    group.name = json["name"].stringValue();
    group.description = json["description"].stringValue();
    group.type = json["type"].stringValue().empty() ? "0" : json["type"].stringValue();
    group.creator = creator;
    group.logo = logo;
    group.time = json["time"].stringValue();
    group.maxMember = 20;
    // Here the first name that matches a known tag wins, while editGroup() takes the last entry;
    // with no match the group has no tag.
    if (auto names = json["tags"].arrayRef()) {
      for (const auto& name : *names) {
        for (const auto& [id, tagName] : tagNames_) {
          if (tagName == name.stringValue()) group.tag = id;
        }
        if (!group.tag.empty()) break;
      }
    }
    const base::Value loc = json["loc"];
    if (loc.isDictionary()) {
      group.located = true;
      group.x = loc["x"].doubleValue();
      group.y = loc["y"].doubleValue();
      group.locTag = loc["loc_tag"].stringValue();
      group.weekCount = "1";
    }
    const base::Value verify = json["verify"];
    // The flag may come as text or as a number; missing, "", "0" and 0 all make an interest group,
    // which needs no review.
    if ((verify.isString() && !verify.stringValue().empty() && verify.stringValue() != "0") ||
        (verify.isNumber() && verify.intValue() != 0)) {
      group.verify = 1;
      // The time at which the review ends, not when it was asked for; reviewNotices() uses it as
      // the time of the notice.
      group.reviewedAt = now_() + kReviewMillis;
    }
    group.founded = true;
    touched_.insert(group.id);
    groups_.push_back(std::move(group));
    keeper_.changed();
    // Read from groups_.back(), as `group` has been moved from, and before the lock goes, as
    // another thread could append its own group right after.
    made = valueOf(groups_.back());
  }
  keeper_.keep([this] { return state(); });
  return made;
}

// Builds the approval notices of a founder's organisations afresh on each call, the newest first.
// Nothing is stored: a notice appears once underReview() no longer holds for the group and goes
// when the group is dissolved.
std::vector<base::Value> GroupService::reviewNotices(const std::string& founder) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The creator of the group named by reviewer_ signs the notices; if that group is not there, the
  // signer's id, name and avatar are empty.
  const Group* reviewer = find(reviewer_);
  const base::Value signer = reviewer && profileOf_ ? profileOf_(reviewer->creator) : base::Value();
  std::vector<std::pair<long long, base::Value>> notices;
  for (const auto& g : groups_) {
    if (!g.founded || g.reviewedAt == 0 || g.creator != founder || g.dissolved || underReview(g)) continue;
    const std::string text = "你创建的社团「" + g.name + "」已通过审核，同学们现在可以找到并加入它了！";
    // The id is derived from the group's, so the same notice keeps its id from call to call.
    // "object_data" is JSON written as text inside the value, not a nested dictionary.
    notices.emplace_back(
        g.reviewedAt,
        base::Value::dictionary({{"id", "review-" + g.id},
                                 {"type", 0},
                                 {"user_id", reviewer ? reviewer->creator : std::string()},
                                 {"user_name", signer["name"].isPresent() ? signer["name"] : base::Value("")},
                                 {"avatar", signer["avatar"].isPresent() ? signer["avatar"] : base::Value("")},
                                 {"time", std::to_string(g.reviewedAt)},
                                 {"read", 0},
                                 {"object_data", base::Json::write(base::Value::dictionary(
                                                     {{"objType", 0}, {"message", text}}))}}));
  }
  std::stable_sort(notices.begin(), notices.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<base::Value> out;
  for (auto& [time, n] : notices) out.push_back(std::move(n));
  return out;
}

}  // namespace demo
