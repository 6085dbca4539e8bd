#pragma once

// Decoders and encoders for PNG (through Cairo, or libpng a row at a time when reduced), JPEG
// (libjpeg-turbo) and GIF (giflib, first frame). Bad input gives null or empty bytes and a
// logged line, never a crash.
//
// Decoded size: a picture is decoded for the box it is shown in (Box, in pixels), reduced by
// the largest whole factor that still covers the box on both sides: JPEG through libjpeg's
// scaled decode and then averaging rows as they are read, PNG averaging rows as libpng reads
// them, GIF taking every factor-th pixel of every factor-th line as giflib reads them. So a
// small file that claims a huge picture costs the box's pixels, not the claim's. And the
// pixels of every live decoded picture of the process are held within kDecodedPixelBudget: a
// decode that would go over it is reduced further until it fits, or refused when nothing is
// left.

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
    double factor = 1;  // the picture's sides were divided by this
  };
  // The box a picture is shown in, in pixels; a side of 0 leaves it free (both 0: no box).
  struct Box {
    int width = 0;
    int height = 0;
  };
  static constexpr long long kDecodedPixelBudget = 64'000'000;

  static ImageFormat detect(const std::uint8_t* bytes, std::size_t length);
  static Decoded decode(const std::uint8_t* bytes, std::size_t length);
  static Decoded decode(const std::uint8_t* bytes, std::size_t length, Box box);
  // The factor a picture of that size is decoded at for `box` with `budget` pixels left; 0
  // when even the smallest reduction does not fit.
  static int reductionFor(long width, long height, Box box, long long budget);
  // Pixels of the live decoded pictures of the process.
  static long long decodedPixels();
  // Pixels sized from the header of a PNG or JPEG whose decoding waits for the first use
  // (ImagePixels.h); they take `bytes`. Null, with `bytes` left as they were, for other
  // formats or a header that is unreadable or too large.
  static std::shared_ptr<Image::Pixels> decodeWhenNeeded(base::Bytes& bytes);
  // Pixel size from the header only; {0, 0} when unknown.
  static Size headerDimensions(const std::uint8_t* bytes, std::size_t length);

  static base::Bytes encodePng(const Image::Pixels& pixels);
  // quality 0..1; transparent pixels come out over black.
  static base::Bytes encodeJpeg(const Image::Pixels& pixels, double quality);

 private:
  // decode() with `budget` pixels left to it.
  static Decoded decodeWithin(const std::uint8_t* bytes, std::size_t length, Box box, long long budget);
};

}  // namespace gfx
