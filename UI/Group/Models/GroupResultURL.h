// Which group a result of a group request is about, read from the request's URL that the
// engine puts into every result ("VxUploadModule_url", paging parameters removed): the path
// segment after "/enterprise/1/group/". Screens of several groups are open at once and see each
// other's results; each acts only on its own group's.
//
// It also reads a group list reply's groups, which several group pages page through.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"

class DMGroup;

class GroupResultURL {
 public:
  // "" when the result has no such URL.
  static std::string groupIdOfResult(const base::Value& result);
  static std::string groupIdOfURL(const std::string& url);
  // The value of a query parameter of the request a result answers (none when absent).
  static std::optional<std::string> parameterOfResult(const base::Value& result, std::string_view key);
  // The groups of a list reply ("groups.groups") as records; none for a reply of another shape.
  static std::vector<std::shared_ptr<DMGroup>> groupsOfListReply(const base::Value& reply);
};
