/*
 * Follows a touch from press to release and decides whether it counts as a tap. The highlighted
 * flag doubles as the pressed state: touchesBegan sets it, touchesMoved tracks the finger, and
 * touchesEnded compares it with selected_ before calling the group or the action. All boxes share
 * one tracking slot, a plain pointer without a lock, so touches must stay on one thread.
 */
#include "UI/Common/Views/TabrinRadioBox.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Touch.h"
#include "UI/Common/Views/TabrinRadioGroup.h"

BASE_REGISTER_CLASS(TabrinRadioBox, ui::ImageView)

namespace {
// The one box of the app that is tracking a touch. A box clears it when its touch ends, is
// cancelled, or when the box itself goes away mid-touch.
TabrinRadioBox* gTrackingBox = nullptr;
}  // namespace

TabrinRadioBox::TabrinRadioBox() { setUserInteractionEnabled(true); }
TabrinRadioBox::TabrinRadioBox(const gfx::Rect& frame) : ui::ImageView(frame) {
  setUserInteractionEnabled(true);
}
// A stale pointer in the slot would make every other box refuse touches.
TabrinRadioBox::~TabrinRadioBox() { releaseSlot(); }

std::shared_ptr<TabrinRadioBox> TabrinRadioBox::create(const gfx::Rect& frame) {
  return base::make<TabrinRadioBox>(frame);
}

std::shared_ptr<TabrinRadioBox> TabrinRadioBox::createWithRadioGroup(
    std::shared_ptr<TabrinRadioGroup> group) {
  auto box = create();
  // The group refers to the box weakly and the box owns the group, so there is no ownership cycle.
  if (group) group->addRadio(box);
  box->group_ = std::move(group);
  return box;
}

std::shared_ptr<TabrinRadioBox> TabrinRadioBox::createWithTarget(std::weak_ptr<const void> target,
                                                                 Action action) {
  auto box = create();
  if (action) {
    box->target_ = std::move(target);
    box->action_ = std::move(action);
  }
  return box;
}

TabrinRadioBox* TabrinRadioBox::trackingBox() { return gTrackingBox; }

bool TabrinRadioBox::holdsSlot() const { return gTrackingBox == this; }

void TabrinRadioBox::releaseSlot() {
  // Clears only its own claim, so a box destroyed elsewhere does not end another box's touch.
  if (gTrackingBox == this) gTrackingBox = nullptr;
}

void TabrinRadioBox::setSelected(bool selected) {
  selected_ = selected;
  setHighlighted(selected);
}

ui::Label* TabrinRadioBox::titleLabel() {
  if (!titleLabel_) {
    titleLabel_ = ui::Label::create(gfx::Rect());
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setBackgroundColor(gfx::Color::clear());
    addSubview(titleLabel_);
    setNeedsLayout();
  }
  return titleLabel_.get();
}

void TabrinRadioBox::touchesBegan(const ui::TouchSet& touches) {
  if (gTrackingBox && gTrackingBox != this) return;
  gTrackingBox = this;
  ui::ImageView::touchesBegan(touches);
  setHighlighted(true);
}

void TabrinRadioBox::touchesMoved(const ui::TouchSet& touches) {
  if (!holdsSlot()) return;
  if (!touches.empty()) setHighlighted(pointInside(touches.front()->locationInView(this)));
}

void TabrinRadioBox::touchesEnded(const ui::TouchSet& touches) {
  if (!holdsSlot()) return;
  auto keep = weak_from_this().lock();  // a handler may drop the last owner of the box
  ui::ImageView::touchesEnded(touches);
  // An unselected box released inside is highlighted and fires; released outside, it is not and
  // does nothing. Releasing inside a box already selected finds both flags true and reports
  // nothing.
  if (selected_ != isHighlighted()) {
    if (group_) {
      auto group = group_;
      group->selectRadio(this);
    } else if (action_) {
      // Restores the look before the action runs, so a button does not stay pressed, even when its
      // target is gone.
      setHighlighted(selected_);
      if (!target_.expired()) action_(*this);
    }
  }
  // Freed after the handler, so no other box can start a touch while it runs.
  releaseSlot();
}

void TabrinRadioBox::touchesCancelled(const ui::TouchSet& touches) {
  if (!holdsSlot()) return;
  ui::ImageView::touchesCancelled(touches);
  setHighlighted(selected_);
  releaseSlot();
}

void TabrinRadioBox::layoutSubviews() {
  ui::ImageView::layoutSubviews();
  if (!titleLabel_) return;
  gfx::Size fit = titleLabel_->sizeThatFits(bounds().size);
  // Clamping keeps the centring offsets from going negative. A 44 by 18 title in a 60 by 22.5 box
  // lands at (8, 2.25).
  fit.width = std::min(fit.width, bounds().size.width);
  fit.height = std::min(fit.height, bounds().size.height);
  titleLabel_->setFrame(gfx::Rect((bounds().size.width - fit.width) / 2,
                                  (bounds().size.height - fit.height) / 2, fit.width, fit.height));
}
