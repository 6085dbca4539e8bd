/*
 * Drives a panel through its life with two flags: visible_ from presented() to finishDismiss(),
 * and dismissing_ while the closing fade runs. Taps and dismissals check both, so a panel on its
 * way out ignores further input. Subclasses supply the face and the delegate calls; the presenter
 * decides when presented() runs and is told when the panel has gone.
 */
#include "Platform/Kit/ModalPanel.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/Label.h"

namespace ui {

BASE_REGISTER_ABSTRACT_CLASS(ModalPanel, View)

ModalPanel::ModalPanel() = default;
ModalPanel::~ModalPanel() = default;

int ModalPanel::addButtonWithTitle(const std::string& title) {
  buttonTitles_.push_back(title);
  return numberOfButtons() - 1;
}

std::string ModalPanel::buttonTitleAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return buttonTitles_[static_cast<std::size_t>(index)];
}

// The index is checked against the buttons added so far, so add the button first: with two
// buttons, 1 is kept and 2 becomes -1.
void ModalPanel::setCancelButtonIndex(int index) {
  cancelButtonIndex_ = (index >= 0 && index < numberOfButtons()) ? index : -1;
}

// An index set explicitly wins even when it is -1, which is why a separate flag records that it
// was set.
int ModalPanel::dismissActionIndex() const {
  if (dismissActionSet_) return dismissActionIndex_;
  if (cancelButtonIndex_ >= 0 && cancelButtonIndex_ != destructiveButtonIndex()) {
    return cancelButtonIndex_;
  }
  return -1;
}

void ModalPanel::show() {
  if (visible_) return;
  AlertPresenter::enqueue(std::static_pointer_cast<ModalPanel>(shared_from_this()));
}

// The face is built before the delegate hears of the panel. The delayed did-present is dropped if
// dismissal has begun within those 0.2 seconds.
void ModalPanel::presented(const gfx::Rect& windowBounds) {
  visible_ = true;
  dismissing_ = false;
  buildFace(windowBounds);
  notifyWillPresent();
  std::weak_ptr<ModalPanel> weakSelf = std::static_pointer_cast<ModalPanel>(shared_from_this());
  base::MainLoop::current().performAfterDelay(weakSelf, kAnimationDuration, [weakSelf] {
    auto self = weakSelf.lock();
    if (self && self->visible_ && !self->dismissing_) self->notifyDidPresent();
  });
}

// The click callback may release the last outside reference to the panel, so keep holds it until
// the method returns.
void ModalPanel::tapButton(int index) {
  if (!visible_ || dismissing_ || index < 0 || index >= numberOfButtons()) return;
  auto keep = shared_from_this();
  notifyClicked(index);
  // The delegate may have dismissed it already.
  if (visible_ && !dismissing_) dismissWithClickedButtonIndex(index, true);
}

void ModalPanel::dismissWithoutButton() {
  if (visible_ && !dismissing_) {
    auto keep = shared_from_this();
    notifyCancel();
  }
  // Read after notifyCancel(), so a dismiss index changed by that callback still counts.
  int index = dismissActionIndex();
  if (index >= 0 && visible_ && !dismissing_) {
    tapButton(index);
  } else {
    dismissWithClickedButtonIndex(-1, true);
  }
}

void ModalPanel::dismissWithClickedButtonIndex(int index, bool animated) {
  auto keep = std::static_pointer_cast<ModalPanel>(shared_from_this());
  if (!visible_) {
    // A queued panel that never showed just leaves the queue.
    if (!AlertPresenter::removeQueued(this)) TLOG_DEBUG("dismiss: the panel is not shown");
    return;
  }
  if (dismissing_) return;
  // Set before the will-dismiss callback, so a dismissal requested from inside it returns at once.
  dismissing_ = true;
  notifyWillDismiss(index);
  if (!animated) {
    finishDismiss(index);
    return;
  }
  std::weak_ptr<ModalPanel> weakSelf = keep;
  setAlpha(1);
  // Both closures hold the panel strongly, so it outlives the fade even if nobody else keeps it.
  View::animate(kAnimationDuration, [keep] { keep->setAlpha(0); },
                [keep, index](bool) { keep->finishDismiss(index); });
}

// A second call does nothing. The flags and the alpha are reset before the did-dismiss callback,
// so from there show() no longer takes the panel for visible; the presenter is told last.
void ModalPanel::finishDismiss(int index) {
  if (!visible_) return;
  auto keep = shared_from_this();
  visible_ = false;
  dismissing_ = false;
  removeFromSuperview();
  setAlpha(1);
  notifyDidDismiss(index);
  AlertPresenter::panelDidDismiss(this);
}

std::shared_ptr<Button> ModalPanel::makeButton(int index, const gfx::Rect& frame) {
  auto button = Button::create(ButtonType::Custom, frame);
  button->setTitle(buttonTitleAtIndex(index), kControlStateNormal);
  // The system's red and blue, deep enough to read at 4.5:1 on the panel's pale ground.
  button->setTitleColor(index == destructiveButtonIndex() ? gfx::Color::fromRGB255(212, 49, 40)
                                                          : gfx::Color::fromRGB255(0, 109, 227),
                        kControlStateNormal);
  button->setTag(index);
  std::weak_ptr<ModalPanel> weakSelf = std::static_pointer_cast<ModalPanel>(shared_from_this());
  button->addTarget(
      weakSelf,
      [weakSelf, index](Control&) {
        // Later on the loop: the tap finishes its touch handling before the panel goes.
        base::MainLoop::current().post(weakSelf, [weakSelf, index] {
          if (auto self = weakSelf.lock()) self->tapButton(index);
        });
      },
      kControlEventTouchUpInside);
  buttons_.push_back(button);
  addSubview(button);
  return button;
}

// Works on a copy of the subview list, since removing a view changes the list being walked.
void ModalPanel::clearFace() {
  for (auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  auto subs = subviews();
  for (auto& s : subs) s->removeFromSuperview();
}

}  // namespace ui
