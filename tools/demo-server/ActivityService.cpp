/*
 * Keeps the sample activities in memory and answers their lists, details, sign-ups and
 * cancellations. Handlers check the path's uid, then call a method that takes mutex_, picks
 * samples with find, inScope or ofType, and builds the reply through serverForm, which lays the
 * live numbers over the stored object. Writes record the activity in touched_ and tell keeper_,
 * which is handed state() after the request; restore and addCreated bring such a state back in a
 * later run. The private helpers take no lock: std::mutex is not recursive, so they rely on the
 * caller holding it and must not call the locking methods.
 */
#include "tools/demo-server/ActivityService.h"

#include <algorithm>
#include <chrono>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "tools/demo-server/DemoClock.h"

namespace demo {

namespace {

DemoReply activityReply(base::Value body) { return DemoReply::json(base::Json::write(body)); }

// A page size the server accepts: the asked one, kept between 1 and 50.
std::size_t activityPageSize(const RecordedRequest& r) {
  // The lower bound matters beyond politeness: timePage and typePage cut the list to this size and
  // then read its last entry, which a size of 0 would leave without one. A limit of 0 becomes 1, a
  // limit of 200 becomes 50.
  return static_cast<std::size_t>(std::clamp<long long>(r.queryNumber("limit", 20), 1, 50));
}

}  // namespace

ActivityService::ActivityService(const std::string& fixturePath) {
  // An unreadable file is treated as an empty document, so the service still starts, with no
  // samples and an error in the log.
  const base::Value doc = base::Json::parse(base::FileUtil::readText(fixturePath).value_or("{}"));
  const long long now = wallClockMillis();
  doc["activities"].forEachItem([&](const base::Value& object) {
    Sample sample;
    sample.object = object.copy();
    sample.userSum = object["realtimeInfo"]["user_sum"].integerValue();
    // Decided once, against the clock at start; later checks read this flag and not end_time.
    sample.ended = object["end_time"].integerValue() < now;
    samples_.push_back(std::move(sample));
  });
  doc["listed_by_type"].forEachItem([&](const base::Value& object) {
    Sample sample;
    sample.object = object.copy();
    sample.userSum = object["realtimeInfo"]["user_sum"].integerValue();
    sample.ended = object["end_time"].integerValue() < now;
    // These samples appear in a school's lists and counts by type, but inScope and important leave
    // them out. find does not look at the flag, so sign-up and details work for them as for the
    // others.
    sample.byTypeOnly = true;
    samples_.push_back(std::move(sample));
  });
  people_ = doc["people"].isDictionary() ? doc["people"].copy() : base::Value::dictionary();
  if (samples_.empty()) TLOG_ERROR("demo-server: no activities in %@", fixturePath);
}

void ActivityService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/activity/time", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? timePage(r) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/campus/activity/praise", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? praisePage(r) : DemoReply::statusOnly("403");
  });
  // One route per type a school's list shows, so other reads of that shape stay with the
  // routes after these.
  for (const char* type : {"0", "1", "2", "3", "4", "5", "123"}) {
    const std::string kind = type;
    route("GET", "/{uid}/campus/activity/{school}/" + kind, [this, kind](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? typePage(r, p.at("school"), kind) : DemoReply::statusOnly("403");
    });
  }
  route("GET", "/{uid}/campus/activity/{school}/sum", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? typeCounts(r.user, p.at("school")) : DemoReply::statusOnly("403");
  });
  route("GET", "/{uid}/campus/activity/{school}/important", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? important(r.user) : DemoReply::statusOnly("403");
  });
  // One route per sample activity: writes and reads of other activities (the fixture files'
  // fixed answers) stay with the routes after these.
  for (const Sample& sample : samples_) {
    // The id is a literal part of the pattern and is captured by value, because the handlers
    // outlive this loop and samples_ may be reallocated by addCreated.
    const std::string id = sample.object["id"].stringValue();
    const std::string base = "/{uid}/campus/activity/{group}/" + id;
    route("POST", base, [this, id](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? signUp(r.user, p.at("group"), id) : DemoReply::statusOnly("403");
    });
    route("DELETE", base + "/quit", [this, id](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? quit(r.user, p.at("group"), id) : DemoReply::statusOnly("403");
    });
    route("GET", base + "/realtime_info", [this, id](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? realtimeInfo(r.user, p.at("group"), id) : DemoReply::statusOnly("403");
    });
    route("GET", base + "/information", [this, id](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? information(r.user, p.at("group"), id) : DemoReply::statusOnly("403");
    });
    route("GET", base + "/users", [this, id](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? members(p.at("group"), id) : DemoReply::statusOnly("403");
    });
    route("DELETE", base, [this, id](const RecordedRequest& r, const Params& p) {
      return p.at("uid") == r.user ? cancel(r.user, p.at("group"), id) : DemoReply::statusOnly("403");
    });
  }
  // The activities created during a run (addCreated) answer the same; any other id goes on to
  // the routes after these.
  const auto created = [this](auto answer) {
    // The decline comes before the account check, so an id that was not created here reaches the
    // later routes even when the uid is wrong. isCreated looks the id up on each request, which is
    // why addCreated needs to install nothing. It releases mutex_ before the answer takes it
    // again.
    return [this, answer](const RecordedRequest& r, const Params& p) {
      if (!isCreated(p.at("activity"))) return DemoReply::decline();
      return p.at("uid") == r.user ? answer(r, p) : DemoReply::statusOnly("403");
    };
  };
  const std::string base = "/{uid}/campus/activity/{group}/{activity}";
  route("POST", base, created([this](const RecordedRequest& r, const Params& p) { return signUp(r.user, p.at("group"), p.at("activity")); }));
  route("DELETE", base + "/quit", created([this](const RecordedRequest& r, const Params& p) { return quit(r.user, p.at("group"), p.at("activity")); }));
  route("GET", base + "/realtime_info", created([this](const RecordedRequest& r, const Params& p) { return realtimeInfo(r.user, p.at("group"), p.at("activity")); }));
  route("GET", base + "/information", created([this](const RecordedRequest& r, const Params& p) { return information(r.user, p.at("group"), p.at("activity")); }));
  route("GET", base + "/users", created([this](const RecordedRequest& r, const Params& p) {
    // With a type it is the organiser's list: the sign-ups (0) of an activity made during the
    // run are its accounts signed up; it has no players list here (1).
    const std::string type = r.queryValue("type");
    if (type.empty()) return members(p.at("group"), p.at("activity"));
    return createdUsers(p.at("activity"), type);
  }));
  route("DELETE", base, created([this](const RecordedRequest& r, const Params& p) { return cancel(r.user, p.at("group"), p.at("activity")); }));
}

