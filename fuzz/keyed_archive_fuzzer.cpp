// Keyed archives from hostile bytes: never a crash, an abort or a hang.
#include <cstddef>
#include <cstdint>

#include "Platform/Base/KeyedArchive.h"
#include "Platform/Base/Value.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const base::Value root = base::KeyedArchive::unarchive(base::Bytes(data, data + size));
  if (!root.isNil()) base::KeyedArchive::archive(root);
  return 0;
}
