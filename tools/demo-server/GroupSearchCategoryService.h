// demo::GroupSearchCategoryService: the categories of the interest-group search, on top of
// demo::GroupService's groups (fixtures/group_search_categories.json: each category word with the
// interest groups it lists, in order). It answers the interest-group form of the tag search
//
//   GET "/<id>/enterprise/1/group/tag/search?verify=0&tag=index=I&pageSize=N&q=WORD&key=K&index=I"
//                      the groups of the category WORD in the fixture's order, N a page (20 when
//                      missing, at most 100) from I = 0; a dissolved group is left out, a
//                      disabled one listed with "disabled" true: {"status": "0", "groups":
//                      {"groups": [...], "all": the last page, "after": the next index}}
//
// and hands every other tag search (an organisation's type, an unknown word) to the handler it
// stands in front of.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class GroupService;

class GroupSearchCategoryService {
 public:
  static constexpr const char* kTagSearchPath = "/{uid}/enterprise/1/group/tag/search";

  // Reads the categories from `seedFile` (missing: none); `groups` outlives the service.
  GroupSearchCategoryService(const std::string& seedFile, const GroupService& groups);

  // `handler` for `pattern`, with the category search in front of it on the tag-search path.
  DemoServer::Handler inFrontOf(const std::string& pattern, DemoServer::Handler handler) const;

  // The category words in fixture order.
  std::vector<std::string> categoryNames() const;

 private:
  DemoReply byCategory(const RecordedRequest& r, const std::vector<std::string>& ids) const;

  const GroupService& groups_;
  std::vector<std::pair<std::string, std::vector<std::string>>> categories_;
};

}  // namespace demo
