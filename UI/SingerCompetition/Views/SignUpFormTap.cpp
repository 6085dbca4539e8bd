#include "UI/SingerCompetition/Views/SignUpFormTap.h"

#include "Platform/Kit/Control.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/View.h"

BASE_REGISTER_CLASS(SignUpFormTap, base::Object)

std::shared_ptr<SignUpFormTap> SignUpFormTap::install(ui::View& form, std::function<void()> endEditing,
                                                      std::weak_ptr<base::Object> owner) {
  auto self = base::make<SignUpFormTap>();
  auto tap = base::make<ui::TapGestureRecognizer>([endEditing = std::move(endEditing)](ui::GestureRecognizer&) { endEditing(); },
                                                  std::move(owner));
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  form.addGestureRecognizer(tap);
  return self;
}

bool SignUpFormTap::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  // A text view is no control, yet a tap on it must give it the keyboard, which a recognised tap
  // would cancel.
  for (ui::View* v = touch.view(); v && v != recognizer.view(); v = v->superview()) {
    if (dynamic_cast<ui::Control*>(v) || dynamic_cast<ui::TextView*>(v)) return false;
  }
  return true;
}
