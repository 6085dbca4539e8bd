#pragma once

// Private to the gfx module: a frame of unpremultiplied colours (channels 0..1) that the image
// filters compute on, and the way in and out of an Image's premultiplied pixels.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Graphics/FilterColor.h"

namespace gfx {

class Image;

struct FilterPixels {
  int width = 0;
  int height = 0;
  std::vector<FilterColor> colors;  // row by row

  FilterPixels() = default;
  FilterPixels(int w, int h) : width(w), height(h), colors(static_cast<std::size_t>(w) * h) {}

  // The stored pixels of `image` (its orientation flag is not applied); empty for an empty image.
  static FilterPixels from(const Image& image);
  // A new Up image at scale 1; null when empty.
  std::shared_ptr<Image> toImage() const;
  // A new Up image at scale 1 made row by row from the stored pixels of `image`: `shade` turns
  // each row's colours in place. Only one row is held as colours at a time, so a filter that
  // looks at each pixel alone needs no frame of colours. Null for an empty image.
  static std::shared_ptr<Image> mapRows(const Image& image,
                                        const std::function<void(FilterColor* row, int width)>& shade);

  bool empty() const { return width <= 0 || height <= 0; }
  FilterColor& at(int x, int y) { return colors[static_cast<std::size_t>(y) * width + x]; }
  // The pixel nearest to (x, y), the edges repeated outside the frame.
  const FilterColor& clamped(int x, int y) const;
  // Bilinear sample at texture coordinates (0..1 over the frame, pixel centres at
  // (i + 0.5) / size), the edges repeated outside.
  FilterColor sample(float u, float v) const;
};

}  // namespace gfx
