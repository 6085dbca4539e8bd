/*
 * Blurs the frame, finds edges in the blurred copy with SketchFilter::edgeStrength, then rounds
 * the colours of that same copy to levels and blackens the edges. The edges are computed in full
 * before the copy is overwritten, so the rounding cannot create edges of its own.
 */
#include "Platform/Graphics/SmoothToonFilter.h"

#include <cmath>

#include "Platform/Graphics/FilterPixels.h"
#include "Platform/Graphics/SketchFilter.h"

namespace gfx {

SmoothToonFilter::SmoothToonFilter() = default;
SmoothToonFilter::~SmoothToonFilter() = default;

FilterPixels SmoothToonFilter::blurred(const FilterPixels& pixels, float sigma) {
  // Sigma must be above zero, since it divides below. Sigma 2 gives radius 4, a kernel of nine
  // weights.
  const int radius = static_cast<int>(std::ceil(2 * sigma));
  std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    const float v = std::exp(-static_cast<float>(i * i) / (2 * sigma * sigma));
    kernel[static_cast<std::size_t>(i + radius)] = v;
    sum += v;
  }
  // The cut-off kernel does not sum to 1 by itself; without this the picture would change
  // brightness.
  for (float& v : kernel) v /= sum;
  auto pass = [&](const FilterPixels& in, int dx, int dy) {
    FilterPixels out(in.width, in.height);
    for (int y = 0; y < in.height; ++y) {
      for (int x = 0; x < in.width; ++x) {
        FilterColor acc;
        for (int i = -radius; i <= radius; ++i) {
          const FilterColor& c = in.clamped(x + i * dx, y + i * dy);
          const float k = kernel[static_cast<std::size_t>(i + radius)];
          acc.r += c.r * k;
          acc.g += c.g * k;
          acc.b += c.b * k;
          acc.a += c.a * k;
        }
        out.at(x, y) = acc;
      }
    }
    return out;
  };
  // A row pass followed by a column pass equals the square kernel: at radius 4, 18 samples a pixel
  // instead of 81.
  return pass(pass(pixels, 1, 0), 0, 1);
}

ImagePtr SmoothToonFilter::render(const ImagePtr& input) const {
  FilterPixels pixels = FilterPixels::from(*input);
  if (pixels.empty()) return input;
  FilterPixels soft = blurred(pixels, kBlurSigma);
  const std::vector<float> edges = SketchFilter::edgeStrength(soft);
  auto posterise = [](float v) {
    // Rounds to the nearest tenth: 0.34 becomes 0.3 and 0.36 becomes 0.4.
    return std::floor(v * kQuantizationLevels + 0.5f) / kQuantizationLevels;
  };
  for (std::size_t i = 0; i < edges.size(); ++i) {
    FilterColor& c = soft.colors[i];
    const float keep = edges[i] >= kThreshold ? 0.0f : 1.0f;
    c.r = posterise(c.r) * keep;
    c.g = posterise(c.g) * keep;
    c.b = posterise(c.b) * keep;
  }
  return soft.toImage();
}

}  // namespace gfx
