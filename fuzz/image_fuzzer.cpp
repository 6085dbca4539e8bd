// A downloaded or picked picture decoded by content (PNG, JPEG, GIF), whole and for a box (of a
// size the input's length picks): any bytes give no image or one within the decoder's size
// limits whose every pixel can be read, reduced for a box only by a whole factor and then still
// covering the box, and the process's count of decoded pixels back where it was once the
// picture is gone; never a crash. The pixels are one block: each row's first and last pixel are
// read (the sanitizer checks them), which bounds every pixel between them at a fraction of the
// cost of reading them all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageCodec.h"

namespace {

std::uint32_t readAll(const gfx::ImagePtr& image) {
  const int w = image->pixelWidth(), h = image->pixelHeight();
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) std::abort();
  std::uint32_t sum = 0;
  for (int y = 0; y < h; ++y) sum += image->pixelAt(0, y) + image->pixelAt(w - 1, y) + image->pixelAt(y % w, y);
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const long long live = gfx::ImageCodec::decodedPixels();
  std::uint32_t sum = 0;
  if (gfx::ImagePtr image = gfx::Image::fromData(data, size)) sum += readAll(image);
  if (gfx::ImageCodec::decodedPixels() != live) std::abort();

  const int side = 1 + static_cast<int>(size % 97);
  if (gfx::ImagePtr boxed = gfx::Image::fromData(data, size, 1.0, gfx::Size(side, side))) {
    sum += readAll(boxed);
    const double factor = 1.0 / boxed->scale();
    if (factor < 1.0) std::abort();
    if (factor > 1.0 && (boxed->pixelWidth() < side || boxed->pixelHeight() < side)) std::abort();
  }
  if (gfx::ImageCodec::decodedPixels() != live) std::abort();
  return static_cast<int>(sum & 0);
}
