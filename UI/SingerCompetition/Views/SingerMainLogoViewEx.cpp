/*
 * Extends the plain header with controls laid over it. The base build runs first and, through the
 * overridden margin, leaves a strip above the banner for the search bar; the bar, name tag and
 * switch button are then placed from the resulting frame and banner position. The zone name is
 * supplied separately afterwards, which resizes and recentres the tag.
 */
#include "UI/SingerCompetition/Views/SingerMainLogoViewEx.h"

#include "Platform/Base/DeviceInfo.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"

BASE_REGISTER_CLASS(SingerMainLogoViewEx, SingerMainLogoView)

SingerMainLogoViewEx::SingerMainLogoViewEx() = default;
SingerMainLogoViewEx::~SingerMainLogoViewEx() = default;

std::string SingerMainLogoViewEx::paddedPlaceholder(const std::string& text) { return text + std::string(39, ' '); }

void SingerMainLogoViewEx::initWithOperationTypes(const std::vector<int>& types, int typeCount,
                                                  const std::string& logoURI, double logoHWRatio,
                                                  const std::shared_ptr<ui::TableView>& tableView) {
  // Has to come first: the width below is read from the frame it sets, and the tag's position from
  // the banner it creates.
  SingerMainLogoView::initWithOperationTypes(types, typeCount, logoURI, logoHWRatio, tableView);
  const double w = frame().width();
  const double m = base::DeviceInfo::isAtLeast7() ? 8 : 5;
  // Wider than the header by m on both sides. Its bottom edge is at -5 + 44 = 39, exactly where
  // the banner starts.
  searchBar_ = ui::SearchBar::create(gfx::Rect(-m, -5, w + 2 * m, kSearchBarHeight));
  searchBar_->setPlaceholder(paddedPlaceholder("输入选手姓名"));
  addSubview(searchBar_);

  // The tag's bottom edge meets the banner's: with a banner from 39 to 199 it starts at 172. The
  // width is provisional until setArea fits it to the text.
  areaBtn_ = TabrinHorizontalButton::create(
      gfx::Rect(0, logoBtn()->frame().maxY() - kAreaHeight, w - 5, kAreaHeight));
  areaBtn_->setImage(gfx::Image::named("singer_main_logo_area"), ui::kControlStateNormal);
  areaBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  areaBtn_->titleLabel()->setFont(gfx::Font::fontWithName(kAreaFont, kAreaFontSize));
  areaBtn_->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
  // The zone's white name lies on the banner's photograph, whatever its colours: a dim chip
  // under it keeps it readable on a pale picture.
  areaBtn_->setBackgroundColor(gfx::Color::black().withAlpha(0.45));
  areaBtn_->layer().setCornerRadius(kAreaHeight / 2);
  // With touches off, a tap on the tag reaches the banner button beneath it.
  areaBtn_->setUserInteractionEnabled(false);
  addSubview(areaBtn_);

  switchBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - kSwitchWidth, 2, kSwitchWidth, kSwitchHeight));
  switchBtn_->setBackgroundImage(gfx::Image::named("telecom_activity_switch_zone_image"), ui::kControlStateNormal);
  switchBtn_->setBackgroundImage(gfx::Image::named("telecom_activity_switch_zone_image_touched"),
                                 ui::kControlStateHighlighted);
  addSubview(switchBtn_);
  // The button overlaps the right end of the search bar, so it must stay above it to be seen and
  // tapped.
  bringSubviewToFront(switchBtn_.get());
}

// Works only after initWithOperationTypes; before that there is no tag and the name is dropped,
// not remembered.
void SingerMainLogoViewEx::setArea(const std::string& name) {
  if (!areaBtn_) return;
  const std::string text = StringExtends::containsString(name, kZoneSuffix) ? name : name + kZoneSuffix;
  const double headerWidth = frame().width();
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(
      text, areaBtn_->titleLabel()->font(), gfx::Size(headerWidth - 20, kAreaHeight), gfx::LineBreakMode::WordWrap);
  // Adds 10 of padding on either side of the text. In a header 320 wide, a text 60 wide gives a
  // tag of 80 starting at x = 120; the vertical position is kept.
  const double w = size.width + 20;
  areaBtn_->setTextAreaWidth(w);
  areaBtn_->setFrame(gfx::Rect((headerWidth - w) / 2, areaBtn_->frame().y(), w, kAreaHeight));
  areaBtn_->setTitle(text, ui::kControlStateNormal);
}
