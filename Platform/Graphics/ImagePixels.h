#pragma once

// Private to the gfx module: the pixel store behind an Image, a cairo ARGB32 image surface
// (premultiplied, native-endian 32-bit pixels).
//
// A store may be made before its pixels: it then knows its size (from the file's header) and
// holds a decoder that runs once, on the first call to surface() from whichever thread asks
// first (the others wait for it). A picture that is never drawn or read is never decoded.

#include <atomic>
#include <functional>
#include <mutex>

#include "Platform/Graphics/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

struct Image::Pixels {
  // Returns a new surface (one reference) or null when the data cannot be decoded.
  using Decoder = std::function<cairo_surface_t*()>;

  // Takes ownership of `s` (one reference).
  explicit Pixels(cairo_surface_t* s);
  // Pixels of `width` x `height` that `decode` makes when first needed. A decoder that fails
  // or gives another size leaves the pixels transparent (logged).
  Pixels(int width, int height, Decoder decode);
  ~Pixels();
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  // Wraps a surface; null when `s` is null or in an error state (and destroys it).
  static std::shared_ptr<Pixels> adopt(cairo_surface_t* s);

  // The surface, decoded now if it was not yet.
  cairo_surface_t* surface() const;
  // What drawing reads: the surface, or for pixels decoded as opaque (a PNG without alpha) the
  // same buffer seen as RGB24, which cairo paints with a plain copy where an ARGB32 source is
  // blended pixel by pixel (the launch picture: about a sixth of the instructions). Only for
  // patterns that never sample past the pixels' edges (padded or repeated): past them an RGB24
  // surface does not read as transparent.
  cairo_surface_t* drawingSurface() const;
  bool isDecoded() const { return decoded_.load(std::memory_order_acquire); }
  // True from the moment a thread starts decoding until the pixels are there.
  bool isBeingDecoded() const {
    return decoding_.load(std::memory_order_acquire) && !isDecoded();
  }
  // How many decodes are under way in the process, on any thread.
  static int decodesUnderWay();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void decodeOnce() const;

  mutable cairo_surface_t* surface_ = nullptr;
  mutable Decoder decode_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> decoded_{false};
  mutable std::atomic<bool> decoding_{false};
  int width_ = 0;
  int height_ = 0;
};

}  // namespace gfx
