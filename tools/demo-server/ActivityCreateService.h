// demo::ActivityCreateService: activities created by the signed-in account and the players
// added to them, kept for the run. Paths are below "/<id>", the account's own id (another id
// is answered "403"):
//
//   POST "campus/activity?credit=<n>"   (multipart: the activity object as the "json" part and
//        the theme picture)
//        "0" with "info" (the activity as stored, "info.id" its new server id) when the
//        account's credits cover the charge, which is then taken; "96" when they do not;
//        "1002" with the refused word in "response" when the name, description or place holds
//        one of kRefusedWords; "4" when there is no activity object
//   POST "campus/activity/<activity>/player"   (JSON {"ids": [user ids]})
//        "0" and the ids become the activity's players, in order; "59" for an activity this
//        account did not create here; "4" without a non-empty "ids" list
//
// Every account starts with kStartCredits. A created activity is completed as the server
// stores one (its "time", its "owner", where its school is, its theme picture's address on
// the download host, its "realtimeInfo", its "attribute": kSignUpAttribute when the sign-up
// option was on, none otherwise) and handed to the published hook, which lists it
// (demo::ActivityService::addCreated).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class ActivityCreateService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr long long kStartCredits = 60000;
  static constexpr const char* kRefusedWords[] = {"赌博", "代考"};
  // The sign-up (0x8) and its list of the signed-up (0x40).
  static constexpr long long kSignUpAttribute = 0x8 | 0x40;

  struct Hooks {
    // {"id", "name", "avatar"} of an account (none: not known).
    std::function<base::Value(const std::string& userId)> ownerOf;
    // The download host's address of an uploaded theme picture ("" keeps none).
    std::function<std::string(const std::string& userId, const std::string& bytes)> storePicture;
    // The activity's school's "city_id", "province_id" and "type_name".
    std::function<base::Value(const base::Value& activity)> schoolOf;
    std::function<void(const base::Value& activity)> published;
  };

  ActivityCreateService() = default;
  explicit ActivityCreateService(Hooks hooks) : hooks_(std::move(hooks)) {}
  // The routes point at this service, which must outlive them.
  void install(const Route& route);
  // Makes a service that its routes keep alive, and installs it.
  static void installNew(const Route& route, Hooks hooks = {});

  DemoReply create(const RecordedRequest& request);
  DemoReply addPlayers(const std::string& userId, const std::string& activityId, const std::string& body);

  long long creditsOf(const std::string& userId) const;
  std::vector<std::string> playersOf(const std::string& activityId) const;

 private:
  struct Created {
    std::string owner;
    std::vector<std::string> players;
  };

  // The created activity as the server stores it.
  base::Value completed(base::Value activity, const RecordedRequest& request, const std::string& id) const;

  Hooks hooks_;
  mutable std::mutex mutex_;
  std::map<std::string, long long> spent_;  // account -> credits taken
  std::map<std::string, Created> created_;  // server id -> activity
  int nextId_ = 83001;
};

}  // namespace demo
