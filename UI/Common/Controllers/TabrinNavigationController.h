// The app's navigation controller: the ordinary push and pop with the built-in slide, plain
// pass-throughs that always reach the base operations (the custom transitions use them), and
// rotation that follows the screen on top. The custom slide-and-scale transitions are in
// TabrinNavigationTransitions.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/NavigationController.h"

class TabrinNavigationController : public ui::NavigationController {
  BASE_DECLARE_CLASS(TabrinNavigationController)

 public:
  TabrinNavigationController();
  explicit TabrinNavigationController(std::shared_ptr<ui::ViewController> rootViewController);
  ~TabrinNavigationController() override;
  static std::shared_ptr<TabrinNavigationController> create(
      std::shared_ptr<ui::ViewController> rootViewController);

  void systemPushViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated);
  std::shared_ptr<ui::ViewController> systemPopViewControllerAnimated(bool animated);
  std::vector<std::shared_ptr<ui::ViewController>> systemPopToRootViewControllerAnimated(bool animated);
  std::vector<std::shared_ptr<ui::ViewController>> systemPopToViewController(
      const std::shared_ptr<ui::ViewController>& controller, bool animated);
  // The custom pop-then-push transition.
  void popToRootViewController(const std::shared_ptr<ui::ViewController>& popTo,
                               const std::shared_ptr<ui::ViewController>& push);

  // The top screen's answers (upright portrait only when it has no say).
  bool shouldAutorotateToInterfaceOrientation(int orientation) const;
  int preferredInterfaceOrientationForPresentation() const override;
};
