#pragma once

// Decoders and encoders for PNG (through Cairo), JPEG (libjpeg-turbo) and GIF (giflib, first
// frame). Bad input gives null or empty bytes and a logged line, never a crash.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"

namespace gfx {

class ImageCodec {
 public:
  struct Decoded {
    std::shared_ptr<Image::Pixels> pixels;
    bool animated = false;
  };

  static ImageFormat detect(const std::uint8_t* bytes, std::size_t length);
  static Decoded decode(const std::uint8_t* bytes, std::size_t length);
  // Pixels sized from the header of a PNG or JPEG whose decoding waits for the first use
  // (ImagePixels.h); they take `bytes`. Null, with `bytes` left as they were, for other
  // formats or a header that is unreadable or too large.
  static std::shared_ptr<Image::Pixels> decodeWhenNeeded(base::Bytes& bytes);
  // Pixel size from the header only; {0, 0} when unknown.
  static Size headerDimensions(const std::uint8_t* bytes, std::size_t length);

  static base::Bytes encodePng(const Image::Pixels& pixels);
  // quality 0..1; transparent pixels come out over black.
  static base::Bytes encodeJpeg(const Image::Pixels& pixels, double quality);
};

}  // namespace gfx
