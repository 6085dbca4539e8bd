// The message a second launch hands the running app over its socket: parsing never crashes,
// and a message that parses is sent again byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Desktop/URLHandoff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto message = ui::HandoffMessage::parse(bytes)) {
    if (message->serialize() != bytes) std::abort();
  }
  return 0;
}
