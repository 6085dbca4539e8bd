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
// Every account starts with kStartCredits.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class ActivityCreateService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr long long kStartCredits = 60000;
  static constexpr const char* kRefusedWords[] = {"赌博", "代考"};

  // The routes point at this service, which must outlive them.
  void install(const Route& route);
  // Makes a service that its routes keep alive, and installs it.
  static void installNew(const Route& route);

  DemoReply create(const RecordedRequest& request);
  DemoReply addPlayers(const std::string& userId, const std::string& activityId, const std::string& body);

  long long creditsOf(const std::string& userId) const;
  std::vector<std::string> playersOf(const std::string& activityId) const;

 private:
  struct Created {
    std::string owner;
    std::vector<std::string> players;
  };

  mutable std::mutex mutex_;
  std::map<std::string, long long> spent_;  // account -> credits taken
  std::map<std::string, Created> created_;  // server id -> activity
  int nextId_ = 83001;
};

}  // namespace demo
