// The orientation of a photo read from its EXIF block: any bytes give an orientation from 1
// to 8, or 0 when there is none, never a read outside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Graphics/ExifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int orientation = gfx::ExifReader::orientation(data, size);
  if (orientation < 0 || orientation > 8) std::abort();
  return 0;
}
