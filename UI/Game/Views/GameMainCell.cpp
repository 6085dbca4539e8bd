/*
 * Builds a table row from a background strip with a title label on top, and fits the strip to the
 * row's width at each layout.
 */
#include "UI/Game/Views/GameMainCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(GameMainCell, ui::TableViewCell)

GameMainCell::GameMainCell() : GameMainCell(ui::TableViewCellStyle::Default, kIdentifier) {}
GameMainCell::GameMainCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
GameMainCell::~GameMainCell() = default;

void GameMainCell::didInit() {
  ui::TableViewCell::didInit();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  auto strip = gfx::Image::named("game_main_cell");
  // The left 200 and top 8 points keep their shape when the picture stretches. The view is created
  // even without a picture, because layoutSubviews uses strip_ unchecked.
  strip_ = ui::ImageView::create(strip ? strip->stretchable(200, 8) : nullptr);
  strip_->setFrame(gfx::Rect(0, 5, kStripWidth, 30));
  contentView().addSubview(strip_);
  tiltleLb_ = ui::Label::create(gfx::Rect(86, 10, 200, 13));
  tiltleLb_->setFont(gfx::Font::systemFont(12));
  tiltleLb_->setBackgroundColor(gfx::Color::clear());
  tiltleLb_->setTextColor(gfx::Color::fromRGB255(7, 122, 122));
  contentView().addSubview(tiltleLb_);
}

void GameMainCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The strip ends inside the row: the recommended table is narrower than the strip's picture.
  gfx::Rect frame = strip_->frame();
  // Computed from the constant, not from the strip's current width, so a strip narrowed for a
  // small row grows back in a wider one.
  frame.size.width = std::min(kStripWidth, contentView().bounds().width());
  strip_->setFrame(frame);
}