bool ActivityService::isCreated(const std::string& activityId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return created_.count(activityId) > 0;
}

std::shared_ptr<ActivityService> ActivityService::installFrom(const std::string& fixturePath, const Route& route) {
  auto service = std::make_shared<ActivityService>(fixturePath);
  // route is borrowed only while install runs; the inner handler holds the service itself and so
  // keeps it alive.
  service->install([&route, service](const std::string& method, const std::string& pattern, DemoServer::Handler handler) {
    const bool write = method != "GET";
    route(method, pattern, [service, handler, write](const RecordedRequest& r, const DemoServer::Params& p) {
      DemoReply reply = handler(r, p);
      // Runs after the handler has returned, since state() takes the mutex_ that the handler held.
      // Every method but GET counts as a write, even one that was refused; changed() is called
      // only where something really changed.
      if (write) service->keeper_.keep([&service] { return service->state(); });
      return reply;
    });
  });
  return service;
}

bool ActivityService::inScope(const Sample& sample, int scope, const std::string& areaId) const {
  const base::Value& o = sample.object;
  // Samples listed by type only and cancelled ones belong to no area, the nation included.
  if (sample.byTypeOnly || sample.cancelled) return false;
  switch (scope) {
    case kScopeSchool:
      return o["school_group_id"].stringValue() == areaId;
    case kScopeCity:
      // A municipality is a city of its own, named by its province id.
      return o["city_id"].stringValue() == areaId;
    case kScopeProvince:
      // An area of "0" or an empty one stands for kOwnProvince, so a client that names no province
      // still gets a list. The city and school cases have no such default.
      return o["province_id"].stringValue() == (areaId == "0" || areaId.empty() ? std::string(kOwnProvince) : areaId);
    case kScopeNation:
      return true;
    default:
      return false;
  }
}

