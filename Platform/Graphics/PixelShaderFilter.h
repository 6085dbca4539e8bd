// gfx::PixelShaderFilter: a filter that computes every output pixel from the input pixel at
// the same place alone, like a fragment shader over one picture. Subclasses give shadePixel.
#pragma once

#include "Platform/Graphics/FilterColor.h"
#include "Platform/Graphics/ImageFilter.h"

namespace gfx {

class PixelShaderFilter : public ImageFilter {
 public:
  PixelShaderFilter();
  ~PixelShaderFilter() override;

  // The output colour of one input colour (channels are clamped to 0..1 when stored).
  virtual FilterColor shadePixel(const FilterColor& input) const = 0;

 protected:
  ImagePtr render(const ImagePtr& input) const override;
  // Once a frame, before its pixels are shaded (uniforms are read here).
  virtual void willShadeFrame() const {}
};

}  // namespace gfx
