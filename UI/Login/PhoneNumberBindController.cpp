/*
 * Shows a single "back" button that pops this controller off its navigation stack.
 */
#include "UI/Login/PhoneNumberBindController.h"

#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"

BASE_REGISTER_CLASS(PhoneNumberBindController, TabrinBoardController)

PhoneNumberBindController::PhoneNumberBindController() = default;
PhoneNumberBindController::~PhoneNumberBindController() = default;

void PhoneNumberBindController::viewDidLoad() {
  TabrinBoardController::viewDidLoad();
  auto back = ui::Button::create(ui::ButtonType::RoundedRect, gfx::Rect(20, 100, 100, 30));
  back->setTitle("back", ui::kControlStateNormal);
  // The controller's view holds the button and the button holds this handler, so a strong pointer
  // here would close a cycle and keep the controller alive after it was popped.
  std::weak_ptr<PhoneNumberBindController> weakSelf =
      std::static_pointer_cast<PhoneNumberBindController>(shared_from_this());
  back->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->actionBack();
      },
      ui::kControlEventTouchUpInside);
  view()->addSubview(back);
}

void PhoneNumberBindController::actionBack() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