std::vector<std::string> ActivityService::idsInScope(int scope, const std::string& areaId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> ids;
  for (const Sample& s : samples_)
    if (inScope(s, scope, areaId)) ids.push_back(s.object["id"].stringValue());
  return ids;
}

// The first sample with the id decides: if it is cancelled or of another group, the search ends
// with null. An empty groupId skips the group check; otherwise either the activity's own group or
// its school's group will do. The pointer leads into samples_, so use it only under mutex_, as
// addCreated can move the samples.
const ActivityService::Sample* ActivityService::find(const std::string& activityId, const std::string& groupId) const {
  for (const Sample& s : samples_) {
    if (s.object["id"].stringValue() != activityId) continue;
    if (s.cancelled) return nullptr;
    if (!groupId.empty() && s.object["group_id"].stringValue() != groupId &&
        s.object["school_group_id"].stringValue() != groupId)
      return nullptr;
    return &s;
  }
  return nullptr;
}

base::Value ActivityService::serverForm(const Sample& sample, const std::string& userId) const {
  // Works on copies, so one account's flags do not end up in the sample that the next account
  // reads.
  base::Value o = sample.object.copy();
  base::Value live = o["realtimeInfo"].isDictionary() ? o["realtimeInfo"].copy() : base::Value::dictionary();
  const std::optional<Entries> elsewhere = entriesElsewhere(sample, userId);
  // When the sign-ups are kept elsewhere, both the count and the flag come from there and the
  // sample's own are ignored. Numbers and flags go out as text: 12 as "12", signed up as "true".
  const long long userSum = elsewhere ? elsewhere->count : sample.userSum;
  const bool entered = elsewhere ? elsewhere->entered : sample.entered.count(userId) > 0;
  live.set("user_sum", base::Value(std::to_string(userSum)));
  live.set("enter_flag", base::Value(entered ? "true" : "false"));
  // Set only when the callback says yes; otherwise any praise_flag the sample came with stays as
  // it is.
  if (supported_ && supported_(userId, sample.object["id"].stringValue())) live.set("praise_flag", base::Value("true"));
  o.set("realtimeInfo", live);
  return o;
}

std::optional<ActivityService::Entries> ActivityService::entriesElsewhere(const Sample& sample,
                                                                          const std::string& userId) const {
  // The callback runs while mutex_ is held, as does supported_ in serverForm, so neither may call
  // a public method of this service that locks: it would deadlock. An unset callback or an empty
  // answer means the sample's own sign-ups count.
  return signUpsElsewhere_ ? signUpsElsewhere_(userId, sample.object) : std::nullopt;
}

// Gives the same number serverForm shows, so that praisePage sorts by what the client sees.
long long ActivityService::countOf(const Sample& sample, const std::string& userId) const {
  const std::optional<Entries> elsewhere = entriesElsewhere(sample, userId);
  return elsewhere ? elsewhere->count : sample.userSum;
}

void ActivityService::setSignUpsElsewhere(SignUpsElsewhere signUps) {
  std::lock_guard<std::mutex> lock(mutex_);
  signUpsElsewhere_ = std::move(signUps);
}

void ActivityService::setSupported(Supported supported) {
  std::lock_guard<std::mutex> lock(mutex_);
  supported_ = std::move(supported);
}

DemoReply ActivityService::timePage(const RecordedRequest& r) {
  const int scope = static_cast<int>(r.queryNumber("type", -1));
  const std::string area = r.queryValue("id");
  const std::size_t limit = activityPageSize(r);
  // The first page is asked for by after=1 or by leaving out "before"; with after=1 a "before" is
  // ignored. Later pages take only activities strictly older than "before".
  const bool first = r.queryValue("after") == "1" || r.queryValue("before").empty();
  const long long before = r.queryNumber("before", 0);
  std::lock_guard<std::mutex> lock(mutex_);
  // Pointers into samples_, valid because the lock is held until the reply is built.
  std::vector<const Sample*> listed;
  for (const Sample& s : samples_)
    if (inScope(s, scope, area) && (first || s.object["time"].integerValue() < before)) listed.push_back(&s);
  std::stable_sort(listed.begin(), listed.end(), [](const Sample* a, const Sample* b) {
    return a->object["time"].integerValue() > b->object["time"].integerValue();
  });
  // With 25 activities and a limit of 20, complete is false, the 20 newest are sent and "before"
  // is the time of the 20th; asking with that value gives the remaining 5, provided their times
  // differ from it. Exactly 20 count as complete.
  const bool complete = listed.size() <= limit;
  if (!complete) listed.resize(limit);
  base::Value items = base::Value::array();
  for (const Sample* s : listed) items.append(serverForm(*s, r.user));
  base::Value envelope = base::Value::dictionary({{"flag", base::Value(1)},
                                                  {"all", base::Value(complete ? "true" : "false")},
                                                  {"infoes", items}});
  if (!complete) envelope.set("before", listed.back()->object["time"]);
  return activityReply(base::Value::dictionary({{"status", "0"}, {"infoes", envelope}}));
}

