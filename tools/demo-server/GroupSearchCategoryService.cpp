/*
 * Answers the tag search for interest groups from a fixed table of category words and group ids,
 * read once at construction and not changed afterwards. inFrontOf() wraps another handler: a
 * request whose word is in the table goes to byCategory(), the others reach the wrapped handler
 * untouched. Names, managers and flags are asked from the shared GroupService for each request, so
 * a dissolution shows at once.
 */
#include "tools/demo-server/GroupSearchCategoryService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "tools/demo-server/GroupService.h"

namespace demo {

GroupSearchCategoryService::GroupSearchCategoryService(const std::string& seedFile, const GroupService& groups)
    : groups_(groups) {
  const base::Value seed = base::Json::parse(base::FileUtil::readText(seedFile).value_or("{}"));
  auto list = seed["categories"].arrayRef();
  if (!list) return;
  for (const auto& c : *list) {
    std::vector<std::string> ids;
    if (auto members = c["groups"].arrayRef())
      for (const auto& id : *members) ids.push_back(id.stringValue());
    // A category without a name is dropped, while one without groups stays and answers an empty
    // page instead of falling through to the wrapped handler.
    if (!c["name"].stringValue().empty()) categories_.emplace_back(c["name"].stringValue(), std::move(ids));
  }
}

std::vector<std::string> GroupSearchCategoryService::categoryNames() const {
  std::vector<std::string> names;
  for (const auto& [name, ids] : categories_) names.push_back(name);
  return names;
}

DemoServer::Handler GroupSearchCategoryService::inFrontOf(const std::string& pattern, DemoServer::Handler handler) const {
  // Decided once, when the route is set up: for other patterns the handler comes back unwrapped.
  if (pattern != kTagSearchPath) return handler;
  // The closure keeps `this`, so the service must outlive the routes.
  return [this, handler](const RecordedRequest& r, const DemoServer::Params& p) {
    // A foreign uid is left for the wrapped handler to answer, and so is a request without
    // "verify", since only the exact text "0" counts.
    if (p.at("uid") == r.user && r.queryValue("verify") == "0") {
      const std::string word = r.queryValue("q");
      for (const auto& [name, ids] : categories_)
        if (name == word) return byCategory(r, ids);
    }
    return handler(r, p);
  };
}

DemoReply GroupSearchCategoryService::byCategory(const RecordedRequest& r, const std::vector<std::string>& ids) const {
  std::vector<base::Value> listed;
  // managerOf() is also empty for an id GroupService does not know, so a stale id in the fixture
  // is skipped too.
  for (const auto& id : ids) {
    // A dissolved group has no manager any more.
    if (groups_.managerOf(id).empty()) continue;
    const base::Value g = groups_.groupValue(id);
    if (g.isDictionary()) listed.push_back(g);
  }
  const long long index = std::max(0LL, r.queryNumber("index", 0));
  long long size = r.queryNumber("pageSize", GroupService::kDefaultLimit);
  size = std::clamp(size <= 0 ? GroupService::kDefaultLimit : size, 1LL, static_cast<long long>(GroupService::kMaxLimit));
  // With 45 groups, index 2 and size 20 this gives 40 to 45: five groups, "all" true, "after" 3.
  // An index past the end gives an empty last page.
  const std::size_t from = std::min(listed.size(), static_cast<std::size_t>(index * size));
  const std::size_t to = std::min(listed.size(), from + static_cast<std::size_t>(size));
  base::Value page = base::Value::array();
  for (std::size_t i = from; i < to; ++i) page.append(listed[i]);
  return DemoReply::json(base::Json::write(base::Value::dictionary(
      {{"status", "0"},
       {"groups", base::Value::dictionary({{"groups", page},
                                           {"all", base::Value(to >= listed.size())},
                                           {"after", base::Value(static_cast<int>(index + 1))}})}})));
}

}  // namespace demo
