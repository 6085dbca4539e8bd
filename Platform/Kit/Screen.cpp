/*
 * Geometry and scale are asked of gfx::Screen on every call, so the brightness is the only state
 * kept here.
 */
#include "Platform/Kit/Screen.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Screen.h"

namespace ui {

Screen& Screen::mainScreen() {
  static Screen screen;
  return screen;
}

gfx::Rect Screen::bounds() const { return gfx::Screen::bounds(); }

double Screen::scale() const { return gfx::Screen::scale(); }

gfx::Size Screen::currentModeSize() const {
  return gfx::Size(gfx::Screen::width() * scale(), gfx::Screen::height() * scale());
}

gfx::Rect Screen::applicationFrame() const { return gfx::Screen::applicationFrame(); }

void Screen::setBrightness(double value) {
  // std::clamp would pass NaN through, as its comparisons are all false; the previous brightness
  // stays instead.
  if (std::isnan(value)) return;
  brightness_ = std::clamp(value, 0.0, 1.0);
}

}  // namespace ui
