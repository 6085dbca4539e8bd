// The app's navigation controller: the ordinary push and pop with the built-in slide, plain
// pass-throughs that always reach the base operations (the custom transitions use them), and
// rotation that follows the screen on top. The custom slide-and-scale transitions are in
// TabrinNavigationTransitions. Every push and pop, by either road, first posts
// kScreenChangeNotification (sender: the navigation controller), so that what lies over the
// screen being left (the school-news strip) can leave with it.
#pragma once

#include <memory>
#include <string>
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

  static constexpr const char* kScreenChangeNotification = "TabrinNavigationScreenChange";

  void pushViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated) override;
  std::shared_ptr<ui::ViewController> popViewControllerAnimated(bool animated) override;
  std::vector<std::shared_ptr<ui::ViewController>> popToViewController(
      const std::shared_ptr<ui::ViewController>& controller, bool animated) override;
  std::vector<std::shared_ptr<ui::ViewController>> popToRootViewControllerAnimated(bool animated) override;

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

 private:
  void announceScreenChange();
};
