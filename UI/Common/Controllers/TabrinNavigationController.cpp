/*
 * Posts the screen-change notification ahead of each ordinary push and pop, then lets the base
 * navigation controller change the stack. The system pass-throughs lead into the same overrides,
 * so they announce as well. The pop-then-push is handed to the custom transitions, with this
 * controller as the stack to change. Autorotation questions go to the top screen when it is of a
 * type that can answer them.
 */
#include "UI/Common/Controllers/TabrinNavigationController.h"

#include "Platform/Base/NotificationCenter.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinNavigationTransitions.h"

BASE_REGISTER_CLASS(TabrinNavigationController, ui::NavigationController)

TabrinNavigationController::TabrinNavigationController() = default;
// The base constructor can't reach the overrides below, because this class isn't built yet while
// it runs, so taking in the root posts nothing.
TabrinNavigationController::TabrinNavigationController(
    std::shared_ptr<ui::ViewController> rootViewController)
    : ui::NavigationController(std::move(rootViewController)) {}
TabrinNavigationController::~TabrinNavigationController() = default;

std::shared_ptr<TabrinNavigationController> TabrinNavigationController::create(
    std::shared_ptr<ui::ViewController> rootViewController) {
  return base::make<TabrinNavigationController>(std::move(rootViewController));
}

// A shared_ptr must already own the controller, so this can't be called from a constructor.
// Callers post before they touch the stack, while the screen being left is still on top.
void TabrinNavigationController::announceScreenChange() {
  base::NotificationCenter::defaultCenter().post(kScreenChangeNotification, shared_from_this());
}

void TabrinNavigationController::pushViewController(const std::shared_ptr<ui::ViewController>& controller,
                                                    bool animated) {
  announceScreenChange();
  ui::NavigationController::pushViewController(controller, animated);
}

std::shared_ptr<ui::ViewController> TabrinNavigationController::popViewControllerAnimated(bool animated) {
  // The post doesn't wait for the outcome: it goes out even when the base finds nothing to pop.
  announceScreenChange();
  return ui::NavigationController::popViewControllerAnimated(animated);
}

std::vector<std::shared_ptr<ui::ViewController>> TabrinNavigationController::popToViewController(
    const std::shared_ptr<ui::ViewController>& controller, bool animated) {
  announceScreenChange();
  return ui::NavigationController::popToViewController(controller, animated);
}

std::vector<std::shared_ptr<ui::ViewController>> TabrinNavigationController::popToRootViewControllerAnimated(
    bool animated) {
  announceScreenChange();
  return ui::NavigationController::popToRootViewControllerAnimated(animated);
}

// The pass-throughs are the plain operations: the overrides above only announce, then reach
// the base.
void TabrinNavigationController::systemPushViewController(
    const std::shared_ptr<ui::ViewController>& controller, bool animated) {
  // Naming the class turns off virtual dispatch, so a subclass's override is skipped here and in
  // the pass-throughs below.
  TabrinNavigationController::pushViewController(controller, animated);
}

std::shared_ptr<ui::ViewController> TabrinNavigationController::systemPopViewControllerAnimated(
    bool animated) {
  return TabrinNavigationController::popViewControllerAnimated(animated);
}

std::vector<std::shared_ptr<ui::ViewController>>
TabrinNavigationController::systemPopToRootViewControllerAnimated(bool animated) {
  return TabrinNavigationController::popToRootViewControllerAnimated(animated);
}

std::vector<std::shared_ptr<ui::ViewController>> TabrinNavigationController::systemPopToViewController(
    const std::shared_ptr<ui::ViewController>& controller, bool animated) {
  return TabrinNavigationController::popToViewController(controller, animated);
}

void TabrinNavigationController::popToRootViewController(
    const std::shared_ptr<ui::ViewController>& popTo, const std::shared_ptr<ui::ViewController>& push) {
  TabrinNavigationTransitions::customPopToRootViewController(*this, popTo, push);
}

bool TabrinNavigationController::shouldAutorotateToInterfaceOrientation(int orientation) const {
  // The cast gives null for a null top screen as well as for one of another type; portrait is then
  // the one orientation accepted.
  auto top = std::dynamic_pointer_cast<BaseTabrinController>(topViewController());
  return top ? top->shouldAutorotateToInterfaceOrientation(orientation)
             : orientation == ui::kInterfaceOrientationPortrait;
}

// Fixed, without asking the top screen.
int TabrinNavigationController::preferredInterfaceOrientationForPresentation() const {
  return ui::kInterfaceOrientationPortrait;
}
