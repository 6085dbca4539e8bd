// "Range" headers of peers (players asking the loopback server for media): never a crash, and
// a satisfiable answer always lies inside the entity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Net/RangeHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint64_t total = static_cast<std::uint64_t>(data[0]) << (data[1] % 40);
  const std::string_view header(reinterpret_cast<const char*>(data) + 2, size - 2);
  const auto range = net::parseRangeHeader(header, total);
  if (range && range->satisfiable &&
      (range->range.first > range->range.last || range->range.last >= total))
    std::abort();
  if (range) net::contentRangeValue(*range, total);
  return 0;
}
