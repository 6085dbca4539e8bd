// demo::ActivityService: the sample activities (fixtures/activities.json) with each sample
// account's own state in them (signed up or not) and the sign-up counts that the accounts'
// sign-ups and quits change. Paths are below "/<id>", the signed-in account's own id (another id
// is answered "403"):
//
//   GET "campus/activity/time?type=&id=&limit=&after=1"      first page, newest first
//   GET "campus/activity/time?type=&id=&limit=&flag=&before=<time>"
//                      the page after the activity created at <time>
//   GET "campus/activity/praise?type=&id=&limit=&index=<n>[&flag=]"
//                      most signed-up first, from the n-th on
//        type is the scope: 0 a school (id: its group id), 1 a city (id: city id, or a
//        municipality's province id), 2 a province (id "0": the account's own, 江苏 32), 3 the
//        whole country (id ignored). Replies: {"status": "0", "infoes": {"flag": 1, "all":
//        "true"|"false", "before": cursor, "infoes": [...]}}; the time cursor is the "time" of
//        the page's last activity, the popularity cursor the index of the next page (absent when
//        none follows). Disabled entries are listed with their "disabled" "true".
//   POST "campus/activity/<group>/<activity>"             sign-up, as a credits action: "0"
//                      signed up, "3" signed up already, "4" the activity has ended or is
//                      disabled; "response" the account's real-name state "0"
//   DELETE "campus/activity/<group>/<activity>/quit"      "0" quit, "3" not signed up
//   An activity whose sign-up is its contest's (setSignUpsElsewhere) lists the contest's
//   sign-ups as its own ("enter_flag": the account is a player of the zone the contest's home
//   opens for it, "user_sum": that zone's players); its sign-up asks for what the contest's form
//   takes (a photo, a song, the agreement), so this generic one answers "3" for a player and
//   kSignUpOnItsOwnForm otherwise, and its quit "3" for no player and kSignUpOnItsOwnForm for
//   one (a contest keeps its players).
//   GET "campus/activity/<group>/<activity>/realtime_info"   {"realtimeInfo": {...}}
//   GET "campus/activity/<group>/<activity>/information"     {"info": the activity}
//   GET "campus/activity/<group>/<activity>/users?after=1&limit=500"
//                      the members: {"users": {"users": [{"id", "name", "avatar"}...]}}, the
//                      fixture's "members" first, then the accounts signed up during the run
//   GET "campus/activity/<group>/<activity>/users?type=0&after=1&limit=30"   (an activity
//                      created during the run; the samples' lists are demo::ActivityPlayersService's)
//                      its sign-ups, the accounts signed up, as one complete page: {"users":
//                      {"users": [...], "all": true}}; type 1 (players) an empty one
//   DELETE "campus/activity/<group>/<activity>"           the organiser cancels: "0", and the
//                      activity is gone from lists and reads ("404"); anybody else "3"
//   GET "campus/activity/<school group>/<type>?after=1&limit=30"   (type 0 to 5 or 123)
//        a school's activities of one type, newest first; "?before=<time>&limit=30" the page
//        after the one created at <time>. Ended and disabled activities are listed too (the
//        client leaves them out). The fixture's "listed_by_type" activities are listed only
//        here (and answer sign-up, quit and the reads like the others).
//   GET "campus/activity/<school group>/sum"   {"activityTypeSum": {"typeList": {"0": n, ... "5": n}
//        (running, enabled activities of each type, the lists by type included), "info": the
//        school's newest running activity (absent when it has none)}}
//   GET "campus/activity/<school group>/important"   the major activities of every school (type 6
//        or 200 and above) and the samples marked "home_page", in fixture order, as a complete
//        list
//   A group that is not the activity's is "404" for the reads. Activity ids that are not in the
//   sample are left to the routes installed after these (the fixture files' fixed answers).
//
// The sign-up routes are generic in their first segment: the literal routes of that shape
// ("campus/activity/praise/<id>", "campus/activity/grab/<id>") must be installed before them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/StateKeeper.h"

namespace demo {

class ActivityService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kOwnProvince = "32";
  static constexpr int kScopeSchool = 0;
  static constexpr int kScopeCity = 1;
  static constexpr int kScopeProvince = 2;
  static constexpr int kScopeNation = 3;
  // The activity signs up (and quits) on a form of its own, not through the generic routes.
  static constexpr const char* kSignUpOnItsOwnForm = "5";

  explicit ActivityService(const std::string& fixturePath);
  // The routes point at this service, which must outlive them.
  void install(const Route& route);
  // Makes a service that its routes keep alive, installs it and hands it back.
  static std::shared_ptr<ActivityService> installFrom(const std::string& fixturePath, const Route& route);

