/*
 * Turns a Range header into first and last byte positions, both inclusive, within a body of
 * `total` bytes, and formats the matching Content-Range value. No result means the header does not
 * apply; an unsatisfiable one means it asks for bytes in a form or place that cannot be served.
 * Both functions need the same `total`.
 */
#include "Platform/Net/RangeHeader.h"

#include <algorithm>
#include <charconv>

#include "Platform/Base/StringUtil.h"

namespace net {

namespace {

// Digits only, no sign, no overflow.
bool parseUnsigned(std::string_view s, std::uint64_t& out) {
  if (!base::isAsciiDigits(s)) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

std::optional<RangeRequest> parseRangeHeader(std::string_view header, std::uint64_t total) {
  header = base::trimAsciiSpace(header);
  if (header.empty()) return std::nullopt;
  auto equals = header.find('=');
  if (equals == std::string_view::npos ||
      !base::equalsIgnoringAsciiCase(base::trimAsciiSpace(header.substr(0, equals)), "bytes"))
    return std::nullopt;  // another unit, or none: not ours to interpret
  RangeRequest bad;
  bad.satisfiable = false;
  std::string_view spec = header.substr(equals + 1);
  if (auto comma = spec.find(','); comma != std::string_view::npos) spec = spec.substr(0, comma);
  spec = base::trimAsciiSpace(spec);
  auto dash = spec.find('-');
  // An empty body leaves here, before `total - 1` below could wrap round.
  if (dash == std::string_view::npos || total == 0) return bad;
  std::string_view a = base::trimAsciiSpace(spec.substr(0, dash));
  std::string_view b = base::trimAsciiSpace(spec.substr(dash + 1));
  RangeRequest ok;
  if (a.empty()) {  // suffix: the last N bytes
    std::uint64_t n = 0;
    if (!parseUnsigned(b, n) || n == 0) return bad;
    // Clamped so that the subtraction cannot wrap: of 1000 bytes, "-50" gives 950 to 999 and
    // "-5000" gives 0 to 999.
    n = std::min(n, total);
    ok.range = {total - n, total - 1};
    return ok;
  }
  std::uint64_t first = 0;
  if (!parseUnsigned(a, first) || first >= total) return bad;
  std::uint64_t last = total - 1;
  if (!b.empty()) {
    // A last position too large even for 64 bits still means "to the end".
    if (!base::isAsciiDigits(b)) return bad;
    if (!parseUnsigned(b, last)) last = total - 1;
    // Tested before the clamp, which cannot undo it because `first` is below `total`. Of 1000
    // bytes, "500-400" is refused and "990-2000" gives 990 to 999.
    if (last < first) return bad;
    last = std::min(last, total - 1);
  }
  ok.range = {first, last};
  return ok;
}

std::string contentRangeValue(const RangeRequest& request, std::uint64_t total) {
  if (!request.satisfiable) return "bytes */" + std::to_string(total);
  return "bytes " + std::to_string(request.range.first) + "-" +
         std::to_string(request.range.last) + "/" + std::to_string(total);
}

}  // namespace net
