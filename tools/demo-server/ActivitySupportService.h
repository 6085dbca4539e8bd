// demo::ActivitySupportService: who supported a sample activity. Below "/<id>", the signed-in
// account's own id:
//
//   GET "campus/activity/<activity>/praise/users?index=<n>&limit=<m>"
//       page n (from 0) of m supporters (30 when not given, at most 100):
//       {"status": "0", "visitors": {"sum": <all supporters>, "visitors": [{"id", "name",
//       "avatar", "time"}...]}}; a page past the last one: "6"; an unknown activity: "59";
//       a guest ("0") or another account's path: "4"
//
// The supporters come from fixtures/activity_supporters.json; they never change during a run.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class ActivitySupportService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kNotAUser = "4";
  static constexpr const char* kNoMore = "6";
  static constexpr const char* kUnknownActivity = "59";
  static constexpr int kDefaultLimit = 30;
  static constexpr int kMaxLimit = 100;

  explicit ActivitySupportService(const std::string& seedFile);
  void install(const Route& route);
  static void installFrom(const std::string& seedFile, const Route& route);

  // The reply to a page request of `userId` for `pathUser`'s path.
  DemoReply supporters(const std::string& userId, const std::string& pathUser,
                       const std::string& activityId, long long index, long long limit) const;
  // Every supporter of the activity, in server order (empty for an unknown one).
  const std::vector<base::Value>& supportersOf(const std::string& activityId) const;

 private:
  std::map<std::string, std::vector<base::Value>> supporters_;
};

}  // namespace demo
