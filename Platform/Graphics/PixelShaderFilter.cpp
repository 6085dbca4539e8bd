/*
 * Shades the frame row by row through shadePixel, after a single willShadeFrame call, and returns
 * the input itself when mapRows yields no image.
 */
#include "Platform/Graphics/PixelShaderFilter.h"

#include "Platform/Graphics/FilterPixels.h"

namespace gfx {

PixelShaderFilter::PixelShaderFilter() = default;
PixelShaderFilter::~PixelShaderFilter() = default;

ImagePtr PixelShaderFilter::render(const ImagePtr& input) const {
  willShadeFrame();
  auto out = FilterPixels::mapRows(*input, [this](FilterColor* row, int width) {
    for (int x = 0; x < width; ++x) row[x] = shadePixel(row[x]);
  });
  return out ? out : input;
}

}  // namespace gfx
