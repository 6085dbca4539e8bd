// demo::GroupSearchService: the two group searches, on demo::GroupService's groups (what the
// other group routes change, such as a dissolution, shows here at once). Paths are below
// "/<id>", the signed-in account's own id (another id is answered "403"):
//
//   GET "enterprise/1/group/search?key=K&index=I&pageSize=N&q=TEXT"
//                      the groups whose name holds TEXT (letters of the ASCII range compared
//                      case-blind), most popular first
//   GET "enterprise/1/group/tag/search?verify=0&school_group_id=0&key=K&index=I&pageSize=N&q=NAME"
//                      the groups of the category named NAME, most popular first
//
// N is 20 when missing (at most 100), pages count from I = 0; "key" is the asker's own and
// comes back in the request's URL. A blank TEXT or NAME finds nothing. Lists answer
// {"status": "0", "groups": {"groups": [...], "all": the last page, "after": the next index}};
// a disabled group is listed with "disabled" true, a dissolved one not at all.
#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupService;

class GroupSearchService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kDefaultPageSize = 20;
  static constexpr int kMaxPageSize = 100;

  // `groups` outlives the service.
  explicit GroupSearchService(GroupService& groups);
  void install(const Route& route);

 private:
  DemoReply byName(const RecordedRequest& r) const;
  DemoReply byCategory(const RecordedRequest& r) const;

  GroupService& groups_;
};

}  // namespace demo
