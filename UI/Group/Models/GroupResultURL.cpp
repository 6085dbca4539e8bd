/*
 * Ties a reply to its request through the URL stored in it, and turns a list reply's body into
 * group records. Input of the wrong shape gives an empty result, so callers need no checks of
 * their own.
 */
#include "UI/Group/Models/GroupResultURL.h"

#include <string_view>

#include "TabrinData/DataModel/DMGroup.h"
#include "Toolkit/URLComponents.h"

std::string GroupResultURL::groupIdOfResult(const base::Value& result) {
  if (!result.isDictionary()) return {};
  const base::Value url = result["VxUploadModule_url"];
  return url.isString() ? groupIdOfURL(url.stringValue()) : std::string();
}

// The query is cut off first, so the marker can't match inside a parameter.
// "/enterprise/1/group/42/members?page=2" gives "42"; with no slash after the id, it runs to the
// end of the path.
std::string GroupResultURL::groupIdOfURL(const std::string& url) {
  static constexpr std::string_view kGroup = "/enterprise/1/group/";
  const std::string path = url.substr(0, url.find('?'));
  const std::size_t at = path.find(kGroup);
  if (at == std::string::npos) return {};
  const std::size_t from = at + kGroup.size();
  const std::size_t end = path.find('/', from);
  return path.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::optional<std::string> GroupResultURL::parameterOfResult(const base::Value& result, std::string_view key) {
  if (!result.isDictionary()) return std::nullopt;
  const base::Value address = result["VxUploadModule_url"];
  if (!address.isString() && !address.isObject()) return std::nullopt;
  return URLComponents(address.description()).paramaterValueForKey(key);
}

std::vector<std::shared_ptr<DMGroup>> GroupResultURL::groupsOfListReply(const base::Value& reply) {
  std::vector<std::shared_ptr<DMGroup>> groups;
  if (!reply.isDictionary()) return groups;
  const base::Value list = DMGroup::convertFromServerDicArr(reply["groups"]["groups"]);
  if (!list.isArray()) return groups;
  for (std::size_t i = 0; i < list.count(); ++i) {
    // An element that isn't a DMGroup is dropped, so the result holds no null pointers.
    if (auto group = list[i].objectAs<DMGroup>()) groups.push_back(std::move(group));
  }
  return groups;
}
