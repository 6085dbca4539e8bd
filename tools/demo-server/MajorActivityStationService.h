// demo::MajorActivityStationService: the stations of the campus-wide sample event, one activity
// per school that runs it (fixtures/major_activity_stations.json). Below "/<id>", the signed-in
// account's own id (another id is answered "403"):
//
//   GET "campus/activity/<school group>/<event type>?after=1&limit=<n>"
//       the newest n stations (at most 50): {"status": "0", "infoes": {"flag": 1, "all":
//       "true"|"false", "before": cursor, "infoes": [activity objects]}}; the cursor is the
//       "time" of the page's last station, absent when no page follows
//   GET "campus/activity/<school group>/<event type>?before=<time>&limit=<n>"
//       the page of stations created before <time>
//
// Every school group sees the same campus-wide list. Stations are listed as the server holds
// them: disabled ones carry "disabled" "true", and school-only runs carry "only_school" "true"
// (some of another event's type). The route is only for the fixture's event type, which the
// school lists by type of ActivityService do not serve.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class MajorActivityStationService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kMaxLimit = 50;

  explicit MajorActivityStationService(const std::string& fixturePath);
  void install(const Route& route);
  static void installFrom(const std::string& fixturePath, const Route& route);

  // One page: the first when `before` is 0, else the stations created before it.
  DemoReply page(long long before, long long limit) const;
  const std::string& eventType() const { return eventType_; }
  // Every station in server order, in its server form.
  const std::vector<base::Value>& stations() const { return stations_; }

 private:
  std::string eventType_;
  std::vector<base::Value> stations_;
};

}  // namespace demo
