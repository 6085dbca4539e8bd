#include "UI/DigPost/Models/DetailResultMatch.h"

#include <string_view>

#include "Platform/Base/Escape.h"
#include "Platform/Net/Url.h"

namespace {

constexpr const char* kResultURLKey = "VxUploadModule_url";

// The encoded path of a URL text, or of a bare path (its query and fragment cut off).
std::string encodedPathOf(const std::string& text) {
  if (text.find("://") != std::string::npos) {
    auto url = net::Url::parse(text);
    return url ? url->encodedPath() : std::string();
  }
  return text.substr(0, text.find_first_of("?#"));
}

}  // namespace

bool requestPathNamesItem(const base::Value& arg, const std::string& itemId) {
  if (itemId.empty()) return false;
  const base::Value url = arg[kResultURLKey];
  if (!url.isString()) return false;
  const std::string path = encodedPathOf(url.stringValue());
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (!segment.empty()) {
      auto decoded = base::unescapePercentStrict(segment);
      if (decoded && *decoded == itemId) return true;
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return false;
}
