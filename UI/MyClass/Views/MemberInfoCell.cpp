/*
 * Builds the row's subviews once in didInit at set positions, after which setMemberInfoWith
 * refills the name and avatar each time the row is given a member. Filling and layout use those
 * subviews without a null check, so didInit has to run before either.
 */
#include "UI/MyClass/Views/MemberInfoCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/MyClass/Models/MemberInfo.h"

BASE_REGISTER_CLASS(MemberInfoCell, ui::TableViewCell)

MemberInfoCell::MemberInfoCell() : MemberInfoCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}
MemberInfoCell::MemberInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
MemberInfoCell::~MemberInfoCell() = default;

void MemberInfoCell::didInit() {
  ui::TableViewCell::didInit();
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(10, 10, 40, 40));
  contentView().addSubview(avatarBtn_);
  avatarBtn_->custominit();

  nameLabel_ = ui::Label::create(gfx::Rect(65, 5, 160, 30));
  nameLabel_->setTextAlignment(gfx::TextAlignment::Left);
  nameLabel_->setTextColor(gfx::Color::darkGray());
  nameLabel_->setFont(gfx::Font::boldSystemFont(14));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(nameLabel_);

  arrow_ = ui::ImageView::create(gfx::Image::named("setting_arrow_image"));
  arrow_->setFrame(gfx::Rect(250, 20, 14, 20));
  contentView().addSubview(arrow_);

  lineImage_ = ui::ImageView::create(gfx::Image::named("find_frend_lineSep"));
  lineImage_->setFrame(gfx::Rect(5, 59, frame().width() - 10, 1.5));
  contentView().addSubview(lineImage_);
}

void MemberInfoCell::setMemberInfoWith(const std::shared_ptr<base::Object>& info) {
  // The cast gives null for a null pointer as well as for an object of another class.
  auto member = std::dynamic_pointer_cast<MemberInfo>(info);
  if (!member) return;
  nameLabel_->setText(member->displayName());
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(member->user_id, member->name, member->avatar));
}

void MemberInfoCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  lineImage_->setFrame(gfx::Rect(5, 59, bounds().width() - 10, 1.5));
}
