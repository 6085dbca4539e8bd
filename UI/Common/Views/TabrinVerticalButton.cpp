/*
 * Runs the base button's layout, then rearranges its result into a column, keeping the picture's
 * size and measuring the title afresh.
 */
#include "UI/Common/Views/TabrinVerticalButton.h"

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(TabrinVerticalButton, ui::Button)

TabrinVerticalButton::TabrinVerticalButton() { titleLabel()->setTextAlignment(gfx::TextAlignment::Center); }
TabrinVerticalButton::TabrinVerticalButton(const gfx::Rect& frame) : ui::Button(frame) {
  titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
}
TabrinVerticalButton::~TabrinVerticalButton() = default;

std::shared_ptr<TabrinVerticalButton> TabrinVerticalButton::create(const gfx::Rect& frame) {
  return base::make<TabrinVerticalButton>(frame);
}

void TabrinVerticalButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const double band = textAreaHeight_;
  // Read after the base layout, which may have changed the picture's frame.
  const gfx::Size image = imageView()->frame().size;
  imageView()->setFrame(gfx::Rect((w - image.width) / 2, (h - band - image.height) / 2,
                                  image.width, image.height));
  const double th = titleLabel()->sizeThatFits(gfx::Size(w, band)).height;
  // With h 100, a band of 30 and a title 20 high, y is 70 at the top of the band or 75 centred; a
  // title taller than the band starts above it when centred.
  const double y = textAlignmentTop_ ? h - band : (h - band) + (band - th) / 2;
  titleLabel()->setFrame(gfx::Rect(0, y, w, th));
}
