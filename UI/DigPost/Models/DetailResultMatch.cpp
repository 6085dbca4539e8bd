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
  if (itemId.empty()) return false;
  const std::vector<std::string> segments = requestPathSegments(arg);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i] == itemId && (!parent || (i > 0 && segments[i - 1] == *parent))) return true;
  }
  return false;
}

}  // namespace

std::optional<net::Url> requestURLOf(const base::Value& arg) {
  if (!arg.isDictionary()) return std::nullopt;
  const base::Value address = arg["VxUploadModule_url"];
  // The address is text (or a URL object); a number or a list names no request.
  if (!address.isString() && !address.isObject()) return std::nullopt;
  return net::Url::parse(address.description());
}

std::optional<std::string> requestQueryValue(const base::Value& arg, std::string_view key) {
  const std::optional<net::Url> url = requestURLOf(arg);
  return url ? url->queryValue(key) : std::nullopt;
}

std::vector<std::string> requestPathSegments(const base::Value& arg) {
  const std::optional<net::Url> url = requestURLOf(arg);
  return url ? requestPathSegments(*url) : std::vector<std::string>();
}

std::vector<std::string> requestPathSegments(const net::Url& url) {
  // Segments are cut on the slashes as sent, then decoded: an escaped slash inside an id
  // ("12%2F3") is part of that segment, never a segment "12" of its own.
  const std::string& path = url.encodedPath();
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view piece(path.data() + start, end - start);
    if (!piece.empty()) {
      // A piece that does not decode still holds its place, so a parent is never skipped over.
      std::optional<std::string> segment = net::Url::percentDecode(piece);
      segments.push_back(segment ? std::move(*segment) : std::string());
    }
    start = end + 1;
  }
  return segments;
}

bool requestPathNamesItem(const base::Value& arg, const std::string& itemId) { return pathNames(arg, nullptr, itemId); }

bool requestPathNamesItemAfter(const base::Value& arg, const std::string& parent, const std::string& itemId) {
  return pathNames(arg, &parent, itemId);
}
