/*
 * Shows one gift as a picture beside a wrapped text, in a row whose height follows that text. The
 * static height function and loadData() build the same string and measure it with the same font
 * and width, so a table can ask for the height before a cell exists and the filled cell will fit
 * it.
 */
#include "UI/Credits/Views/GiftCell.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(GiftCell, ui::TableViewCell)

namespace {

constexpr double kTextX = 53;
constexpr double kTextTop = 3;
constexpr double kTextBottom = 5;
// The text's left edge at 53 plus 3 points left free at the right.
constexpr double kTextInset = 56;
constexpr double kIconSize = 50;

gfx::Font textFont() { return gfx::Font::systemFont(14); }

// Measures with a throwaway label set up like contentLB_; font and line count must stay the same
// in both, or texts are cut or leave a gap. The 10000 leaves the height practically unbounded.
double textHeight(const std::string& text, double width) {
  auto label = ui::Label::create();
  label->setFont(textFont());
  label->setNumberOfLines(0);
  label->setText(text);
  return label->sizeThatFits(gfx::Size(width, 10000)).height;
}

}  // namespace

GiftCell::GiftCell() = default;
GiftCell::GiftCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}
GiftCell::~GiftCell() = default;

void GiftCell::didInit() {
  ui::TableViewCell::didInit();
  iconVIew_ = ui::ImageView::create(gfx::Rect(0, 0, kIconSize, kIconSize));
  iconVIew_->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView().addSubview(iconVIew_);
  contentLB_ = ui::Label::create();
  contentLB_->setNumberOfLines(0);
  contentLB_->setFont(textFont());
  // Dark enough to read on the pale list (4.5:1 and more).
  contentLB_->setTextColor(gfx::Color::fromRGB255(100, 100, 100));
  contentLB_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(contentLB_);
}

std::string GiftCell::creatContentStr(const CreditsItem& gift) {
  return base::format("%s\n此礼物相当于投%s张票\n购买此礼物要花费%d积分", gift.title.c_str(),
                      gift.praiseCount.c_str(), gift.price);
}

double GiftCell::getCellHeightWithMaxWidth(double maxWidth, const CreditsItem& gift) {
  const double text = textHeight(creatContentStr(gift), maxWidth - kTextInset);
  // A text 20 high gives 28 and is raised to 55; one 51 high gives 59.
  return std::max(kMinHeight, kTextTop + text + kTextBottom);
}

// maxWidth must be the width the row's height was asked with, since the wrapping and the picture's
// centring both depend on it.
void GiftCell::loadData(const CreditsItem& gift, double maxWidth) {
  ButtonImageLoader::setImageWithURL(*iconVIew_, CampusSingleton::convertNeedPath(gift.icon),
                                     gfx::Image::named("default_gift"));
  const std::string text = creatContentStr(gift);
  contentLB_->setText(text);
  const double width = maxWidth - kTextInset;
  contentLB_->setFrame(gfx::Rect(kTextX, kTextTop, width, textHeight(text, width)));
  const double height = getCellHeightWithMaxWidth(maxWidth, gift);
  iconVIew_->setFrame(gfx::Rect(0, (height - kIconSize) / 2, kIconSize, kIconSize));
}
