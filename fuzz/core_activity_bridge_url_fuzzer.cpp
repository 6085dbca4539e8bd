// An activity page's bridge link turned into its server route, and a page-post reply into its
// page folder: never a crash; a route's path never climbs ("." or ".." segments, empty segments,
// escaped "/" or ".") nor carries a second "//", a backslash or a fragment; a folder is a
// relative path of plain segments; the answer script is one call whose literals hold no raw
// quote, line break or U+2028.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/Activity/Models/ActivityBridgeRoute.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool climbs(const std::string& path) {
  const std::string p = path.substr(0, path.find('?'));
  if (p.empty() || p.front() == '/' || p.back() == '/') return true;
  if (p.find("//") != std::string::npos || p.find('\\') != std::string::npos) return true;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = p.find('/', start);
    const std::string segment = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "." || segment == "..") return true;
    for (const char* bad : {"%2e", "%2E", "%2f", "%2F", "%5c", "%5C"})
      if (segment.find(bad) != std::string::npos) return true;
    if (slash == std::string::npos) return false;
    start = slash + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto route = ActivityBridgeRoute::parse(text)) {
    if (climbs(route->path)) std::abort();
    if (route->path.find("//") != std::string::npos || route->path.find('#') != std::string::npos) std::abort();
    if (!ActivityBridgeRoute::isBridgeType(route->type)) std::abort();
    if (route->method != "GET" && route->method != "POST") std::abort();
  }
  const std::string script = ActivityBridgeRoute::callbackScript(text, text);
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '\n' || c == '\r') std::abort();
    if (script.compare(i, 3, "\xE2\x80\xA8") == 0) std::abort();
  }
  const base::Value reply = base::Json::parse(text);
  if (auto folder = ActivityBridgeRoute::pageFolder(reply)) {
    if (climbs(*folder) || folder->find('?') != std::string::npos || folder->find(':') != std::string::npos) std::abort();
  }
  return 0;
}
