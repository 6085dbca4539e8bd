/*
 * Lays the row out once with fixed frames in didInit, then repaints it from a friend record on
 * each updateData call. A tap travels from the button's closure to invitSMSFriend, which passes
 * the button's tag to the delegate. That tag is copied from the cell inside updateData, so the
 * owner sets the cell's tag first and the data second.
 */
#include "UI/PersonalMessage/Views/AddSMSFriendCell.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/PersonalMessage/Views/AddSMSFriendCellDelegate.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(AddSMSFriendCell, ui::TableViewCell)

AddSMSFriendCell::AddSMSFriendCell() = default;
AddSMSFriendCell::AddSMSFriendCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
AddSMSFriendCell::~AddSMSFriendCell() = default;

void AddSMSFriendCell::didInit() {
  ui::TableViewCell::didInit();
  ui::View& content = contentView();
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(13, 5, 45, 45));
  content.addSubview(avatarBtn_);
  avatarBtn_->custominit();
  avatarBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  name_ = ui::Label::create(gfx::Rect(62, 13, 135, 30));
  name_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(name_);
  statusBtn_ = ui::Button::create(ui::ButtonType::Custom);
  statusBtn_->setFrame(gfx::Rect(205, 13, 70, 30));
  statusBtn_->titleLabel()->setFont(gfx::Font::systemFont(13));
  statusBtn_->layer().setCornerRadius(5);
  statusBtn_->setClipsToBounds(true);
  // The closure lives inside a button this cell owns, so a strong capture would keep the cell
  // alive for good. shared_from_this also needs an existing shared owner, which rules out doing
  // this in the constructor.
  std::weak_ptr<AddSMSFriendCell> weak = std::static_pointer_cast<AddSMSFriendCell>(shared_from_this());
  statusBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto cell = weak.lock()) cell->invitSMSFriend();
  }, ui::kControlEventTouchUpInside);
  content.addSubview(statusBtn_);
}

std::string AddSMSFriendCell::shownName(const base::Value& row) {
  const std::string alias = row["_friends_alias"].stringValue();
  // Trimming serves the test only: an alias of three spaces falls back to the name, while " Bo "
  // is returned with its spaces.
  if (!base::trimWhitespaceAndNewlines(alias).empty()) return alias;
  return row["_friends_name"].stringValue();
}

void AddSMSFriendCell::updateData(const base::Value& row) {
  // The avatar's user gets the plain name even when the label below shows an alias.
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(row["_friends_friend"].stringValue(),
                                                   row["_friends_name"].stringValue(),
                                                   row["_friends_avatar"].stringValue()));
  name_->setText(shownName(row));
  // This is a snapshot: with a cell tag of 4, a tap reports 4 until the next updateData, even if
  // the cell's tag changes in between.
  statusBtn_->setTag(tag());
  const std::string state = row["_friends_fsmsstate"].stringValue();
  // Each branch sets the enabled flag, image, title, normal title colour and background, because a
  // refilled cell still carries the previous row's look. Any value other than "2" or "1" ends in
  // the tappable branch.
  if (state == "2") {
    statusBtn_->setEnabled(false);
    statusBtn_->setImage(gfx::Image::named(kCloseImage), ui::kControlStateNormal);
    statusBtn_->setBackgroundColor(gfx::Color::clear());
    statusBtn_->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    statusBtn_->setTitleColor(gfx::Color::gray(), ui::kControlStateDisabled);
    statusBtn_->setTitle(kCloseTitle, ui::kControlStateNormal);
  } else if (state == "1") {
    statusBtn_->setEnabled(false);
    statusBtn_->setImage(nullptr, ui::kControlStateNormal);
    statusBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    // The button is disabled here, so the disabled colour is the one on screen; the tappable
    // branch needs no such line.
    statusBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
    statusBtn_->setTitle(kInvitingTitle, ui::kControlStateNormal);
    statusBtn_->setBackgroundColor(gfx::Color::fromRGB255(118, 110, 104));
  } else {
    statusBtn_->setEnabled(true);
    statusBtn_->setImage(nullptr, ui::kControlStateNormal);
    statusBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    statusBtn_->setTitle(kInviteTitle, ui::kControlStateNormal);
    // The green and the warm grey deep enough for the white titles (4.5:1).
    statusBtn_->setBackgroundColor(gfx::Color::fromRGB255(82, 120, 45));
  }
}

void AddSMSFriendCell::invitSMSFriend() {
  // The delegate is held weakly, so a tap after it has gone does nothing.
  if (auto d = delegate_.lock()) d->inviteSMSFriend(static_cast<int>(statusBtn_->tag()));
}
