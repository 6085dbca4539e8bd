// The demo server's reading of the student search criteria (a Protocol Buffers message): never
// a crash on any bytes, and a name read is never longer than the message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/StudentSearchService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const auto criteria =
      demo::StudentSearchService::decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (criteria && criteria->name.size() > size) std::abort();
  return 0;
}
