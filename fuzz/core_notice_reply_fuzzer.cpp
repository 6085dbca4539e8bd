// A notice list reply (or one pushed notice) as the notice handler saves it. Turning it into rows
// never crashes, and the compact rows a save binds are exactly the row dictionaries of the same
// reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinFoundation/Database/RowList.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value reply =
      base::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const base::Value rows = DMNotice::parseData(reply);
  const RowList compact = DMNotice::parseRows(reply);
  if (compact.count() != rows.count()) std::abort();
  for (std::size_t i = 0; i < compact.count(); ++i) {
    if (!(compact.dictionary(i) == rows[i])) std::abort();
  }
  return 0;
}
