/*
 * Draws one entry of the side menu's board and keeps its parts in place: didInit builds the
 * new-content mark as a child of the icon view, updateWithItem swaps icon and title, and
 * layoutSubviews places icon, title and mark from the button's current bounds. showNewTip needs
 * didInit to have run, since it uses the mark directly.
 */
#include "UI/Home/SideMenu/RearMenuButton.h"

#include <algorithm>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/AppComponent/RearSubMenuItem.h"

RearMenuButton::RearMenuButton(const gfx::Rect& frame) : ui::Button(frame) {}
RearMenuButton::~RearMenuButton() = default;

void RearMenuButton::didInit() {
  ui::Button::didInit();
  newTipView_ = ui::ImageView::create(gfx::Rect(0, 0, 8, 8));
  newTipView_->setImage(gfx::Image::named("navibar_item_mark"));
  newTipView_->setContentMode(ui::ContentMode::ScaleToFill);
  newTipView_->setHidden(true);
  imageView()->addSubview(newTipView_);
  imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  titleLabel()->setFont(gfx::Font::boldSystemFont(11));
  titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
  setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
}

void RearMenuButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  // A layout pass that comes before didInit has made the mark stops here.
  if (!newTipView_) return;
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  imageView()->setFrame(gfx::Rect(0, 0, w, h - 18));
  titleLabel()->setFrame(gfx::Rect(0, h - 15, w, 15));
  const double iw = w;
  const double ih = h - 18;
  const double s = std::min(iw, ih);
  // Right edge of the centred square: 50 x 65 gives a 50 x 47 icon, s = 47, edge 48.5, mark centre
  // 40.5.
  const double squareRight = (iw - s) / 2 + s;
  newTipView_->setCenter(gfx::Point(squareRight - 8, 8));
}

void RearMenuButton::updateWithItem(const RearSubMenuItem& item) {
  setImage(item.normalImage(), ui::kControlStateNormal);
  setTitle(item.title, ui::kControlStateNormal);
  setNeedsLayout();
}

void RearMenuButton::showNewTip(bool show) { newTipView_->setHidden(!show); }
