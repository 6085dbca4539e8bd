// The small flat objects Json::parse reads without the parser: whatever the shortcut takes, the
// parser alone reads as the same value with its members in the same order, and Json::parse
// gives what the parser alone gives, value and error, for every text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/JsonRoads.h"
#include "Platform/Base/Value.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string parserError;
  const base::Value parsed = base::jsonroads::parseWithParser(text, &parserError);
  std::string error;
  const base::Value value = base::Json::parse(text, &error);
  check(error == parserError);
  check(value == parsed);
  if (const auto small = base::jsonroads::smallObject(text)) {
    check(parserError.empty() && parsed.isDictionary());
    check(*small == parsed);
    check(base::Json::write(*small) == base::Json::write(parsed));
  }
  return 0;
}
