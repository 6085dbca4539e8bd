#pragma once

// The emulated phone screen: 320 points wide, 568 high by default (480 as a setting),
// two pixels per point, a 20-point status bar.

#include "Platform/Graphics/Geometry.h"

namespace gfx {

class Screen {
 public:
  static constexpr double kWidth = 320;
  static constexpr double kTallHeight = 568;
  static constexpr double kShortHeight = 480;
  static constexpr double kScale = 2;
  static constexpr double kStatusBarHeight = 20;

  static double width() { return kWidth; }
  static double height();
  // Only 480 and 568 are meaningful; any other value is refused and logged.
  static void setHeight(double height);
  static double scale() { return kScale; }
  static double statusBarHeight() { return kStatusBarHeight; }
  static Rect bounds() { return Rect(0, 0, width(), height()); }
  // The screen minus the status bar.
  static Rect applicationFrame() {
    return Rect(0, kStatusBarHeight, width(), height() - kStatusBarHeight);
  }
};

}  // namespace gfx
