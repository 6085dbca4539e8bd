// net::parseRangeHeader: the arithmetic of one "Range" request header against an entity of a
// known length, for every server of ours that serves files (single byte ranges only).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// An inclusive byte range [first, last] within an entity of a known length.
struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::uint64_t length() const { return last - first + 1; }
};

struct RangeRequest {
  // False for a range that cannot be served (syntax error, start beyond the end, empty
  // entity): the answer is 416 with "Content-Range: bytes */<total>".
  bool satisfiable = true;
  ByteRange range;
};

// nullopt when the whole entity is to be sent: no header, an empty one, or a unit other than
// "bytes" (which a server ignores). The unit is case-insensitive; of several ranges only the
// first is considered; a last position past the end is clipped to the end.
std::optional<RangeRequest> parseRangeHeader(std::string_view header, std::uint64_t total);

// "bytes 0-99/1000" for a satisfiable range, "bytes */1000" for a 416.
std::string contentRangeValue(const RangeRequest& request, std::uint64_t total);

}  // namespace net
