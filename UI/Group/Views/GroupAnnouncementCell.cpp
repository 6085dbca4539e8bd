/*
 * Shows a shortened announcement with an underlined tip in the corner of the panel. Loading a text
 * cuts it to a character budget and requests a layout; the layout then places the labels from the
 * panel's current bounds. Shortening depends only on the text and the fixed budget, not on the
 * cell's width, so it can be computed without a cell.
 */
#include "UI/Group/Views/GroupAnnouncementCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Toolkit/ViewAdditions.h"

BASE_REGISTER_CLASS(GroupAnnouncementCell, GroupBgCell)

namespace {

constexpr double kAnnouncementFontSize = 14;
constexpr double kMoreTipFontSize = 11;

}  // namespace

GroupAnnouncementCell::GroupAnnouncementCell() = default;
GroupAnnouncementCell::GroupAnnouncementCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GroupBgCell(style, std::move(reuseIdentifier)) {}
GroupAnnouncementCell::~GroupAnnouncementCell() = default;

void GroupAnnouncementCell::didInit() {
  GroupBgCell::didInit();
  textLB_ = ui::Label::create();
  textLB_->setFont(gfx::Font::systemFont(kAnnouncementFontSize));
  textLB_->setNumberOfLines(2);
  textLB_->setTextColor(gfx::Color::fromRGB255(240, 240, 240));
  textLB_->setBackgroundColor(gfx::Color::clear());
  contentBg().addSubview(textLB_);

  // Pale enough to read at 4.5:1 on the dark panel.
  const gfx::Color tipColor = gfx::Color::fromRGB255(205, 207, 207);
  moreTipLB_ = ui::Label::create();
  moreTipLB_->setFont(gfx::Font::systemFont(kMoreTipFontSize));
  moreTipLB_->setTextColor(tipColor);
  moreTipLB_->setBackgroundColor(gfx::Color::clear());
  moreTipLB_->setText(kMoreTip);
  contentBg().addSubview(moreTipLB_);
  // The labels draw no text decoration: the underline is a hairline under the four characters.
  moreTipUnderline_ = ui::View::create();
  moreTipUnderline_->setBackgroundColor(tipColor);
  // As a child of the tip label, the underline moves with it and is positioned in the label's own
  // coordinates.
  moreTipLB_->addSubview(moreTipUnderline_);
}

// A text of 100 characters measuring 1400 points averages 14 each, so the budget is 490 / 14 = 35:
// the first 35 are kept and "..." is added. A text of 35 such characters is returned whole.
std::string GroupAnnouncementCell::shownText(const std::string& announcement) {
  const std::string text = announcement.empty() ? std::string(" ") : announcement;
  // Length and cut both count UTF-16 units; mixing in byte counts would skew the average for
  // Chinese text, which takes three bytes a character in UTF-8.
  const std::size_t length = std::max<std::size_t>(1, base::utf16Length(text));
  const double width =
      gfx::TextMeasurer::current()
          .sizeOfText(text, gfx::Font::systemFont(kAnnouncementFontSize), gfx::Size(999999, 100))
          .width;
  // Rounding up makes the budget err on the short side, and the minimum of 1 prevents a division
  // by zero when the text measures no width.
  const int average = std::max(1, static_cast<int>(std::ceil(width / static_cast<double>(length))));
  const std::size_t budget = static_cast<std::size_t>(kLineBudget / average);
  if (budget < length) return base::format("%@...", base::cutToUtf16Limit(text, budget));
  return text;
}

void GroupAnnouncementCell::loadData(const std::string& announcement) {
  textLB_->setText(shownText(announcement));
  setNeedsLayout();
}

void GroupAnnouncementCell::layoutSubviews() {
  GroupBgCell::layoutSubviews();
  const gfx::Rect panel = contentBg().bounds();
  textLB_->setFrame(gfx::Rect(8, 9, panel.width() - 10, 36));
  ViewAdditions::alignTop(*textLB_);
  // The 55 by 18 box ends 2 points from the panel's right edge and 6 from its bottom.
  moreTipLB_->setFrame(gfx::Rect(panel.width() - 57, panel.height() - 24, 55, 18));
  const gfx::Size tip =
      gfx::TextMeasurer::current().sizeOfText(kMoreTip, gfx::Font::systemFont(kMoreTipFontSize));
  // The text is taken as vertically centred in the 18-point label, so its bottom lies at (18 +
  // height) / 2: a height of 14 gives 16, and the line is drawn at 15. The cap keeps it inside the
  // label.
  const double baseline = std::min(18.0, (18 + tip.height) / 2);
  moreTipUnderline_->setFrame(gfx::Rect(0, baseline - 1, std::min(55.0, tip.width), 1));
}
