/*
 * Shows a market app as a picture with two text lines beside it. didInit() builds the subviews
 * once, and updateWithData() then refills them for the record it is given, so it must not run
 * before didInit(). The cell shares ownership of the record it shows.
 */
#include "UI/MyCampus/AppMarket/Views/AppMarketListCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/MyCampus/AppMarket/Models/DMApp.h"

BASE_REGISTER_CLASS(AppMarketListCell, RoundRectCell)

namespace {

constexpr double kIconSide = 40;
// The icon's left edge, its side and a gap: 2 + 40 + 5 = 47. The leading 2 must match the x given
// to the icon in didInit().
constexpr double kTextX = 2 + kIconSide + 5;
constexpr double kTextWidth = 199;
constexpr double kLineHeight = 20;

std::shared_ptr<ui::Label> rowLabel(double y, double fontSize, int grey) {
  auto label = ui::Label::create(gfx::Rect(kTextX, y, kTextWidth, kLineHeight));
  label->setFont(gfx::Font::systemFont(fontSize));
  label->setTextColor(gfx::Color::fromRGB255(grey, grey, grey));
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace

AppMarketListCell::AppMarketListCell() = default;
AppMarketListCell::AppMarketListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : RoundRectCell(style, std::move(reuseIdentifier)) {}
AppMarketListCell::~AppMarketListCell() = default;

void AppMarketListCell::didInit() {
  RoundRectCell::didInit();
  ui::View& content = contentView();
  icon_ = ui::ImageView::create(gfx::Rect(2, 0, kIconSide, kIconSide));
  icon_->setBackgroundColor(gfx::Color::clear());
  icon_->setContentMode(ui::ContentMode::ScaleAspectFit);
  content.addSubview(icon_);
  // Two lines of 20, at y 0 and y 20, together fill the icon's height of 40.
  nameLB_ = rowLabel(0, 14, 102);
  content.addSubview(nameLB_);
  descLB_ = rowLabel(20, 12, 102);
  content.addSubview(descLB_);
}

void AppMarketListCell::updateWithData(std::shared_ptr<DMApp> app) {
  app_ = std::move(app);
  // Set ahead of the null check, so a cell given no app carries the flag too.
  setCanNotBeDeleted(true);
  if (!app_) return;
  ButtonImageLoader::setImageWithURL(*icon_, CampusSingleton::convertNeedPath(app_->icon), nullptr);
  nameLB_->setText(app_->name);
  descLB_->setText(app_->desc);
}