// Despite its name this orders by the number of sign-ups, largest first, and pages by position
// instead of time.
DemoReply ActivityService::praisePage(const RecordedRequest& r) {
  const int scope = static_cast<int>(r.queryNumber("type", -1));
  const std::string area = r.queryValue("id");
  const std::size_t limit = activityPageSize(r);
  // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
  // position.
  const auto index = static_cast<std::size_t>(std::max<long long>(0, r.queryNumber("index", 0)));
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Sample*> listed;
  for (const Sample& s : samples_)
    if (inScope(s, scope, area)) listed.push_back(&s);
  // Stable, so activities with equal counts keep the order of samples_ and do not change places
  // between two pages.
  std::stable_sort(listed.begin(), listed.end(),
                   [&](const Sample* a, const Sample* b) { return countOf(*a, r.user) > countOf(*b, r.user); });
  base::Value items = base::Value::array();
  for (std::size_t i = index; i < listed.size() && i < index + limit; ++i) items.append(serverForm(*listed[i], r.user));
  // With 45 activities, index 20 and limit 20, positions 20 to 39 are sent and "before" is 40, the
  // next index and not a time. Index 40 then gives the last 5 with "all" true. An index past the
  // end gives an empty, final page.
  const bool more = index + limit < listed.size();
  base::Value envelope = base::Value::dictionary({{"flag", base::Value(1)},
                                                  {"all", base::Value(more ? "false" : "true")},
                                                  {"infoes", items}});
  if (more) envelope.set("before", base::Value(static_cast<long long>(index + limit)));
  return activityReply(base::Value::dictionary({{"status", "0"}, {"infoes", envelope}}));
}

DemoReply ActivityService::signUp(const std::string& userId, const std::string& groupId,
                                  const std::string& activityId) {
  std::lock_guard<std::mutex> lock(mutex_);
  (void)groupId;  // the client names its own school here, not the activity's group
  // The empty group turns off find's group check. The cast is sound because samples_ itself is not
  // const; find is const only to serve the reading methods too.
  auto* sample = const_cast<Sample*>(find(activityId, ""));
  if (!sample) return DemoReply::statusOnly("404");
  // Only the exact text "false" counts as open, so any other value of "disabled" refuses the
  // sign-up.
  if (sample->ended || sample->object["disabled"].stringValue() != "false") return DemoReply::statusOnly("4");
  // Sign-ups kept elsewhere are never changed here: an account already entered there gets "3", any
  // other is told to use that activity's own form.
  if (const auto elsewhere = entriesElsewhere(*sample, userId))
    return DemoReply::statusOnly(elsewhere->entered ? "3" : kSignUpOnItsOwnForm);
  // The insert is both test and change: a second sign-up fails here, before the count is raised,
  // so each account counts once.
  if (!sample->entered.insert(userId).second) return DemoReply::statusOnly("3");
  ++sample->userSum;
  touched_.insert(activityId);
  keeper_.changed();
  return activityReply(base::Value::dictionary({{"status", "0"}, {"response", "0"}}));
}

DemoReply ActivityService::quit(const std::string& userId, const std::string& groupId, const std::string& activityId) {
  std::lock_guard<std::mutex> lock(mutex_);
  (void)groupId;  // the client names its own school here, not the activity's group
  auto* sample = const_cast<Sample*>(find(activityId, ""));
  if (!sample) return DemoReply::statusOnly("404");
  // The mirror of signUp: an account entered elsewhere must leave through that form, and one that
  // is not entered gets "3" as if it had never signed up.
  if (const auto elsewhere = entriesElsewhere(*sample, userId))
    return DemoReply::statusOnly(elsewhere->entered ? kSignUpOnItsOwnForm : "3");
  if (sample->entered.erase(userId) == 0) return DemoReply::statusOnly("3");
  // Reached only when an entry was really erased; the floor keeps the count from going below 0
  // should the sample's own number be too low.
  sample->userSum = std::max(0LL, sample->userSum - 1);
  touched_.insert(activityId);
  keeper_.changed();
  return DemoReply::statusOnly("0");
}

