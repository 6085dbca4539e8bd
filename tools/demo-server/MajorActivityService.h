// demo::MajorActivityService: what a user does at the stations of a campus-wide event. Below
// "/<id>", the signed-in account's own id, for the stations of fixtures/major_activity.json:
//
//   GET  "campus/activity/<school>/<station>/realtime_info"
//        {"status": "0", "realtimeInfo": {"praise_flag", "enter_flag" ("true"/"false"),
//        "user_sum", "praise_sum"}}
//   POST "campus/activity/praise/<station>"       support or join the lottery: "0" with a
//        "response" the first time, "59" after that
//   POST "campus/activity/<school>/<station>"     sign up: "0" the first time, "3" after that
//   POST "campus/activity/<station>/donation"     a donation: "0"
//
// <school> is the station's school group in the fixture (other paths stay with the services
// after this one). A guest ("0") or another account's path gets "4". What users do is kept for the run only.
// The stations' walls are the activity page service's ("post_walls" of activity_pages.json).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class MajorActivityService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kNotAUser = "4";
  static constexpr const char* kAlready = "59";
  static constexpr const char* kSignedUpBefore = "3";

  explicit MajorActivityService(const std::string& seedFile);
  // The routes point at this service, which must outlive them.
  void install(const Route& route);
  static void installFrom(const std::string& seedFile, const Route& route);

  DemoReply realtimeInfo(const std::string& userId, const std::string& stationId) const;
  DemoReply support(const std::string& userId, const std::string& stationId);
  DemoReply signUp(const std::string& userId, const std::string& stationId);

 private:
  struct Station {
    bool lottery = false;
    std::string school;  // the school group whose students sign up and read the live values
    long long userSum = 0;
    std::set<std::string> supporters;
    std::set<std::string> entered;
  };

  mutable std::mutex mutex_;
  std::map<std::string, Station> stations_;
};

}  // namespace demo