  // The listed activities of a scope and area, in fixture order (disabled ones included).
  std::vector<std::string> idsInScope(int scope, const std::string& areaId) const;

  // The activity in its server form, with the asking account's "realtimeInfo"; absent when the
  // sample has no such activity.
  base::Value activity(const std::string& activityId, const std::string& userId) const;

  // The activities of one type of a school, newest first (ended and disabled ones included).
  std::vector<std::string> idsOfType(const std::string& schoolGroupId, const std::string& type) const;

  // Whether an account supports (or has joined the lottery of) an activity: its
  // "realtimeInfo" "praise_flag" follows it, so a support outlives the page that made it.
  using Supported = std::function<bool(const std::string& userId, const std::string& activityId)>;
  void setSupported(Supported supported);

  // The sign-ups of an activity that another service keeps (the contest's zones for an
  // activity of a contest kind): whether `userId` is signed up and how many are; absent for
  // the activities whose sign-ups this service keeps.
  struct Entries {
    bool entered = false;
    long long count = 0;
  };
  using SignUpsElsewhere = std::function<std::optional<Entries>(const std::string& userId, const base::Value& activity)>;
  void setSignUpsElsewhere(SignUpsElsewhere signUps);

  // Called with state() after each sign-up, quit or cancel, outside the service's lock, before
  // the reply: the sign-ups outlive the run.
  void setKeeper(StateKeeper::Keeper keeper) { keeper_.set(std::move(keeper)); }
  // The activities the run changed, and back a run later (writing nothing):
  // {"<activity>": {"entered": [account ids], "cancelled": bool}}.
  base::Value state() const;
  void restore(const base::Value& state);

  // An activity an account created (demo::ActivityCreateService, in its server form with its
  // new id): listed, read, signed up for and cancelled as the samples are from then on.
  void addCreated(const base::Value& activity);
  // What a new activity of `activity`'s school and type takes from the school's samples: its
  // "city_id", "province_id" and "type_name" (those it has).
  base::Value createdLike(const base::Value& activity) const;

 private:
  struct Sample {
    base::Value object;  // the fixture's object
    long long userSum = 0;
    std::set<std::string> entered;  // accounts signed up
    bool ended = false;
    bool byTypeOnly = false;  // listed only in the lists by type
    bool cancelled = false;   // deleted by its organiser during the run
  };

  DemoReply timePage(const RecordedRequest& r);
  DemoReply praisePage(const RecordedRequest& r);
  DemoReply typePage(const RecordedRequest& r, const std::string& schoolGroupId, const std::string& type);
  // Callers hold mutex_.
  std::vector<const Sample*> ofType(const std::string& schoolGroupId, const std::string& type) const;
  DemoReply typeCounts(const std::string& userId, const std::string& schoolGroupId);
  DemoReply important(const std::string& userId);
  static bool isMajor(const Sample& sample);
  DemoReply signUp(const std::string& userId, const std::string& groupId, const std::string& activityId);
  DemoReply quit(const std::string& userId, const std::string& groupId, const std::string& activityId);
  DemoReply realtimeInfo(const std::string& userId, const std::string& groupId, const std::string& activityId);
  DemoReply information(const std::string& userId, const std::string& groupId, const std::string& activityId);
  DemoReply members(const std::string& groupId, const std::string& activityId);
  DemoReply createdUsers(const std::string& activityId, const std::string& type);
  DemoReply cancel(const std::string& userId, const std::string& groupId, const std::string& activityId);

  bool isCreated(const std::string& activityId) const;
  // Callers hold mutex_: lays a kept {"entered", "cancelled"} over the activity.
  void applyKept(Sample& sample, const base::Value& saved);
  // Callers hold mutex_.
  const Sample* find(const std::string& activityId, const std::string& groupId) const;
  base::Value serverForm(const Sample& sample, const std::string& userId) const;
  bool inScope(const Sample& sample, int scope, const std::string& areaId) const;

  // Callers hold mutex_.
  std::optional<Entries> entriesElsewhere(const Sample& sample, const std::string& userId) const;
  // Callers hold mutex_: the activity's sign-ups as `userId` reads them.
  long long countOf(const Sample& sample, const std::string& userId) const;

  Supported supported_;
  SignUpsElsewhere signUpsElsewhere_;
  mutable std::mutex mutex_;
  std::vector<Sample> samples_;  // fixture order
  base::Value people_;            // the sample accounts as member lists show them, by id
  std::set<std::string> touched_;       // activities whose sign-ups changed
  std::set<std::string> created_;       // the activities created by accounts
  std::map<std::string, base::Value> keptForCreated_;  // kept sign-ups of those not yet made again
  StateKeeper keeper_;
};

}  // namespace demo
