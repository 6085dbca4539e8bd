/*
 * Shows one news item as title, summary and time line, and supplies two static helpers, separator
 * and timeLine, that the other news cells draw on. didInit builds the three labels once, and
 * LoadNewsData refills them for each item.
 */
#include "UI/News/Views/TextContentCell.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMNews.h"
#include "Toolkit/DateExtends.h"

BASE_REGISTER_CLASS(TextContentCell, ui::TableViewCell)

namespace {

// Shared by the title and the summary, which differ only in frame, font and colour. Line count 0
// sets no limit, so the 40-point frame decides how much shows.
std::shared_ptr<ui::Label> wrappedLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& color) {
  auto label = ui::Label::create(frame);
  label->setTextAlignment(gfx::TextAlignment::Left);
  label->setNumberOfLines(0);
  label->setLineBreakMode(gfx::LineBreakMode::WordWrap);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

TextContentCell::TextContentCell() = default;
TextContentCell::TextContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
TextContentCell::~TextContentCell() = default;

void TextContentCell::didInit() {
  ui::TableViewCell::didInit();
  contentView().addSubview(separator(gfx::Rect(0, 0, 286, 1)));
  titleLabel_ = wrappedLabel(gfx::Rect(5, 6, 276, 40), gfx::Font::boldSystemFont(16), gfx::Color::darkGray());
  contentView().addSubview(titleLabel_);
  contentLabel_ = wrappedLabel(gfx::Rect(5, 48, 276, 40), gfx::Font::systemFont(14), gfx::Color::gray());
  contentView().addSubview(contentLabel_);
  // The three labels stack without overlap: title 6 to 46, summary 48 to 88, time 90 to 110, which
  // is the full row height.
  updateTime_ = ui::Label::create(gfx::Rect(80, 90, 200, 20));
  updateTime_->setTextAlignment(gfx::TextAlignment::Right);
  updateTime_->setTextColor(gfx::Color::gray());
  updateTime_->setFont(gfx::Font::systemFont(11));
  updateTime_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(updateTime_);
}

std::shared_ptr<ui::View> TextContentCell::separator(const gfx::Rect& frame) {
  auto line = ui::ImageView::create(frame);
  line->setImage(gfx::Image::named(kSeparatorImage));
  return line;
}

std::string TextContentCell::timeLine(const std::string& millis) {
  // Dividing by 1000.0 keeps the fraction: "1500" becomes 1.5 seconds.
  const double moment = static_cast<double>(base::Value(millis).longLongValue()) / 1000.0;
  return base::format("%@ %@", std::string(kSource), DateExtends::prettyDateWithReference(moment, base::Clock::now()));
}

// The labels come from didInit, which must have run first. A null item leaves the earlier texts in
// place.
void TextContentCell::LoadNewsData(const std::shared_ptr<DMNews>& item) {
  if (!item) return;
  titleLabel_->setText(item->title);
  contentLabel_->setText(base::format("    %@", item->summary));
  // An empty time shows the source alone; timeLine would read it as the moment 0 and print an age
  // counted from 1970.
  updateTime_->setText(item->time.empty() ? std::string(kSource) : timeLine(item->time));
}

void TextContentCell::setSelected(bool selected, bool animated) { ui::TableViewCell::setSelected(selected, animated); }
