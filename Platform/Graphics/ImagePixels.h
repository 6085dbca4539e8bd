#pragma once

// Private to the gfx module: the pixel store behind an Image, a cairo ARGB32 image surface
// (premultiplied, native-endian 32-bit pixels).

#include "Platform/Graphics/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

struct Image::Pixels {
  // Takes ownership of `s` (one reference).
  explicit Pixels(cairo_surface_t* s) : surface(s) {}
  ~Pixels();
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  // Wraps a surface; null when `s` is null or in an error state (and destroys it).
  static std::shared_ptr<Pixels> adopt(cairo_surface_t* s);

  cairo_surface_t* surface = nullptr;
};

}  // namespace gfx
