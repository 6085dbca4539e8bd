/*
 * Copies a navigation controller's bar look into a record and writes such a record back to a
 * controller.
 */
#include "TabrinFoundation/BaseViewController/NavigationBarStyle.h"

#include "Platform/Kit/NavigationController.h"

NavigationBarStyle::NavigationBarStyle(const ui::NavigationController* navigationController) {
  if (!navigationController) return;
  hidden = navigationController->isNavigationBarHidden();
  translucent = navigationController->isNavigationBarTranslucent();
  tintColor = navigationController->navigationBarTintColor();
  barStyle = navigationController->navigationBarStyle();
}

void NavigationBarStyle::configNavigationController(ui::NavigationController* navigationController,
                                                    bool animated) const {
  if (!navigationController) return;
  constexpr int kBarStyleBlack = 1;
  // Only this setting takes the animation flag; it is left alone when the bar already matches,
  // while the other three are set on each call.
  if (navigationController->isNavigationBarHidden() != hidden) {
    navigationController->setNavigationBarHidden(hidden, animated);
  }
  navigationController->setNavigationBarTranslucent(translucent);
  navigationController->setNavigationBarTintColor(tintColor.value_or(gfx::Color::black()));
  // A record left at 0 goes out as 1, so style 0 itself cannot be asked for.
  navigationController->setNavigationBarStyle(barStyle == 0 ? kBarStyleBlack : barStyle);
}
