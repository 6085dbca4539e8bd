/*
 * Shows one found player on a card inside a bordered contest row. updateSingerData keeps the user,
 * fills the views and asks for layout; layoutSubviews then measures the name and school to place
 * them. The avatar, icon and labels are children of the background image, so their frames are
 * relative to the card and not to the row.
 */
#include "UI/SingerCompetition/Views/SearchSingerCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SearchSingerCell, LineBoundsCell)

SearchSingerCell::SearchSingerCell() : SearchSingerCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
SearchSingerCell::SearchSingerCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : LineBoundsCell(style, std::move(reuseIdentifier)) {}
SearchSingerCell::~SearchSingerCell() = default;

// The base call comes first because it creates the border lines that the base layout relies on.
// The background is added before its children, which all sit inside it.
void SearchSingerCell::didInit() {
  LineBoundsCell::didInit();
  bgImage_ = ui::ImageView::create();
  bgImage_->setBackgroundColor(gfx::Color::clear());
  bgImage_->setUserInteractionEnabled(true);
  // The 20-point margins stay unstretched, so the card's corners keep their shape at any row
  // width.
  if (auto image = gfx::Image::named("telecom_activity_search_user_cell_bg_image"))
    bgImage_->setImage(image->resizable(gfx::EdgeInsets(20, 20, 20, 20)));
  contentView().addSubview(bgImage_);

  avatarImage_ = ui::ImageView::create();
  avatarImage_->setBackgroundColor(gfx::Color::fromRGB255(210, 210, 210));
  avatarImage_->layer().setCornerRadius(3);
  // Without clipping, the picture would cover the rounded corners.
  avatarImage_->setClipsToBounds(true);
  bgImage_->addSubview(avatarImage_);

  sexImage_ = ui::ImageView::create();
  sexImage_->setBackgroundColor(gfx::Color::clear());
  bgImage_->addSubview(sexImage_);

  nameLabel_ = ui::Label::create();
  nameLabel_->setTextAlignment(gfx::TextAlignment::Left);
  nameLabel_->setFont(gfx::Font::systemFont(14));
  nameLabel_->setTextColor(gfx::Color::fromRGB255(146, 110, 41));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  bgImage_->addSubview(nameLabel_);

  collegeL_ = ui::Label::create();
  collegeL_->setFont(gfx::Font::systemFont(10));
  collegeL_->setNumberOfLines(0);
  collegeL_->setTextAlignment(gfx::TextAlignment::Right);
  collegeL_->setTextColor(gfx::Color::gray());
  collegeL_->setBackgroundColor(gfx::Color::clear());
  collegeL_->setUserInteractionEnabled(true);
  bgImage_->addSubview(collegeL_);
}

// The user is kept because layoutSubviews measures its school_name. A null user is stored too, but
// the views are not refilled.
void SearchSingerCell::updateSingerData(const std::shared_ptr<DMTelecomUser>& user) {
  dmUser_ = user;
  if (!user) return;
  // The entity may be null; the avatar path is then built from an empty string and the name falls
  // back to the placeholder.
  const auto& entity = user->entity;
  ButtonImageLoader::setImageWithURL(*avatarImage_, CampusSingleton::convertNeedPath(entity ? entity->avatar : ""),
                                     nullptr);
  const std::string name = entity ? entity->name : std::string();
  nameLabel_->setText(name.empty() ? kNoNamePlaceholder : name);
  // Other gender values keep the icon the row showed before.
  if (user->gender == 1) sexImage_->setImage(gfx::Image::named("common_male_clear"));
  else if (user->gender == 2) sexImage_->setImage(gfx::Image::named("common_female_clear"));
  collegeL_->setText(user->school_name);
  // Name and school widths follow the new texts, so the old frames no longer fit.
  setNeedsLayout();
}

void SearchSingerCell::layoutSubviews() {
  LineBoundsCell::layoutSubviews();
  // A content view of 320 by 60 gives a row of 320 by 56, and the inner insets then make the card
  // 314 by 56.
  const gfx::Rect row = contentView().bounds().insetBy(roundRectEdgeInsets());
  // Either background view may be absent, so each is checked before it is given the row's frame.
  if (auto* background = backgroundView()) background->setFrame(row);
  if (auto* selected = selectedBackgroundView()) selected->setFrame(row);
  bgImage_->setFrame(row.insetBy(roundRectInnerEdgeInsets()));
  const gfx::Size card = bgImage_->bounds().size;

  avatarImage_->setFrame(gfx::Rect(6, 6, 43, 43));
  auto& measurer = gfx::TextMeasurer::current();
  const double nameWidth =
      measurer.sizeOfText(nameLabel_->text(), nameLabel_->font(), gfx::Size(kNameMaxWidth, 20)).width;
  // The avatar ends at 49, so the name starts at 57. A name 40 wide ends at 97 and the gender icon
  // starts at 102.
  nameLabel_->setFrame(gfx::Rect(avatarImage_->frame().maxX() + 8, (card.height - 30) / 2, nameWidth, 30));
  sexImage_->setFrame(gfx::Rect(nameLabel_->frame().maxX() + 5, (card.height - 10) / 2, 10, 10));
  // Measured from the stored user, not from the label; without a user the label gets no width.
  const double schoolWidth = dmUser_ ? measurer.sizeOfText(dmUser_->school_name, collegeL_->font(),
                                                           gfx::Size(kSchoolMaxWidth, 20)).width
                                     : 0;
  // Anchored at the right: on a card 314 wide, a school text of 50 starts at 258 and ends at 308.
  collegeL_->setFrame(gfx::Rect(card.width - 6 - schoolWidth, (card.height - 30) / 2, schoolWidth, 30));
}
