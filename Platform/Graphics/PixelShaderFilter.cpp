#include "Platform/Graphics/PixelShaderFilter.h"

#include "Platform/Graphics/FilterPixels.h"

namespace gfx {

PixelShaderFilter::PixelShaderFilter() = default;
PixelShaderFilter::~PixelShaderFilter() = default;

ImagePtr PixelShaderFilter::render(const ImagePtr& input) const {
  FilterPixels pixels = FilterPixels::from(*input);
  if (pixels.empty()) return input;
  willShadeFrame();
  for (FilterColor& c : pixels.colors) c = shadePixel(c);
  return pixels.toImage();
}

}  // namespace gfx
