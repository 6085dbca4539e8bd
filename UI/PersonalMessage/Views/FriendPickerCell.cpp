/*
 * Builds the picker row's three views in didInit, then refills and places them for each friend
 * shown. updateWithData turns the row value into one UserInfo, hands it to both the avatar and the
 * name, sets the tick and asks for a layout. layoutSubviews then works out the frames from the
 * cell's current size, so the frames given at creation are provisional.
 */
#include "UI/PersonalMessage/Views/FriendPickerCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(FriendPickerCell, ui::TableViewCell)

FriendPickerCell::FriendPickerCell() = default;
FriendPickerCell::FriendPickerCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
FriendPickerCell::~FriendPickerCell() = default;

void FriendPickerCell::didInit() {
  ui::TableViewCell::didInit();
  ui::View& content = contentView();
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(kAvatarX, 0, kAvatarSize, kAvatarSize));
  content.addSubview(avatarBtn_);
  avatarBtn_->custominit();
  nameLabel_ = TabrinNameLabel::create(gfx::Rect(kNameX, 0, 0, kNameHeight));
  nameLabel_->textLabel()->setFont(gfx::Font::systemFont(14));
  nameLabel_->textLabel()->setTextColor(gfx::Color::fromRGB255(114, 114, 114));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLabel_);
  checkBtn_ = ui::Button::create(ui::ButtonType::Custom);
  checkBtn_->setImage(gfx::Image::named("common_btn_unchecked"), ui::kControlStateNormal);
  checkBtn_->setImage(gfx::Image::named("common_btn_checked"), ui::kControlStateSelected);
  // The tick only shows the choice: a touch on it is a touch on the row.
  checkBtn_->setUserInteractionEnabled(false);
  content.addSubview(checkBtn_);
}

// Call it after didInit, which creates the views filled here. The tick is written for both true
// and false, so a reused row loses the tick of the friend it showed before.
void FriendPickerCell::updateWithData(const base::Value& row, bool checked) {
  auto user = UserInfo::userInfoWithUserID(row["_friends_friend"].stringValue(), row["_friends_name"].stringValue(),
                                           row["_friends_avatar"].stringValue());
  avatarBtn_->setUser(user);
  nameLabel_->setUser(user);
  checkBtn_->setSelected(checked);
  setNeedsLayout();
}

void FriendPickerCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = frame().width();
  const double h = frame().height();
  avatarBtn_->setFrame(gfx::Rect(kAvatarX, (h - kAvatarSize) / 2, kAvatarSize, kAvatarSize));
  // In a row 320 wide the name gets 223 points and ends at x 285, five points before the tick
  // begins.
  nameLabel_->setFrame(gfx::Rect(kNameX, (h - kNameHeight) / 2, w - kNameX - kNameRightGap, kNameHeight));
  // kTickRightGap runs from the row's right edge to the tick's left side: at width 320 the tick
  // spans 290 to 310.
  checkBtn_->setFrame(gfx::Rect(w - kTickRightGap, (h - kTickSize) / 2, kTickSize, kTickSize));
}
