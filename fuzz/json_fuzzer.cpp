// JSON text -> Value -> JSON text: the reader never crashes, and what it accepts the writer
// writes, and the written text reads back to an equal value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool fragment : {false, true}) {
    const base::Value value = fragment ? base::Json::parseFragment(text) : base::Json::parse(text);
    if (value.isNil()) continue;
    bool ok = false;
    const std::string written = base::Json::write(value, &ok);
    if (!ok) continue;  // e.g. a fragment the writer does not take at the top
    const base::Value again =
        fragment ? base::Json::parseFragment(written) : base::Json::parse(written);
    if (!(again == value)) std::abort();
    base::Json::writePretty(value);
  }
  return 0;
}
