#include "UI/DigPost/Models/DetailResultMatch.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "Platform/Base/Value.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

namespace {

// How many segments the API base's own path has: the segment after them is the sender's user
// root ("<api base>/<user id>/…").
std::size_t apiBaseSegmentCount() {
  const std::optional<net::Url> base = net::Url::parse(ApiURL::base());
  return base ? requestPathSegments(*base).size() : 0;
}

// Whether segment `i` names a person rather than the request's item: the sender's own id at the
// user root, and the owner of a space right after the path's first "myspace" when more of the
// path follows ("/<me>/myspace/<owner>/<post>", "/<me>/myspace/<owner>/myspace/<post>/comment").
bool namesAPerson(const std::vector<std::string>& segments, std::size_t i, std::size_t userRoot) {
  if (i == userRoot) return true;
  const auto space = std::find(segments.begin(), segments.end(), "myspace");
  return space != segments.end() && i == static_cast<std::size_t>(space - segments.begin()) + 1 &&
         i + 1 < segments.size();
}

// Whether `itemId` is a segment of the request path in `arg` (after a segment `parent` when it
// is given) that is not a person's id.
bool pathNames(const base::Value& arg, const std::string* parent, const std::string& itemId) {
  if (itemId.empty()) return false;
  const std::vector<std::string> segments = requestPathSegments(arg);
  const std::size_t userRoot = apiBaseSegmentCount();
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i] != itemId || namesAPerson(segments, i, userRoot)) continue;
    if (!parent || (i > 0 && segments[i - 1] == *parent)) return true;
  }
  return false;
}

}  // namespace

bool requestIsInSpace(const base::Value& arg, const std::string& owner) {
  if (owner.empty()) return false;
  const std::vector<std::string> segments = requestPathSegments(arg);
  const auto space = std::find(segments.begin(), segments.end(), "myspace");
  return space != segments.end() && space + 1 != segments.end() && *(space + 1) == owner;
}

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