DemoReply ActivityService::realtimeInfo(const std::string& userId, const std::string& groupId,
                                        const std::string& activityId) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sample* sample = find(activityId, groupId);
  if (!sample) return DemoReply::statusOnly("404");
  // Takes the live part out of the full form, so this answer and information always agree.
  return activityReply(
      base::Value::dictionary({{"status", "0"}, {"realtimeInfo", serverForm(*sample, userId)["realtimeInfo"]}}));
}

DemoReply ActivityService::information(const std::string& userId, const std::string& groupId,
                                       const std::string& activityId) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sample* sample = find(activityId, groupId);
  if (!sample) return DemoReply::statusOnly("404");
  return activityReply(base::Value::dictionary({{"status", "0"}, {"info", serverForm(*sample, userId)}}));
}

DemoReply ActivityService::members(const std::string& groupId, const std::string& activityId) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sample* sample = find(activityId, groupId);
  if (!sample) return DemoReply::statusOnly("404");
  base::Value users = base::Value::array();
  // Holds the ids already sent, so an account that is both in the sample's list and signed up
  // during the run appears once.
  std::set<std::string> listed;
  sample->object["members"].forEachItem([&](const base::Value& member) {
    const std::string id = member["id"].stringValue();
    // A sample account that quit during the run is no longer a member.
    if (people_[id].isDictionary() && !sample->entered.count(id) && id != sample->object["owner"]["id"].stringValue()) return;
    if (listed.insert(id).second) users.append(member);
  });
  for (const std::string& id : sample->entered) {
    if (!listed.insert(id).second) continue;
    // An account without an entry in people_ is still listed, with its id alone.
    users.append(people_[id].isDictionary() ? people_[id] : base::Value::dictionary({{"id", base::Value(id)}}));
  }
  return activityReply(base::Value::dictionary(
      {{"status", "0"}, {"users", base::Value::dictionary({{"users", users}})}}));
}

// Installed only behind the check for created activities. Type "1" gives an empty list with status
// "0", not an error; types other than "0" and "1" get "4". The list is sent whole, so "all" is
// fixed to true.
DemoReply ActivityService::createdUsers(const std::string& activityId, const std::string& type) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sample* sample = find(activityId, "");
  if (!sample) return DemoReply::statusOnly("404");
  if (type != "0" && type != "1") return DemoReply::statusOnly("4");
  base::Value users = base::Value::array();
  if (type == "0") {
    for (const std::string& id : sample->entered)
      users.append(people_[id].isDictionary() ? people_[id] : base::Value::dictionary({{"id", base::Value(id)}}));
  }
  return activityReply(base::Value::dictionary(
      {{"status", "0"},
       {"users", base::Value::dictionary({{"users", users}, {"all", true}, {"activity_id", base::Value(activityId)}})}}));
}

DemoReply ActivityService::cancel(const std::string& userId, const std::string& groupId,
                                  const std::string& activityId) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Unlike signUp and quit, the group in the path must match here.
  auto* sample = const_cast<Sample*>(find(activityId, groupId));
  if (!sample) return DemoReply::statusOnly("404");
  if (sample->object["owner"]["id"].stringValue() != userId) return DemoReply::statusOnly("3");
  // The sample stays in samples_ with a flag, so that state() can still save the cancellation.
  // From here on find answers null for it, and a second cancel gets "404" instead of "0".
  sample->cancelled = true;
  touched_.insert(activityId);
  keeper_.changed();
  return DemoReply::statusOnly("0");
}

base::Value ActivityService::state() const {
  std::lock_guard<std::mutex> lock(mutex_);
  base::Value out = base::Value::dictionary();
  for (const Sample& s : samples_) {
    const std::string id = s.object["id"].stringValue();
    // Saves just the activities changed by a write or brought back from an earlier state; the rest
    // come from the fixture again. The result maps an id to {"entered": [...], "cancelled": ...},
    // the form applyKept reads.
    if (!touched_.count(id)) continue;
    base::Value entered = base::Value::array();
    for (const auto& account : s.entered) entered.append(base::Value(account));
    out.set(id, base::Value::dictionary({{"entered", entered}, {"cancelled", s.cancelled}}));
  }
  return out;
}

