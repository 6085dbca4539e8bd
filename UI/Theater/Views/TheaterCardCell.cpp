/*
 * Draws a table row as a bordered card shorter than the row. A subclass calls setUpCard while
 * building its content, and layoutSubviews then applies the stored height on each layout pass.
 */
#include "UI/Theater/Views/TheaterCardCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(TheaterCardCell, ui::TableViewCell)

TheaterCardCell::TheaterCardCell() = default;
TheaterCardCell::TheaterCardCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
TheaterCardCell::~TheaterCardCell() = default;

void TheaterCardCell::setUpCard(double height, double grey) {
  cardHeight_ = height;
  // The row's own background is clear so that the strip below the card shows what lies behind.
  setBackgroundColor(gfx::Color::clear());
  ui::View& content = contentView();
  content.setBackgroundColor(gfx::Color::fromRGB255(grey, grey, grey));
  content.layer().setBorderWidth(1);
  content.layer().setBorderColor(gfx::Color::fromRGB255(208, 208, 208));
}

void TheaterCardCell::layoutSubviews() {
  // The base layout goes first, so the card's frames set below have the last word.
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect card(0, 0, bounds().width(), cardHeight_);
  contentView().setFrame(card);
  // Both background views are optional and may be absent.
  if (auto* background = backgroundView()) background->setFrame(card);
  if (auto* selected = selectedBackgroundView()) selected->setFrame(card);
}
