#include "UI/DigPost/Models/DetailResultMatch.h"

#include <optional>

#include "Platform/Base/Value.h"
#include "Platform/Net/Url.h"

bool requestPathNamesItem(const base::Value& arg, const std::string& itemId) {
  if (itemId.empty() || !arg.isDictionary()) return false;
  const base::Value address = arg["VxUploadModule_url"];
  if (!address.isPresent() || address.isNull()) return false;
  const std::optional<net::Url> url = net::Url::parse(address.description());
  if (!url) return false;
  for (const std::string& segment : url->pathSegments()) {
    if (segment == itemId) return true;
  }
  return false;
}
