// Property lists (binary and XML) from hostile bytes: never a crash, an abort or a hang; what
// reads is written in both forms, and what is written reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/PropertyList.h"
#include "Platform/Base/Value.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value value =
      base::PropertyList::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (value.isNil()) return 0;
  for (auto format : {base::PropertyList::Format::Binary, base::PropertyList::Format::Xml}) {
    bool ok = false;
    const base::Bytes bytes = base::PropertyList::write(value, format, &ok);
    if (!ok) continue;  // values without a form (e.g. NaN reals) are refused, not written
    // What we write must read again. (Not necessarily equal: XML keeps dates to the second,
    // and libplist's date accessor truncates to whole microseconds.)
    if (base::PropertyList::read(bytes).isNil()) std::abort();
  }
  return 0;
}
