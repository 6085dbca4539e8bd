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
// user root, and a space's owner where the shape says so: "/myspace/<owner>/myspace/<post>/…"
// and "/myspace/<owner>/<post>/comment". (A bare "/myspace/<a>/<b>" is no help: it is the
// owner and a post, or a post and one of its comments.)
bool namesAPerson(const std::vector<std::string>& segments, std::size_t i, std::size_t userRoot) {
  if (i == userRoot) return true;
  if (i == 0 || segments[i - 1] != "myspace" || i + 1 >= segments.size()) return false;
  return segments[i + 1] == "myspace" || (i + 2 < segments.size() && segments[i + 2] == "comment");
}

// Whether `itemId` is a segment of the request path in `arg`: right after a segment `parent`
// when it is given (the caller names the place, a space's owner included), else anywhere but
// where a person's id stands.
bool pathNames(const base::Value& arg, const std::string* parent, const std::string& itemId) {
  if (itemId.empty()) return false;
  const std::vector<std::string> segments = requestPathSegments(arg);
  const std::size_t userRoot = apiBaseSegmentCount();
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i] != itemId) continue;
    if (parent ? i > 0 && segments[i - 1] == *parent : !namesAPerson(segments, i, userRoot)) return true;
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

bool requestPathIs(const base::Value& arg, std::initializer_list<std::string_view> shape) {
  const std::vector<std::string> segments = requestPathSegments(arg);
  // The sender's user root and the shape, nothing more and nothing less.
  const std::size_t below = apiBaseSegmentCount() + 1;
  if (segments.size() != below + shape.size()) return false;
  std::size_t i = below;
  for (std::string_view piece : shape) {
    if (!piece.empty() && segments[i] != piece) return false;
    ++i;
  }
  return true;
}

bool requestDeletesCommentOf(const base::Value& arg, const std::string& postId) {
  return !postId.empty() && requestPathIs(arg, {"myspace", postId, ""});
}

bool requestDeletesOwnPost(const base::Value& arg, const std::string& postId) {
  return !postId.empty() && requestPathIs(arg, {"myspace", postId});
}

bool requestDeletesHallPost(const base::Value& arg, const std::string& owner, const std::string& postId) {
  return !owner.empty() && !postId.empty() && requestPathIs(arg, {"campus", "myspace", owner, postId});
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
