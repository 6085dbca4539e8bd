/*
 * Builds the output by looking backwards: for each output pixel, sourceCoordinate tells where to
 * sample the input, separately for each axis.
 */
#include "Platform/Graphics/StretchDistortionFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Graphics/FilterPixels.h"

namespace gfx {

StretchDistortionFilter::StretchDistortionFilter() = default;
StretchDistortionFilter::~StretchDistortionFilter() = default;

float StretchDistortionFilter::sourceCoordinate(float textureCoordinate) {
  const float n = textureCoordinate * 2.0f - 1.0f;
  const float sign = n < 0 ? -1.0f : 1.0f;
  const float m = std::fabs(n);
  // The blend runs from 0 at m = 0.25 to 1 at m = 0.5. Coordinate 0.625 has m = 0.25 and samples
  // 0.5625, half as far from the centre; 0.75 has m = 0.5 and samples itself.
  const float t = std::clamp((m - 0.25f) / 0.25f, 0.0f, 1.0f);
  const float smooth = t * t * (3.0f - 2.0f * t);
  const float stretched = 0.5f * m + 0.5f * smooth * m;
  return (sign * stretched) / 2.0f + 0.5f;
}

ImagePtr StretchDistortionFilter::render(const ImagePtr& input) const {
  FilterPixels pixels = FilterPixels::from(*input);
  if (pixels.empty()) return input;
  FilterPixels out(pixels.width, pixels.height);
  std::vector<float> us(static_cast<std::size_t>(pixels.width));
  // The horizontal coordinate is the same in every row, so it is computed once per column; adding
  // 0.5 takes the pixel's centre.
  for (int x = 0; x < pixels.width; ++x)
    us[static_cast<std::size_t>(x)] =
        sourceCoordinate((static_cast<float>(x) + 0.5f) / static_cast<float>(pixels.width));
  for (int y = 0; y < pixels.height; ++y) {
    const float v = sourceCoordinate((static_cast<float>(y) + 0.5f) / static_cast<float>(pixels.height));
    for (int x = 0; x < pixels.width; ++x) out.at(x, y) = pixels.sample(us[static_cast<std::size_t>(x)], v);
  }
  return out.toImage();
}

}  // namespace gfx
