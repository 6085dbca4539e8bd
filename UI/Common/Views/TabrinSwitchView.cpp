/*
 * Turns each completed touch into a flip of on_, with the highlighted image standing for on.
 * touchesBegan previews the on look, touchesEnded flips and then runs the action, and
 * touchesCancelled goes back to the look of the unchanged on_.
 */
#include "UI/Common/Views/TabrinSwitchView.h"

BASE_REGISTER_CLASS(TabrinSwitchView, ui::ImageView)

TabrinSwitchView::TabrinSwitchView() { setUserInteractionEnabled(true); }
TabrinSwitchView::TabrinSwitchView(const gfx::Rect& frame) : ui::ImageView(frame) {
  setUserInteractionEnabled(true);
}
TabrinSwitchView::~TabrinSwitchView() = default;

std::shared_ptr<TabrinSwitchView> TabrinSwitchView::createWithTarget(std::weak_ptr<const void> target,
                                                                     Action action) {
  auto view = base::make<TabrinSwitchView>();
  if (action) {
    view->target_ = std::move(target);
    view->action_ = std::move(action);
  }
  return view;
}

void TabrinSwitchView::setOn(bool on) {
  on_ = on;
  setHighlighted(on);
}

void TabrinSwitchView::touchesBegan(const ui::TouchSet& touches) {
  ui::ImageView::touchesBegan(touches);
  if (!on_) setHighlighted(true);
}

void TabrinSwitchView::touchesEnded(const ui::TouchSet& touches) {
  // The action may drop the last outside reference to the switch; this strong one keeps the object
  // alive until the method returns.
  auto keep = weak_from_this().lock();
  ui::ImageView::touchesEnded(touches);
  setOn(!on_);
  if (action_ && !target_.expired()) action_(*this);
}

void TabrinSwitchView::touchesCancelled(const ui::TouchSet& touches) {
  ui::ImageView::touchesCancelled(touches);
  setHighlighted(on_);
}
