#include "UI/Group/Models/GroupResultURL.h"

#include <string_view>

std::string GroupResultURL::groupIdOfResult(const base::Value& result) {
  if (!result.isDictionary()) return {};
  const base::Value url = result["VxUploadModule_url"];
  return url.isString() ? groupIdOfURL(url.stringValue()) : std::string();
}

std::string GroupResultURL::groupIdOfURL(const std::string& url) {
  static constexpr std::string_view kGroup = "/enterprise/1/group/";
  const std::string path = url.substr(0, url.find('?'));
  const std::size_t at = path.find(kGroup);
  if (at == std::string::npos) return {};
  const std::size_t from = at + kGroup.size();
  const std::size_t end = path.find('/', from);
  return path.substr(from, end == std::string::npos ? std::string::npos : end - from);
}
