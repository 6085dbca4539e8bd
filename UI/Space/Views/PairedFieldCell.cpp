/*
 * Lays out a fixed two-column row once in didInit, and offers a separate static measure for rows
 * whose value wraps.
 */
#include "UI/Space/Views/PairedFieldCell.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(PairedFieldCell, ui::TableViewCell)

PairedFieldCell::PairedFieldCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
PairedFieldCell::~PairedFieldCell() = default;

std::shared_ptr<PairedFieldCell> PairedFieldCell::create() { return base::make<PairedFieldCell>(); }

void PairedFieldCell::didInit() {
  ui::TableViewCell::didInit();
  // Both labels share this styling and differ in frame and alignment; the label is returned so
  // that the member keeps it as well as the content view.
  auto make = [this](const gfx::Rect& frame, gfx::TextAlignment alignment) {
    auto label = ui::Label::create(frame);
    label->setFont(gfx::Font::systemFont(13));
    label->setTextColor(gfx::Color::darkGray());
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextAlignment(alignment);
    contentView().addSubview(label);
    return label;
  };
  titleLabel_ = make(gfx::Rect(0, 0, kTitleWidth, kRowHeight), gfx::TextAlignment::Right);
  valueLabel_ = make(gfx::Rect(kTitleWidth + 20, 0, 180, kRowHeight), gfx::TextAlignment::Left);
  // The value column runs from 110 to 290; a longer value is cut at its edge without an ellipsis.
  valueLabel_->setLineBreakMode(gfx::LineBreakMode::Clip);
}

double PairedFieldCell::cellHeightForValue(const std::string& value, double maxWidth) {
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(
      value.empty() ? std::string("H") : value, gfx::Font::systemFont(18),
      gfx::Size(std::max(0.0, maxWidth - kTitleWidth), 480), gfx::LineBreakMode::CharWrap);
  return size.height + 20;
}
