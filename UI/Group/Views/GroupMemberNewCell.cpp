/*
 * Builds and fills one member row whose parts sit at fixed frames. didInit makes the parts once,
 * and updateMemberInfo and rotateFunctionButton use them without a null check, so neither may run
 * before it. Nothing here gives the function button an action.
 */
#include "UI/Group/Views/GroupMemberNewCell.h"

#include <numbers>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupMemberNewCell, ui::TableViewCell)

GroupMemberNewCell::GroupMemberNewCell() : GroupMemberNewCell(kReuseIdentifier) {}
GroupMemberNewCell::GroupMemberNewCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
GroupMemberNewCell::~GroupMemberNewCell() = default;

// The frames are set here and nowhere later, so they do not follow the row's width. The 50-point
// avatar leaves 5 points above and below in a 60-point row; the name (5 to 30) and the school (30
// to 55) together match its height.
void GroupMemberNewCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  avatarBtn_ = RoundAvatarView::create(gfx::Rect(5, 5, 50, 50));
  contentView().addSubview(avatarBtn_);
  // In the avatar's own coordinates: x 26 plus width 24 ends at 50, which puts the mark flush in
  // the top right corner.
  capImageView_ = ui::ImageView::create(gfx::Rect(50 - 24, 0, 24, 24));
  // The picture's name has a space in it.
  capImageView_->setImage(gfx::Image::named("campus_group_ creator_icon_image"));
  capImageView_->setHidden(true);
  avatarBtn_->addSubview(capImageView_);

  const double x = 5 + 50 + 10;
  nameLabel_ = ui::Label::create(gfx::Rect(x, 5, 180, 25));
  nameLabel_->setTextAlignment(gfx::TextAlignment::Left);
  nameLabel_->setFont(gfx::Font::boldSystemFont(16));
  nameLabel_->setTextColor(gfx::Color::fromRGB255(123, 108, 83));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(nameLabel_);

  schoolInfo_ = ui::Label::create(gfx::Rect(x, 30, 180, 25));
  schoolInfo_->setTextAlignment(gfx::TextAlignment::Left);
  schoolInfo_->setFont(gfx::Font::systemFont(13));
  schoolInfo_->setTextColor(gfx::Color::fromWhite(110.0 / 255));
  schoolInfo_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(schoolInfo_);

  functionBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(250, 15, 30, 30));
  functionBtn_->setImage(gfx::Image::named("campus_group_more_image"), ui::kControlStateNormal);
  functionBtn_->setImageEdgeInsets(gfx::EdgeInsets(5, 5, 5, 5));
  contentView().addSubview(functionBtn_);
}

// Both texts and the mark are written on each fill, so a reused row keeps nothing of its earlier
// member: a missing school clears the label and a false isAdmin hides the mark again.
void GroupMemberNewCell::updateMemberInfo(const base::Value& member, bool isAdmin) {
  if (!member.isDictionary()) return;
  nameLabel_->setText(member["_group_members_name"].stringValue());
  const base::Value school = member["_group_members_school_name"];
  schoolInfo_->setText(school.isPresent() ? school.stringValue() : std::string());
  capImageView_->setHidden(!isAdmin);
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(member["_group_members_user_id"].stringValue(),
                                                   member["_group_members_name"].stringValue(),
                                                   member["_group_members_avatar"].stringValue()));
}

void GroupMemberNewCell::rotateFunctionButton(bool rotated) {
  // The block holds the button itself, not the row. The transform is absolute, so repeated calls
  // with true stay at pi/4 (45 degrees) instead of adding up, and false returns to upright.
  auto button = functionBtn_;
  ui::View::animate(kRotateDuration, [button, rotated] {
    button->setTransform(rotated ? gfx::AffineTransform::makeRotation(std::numbers::pi / 4) : gfx::AffineTransform());
  });
}
