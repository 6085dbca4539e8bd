/*
 * Makes a button whose tap looks up the action name at the current step and hands it to a weakly
 * held delegate.
 */
#include "UI/Common/Views/StateButton.h"

BASE_REGISTER_CLASS(StateButton, ui::Button)

StateButton::StateButton() = default;
StateButton::StateButton(const gfx::Rect& frame) : ui::Button(frame) {}
StateButton::~StateButton() = default;

namespace {
// Anything but an array becomes an empty one, so click() finds no entry and does nothing.
base::Value mutableCopy(const base::Value& list) {
  return list.isArray() ? list.copy() : base::Value::array();
}
}  // namespace

std::shared_ptr<StateButton> StateButton::create(const gfx::Rect& frame,
                                                 const base::Value& stateArr,
                                                 const base::Value& tiltleArr,
                                                 const base::Value& actionArr) {
  auto button = base::make<StateButton>(frame);
  button->stateArr_ = mutableCopy(stateArr);
  button->tiltleArr_ = mutableCopy(tiltleArr);
  button->actionArr_ = mutableCopy(actionArr);
  button->stepInt_ = 0;
  std::weak_ptr<StateButton> weak = button;
  button->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->click();
  }, ui::kControlEventTouchUpInside);
  return button;
}

// setStepInt and setActionArr accept any value, so both are checked here. With two actions, steps
// 0 and 1 perform, while -1 and 2 do nothing. The delegate's answer is not used.
void StateButton::click() {
  if (!actionArr_.isArray() || stepInt_ < 0 ||
      static_cast<std::size_t>(stepInt_) >= actionArr_.count()) {
    return;
  }
  auto delegate = stateDelegage_.lock();
  if (!delegate) return;
  delegate->performStateAction(actionArr_[static_cast<std::size_t>(stepInt_)].stringValue());
}
