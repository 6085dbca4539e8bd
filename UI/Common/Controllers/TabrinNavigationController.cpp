#include "UI/Common/Controllers/TabrinNavigationController.h"

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinNavigationTransitions.h"

BASE_REGISTER_CLASS(TabrinNavigationController, ui::NavigationController)

TabrinNavigationController::TabrinNavigationController() = default;
TabrinNavigationController::TabrinNavigationController(
    std::shared_ptr<ui::ViewController> rootViewController)
    : ui::NavigationController(std::move(rootViewController)) {}
TabrinNavigationController::~TabrinNavigationController() = default;

std::shared_ptr<TabrinNavigationController> TabrinNavigationController::create(
    std::shared_ptr<ui::ViewController> rootViewController) {
  return base::make<TabrinNavigationController>(std::move(rootViewController));
}

void TabrinNavigationController::systemPushViewController(
    const std::shared_ptr<ui::ViewController>& controller, bool animated) {
  ui::NavigationController::pushViewController(controller, animated);
}

std::shared_ptr<ui::ViewController> TabrinNavigationController::systemPopViewControllerAnimated(
    bool animated) {
  return ui::NavigationController::popViewControllerAnimated(animated);
}

std::vector<std::shared_ptr<ui::ViewController>>
TabrinNavigationController::systemPopToRootViewControllerAnimated(bool animated) {
  return ui::NavigationController::popToRootViewControllerAnimated(animated);
}

std::vector<std::shared_ptr<ui::ViewController>> TabrinNavigationController::systemPopToViewController(
    const std::shared_ptr<ui::ViewController>& controller, bool animated) {
  return ui::NavigationController::popToViewController(controller, animated);
}

void TabrinNavigationController::popToRootViewController(
    const std::shared_ptr<ui::ViewController>& popTo, const std::shared_ptr<ui::ViewController>& push) {
  TabrinNavigationTransitions::customPopToRootViewController(*this, popTo, push);
}

bool TabrinNavigationController::shouldAutorotateToInterfaceOrientation(int orientation) const {
  auto top = std::dynamic_pointer_cast<BaseTabrinController>(topViewController());
  return top ? top->shouldAutorotateToInterfaceOrientation(orientation)
             : orientation == ui::kInterfaceOrientationPortrait;
}

int TabrinNavigationController::preferredInterfaceOrientationForPresentation() const {
  return ui::kInterfaceOrientationPortrait;
}
