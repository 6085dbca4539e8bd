// demo::GroupCategoryService: the group categories, on top of demo::GroupService's sample
// categories (fixtures/groups.json "tags", their logos on the download host). The path is below
// "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET "group/tag?after=1"
//                      every category in seed order, disabled ones included and marked as
//                      the seed marks them (the app leaves them out): {"status": "0",
//                      "groupOwnTags": {"list": [{"id", "name", "logo", "disabled"}], "all" true}}
#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupService;

class GroupCategoryService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  // `groups` outlives the service.
  explicit GroupCategoryService(const GroupService& groups);
  void install(const Route& route);

 private:
  DemoReply list() const;

  const GroupService& groups_;
};

}  // namespace demo
