/*
 * Lets the base button do its own layout first, then moves the picture and the title to places
 * worked out from the column width and the textFirst flag.
 */
#include "UI/Common/Views/TabrinHorizontalButton.h"

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(TabrinHorizontalButton, ui::Button)

TabrinHorizontalButton::TabrinHorizontalButton() {
  titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
}
TabrinHorizontalButton::TabrinHorizontalButton(const gfx::Rect& frame) : ui::Button(frame) {
  titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
}
TabrinHorizontalButton::~TabrinHorizontalButton() = default;

std::shared_ptr<TabrinHorizontalButton> TabrinHorizontalButton::create(const gfx::Rect& frame) {
  return base::make<TabrinHorizontalButton>(frame);
}

void TabrinHorizontalButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // Say w is 100, the column 60 and the picture 20 wide: 40 points are left over, so the picture
  // starts at 10 and the title at 40. With the text first they start at 70 and 0.
  const double column = textAreaWidth_;
  // Read after the base layout; the picture keeps this size and only its position changes.
  const gfx::Size image = imageView()->frame().size;
  const double th = titleLabel()->sizeThatFits(gfx::Size(column, h)).height;
  // The picture is centred in the space the title column leaves.
  const double imageX = textFirst_ ? column + (w - column - image.width) / 2
                                   : (w - column - image.width) / 2;
  imageView()->setFrame(gfx::Rect(imageX, (h - image.height) / 2, image.width, image.height));
  titleLabel()->setFrame(gfx::Rect(textFirst_ ? 0 : w - column, (h - th) / 2, column, th));
}
