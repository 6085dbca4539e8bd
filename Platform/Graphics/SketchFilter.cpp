/*
 * Reduces the frame to luminance, measures the gradient around each pixel and writes the inverted
 * strength back as opaque grey. edgeStrength keeps no state, and SmoothToonFilter runs it on its
 * blurred frame too.
 */
#include "Platform/Graphics/SketchFilter.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/FilterPixels.h"

namespace gfx {

SketchFilter::SketchFilter() = default;
SketchFilter::~SketchFilter() = default;

std::vector<float> SketchFilter::edgeStrength(const FilterPixels& pixels) {
  const int w = pixels.width, h = pixels.height;
  std::vector<float> lum(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < lum.size(); ++i) lum[i] = filterLuminance(pixels.colors[i]);
  // Coordinates outside the frame read the nearest border pixel, so a flat picture shows no false
  // edge along its border.
  auto l = [&](int x, int y) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return lum[static_cast<std::size_t>(y) * w + x];
  };
  std::vector<float> out(lum.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float tl = l(x - 1, y - 1), t = l(x, y - 1), tr = l(x + 1, y - 1);
      const float left = l(x - 1, y), right = l(x + 1, y);
      const float bl = l(x - 1, y + 1), b = l(x, y + 1), br = l(x + 1, y + 1);
      const float gx = -tl - 2 * left - bl + tr + 2 * right + br;
      const float gy = -tl - 2 * t - tr + bl + 2 * b + br;
      // A vertical edge stepping from 0 to 0.1 gives gx = 0.4 and gy = 0, so strength 0.4; a step
      // of 0.25 already reaches the cap.
      out[static_cast<std::size_t>(y) * w + x] = std::min(1.0f, std::sqrt(gx * gx + gy * gy));
    }
  }
  return out;
}

ImagePtr SketchFilter::render(const ImagePtr& input) const {
  FilterPixels pixels = FilterPixels::from(*input);
  if (pixels.empty()) return input;
  const std::vector<float> edges = edgeStrength(pixels);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const float v = 1.0f - edges[i];
    pixels.colors[i] = {v, v, v, 1.0f};
  }
  return pixels.toImage();
}

}  // namespace gfx
