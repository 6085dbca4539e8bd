// gfx::FilterColor: one pixel as the picture filters see it, unpremultiplied, channels 0..1.
#pragma once

namespace gfx {

struct FilterColor {
  float r = 0, g = 0, b = 0, a = 0;
};

// The luminance the filters share (Rec. 709 weights).
inline float filterLuminance(const FilterColor& c) {
  return c.r * 0.2125f + c.g * 0.7154f + c.b * 0.0721f;
}

}  // namespace gfx
