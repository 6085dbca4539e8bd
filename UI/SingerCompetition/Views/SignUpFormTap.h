// The sign-up forms' tap beside their fields, which puts the keyboard away. A touch that lands
// on a control (a button, a field, the agreement box, or anything inside one) or on a text
// view stays theirs: the tap would otherwise cancel it, and no button of the form could be pressed.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Object.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/Keyboard.h"

namespace ui {
class View;
}  // namespace ui

class SignUpFormTap : public base::Object, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(SignUpFormTap)

 public:
  // Adds the tap to `form`; the caller keeps the answer (the recognizer holds it weakly).
  static std::shared_ptr<SignUpFormTap> install(ui::View& form, std::function<void()> endEditing,
                                                std::weak_ptr<base::Object> owner);

  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
};

// A form's keyboard notices for as long as it shows: the screen's keyboardWillShow(note) and
// keyboardWillHide() run while it lives; dropping the tokens stops them.
template <class Screen>
void observeSignUpKeyboard(const std::weak_ptr<Screen>& weak, base::NotificationCenter::ObserverToken& show,
                           base::NotificationCenter::ObserverToken& hide) {
  auto& center = base::NotificationCenter::defaultCenter();
  show = center.addObserver(weak, ui::kKeyboardWillShowNotification, nullptr, [weak](const base::Notification& note) {
    if (auto self = weak.lock()) self->keyboardWillShow(note);
  });
  hide = center.addObserver(weak, ui::kKeyboardWillHideNotification, nullptr, [weak](const base::Notification&) {
    if (auto self = weak.lock()) self->keyboardWillHide();
  });
}
