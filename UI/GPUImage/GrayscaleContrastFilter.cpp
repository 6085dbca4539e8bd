/*
 * Copies the intensity uniform into frameIntensity_ in willShadeFrame, and shadePixel reads that
 * copy, not the _intensity that setIntensity stores.
 */
#include "UI/GPUImage/GrayscaleContrastFilter.h"

GrayscaleContrastFilter::GrayscaleContrastFilter() {
  intensityUniform = uniformIndex("intensity");
  setIntensity(kInitialIntensity);
}

GrayscaleContrastFilter::~GrayscaleContrastFilter() = default;

void GrayscaleContrastFilter::setIntensity(float intensity) {
  _intensity = intensity;
  setFloat(intensity, intensityUniform);
}

void GrayscaleContrastFilter::willShadeFrame() const { frameIntensity_ = floatAt(intensityUniform); }

gfx::FilterColor GrayscaleContrastFilter::shadePixel(const gfx::FilterColor& input) const {
  const float l = gfx::filterLuminance(input);
  const float k = frameIntensity_;
  // At intensity 1.5 a luminance of 0.2 gives 0.5 − 1.5·0.3 = 0.05, and 0.1 gives −0.1, unclamped
  // here.
  const float v = l < 0.5f ? 0.5f - k * (0.5f - l) : 0.5f + k * (l - 0.5f);
  return {v, v, v, 1.0f};
}
