/*
 * Builds an alert with a text field in it and decides what closes it. The view is its own button
 * and text field delegate, so the confirm button and the return key both end in acceptEntry, which
 * either shakes the alert or closes it and delivers the text. Closing goes through
 * dismissWithClickedButtonIndex, where the index separates a cancel from an accepted entry and so
 * decides which callback runs.
 */
#include "UI/News/Views/ShakingAlertView.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

BASE_REGISTER_CLASS(ShakingAlertView, TSAlertView)

ShakingAlertView::ShakingAlertView() = default;
ShakingAlertView::~ShakingAlertView() = default;

// Works only while a shared_ptr owns the alert, as it does after create.
std::shared_ptr<ShakingAlertView> ShakingAlertView::self() {
  return std::static_pointer_cast<ShakingAlertView>(shared_from_this());
}

std::shared_ptr<ShakingAlertView> ShakingAlertView::create(const std::string& title, const std::string& password,
                                                           int hashTechnique) {
  return create(title, password, hashTechnique, {}, {});
}

std::shared_ptr<ShakingAlertView> ShakingAlertView::create(const std::string& title, const std::string& password,
                                                           CorrectPassword onCorrectPassword,
                                                           DismissalWithoutPassword onDismissalWithoutPassword) {
  return create(title, password, 0, std::move(onCorrectPassword), std::move(onDismissalWithoutPassword));
}

std::shared_ptr<ShakingAlertView> ShakingAlertView::create(const std::string& title, const std::string& password,
                                                           int hashTechnique, CorrectPassword onCorrectPassword,
                                                           DismissalWithoutPassword onDismissalWithoutPassword) {
  // The object must exist before initWithTitle, because it is passed in as its own delegate. The
  // delegate pointer is weak, so the alert does not keep itself alive.
  auto alert = base::make<ShakingAlertView>();
  alert->initWithTitle(title, kMessage, std::weak_ptr<TSAlertViewDelegate>(alert), kCancelTitle, {kConfirmTitle});
  alert->password_ = password;
  alert->hashTechnique_ = hashTechnique;
  alert->onCorrectPassword_ = std::move(onCorrectPassword);
  alert->onDismissalWithoutPassword_ = std::move(onDismissalWithoutPassword);
  return alert;
}

void ShakingAlertView::show() {
  // A repeated show starts with an empty field instead of stacking a second one over the first.
  if (passwordField_) passwordField_->removeFromSuperview();
  // Over the line the placeholder message takes.
  passwordField_ = ui::TextField::create(gfx::Rect(14, 45, 256, 30));
  passwordField_->setPlaceholder(kPlaceholder);
  passwordField_->setBackgroundColor(gfx::Color::white());
  passwordField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  passwordField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self()));
  addSubview(passwordField_);
  // The field is taller than the message line it covers: room below it keeps the buttons clear.
  if (!customSubview()) {
    auto room = ui::View::create(gfx::Rect(0, 0, 256, 12));
    room->setBackgroundColor(gfx::Color::clear());
    // Set only when there is no custom subview yet, so one supplied by the owner, or left by an
    // earlier show, is kept.
    setCustomSubview(room);
  }
  TSAlertView::show();
  // Held weakly: if the field is gone when the delay ends, the lock fails and nothing takes focus.
  std::weak_ptr<ui::TextField> field = passwordField_;
  base::MainLoop::current().performAfterDelay(weak_from_this(), kFocusDelay, [field] {
    if (auto f = field.lock()) f->becomeFirstResponder();
  });
}

// " a " passes and is not trimmed; "\t" fails.
bool ShakingAlertView::enteredTextIsCorrect(const std::string& text) { return !base::isBlank(text); }

void ShakingAlertView::animateIncorrectPassword() {
  if (passwordField_) passwordField_->setText(std::string());
  std::weak_ptr<ShakingAlertView> weak = self();
  // Each step starts when the one before it ends.
  auto step = [weak](double x, std::function<void()> next) {
    ui::View::animate(
        kShakeStep,
        [weak, x] {
          if (auto alert = weak.lock()) alert->setTransform(gfx::AffineTransform::makeTranslation(x, 0));
        },
        [next = std::move(next)](bool) {
          if (next) next();
        });
  };
  // The offsets run -20, 20, -20, 0, so the alert ends where it began after 0.4 s. Each closure
  // holds its own copy of step, because this method has returned long before the later steps
  // start.
  step(-kShakeDistance, [step] {
    step(kShakeDistance, [step] {
      step(-kShakeDistance, [step] { step(0, {}); });
    });
  });
}

bool ShakingAlertView::acceptEntry() {
  const std::string text = passwordField_ ? passwordField_->text() : std::string();
  if (!enteredTextIsCorrect(text)) {
    animateIncorrectPassword();
    return false;
  }
  // Keeps the alert alive to the end of the method: closing it may drop the last other owner, and
  // onCorrectPassword_ is read after that.
  auto hold = self();
  if (passwordField_ && passwordField_->isFirstResponder()) passwordField_->resignFirstResponder();
  // kAcceptedIndex rather than 0, as 0 would also run the cancel callback.
  dismissWithClickedButtonIndex(kAcceptedIndex, true);
  if (onCorrectPassword_) onCorrectPassword_(text);
  return true;
}

void ShakingAlertView::clickedButtonAtIndex(TSAlertView&, int buttonIndex) {
  if (buttonIndex == firstOtherButtonIndex()) acceptEntry();
}

bool ShakingAlertView::textFieldShouldReturn(ui::TextField&) { return acceptEntry(); }

// The base class is given index 0 in both closing cases; only the callback differs. An index such
// as 1 matches neither branch, which is what keeps the alert open after a rejected entry.
void ShakingAlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
  if (buttonIndex == 0) {
    // The cancel callback is a member read after the base has closed the alert, so the object must
    // outlast that call.
    auto hold = self();
    TSAlertView::dismissWithClickedButtonIndex(0, animated);
    if (onDismissalWithoutPassword_) onDismissalWithoutPassword_();
  } else if (buttonIndex == kAcceptedIndex) {
    TSAlertView::dismissWithClickedButtonIndex(0, animated);
  }
}
