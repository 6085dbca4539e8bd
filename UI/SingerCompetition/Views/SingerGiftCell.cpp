/*
 * Builds a gift row and fills it from a DMGift. updateWithData shortens the giver's name, has
 * lineMarkup wrap the sentence in markup, parses that into styled text and hands it to the label,
 * and layoutSubviews then fits the label to the text. The run name kCountRun ties the markup to
 * the shared style sheet, so both have to use the same constant. The views are created in didInit,
 * which must come before any update or layout.
 */
#include "UI/SingerCompetition/Views/SingerGiftCell.h"

#include <algorithm>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StyleSheet.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Graphics/TextStyle.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "Toolkit/TTStyledTextLabel.h"
#include "Toolkit/TTStyledTextParser.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SingerGiftCell, LineBoundsCell)

namespace singer_gift_cell {
namespace {

constexpr const char* kCountRun = "giftCount";
constexpr double kAvatarSide = 36;
// The avatar ends at 4 + 36 = 40 and the text starts 5 points later. leftMargin() in the header
// returns the same 45, so the two have to change together for the separator to stay aligned with
// the text.
constexpr double kTextX = 45;

// The gold of the count and the gift's name; the rest of the line keeps the label's black.
const std::shared_ptr<gfx::StyleSheet>& lineSheet() {
  // Built on first use and then shared by all gift rows, so a change made to it through one row
  // would show in the others.
  static const auto sheet = [] {
    auto s = base::make<gfx::StyleSheet>();
    gfx::TextStyle gold;
    gold.color = gfx::Color::fromRGB255(138, 113, 86);  // 4.5:1 on the white row
    s->setStyle(kCountRun, gold);
    return s;
  }();
  return sheet;
}

}  // namespace
}  // namespace singer_gift_cell

SingerGiftCell::SingerGiftCell() : SingerGiftCell(ui::TableViewCellStyle::Default, kIdentifier) {}
SingerGiftCell::SingerGiftCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : LineBoundsCell(style, std::move(reuseIdentifier)) {}
SingerGiftCell::~SingerGiftCell() = default;

void SingerGiftCell::didInit() {
  LineBoundsCell::didInit();
  using singer_gift_cell::kAvatarSide;
  avatarBtn_ = RoundAvatarView::create(gfx::Rect(4, 5, kAvatarSide, kAvatarSide));
  contentView().addSubview(avatarBtn_);

  descLabel_ = base::make<TTStyledTextLabel>();
  descLabel_->setBackgroundColor(gfx::Color::clear());
  descLabel_->setFont(gfx::Font::systemFont(12));
  descLabel_->setTextColor(gfx::Color::black());
  contentView().addSubview(descLabel_);

  rebateBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 32, 20));
  rebateBtn_->setBackgroundColor(gfx::Color::fromRGB255(246, 246, 246));
  rebateBtn_->layer().setBorderWidth(0.4);
  rebateBtn_->layer().setBorderColor(gfx::Color::fromRGB255(237, 235, 226));
  rebateBtn_->layer().setCornerRadius(2);
  rebateBtn_->setTitle("回赠", ui::kControlStateNormal);
  rebateBtn_->setTitleColor(gfx::Color::fromRGB255(50, 50, 50), ui::kControlStateNormal);
  if (auto* title = rebateBtn_->titleLabel()) title->setFont(gfx::Font::systemFont(10));
  // Starts hidden, and nothing in this class shows it. layoutSubviews still places it on each
  // pass, so a button given to setRebateBtn must not be null.
  rebateBtn_->setHidden(true);
  contentView().addSubview(rebateBtn_);
}

std::string SingerGiftCell::displayNameForUser(const UserInfo& user) {
  const std::string name = user.displayName();
  // Lengths are in UTF-16 units, not visible characters. A name of 10 units is kept whole and one
  // of 11 becomes 9 units and three dots. Six emoji of two units each make 12, and since the cut
  // may not split one, four of them remain before the dots.
  if (base::utf16Length(name) <= kNameLimit) return name;
  return base::cutToUtf16Limit(name, kNameKeep) + "...";
}

std::string SingerGiftCell::lineMarkup(const std::string& giver, int count, const std::string& giftName) {
  using singer_gift_cell::kCountRun;
  // Both names are user or server text going into markup, so they are escaped; a raw "&" or "<" in
  // a name would otherwise be read as markup by the parser. The count is plain digits and needs
  // none. For "A&B", 3 and "Rose" the line reads "A&B送了3个Rose", with the two runs kept separate so
  // that "个" stays black.
  return base::escapeHtml(giver) + "送了" + base::format("<span class=\"%@\">%d</span>", kCountRun, count) + "个" +
         base::format("<span class=\"%@\">%@</span>", kCountRun, base::escapeHtml(giftName));
}

void SingerGiftCell::updateWithData(const std::shared_ptr<DMGift>& gift) {
  gift_ = gift;
  // A null gift is remembered as null, but the avatar and text are left as they were.
  if (!gift) return;
  avatarBtn_->setUser(gift->student);
  const std::string giver = gift->student ? displayNameForUser(*gift->student) : std::string();
  const std::string markup = lineMarkup(giver, gift->giftCount, gift->name);
  auto parser = base::make<TTStyledTextParser>();
  // The row is one sentence, so line breaks and web addresses inside a name are left as ordinary
  // text.
  parser->parseLineBreaks = false;
  parser->parseURLs = false;
  descLabel_->setContentStr(markup);
  std::shared_ptr<gfx::StyledText> text;
  // When the markup does not parse, text stays null and the label is given null instead of a
  // styled line.
  if (parser->parseXHTML(markup)) text = gfx::StyledText::make(parser->rootNodes());
  if (text) text->setStyleSheet(singer_gift_cell::lineSheet());
  descLabel_->setText(text);
  // The label's frame depends on the size of the new text, so it has to be computed again.
  setNeedsLayout();
}

void SingerGiftCell::layoutSubviews() {
  LineBoundsCell::layoutSubviews();
  using singer_gift_cell::kAvatarSide;
  using singer_gift_cell::kTextX;
  const double w = contentView().bounds().width();
  const double h = contentView().bounds().height();
  // In a row 46 high this gives y = 5, the place didInit used; the 20-point button lands at y =
  // 13.
  avatarBtn_->setFrame(gfx::Rect(4, (h - kAvatarSide) / 2, kAvatarSide, kAvatarSide));
  rebateBtn_->setFrame(gfx::Rect(w - 40, (h - 20) / 2, 32, 20));
  // The styled label measures at its own width: give it the room first, then fit.
  descLabel_->setFrame(gfx::Rect(kTextX, 0, w - 40, h));
  const gfx::Size fit = descLabel_->sizeThatFits(gfx::Size(w - 40, h));
  const double tw = std::min(fit.width, w - 40);
  const double th = std::min(fit.height, h);
  // Centred on the fitted height: text 16 high in a row of 46 starts at y = 15.
  descLabel_->setFrame(gfx::Rect(kTextX, (h - th) / 2, tw, th));
}
