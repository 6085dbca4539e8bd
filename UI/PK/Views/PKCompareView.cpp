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
  seperator_ = ui::View::create(gfx::Rect());
  seperator_->setBackgroundColor(gfx::Color::fromRGB255(220, 220, 220));
  addSubview(seperator_);
  setNeedsLayout();
}

void PKCompareView::setShowSeperator(bool show) {
  showSeperator_ = show;
  seperator_->setHidden(!show);
}

void PKCompareView::setupLeftView(const std::shared_ptr<ui::View>& left,
                                  const std::shared_ptr<ui::View>& right) {
  if (leftView_ && leftView_ != left && leftView_ != right) leftView_->removeFromSuperview();
  if (rightView_ && rightView_ != left && rightView_ != right) rightView_->removeFromSuperview();
  leftView_ = left;
  rightView_ = right;
  if (leftView_) addSubview(leftView_);
  if (rightView_) addSubview(rightView_);
  setNeedsLayout();
  layoutIfNeeded();
}

void PKCompareView::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Size size = bounds().size;
  const double half = std::max(0.0, (size.width - kGap) / 2);
  if (leftView_) leftView_->setFrame(gfx::Rect(0, 0, half, size.height));
  if (rightView_) rightView_->setFrame(gfx::Rect(half + kGap, 0, half, size.height));
  seperator_->setFrame(gfx::Rect(half + kGap / 2 - 0.5, 0, 1, size.height));
  seperator_->setHidden(!showSeperator_);
}
