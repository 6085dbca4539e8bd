// The navigation-bar look one screen wants: hidden or shown, translucency, bar style and tint.
// Every screen keeps one (BaseViewController::navigationBarStyle) and applies it to its
// navigation controller each time it is about to appear, so the bar follows the screen on top
// instead of each screen showing and hiding it by hand.
#pragma once

#include <optional>

#include "Platform/Graphics/Color.h"

namespace ui {
class NavigationController;
}

class NavigationBarStyle {
 public:
  NavigationBarStyle() = default;
  // The look of that navigation controller now; all zero without one.
  explicit NavigationBarStyle(const ui::NavigationController* navigationController);

  bool hidden = false;
  bool translucent = false;
  int barStyle = 0;
  // None: black when applied.
  std::optional<gfx::Color> tintColor;

  // Shows or hides the bar when it differs (with the animation given), then sets its
  // translucency, its tint (black without one) and its style (black, 1, for the default 0).
  // Nothing for a null controller.
  void configNavigationController(ui::NavigationController* navigationController, bool animated) const;
};
