// gfx::StretchDistortionFilter: the picture stretched outwards around its centre. In coordinates
// n from −1 to 1 about the centre, each axis samples the source at
// 0.5·|n| + 0.5·smoothstep(0.25, 0.5, |n|)·|n| (the sign kept): the middle half is pulled
// from nearer the centre, the outer parts stay where they are.
#pragma once

#include "Platform/Graphics/ImageFilter.h"

namespace gfx {

class StretchDistortionFilter : public ImageFilter {
 public:
  StretchDistortionFilter();
  ~StretchDistortionFilter() override;

  // The source coordinate (0..1) sampled for an output coordinate, on one axis.
  static float sourceCoordinate(float textureCoordinate);

 protected:
  ImagePtr render(const ImagePtr& input) const override;
};

}  // namespace gfx
