/*
 * Finds the activity a reply belongs to by cutting its request address into decoded segments and
 * matching what follows the campus/activity pair. Every failure ends in an empty id, which isFor
 * never accepts as a match.
 */
#include "UI/Activity/Models/ActivityResultURL.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Net/Url.h"

namespace {

// The decoded segments of an encoded path; nullopt when one does not decode.
std::optional<std::vector<std::string>> activityUrlSegments(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    // Without a further slash the end becomes the path's size, so start moves one past it and the
    // loop stops. Empty pieces from leading or doubled slashes are dropped.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view piece(path.data() + start, end - start);
    if (!piece.empty()) {
      std::optional<std::string> segment = net::Url::percentDecode(piece);
      if (!segment) return std::nullopt;
      out.push_back(std::move(*segment));
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string ActivityResultURL::activityIdOf(const base::Value& reply) {
  if (!reply.isDictionary()) return {};
  const base::Value address = reply["VxUploadModule_url"];
  if (!address.isString() && !address.isObject()) return {};
  const std::optional<net::Url> url = net::Url::parse(address.description());
  if (!url) return {};
  const auto segments = activityUrlSegments(url->encodedPath());
  if (!segments) return {};
  const std::vector<std::string>& s = *segments;
  // The last "campus/activity" pair starts the activity part (the API base may have a path).
  std::size_t at = s.size();
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == "campus" && s[i + 1] == "activity") at = i + 2;
  }
  // With no pair found, at stays at the size, the rest is empty and no form below matches.
  if (at > s.size()) return {};
  const std::vector<std::string> rest(s.begin() + static_cast<std::ptrdiff_t>(at), s.end());
  // The named forms must precede the general one: "9/donation" yields "9" here, whereas the plain
  // two-segment rule would answer "donation".
  if (rest.size() == 2 && (rest[0] == "praise" || rest[0] == "grab")) return rest[1];
  // A donation names its activity first: "<activity>/donation".
  if (rest.size() == 2 && rest[1] == "donation") return rest[0];
  if (rest.size() == 2) return rest[1];
  if (rest.size() == 3 && (rest[2] == "quit" || rest[2] == "realtime_info" || rest[2] == "information")) {
    return rest[1];
  }
  return {};
}

bool ActivityResultURL::isFor(const base::Value& reply, const std::string& activityId) {
  return !activityId.empty() && activityIdOf(reply) == activityId;
}
