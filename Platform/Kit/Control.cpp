/*
 * Keeps a control's state bits and its target list, and turns a touch sequence into control
 * events. touchBegan opens tracking, and the later touch calls do nothing unless tracking is open.
 * They update the highlight, run the subclass hook and then send events through
 * sendActionsForControlEvents, so actions see the state already updated.
 */
#include "Platform/Kit/Control.h"

#include <algorithm>

namespace ui {

BASE_REGISTER_CLASS(Control, View)

Control::Control() : Control(gfx::Rect()) {}
Control::Control(const gfx::Rect& frame) : View(frame) {}
Control::~Control() = default;

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) {
    // Written directly rather than through setHighlighted, so stateDidChange runs once for the
    // whole change. With tracking_ cleared, the rest of a touch in progress is ignored.
    highlighted_ = false;
    tracking_ = false;
  }
  setNeedsDisplay();
  setNeedsLayout();
  stateDidChange();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  setNeedsDisplay();
  setNeedsLayout();
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
  setNeedsLayout();
  stateDidChange();
}

unsigned Control::state() const {
  unsigned s = kControlStateNormal;
  if (highlighted_) s |= kControlStateHighlighted;
  if (!enabled_) s |= kControlStateDisabled;
  if (selected_) s |= kControlStateSelected;
  return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
  hAlign_ = a;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
  vAlign_ = a;
  setNeedsLayout();
}

void Control::addTarget(Owner owner, Action action, unsigned events) {
  if (!action || events == 0) return;
  Target t;
  // An empty weak pointer (never assigned) is "no owner"; one that expired later is gone.
  t.hasOwner = owner.owner_before(Owner{}) || Owner{}.owner_before(owner);
  t.owner = std::move(owner);
  t.action = std::move(action);
  t.events = events;
  targets_.push_back(std::move(t));
}

void Control::removeTarget(const Owner& owner, unsigned events) {
  // The same test as in addTarget: a weak pointer that orders equal to an empty one never had an
  // owner.
  bool hasOwner = owner.owner_before(Owner{}) || Owner{}.owner_before(owner);
  for (auto& t : targets_) {
    // owner_before compares ownership rather than addresses, so a target still matches after its
    // owner has expired.
    bool same = hasOwner ? (t.hasOwner && !t.owner.owner_before(owner) &&
                            !owner.owner_before(t.owner))
                         : !t.hasOwner;
    // Clears just the given bits: a target for 65 (touch down and touch-up-inside) loses 64 and
    // stays registered for 1. Targets left with no bits are erased below.
    if (same) t.events &= ~events;
  }
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [](const Target& t) { return t.events == 0; }),
                 targets_.end());
}

unsigned Control::allControlEvents() const {
  unsigned all = 0;
  for (const auto& t : targets_) {
    // Expired targets can still be in the list, since they are dropped when events are sent, so
    // they are left out here.
    if (!t.hasOwner || !t.owner.expired()) all |= t.events;
  }
  return all;
}

void Control::sendActionsForControlEvents(unsigned events) {
  // Keep the control alive while actions run: one may remove it from its superview.
  auto keep = weak_from_this().lock();
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [](const Target& t) { return t.hasOwner && t.owner.expired(); }),
                 targets_.end());
  // Actions may add or remove targets, which would invalidate iteration over targets_. The copy
  // also means that a target removed by an earlier action still runs in this pass.
  auto snapshot = targets_;
  for (const auto& t : snapshot) {
    if (!(t.events & events)) continue;
    if (t.hasOwner) {
      // Checked again because an earlier action may have released this owner; the lock then holds
      // it until its own action returns.
      auto owner = t.owner.lock();
      if (!owner) continue;
      t.action(*this);
    } else {
      t.action(*this);
    }
  }
}

bool Control::isPointInTouchArea(const gfx::Point& point) const {
  // Negative insets grow the rect: bounds 100 wide starting at 0 accept x from -70 to 170.
  return bounds().insetBy(-70, -70).contains(point);
}

void Control::touchBegan(const gfx::Point& point) {
  if (!enabled_) return;
  auto keep = weak_from_this().lock();
  tracking_ = true;
  touchInside_ = true;
  setHighlighted(true);
  keepsTracking_ = beginTracking(point);
  sendActionsForControlEvents(kControlEventTouchDown);
}

void Control::touchMoved(const gfx::Point& point) {
  if (!tracking_) return;
  auto keep = weak_from_this().lock();
  bool inside = isPointInTouchArea(point);
  bool wasInside = touchInside_;
  touchInside_ = inside;
  setHighlighted(inside);
  if (keepsTracking_) keepsTracking_ = continueTracking(point);
  unsigned events = inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside;
  // The crossing bit joins the drag bit in one send, so leaving sends 8 + 32 = 40 and an action
  // registered for both runs once.
  if (inside != wasInside) events |= inside ? kControlEventTouchDragEnter : kControlEventTouchDragExit;
  sendActionsForControlEvents(events);
}

void Control::touchEnded(const gfx::Point& point) {
  if (!tracking_) return;
  auto keep = weak_from_this().lock();
  bool inside = isPointInTouchArea(point);
  // Cleared before the hook and the actions, so they see tracking as over and a nested touchEnded
  // returns at once.
  tracking_ = false;
  touchInside_ = inside;
  setHighlighted(false);
  endTracking(point);
  sendActionsForControlEvents(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void Control::touchCancelled() {
  if (!tracking_) return;
  auto keep = weak_from_this().lock();
  tracking_ = false;
  setHighlighted(false);
  cancelTracking();
  sendActionsForControlEvents(kControlEventTouchCancel);
}

}  // namespace ui
