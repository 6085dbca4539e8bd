/*
 * Adds or removes one mark view on a button; showNewTip may be called repeatedly with the same
 * value, and each layout pass puts the mark back on the picture's corner.
 */
#include "UI/SingerCompetition/Views/TabItemButton.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(TabItemButton, ui::Button)

TabItemButton::TabItemButton() = default;
TabItemButton::TabItemButton(const gfx::Rect& frame) : ui::Button(frame) {}
TabItemButton::~TabItemButton() = default;

void TabItemButton::showNewTip(bool show) {
  if (show) {
    if (tipView_) return;
    tipView_ = ui::ImageView::create(gfx::Image::named("navibar_item_mark"));
    addSubview(tipView_);
    setNeedsLayout();
    return;
  }
  if (!tipView_) return;
  tipView_->removeFromSuperview();
  tipView_.reset();
}

void TabItemButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  if (!tipView_ || !imageView()) return;
  const gfx::Rect image = imageView()->frame();
  // The mark straddles the right edge: a picture ending at 50 puts it from 45 to 55.
  tipView_->setFrame(gfx::Rect(image.maxX() - 5, image.y(), kTipSize, kTipSize));
  bringSubviewToFront(tipView_.get());
}
