/*
 * Builds the card's subviews once, from either constructor, and refits them for each row. Filling
 * a row sets the time and the text, then sizes the text label and the card from the text's
 * measured height, while the time label and divider stay where they were built. The row height
 * comes from a separate static function that measures the same text, so its width, font and extra
 * points must stay in step with the card's.
 */
#include "UI/Group/Views/AnnounceItemCell.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(AnnounceItemCell, ui::TableViewCell)

namespace {

std::string textOf(const base::Value& row) {
  return row.isDictionary() ? row["_groups_announcement_text"].stringValue() : std::string();
}

// The huge height bound leaves the width as the only limit, and rounding up keeps a fractional
// height from clipping the last line. An empty text takes no height and isn't measured.
double textHeight(const std::string& text, double width) {
  if (text.empty()) return 0;
  return std::ceil(gfx::TextMeasurer::current()
                       .sizeOfText(text, gfx::Font::systemFont(AnnounceItemCell::kFontSize), gfx::Size(width, 1e6))
                       .height);
}

}  // namespace

AnnounceItemCell::AnnounceItemCell() { build(); }

AnnounceItemCell::AnnounceItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  build();
}

AnnounceItemCell::~AnnounceItemCell() = default;

std::shared_ptr<AnnounceItemCell> AnnounceItemCell::initWithStyle(ui::TableViewCellStyle style,
                                                                  std::string reuseIdentifier) {
  return base::make<AnnounceItemCell>(style, std::move(reuseIdentifier));
}

void AnnounceItemCell::build() {
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);

  // The height of 60 is provisional: the card gets its real one when a row is filled in.
  bgImage_ = base::make<ui::View>(gfx::Rect(kCardX, kCardY, kCardWidth, 60));
  bgImage_->setBackgroundColor(gfx::Color::white());
  bgImage_->layer().setCornerRadius(8);
  bgImage_->layer().setBorderWidth(0.8);
  bgImage_->layer().setBorderColor(gfx::Color::fromRGB255(230, 230, 230));
  contentView().addSubview(bgImage_);

  timeLabel_ = ui::Label::create(gfx::Rect(10, 0, kCardWidth - 20, kTimeHeight));
  timeLabel_->setBackgroundColor(gfx::Color::clear());
  timeLabel_->setFont(gfx::Font::systemFont(14));
  timeLabel_->setTextColor(gfx::Color::fromRGB255(52, 123, 160));
  timeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  bgImage_->addSubview(timeLabel_);

  lineImage_ = ui::ImageView::create(gfx::Image::named("pm_friend_spline"));
  lineImage_->setFrame(gfx::Rect(0, kTimeHeight, kCardWidth, 1.5));
  bgImage_->addSubview(lineImage_);

  contentLabel_ = ui::Label::create(gfx::Rect(15, kTimeHeight + 1.5 + 5, kTextWidth, 0));
  contentLabel_->setBackgroundColor(gfx::Color::clear());
  contentLabel_->setFont(gfx::Font::systemFont(kFontSize));
  contentLabel_->setNumberOfLines(0);
  bgImage_->addSubview(contentLabel_);

  // Kept empty: no announcement is marked new.
  newImage_ = ui::ImageView::create(gfx::Rect(kCardWidth - 30, 0, 30, 30));
  bgImage_->addSubview(newImage_);
}

void AnnounceItemCell::updateAnnounceWithData(const base::Value& row) {
  const std::string text = textOf(row);
  const std::string millis = row.isDictionary() ? row["_groups_announcement_time"].stringValue() : std::string();
  // Without a time the date formatter isn't called, and the label shows the prefix alone.
  timeLabel_->setText(
      base::format("发布时间: %@", millis.empty() ? std::string() : DateExtends::parseDateWithFormat("yyyy-MM-dd  HH:mm", millis)));
  // The 8 extra points are part of the label's height, so they also count in the card's height
  // below.
  const double height = textHeight(text, kTextWidth) + 8;
  contentLabel_->setText(text);
  contentLabel_->setFrame(gfx::Rect(15, kTimeHeight + 1.5 + 5, kTextWidth, height));
  bgImage_->setFrame(gfx::Rect(kCardX, kCardY, kCardWidth, kTimeHeight + 7 + height + 6));
}

// With kTextWidth as the width, a text 40 points high gives a row of 98. The card is then 30 + 7 +
// 48 + 6 = 91 high and starts at 5, so it ends at 96, 2 points above the row's bottom. Change
// these figures together.
double AnnounceItemCell::cellHeightForAnnounceItem(const base::Value& row, double maxWidth) {
  return textHeight(textOf(row), maxWidth) + 58;
}
