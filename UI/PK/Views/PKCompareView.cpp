/*
 * Shows two views side by side in equal halves with an optional line between them. setupLeftView
 * swaps the subviews and forces a layout at once, and layoutSubviews derives all frames from the
 * current bounds, so callers need not size the views they pass.
 */
#include "UI/PK/Views/PKCompareView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"

BASE_REGISTER_CLASS(PKCompareView, ui::View)

PKCompareView::PKCompareView() = default;
PKCompareView::PKCompareView(const gfx::Rect& frame) : ui::View(frame) {}
PKCompareView::~PKCompareView() = default;

std::shared_ptr<PKCompareView> PKCompareView::create(const gfx::Rect& frame) {
  return base::make<PKCompareView>(frame);
}

void PKCompareView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  // The line is the strip's first subview, so the compared views always lie over it.
  seperator_ = ui::View::create(gfx::Rect());
  seperator_->setBackgroundColor(gfx::Color::fromRGB255(234, 230, 234));
  seperator_->setUserInteractionEnabled(false);
  addSubview(seperator_);
  setNeedsLayout();
}

// The line is hidden or shown right away; layoutSubviews applies the stored flag again on each
// pass.
void PKCompareView::setShowSeperator(bool show) {
  if (show == showSeperator_) return;
  showSeperator_ = show;
  seperator_->setHidden(!show);
  setNeedsDisplay();
}

// Either view may be null: a null new view just empties the side.
std::shared_ptr<ui::View> PKCompareView::replaceView(const std::shared_ptr<ui::View>& oldView,
                                                     const std::shared_ptr<ui::View>& newView) {
  if (oldView) oldView->removeFromSuperview();
  if (newView) addSubview(newView);
  return newView;
}

void PKCompareView::setupLeftView(const std::shared_ptr<ui::View>& left,
                                  const std::shared_ptr<ui::View>& right) {
  if (leftView_ != left) leftView_ = replaceView(leftView_, left);
  if (rightView_ != right) rightView_ = replaceView(rightView_, right);
  // Swapping the two sides takes each view out once as the other side's old view: put back
  // what the strip shows.
  for (const auto& view : {leftView_, rightView_}) {
    // Going from (A, B) to (B, A), the left step adds B and the right step then removes it as its
    // old view; this adds B again.
    if (view && view->superview() != this) addSubview(view);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void PKCompareView::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Size size = bounds().size;
  // Clamped so that a strip narrower than the gap, such as one with an empty frame, gives zero
  // widths and not negative ones.
  const double half = std::max(0.0, (size.width - kGap) / 2);
  if (leftView_) leftView_->setFrame(gfx::Rect(0, 0, half, size.height));
  if (rightView_) rightView_->setFrame(gfx::Rect(half + kGap, 0, half, size.height));
  seperator_->setFrame(gfx::Rect((size.width - 1) / 2, 0, 1, size.height));
  seperator_->setHidden(!showSeperator_);
}
