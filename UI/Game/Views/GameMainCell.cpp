#include "UI/Game/Views/GameMainCell.h"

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
  auto background = ui::ImageView::create(strip ? strip->stretchable(200, 8) : nullptr);
  background->setFrame(gfx::Rect(0, 5, 300, 30));
  contentView().addSubview(background);
  tiltleLb_ = ui::Label::create(gfx::Rect(86, 10, 200, 13));
  tiltleLb_->setFont(gfx::Font::systemFont(12));
  tiltleLb_->setBackgroundColor(gfx::Color::clear());
  tiltleLb_->setTextColor(gfx::Color::fromRGB255(11, 187, 187));
  contentView().addSubview(tiltleLb_);
}
