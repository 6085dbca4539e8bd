// GrayscaleContrastFilter: turns a picture grey and stretches its contrast around middle grey:
// with L the luminance, every colour channel becomes 0.5 − intensity·(0.5 − L) below middle
// grey and 0.5 + intensity·(L − 0.5) from it up; alpha becomes 1. Intensity 1 gives the plain
// grey picture, 0 a uniform middle grey; it starts at 1.5.
#pragma once

#include "Platform/Graphics/PixelShaderFilter.h"

class GrayscaleContrastFilter : public gfx::PixelShaderFilter {
 public:
  static constexpr float kInitialIntensity = 1.5f;

  GrayscaleContrastFilter();
  ~GrayscaleContrastFilter() override;

  void setIntensity(float intensity);
  float intensity() const { return _intensity; }

  gfx::FilterColor shadePixel(const gfx::FilterColor& input) const override;

 protected:
  void willShadeFrame() const override;

 private:
  float _intensity = kInitialIntensity;
  int intensityUniform = -1;
  mutable float frameIntensity_ = kInitialIntensity;
};
