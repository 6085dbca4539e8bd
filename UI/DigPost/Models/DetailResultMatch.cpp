#include "UI/DigPost/Models/DetailResultMatch.h"

#include <string_view>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Value.h"

namespace {

constexpr const char* kDetailResultURLKey = "VxUploadModule_url";

// The path of a URL: after "scheme://host[:port]" when there is one, up to "?" or "#".
std::string_view requestPathOf(std::string_view url) {
  if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const auto slash = url.find('/');
    url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
  }
  if (const auto end = url.find_first_of("?#"); end != std::string_view::npos) url = url.substr(0, end);
  return url;
}

}  // namespace

bool urlPathNamesItem(const std::string& url, const std::string& itemId) {
  if (itemId.empty()) return false;
  std::string_view path = requestPathOf(url);
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (!segment.empty() && base::unescapePercent(segment) == itemId) return true;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return false;
}

bool requestPathNamesItem(const base::Value& arg, const std::string& itemId) {
  if (arg.isString()) return urlPathNamesItem(arg.stringValue(), itemId);
  if (!arg.isDictionary()) return false;
  const base::Value url = arg[kDetailResultURLKey];
  if (!url.isString()) return false;
  return urlPathNamesItem(url.stringValue(), itemId);
}
