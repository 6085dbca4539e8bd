// The stand-in carrier hall's reading of a request: any "para" text decrypts to something or
// nothing without crashing, and any parameter text gives a page or nothing, a page only for a
// set that names the account.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "tools/demo-server/CarrierHallService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  static const demo::CarrierHallService hall;
  const std::string input(reinterpret_cast<const char*>(data), size);
  (void)hall.decrypt(input);
  const auto params = demo::CarrierHallService::parseParameters(input);
  const auto page = demo::CarrierHallService::pageFor(params);
  if (page) {
    auto it = params.find("accNbr");
    if (it == params.end() || it->second.empty()) std::abort();
  }
  return 0;
}
