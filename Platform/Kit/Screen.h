// ui::Screen: the phone's main screen as screens see it: bounds in points (320 x 568, or
// 320 x 480 as gfx::Screen's setting), scale 2, the current mode in pixels, the application
// frame below the status bar, and a brightness the app may set (0..1).
#pragma once

#include "Platform/Graphics/Geometry.h"

namespace ui {

class Screen {
 public:
  static Screen& mainScreen();

  gfx::Rect bounds() const;
  double scale() const;
  // Pixels: 640 x 1136 or 640 x 960.
  gfx::Size currentModeSize() const;
  gfx::Rect applicationFrame() const;

  double brightness() const { return brightness_; }
  // Clamped to 0..1.
  void setBrightness(double value);

 private:
  Screen() = default;
  double brightness_ = 0.5;
};

}  // namespace ui