// Replaces the run's sign-ups and moves the count by the difference. A sample that counts 10 with
// nobody entered, restored with 2 accounts, counts 12; restoring 1 account after that gives 11,
// not 13. The count must be worked out before entered is replaced, as it needs the old size. Empty
// ids are dropped and repeated ones collapse in the set.
void ActivityService::applyKept(Sample& s, const base::Value& saved) {
  std::set<std::string> entered;
  saved["entered"].forEachItem([&](const base::Value& account) {
    if (!account.stringValue().empty()) entered.insert(account.stringValue());
  });
  // The sample's count holds its own members; the run's sign-ups come and go on top.
  s.userSum = std::max(0LL, s.userSum + static_cast<long long>(entered.size()) - static_cast<long long>(s.entered.size()));
  s.entered = std::move(entered);
  s.cancelled = saved["cancelled"].boolValue();
  // Without this, the next state() would leave the activity out and its restored sign-ups would be
  // lost.
  touched_.insert(s.object["id"].stringValue());
}

void ActivityService::restore(const base::Value& state) {
  // A state that is no dictionary changes nothing, and markKept is not called either.
  auto kept = state.dictionaryRef();
  if (!kept) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : kept->entries()) {
      const std::string& id = entry.first;
      const base::Value& saved = entry.second;
      // A damaged entry is skipped by itself; the others are still restored.
      if (!saved.isDictionary()) continue;
      auto sample = std::find_if(samples_.begin(), samples_.end(),
                                 [&id](const Sample& s) { return s.object["id"].stringValue() == id; });
      // An activity created in an earlier run comes back later (addCreated), its sign-ups then.
      if (sample == samples_.end()) keptForCreated_[id] = saved.copy();
      else applyKept(*sample, saved);
    }
  }
  keeper_.markKept();
}

void ActivityService::addCreated(const base::Value& activity) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string id = activity["id"].stringValue();
  // An activity without an id, or one that find still answers, is ignored, so calling this again
  // for a listed activity does not reset its sign-ups.
  if (id.empty() || find(id, "")) return;
  Sample sample;
  sample.object = activity.copy();
  sample.ended = activity["end_time"].integerValue() < wallClockMillis();
  // Must come before applyKept, which works on the stored sample and not on the local one, now
  // moved from. It may also reallocate samples_, ending the life of earlier Sample pointers.
  samples_.push_back(std::move(sample));
  created_.insert(id);
  // The saved sign-ups are used once and then dropped, so they cannot overwrite later ones.
  if (auto kept = keptForCreated_.find(id); kept != keptForCreated_.end()) {
    applyKept(samples_.back(), kept->second);
    keptForCreated_.erase(kept);
  }
}

base::Value ActivityService::createdLike(const base::Value& activity) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string school = activity["school_group_id"].stringValue();
  const std::string type = activity["type"].stringValue();
  base::Value out = base::Value::dictionary();
  // Where the school is and what its kind is called, as its sample activities say.
  for (const Sample& s : samples_) {
    if (s.object["school_group_id"].stringValue() != school) continue;
    // The first sample of the school that has a value wins and later ones only fill gaps.
    // type_name needs a sample of the same type as well, so it can be missing while the city and
    // province are there. A school without samples gives an empty dictionary.
    for (const char* key : {"city_id", "province_id"})
      if (!out[key].isPresent()) out.set(key, s.object[key]);
    if (!out["type_name"].isPresent() && s.object["type"].stringValue() == type) out.set("type_name", s.object["type_name"]);
  }
  return out;
}

base::Value ActivityService::activity(const std::string& activityId, const std::string& userId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Sample* sample = find(activityId, "");
  // An unknown or cancelled activity gives an empty Value, which the caller has to check for.
  return sample ? serverForm(*sample, userId) : base::Value();
}

