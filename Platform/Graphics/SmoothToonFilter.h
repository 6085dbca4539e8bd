// gfx::SmoothToonFilter: a cartoon look. The picture is softened by a Gaussian blur (sigma 2
// pixels), its colours are posterised to 10 levels, and where the Sobel edge strength of the
// softened luminance reaches 0.2 the pixel is drawn black (its alpha kept).
#pragma once

#include "Platform/Graphics/ImageFilter.h"

namespace gfx {

struct FilterPixels;

class SmoothToonFilter : public ImageFilter {
 public:
  static constexpr float kBlurSigma = 2.0f;
  static constexpr float kThreshold = 0.2f;
  static constexpr float kQuantizationLevels = 10.0f;

  SmoothToonFilter();
  ~SmoothToonFilter() override;

  // A separable Gaussian blur of the frame, edges repeated.
  static FilterPixels blurred(const FilterPixels& pixels, float sigma);

 protected:
  ImagePtr render(const ImagePtr& input) const override;
};

}  // namespace gfx
