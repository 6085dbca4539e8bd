#include "UI/DigPost/Models/DetailResultMatch.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "Platform/Base/Value.h"
#include "Platform/Net/Url.h"

namespace {

// Whether `itemId` is a segment of the request path in `arg` (after a segment `parent` when it
// is given).
bool pathNames(const base::Value& arg, const std::string* parent, const std::string& itemId) {
  if (itemId.empty() || !arg.isDictionary()) return false;
  const base::Value address = arg["VxUploadModule_url"];
  // The address is text (or a URL object); a number or a list names no request.
  if (!address.isString() && !address.isObject()) return false;
  const std::optional<net::Url> url = net::Url::parse(address.description());
  if (!url) return false;
  // Segments are cut on the slashes as sent, then decoded: an escaped slash inside an id
  // ("12%2F3") is part of that segment, never a segment "12" of its own.
  const std::string& path = url->encodedPath();
  std::optional<std::string> previous;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view piece(path.data() + start, end - start);
    if (!piece.empty()) {
      std::optional<std::string> segment = net::Url::percentDecode(piece);
      if (segment && *segment == itemId && (!parent || (previous && *previous == *parent))) return true;
      previous = std::move(segment);
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

bool requestPathNamesItem(const base::Value& arg, const std::string& itemId) { return pathNames(arg, nullptr, itemId); }

bool requestPathNamesItemAfter(const base::Value& arg, const std::string& parent, const std::string& itemId) {
  return pathNames(arg, &parent, itemId);
}
