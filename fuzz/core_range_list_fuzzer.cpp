// Range-list files of the media cache (read back at every start): never a crash, and a list
// that is accepted is ordered, within the file and survives being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TabrinData/Proxy/TabrinFileRangeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = TabrinFileRangeManager::parseRangelist(text);
  if (!parsed) return 0;
  std::uint32_t previousEnd = 0;
  for (std::size_t i = 0; i < parsed->missing.size(); ++i) {
    const auto& span = parsed->missing[i];
    if (span.isEmpty() || span.end > parsed->size || (i > 0 && span.begin <= previousEnd))
      std::abort();
    previousEnd = span.end;
  }
  const auto again = TabrinFileRangeManager::parseRangelist(
      TabrinFileRangeManager::formatRangelist(parsed->size, parsed->missing));
  if (!again || again->size != parsed->size || again->missing != parsed->missing) std::abort();
  return 0;
}
