/*
 * Replaces the base button's arrangement with a fixed text column followed by a centred arrow. The
 * column's width starts at 0, so the owner has to set it before the title has room.
 */
#include "UI/SingerCompetition/Views/RegionSelectButton.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(RegionSelectButton, ui::Button)

RegionSelectButton::RegionSelectButton() = default;
RegionSelectButton::RegionSelectButton(const gfx::Rect& frame) : ui::Button(frame) {}
RegionSelectButton::~RegionSelectButton() = default;

std::shared_ptr<RegionSelectButton> RegionSelectButton::create(const gfx::Rect& frame) {
  return base::make<RegionSelectButton>(frame);
}

void RegionSelectButton::didInit() {
  ui::Button::didInit();
  setImage(gfx::Image::named("singer_switch_region_drop_arrow"), ui::kControlStateNormal);
  titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
}

void RegionSelectButton::setTextAreaWidth(double width) {
  textAreaWidth_ = width;
  setNeedsLayout();
}

// The base layout runs first so that the frames set here are the ones that last.
void RegionSelectButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const double h = bounds().height();
  if (auto* title = titleLabel()) {
    // Capping at the button's height keeps a tall title from starting above the top edge.
    const double fitted = std::min(h, title->sizeThatFits(gfx::Size(textAreaWidth_, h)).height);
    title->setFrame(gfx::Rect(0, (h - fitted) / 2, textAreaWidth_, fitted));
  }
  if (auto* picture = imageView()) {
    const gfx::Size size = picture->image() ? picture->image()->size() : gfx::Size();
    const double rest = bounds().width() - textAreaWidth_;
    // With a button 100 wide, a text column of 70 and an arrow 10 wide, 30 points remain and the
    // arrow starts at 80.
    picture->setFrame(gfx::Rect(textAreaWidth_ + (rest - size.width) / 2, (h - size.height) / 2, size.width, size.height));
  }
}