// Newest first, with equal times in the order of samples_. Includes the samples listed by type
// only and ended ones. Call it with mutex_ held and let go of the pointers before unlocking.
std::vector<const ActivityService::Sample*> ActivityService::ofType(const std::string& schoolGroupId,
                                                                    const std::string& type) const {
  std::vector<const Sample*> listed;
  for (const Sample& s : samples_)
    if (!s.cancelled && s.object["school_group_id"].stringValue() == schoolGroupId &&
        s.object["type"].stringValue() == type)
      listed.push_back(&s);
  std::stable_sort(listed.begin(), listed.end(), [](const Sample* a, const Sample* b) {
    return a->object["time"].integerValue() > b->object["time"].integerValue();
  });
  return listed;
}

std::vector<std::string> ActivityService::idsOfType(const std::string& schoolGroupId, const std::string& type) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> ids;
  for (const Sample* s : ofType(schoolGroupId, type)) ids.push_back(s->object["id"].stringValue());
  return ids;
}

DemoReply ActivityService::typePage(const RecordedRequest& r, const std::string& schoolGroupId,
                                    const std::string& type) {
  const std::size_t limit = activityPageSize(r);
  const bool first = r.queryValue("after") == "1" || r.queryValue("before").empty();
  const long long before = r.queryNumber("before", 0);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Sample*> listed;
  // ofType has sorted already and this filter keeps the order, so no second sort is needed. Paging
  // is by time, as in timePage, so the last entry's time becomes the next "before".
  for (const Sample* s : ofType(schoolGroupId, type))
    if (first || s->object["time"].integerValue() < before) listed.push_back(s);
  const bool complete = listed.size() <= limit;
  if (!complete) listed.resize(limit);
  base::Value items = base::Value::array();
  for (const Sample* s : listed) items.append(serverForm(*s, r.user));
  base::Value envelope = base::Value::dictionary({{"flag", base::Value(1)},
                                                  {"all", base::Value(complete ? "true" : "false")},
                                                  {"infoes", items}});
  if (!complete) envelope.set("before", listed.back()->object["time"]);
  return activityReply(base::Value::dictionary({{"status", "0"}, {"infoes", envelope}}));
}

bool ActivityService::isMajor(const Sample& sample) {
  const long long type = sample.object["type"].integerValue();
  // Type 6 and everything from 200 up are major: 6, 200 and 350 are, while 5, 7 and 199 are not.
  return type == 6 || type >= 200;
}

DemoReply ActivityService::typeCounts(const std::string& userId, const std::string& schoolGroupId) {
  std::lock_guard<std::mutex> lock(mutex_);
  static const char* const kTypes[] = {"0", "1", "2", "3", "4", "5"};
  base::Value counts = base::Value::dictionary();
  for (const char* type : kTypes) {
    long long n = 0;
    // Counts only running, enabled activities, so a count can be smaller than the list typePage
    // gives for the same type. A type with none is sent as "0" and not left out.
    for (const Sample* s : ofType(schoolGroupId, type))
      if (!s->ended && s->object["disabled"].stringValue() == "false") ++n;
    counts.set(type, base::Value(std::to_string(n)));
  }
  base::Value sum = base::Value::dictionary({{"typeList", counts}});
  // The newest running activity of the school names the school of the counts.
  const Sample* newest = nullptr;
  for (const Sample& s : samples_) {
    if (s.ended || s.object["disabled"].stringValue() != "false" ||
        s.object["school_group_id"].stringValue() != schoolGroupId)
      continue;
    // Strictly newer, so of two activities with the same time the one earlier in samples_ stays.
    // With no running activity newest remains null and "info" is left out.
    if (!newest || s.object["time"].integerValue() > newest->object["time"].integerValue()) newest = &s;
  }
  if (newest) sum.set("info", serverForm(*newest, userId));
  return activityReply(base::Value::dictionary({{"status", "0"}, {"activityTypeSum", sum}}));
}

DemoReply ActivityService::important(const std::string& userId) {
  std::lock_guard<std::mutex> lock(mutex_);
  // One list without paging, in the order of samples_, so "all" is fixed. An activity gets in by
  // its type or by a home_page of exactly "true".
  base::Value items = base::Value::array();
  for (const Sample& s : samples_)
    if (!s.byTypeOnly && (isMajor(s) || s.object["home_page"].stringValue() == "true"))
      items.append(serverForm(s, userId));
  return activityReply(base::Value::dictionary(
      {{"status", "0"}, {"infoes", base::Value::dictionary({{"flag", base::Value(1)}, {"all", "true"}, {"infoes", items}})}}));
}

}  // namespace demo
