/*
 * Builds a tile from a single label whose flexible width and height let it follow the tile's size.
 */
#include "UI/Settings/TextCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(TextCell, ui::Control)

TextCell::TextCell(const gfx::Rect& frame) : ui::Control(frame) {
  textLabel_ = ui::Label::create(gfx::Rect(3, 3, frame.width() - 6, frame.height() - 6));
  textLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  textLabel_->setTextColor(gfx::Color::white());
  textLabel_->setBackgroundColor(gfx::Color::blue());
  textLabel_->setFont(gfx::Font::systemFont(12));
  textLabel_->setTextAlignment(gfx::TextAlignment::Center);
  textLabel_->setNumberOfLines(0);
  // The label covers nearly the whole tile; ignoring touches leaves them to the tile, which is the
  // control that reports the tap.
  textLabel_->setUserInteractionEnabled(false);
  addSubview(textLabel_);
}

TextCell::~TextCell() = default;
