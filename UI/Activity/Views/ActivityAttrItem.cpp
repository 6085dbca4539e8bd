/*
 * Lays out a picture button with a caption below it and makes the two act as one target. The
 * subviews are made in didInit, not in the constructors, so layoutSubviews and setItemTag need it
 * to have run. pointInside widens the touch area to the caption, which may lie outside the item's
 * own bounds.
 */
#include "UI/Activity/Views/ActivityAttrItem.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ControlAdditions.h"

BASE_REGISTER_CLASS(ActivityAttrItem, ui::View)

ActivityAttrItem::ActivityAttrItem() = default;
ActivityAttrItem::ActivityAttrItem(const gfx::Rect& frame) : ui::View(frame) {}
ActivityAttrItem::~ActivityAttrItem() = default;

std::shared_ptr<ActivityAttrItem> ActivityAttrItem::create(const gfx::Rect& frame) {
  return base::make<ActivityAttrItem>(frame);
}

void ActivityAttrItem::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  attrBtn_ = ui::Button::create(ui::ButtonType::Custom);
  attrBtn_->setBackgroundImage(gfx::Image::named("major_activity_menu_btn"), ui::kControlStateNormal);
  attrBtn_->setBackgroundImage(gfx::Image::named("major_activity_menu_btn_focus"),
                               ui::kControlStateHighlighted);
  if (attrBtn_->imageView()) attrBtn_->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  addSubview(attrBtn_);
  titleLabel_ = ui::Label::create(gfx::Rect());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_->setTextColor(gfx::Color::black());
  titleLabel_->setFont(gfx::Font::systemFont(10));
  addSubview(titleLabel_);
  // The title names the button: a tap on the words acts as on the picture.
  ControlAdditions::makeCaptionOfButton(*titleLabel_, attrBtn_);
  // Gives both parts their frames at once, from the bounds the item has now.
  layoutSubviews();
}

void ActivityAttrItem::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width();
  // An item 65 wide puts the button's left edge at 10. One narrower than 45 lets the button stick
  // out equally on both sides.
  attrBtn_->setFrame(gfx::Rect((w - kButtonSide) / 2, 0, kButtonSide, kButtonSide));
  titleLabel_->setFrame(gfx::Rect(0, kLabelTop, w, kLabelHeight));
}

bool ActivityAttrItem::pointInside(const gfx::Point& point) const {
  // The caption covers 50 to 70 from the top, so an item only 45 high still takes a touch at 60.
  // The null check covers a call before didInit has made the label.
  return ui::View::pointInside(point) || (titleLabel_ && titleLabel_->frame().contains(point));
}

void ActivityAttrItem::setItemTag(int tag) {
  setTag(tag);
  attrBtn_->setTag(tag);
}
