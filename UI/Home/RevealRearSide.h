// The side of the rear controller (the side menu) that the reveal container and the code that
// builds the main page rely on. A rear controller that does not derive from it is shown as
// it is: nothing is wired and no right view is faded.
#pragma once

#include <memory>

class HomePageViewController;
class RearViewToRevealDelegate;
namespace ui {
class View;
}

class RevealRearSide {
 public:
  virtual ~RevealRearSide() = default;
  // The view shown while the front is shifted left (alpha 1), hidden otherwise (alpha 0).
  virtual std::shared_ptr<ui::View> rightView() = 0;
  // The main page is being built: the home is the menu's delegate, the container the one
  // that closes it.
  virtual void attachToMainPage(const std::weak_ptr<HomePageViewController>& home,
                                const std::weak_ptr<RearViewToRevealDelegate>& container) = 0;
};
