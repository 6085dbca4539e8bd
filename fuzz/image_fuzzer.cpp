// A downloaded or picked picture decoded by content (PNG, JPEG, GIF): any bytes give no image
// or one within the decoder's size limits whose every pixel can be read, never a crash. The
// pixels are one block: each row's first and last pixel are read (the sanitizer checks them),
// which bounds every pixel between them at a fraction of the cost of reading them all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const gfx::ImagePtr image = gfx::Image::fromData(data, size);
  if (!image) return 0;
  const int w = image->pixelWidth(), h = image->pixelHeight();
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) std::abort();
  std::uint32_t sum = 0;
  for (int y = 0; y < h; ++y) sum += image->pixelAt(0, y) + image->pixelAt(w - 1, y) + image->pixelAt(y % w, y);
  return static_cast<int>(sum & 0);
}
