// gfx::SketchFilter: a pencil sketch. The Sobel edge strength of the luminance (3 × 3, one pixel
// apart, edges repeated) is drawn dark on white: each channel is 1 − strength (clamped), alpha 1.
#pragma once

#include "Platform/Graphics/ImageFilter.h"

namespace gfx {

struct FilterPixels;

class SketchFilter : public ImageFilter {
 public:
  SketchFilter();
  ~SketchFilter() override;

  // The Sobel edge strength of the luminance at every pixel, clamped to 0..1.
  static std::vector<float> edgeStrength(const FilterPixels& pixels);

 protected:
  ImagePtr render(const ImagePtr& input) const override;
};

}  // namespace gfx
