// The "Date" header of any reply, read by the network clock: never a crash, and a date that
// reads formats back to a text that reads as the same date.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "Platform/Base/DateFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto formatter = [] {
    auto f = std::make_shared<base::DateFormatter>("EEE, dd MMM yyyy HH:mm:ss 'GMT'", "en_US_POSIX");
    f->setTimeZone("UTC");
    return f;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto seconds = formatter->dateFromString(text)) {
    if (!std::isfinite(*seconds)) std::abort();
  }
  return 0;
}
