/*
 * Builds request URLs as plain strings: the configured base, then a path. make() and user() escape
 * each argument before it enters the format, while forRelativePath() takes a finished path, checks
 * it and answers an empty string on refusal. Nothing is cached here, so the setting and the user
 * id are read again for each URL.
 */
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

std::string fill(std::string_view pathFormat, const std::vector<std::string>& escaped) {
  const std::vector<base::FormatArg> args(escaped.begin(), escaped.end());
  return base::formatArgs(pathFormat, args.data(), args.size());
}

}  // namespace

std::string ApiURL::base() { return base::Settings::getString("api_base"); }

std::string ApiURL::make(std::string_view pathFormat,
                         std::initializer_list<std::string_view> parts) {
  std::vector<std::string> escaped;
  escaped.reserve(parts.size());
  for (std::string_view part : parts) escaped.push_back(base::escapeQueryComponent(part));
  return base() + fill(pathFormat, escaped);
}

std::string ApiURL::user(std::string_view pathFormat,
                         std::initializer_list<std::string_view> parts) {
  std::vector<std::string> escaped;
  escaped.reserve(parts.size() + 1);
  // The id goes in first because the "/%@" put before the format consumes the first argument: user
  // 12, format "/a/%@" and part 7 give "/12/a/7".
  escaped.push_back(base::escapeQueryComponent(CampusSingleton::sharedInstance()->currentUserID()));
  for (std::string_view part : parts) escaped.push_back(base::escapeQueryComponent(part));
  return base() + fill("/%@" + std::string(pathFormat), escaped);
}

std::string ApiURL::forRelativePath(std::string_view relativePath) {
  std::string path(relativePath);
  std::string pathPart = path.substr(0, path.find_first_of("?#"));
  bool bad = path.empty() || path[0] != '/' || path.find("//") != std::string::npos ||
             path.find('\\') != std::string::npos || path.find("://") != std::string::npos;
  // ".." as a whole segment, also percent-encoded.
  for (std::string seg : {"/..", "/%2e%2e", "/%2E%2E", "/.%2e", "/%2e."}) {
    std::size_t at = pathPart.find(seg);
    while (!bad && at != std::string::npos) {
      // Only a whole segment counts: "/a/../b" is refused, "/a/..b" passes.
      std::size_t end = at + seg.size();
      if (end == pathPart.size() || pathPart[end] == '/') bad = true;
      at = pathPart.find(seg, at + 1);
    }
  }
  if (bad) return {};
  // The path brings its own leading slash, so a base ending in "/" would otherwise produce "//".
  std::string apiBase = base();
  while (!apiBase.empty() && apiBase.back() == '/') apiBase.pop_back();
  return apiBase + path;
}
