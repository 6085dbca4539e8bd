// demo::OrganisationActivityService: the activities a sample organisation (or group) sponsors,
// newest first, made from fixtures/organisation_activities.json (per group: how many, the time
// of the newest, the names taken in turn). Paths are below "/<id>", the signed-in account's own
// id (another id is answered "403"):
//
//   GET "campus/activity/<group>/community?after=1&limit=<n>" / "?before=<time>&limit=<n>"
//       the group's newest activities, or those created before <time>: {"status": "0",
//       "infoes": {"infoes", "all" ("true" when nothing older is left), "before" (the creation
//       time of the page's oldest activity; absent on the last page)}}; a group without
//       activities gets an empty last page
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class OrganisationActivityService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  explicit OrganisationActivityService(const std::string& fixtureFile);
  void install(const Route& route);
  // Makes a service that its routes keep alive, and installs it.
  static std::shared_ptr<OrganisationActivityService> installFrom(const std::string& fixtureFile, const Route& route);

  // The activities of a group, newest first.
  const std::vector<base::Value>& activitiesOf(const std::string& groupId) const;

 private:
  DemoReply page(const RecordedRequest& r, const std::string& groupId) const;

  std::map<std::string, std::vector<base::Value>> activities_;
};

}  // namespace demo
