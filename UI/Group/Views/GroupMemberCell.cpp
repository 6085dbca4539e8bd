/*
 * Shows one group member: avatar, name, school and a small button. didInit places each label from
 * the frame of the view before it, updateMemberInfo fills them from a dictionary, and
 * layoutSubviews insets the content view and fits the background to it. The button starts visible;
 * the rule for showing it is a separate function of three ids, which updateMemberInfo does not
 * apply.
 */
#include "UI/Group/Views/GroupMemberCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/RoundAvatarView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupMemberCell, ui::TableViewCell)

GroupMemberCell::GroupMemberCell() : GroupMemberCell(ui::TableViewCellStyle::Default, "GroupMemberCell") {}
GroupMemberCell::GroupMemberCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
GroupMemberCell::~GroupMemberCell() = default;

void GroupMemberCell::didInit() {
  ui::TableViewCell::didInit();
  backGroundImage_ = ui::ImageView::create();
  if (auto image = gfx::Image::named("group_detail_space_cell_bg"))
    backGroundImage_->setImage(image->resizable(gfx::EdgeInsets(10, 10, 10, 10)));
  backGroundImage_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(backGroundImage_);

  avatarBtn_ = RoundAvatarView::create(gfx::Rect(10, 10, 40, 40));
  contentView().addSubview(avatarBtn_);

  // The avatar ends at x 50, so both labels start at 60; the name takes y 5 to 30 and the school
  // 30 to 55.
  const gfx::Rect avatar = avatarBtn_->frame();
  nameLabel_ = ui::Label::create(gfx::Rect(avatar.maxX() + 10, 5, 180, 25));
  nameLabel_->setTextAlignment(gfx::TextAlignment::Left);
  nameLabel_->setTextColor(gfx::Color::fromRGB255(123, 108, 83));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setFont(gfx::Font::boldSystemFont(16));
  contentView().addSubview(nameLabel_);

  const gfx::Rect name = nameLabel_->frame();
  schoolInfo_ = ui::Label::create(gfx::Rect(name.x(), name.maxY(), 180, 25));
  schoolInfo_->setTextAlignment(gfx::TextAlignment::Left);
  schoolInfo_->setTextColor(gfx::Color::fromWhite(110.0 / 255));
  schoolInfo_->setBackgroundColor(gfx::Color::clear());
  schoolInfo_->setFont(gfx::Font::systemFont(13));
  contentView().addSubview(schoolInfo_);

  functionBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(260, 20, 12, 15));
  functionBtn_->setBackgroundColor(gfx::Color::clear());
  functionBtn_->setBackgroundImage(gfx::Image::named("sendMessageBox_delete"), ui::kControlStateNormal);
  functionBtn_->setHidden(false);
  contentView().addSubview(functionBtn_);
}

// True only when the viewer is the creator and the row is someone else's. With creator "7" and
// viewer "7", member "9" gives true and member "7" false; viewer "9" gets false everywhere.
bool GroupMemberCell::removeButtonVisible(const std::string& creatorId, const std::string& viewerId,
                                          const std::string& memberUserId) {
  // Without this test an empty creator and an empty viewer would compare equal and count as a
  // match. A viewer of "0" is refused even if the creator's id is "0" too.
  if (creatorId.empty() || viewerId.empty() || viewerId == "0") return false;
  return viewerId == creatorId && memberUserId != creatorId;
}

// The old button must leave the view before its pointer is replaced, or it would stay on screen.
// Null removes the button; passing the current one changes nothing.
void GroupMemberCell::setFunctionBtn(std::shared_ptr<ui::Button> button) {
  if (button == functionBtn_) return;
  if (functionBtn_) functionBtn_->removeFromSuperview();
  functionBtn_ = std::move(button);
  if (functionBtn_) contentView().addSubview(functionBtn_);
}

// Anything but a dictionary leaves the row as it was. An absent name or school becomes an empty
// text, so a reused row does not keep the last member's.
void GroupMemberCell::updateMemberInfo(const base::Value& member, bool isAdmin) {
  if (!member.isDictionary()) return;
  const base::Value name = member["_group_members_name"];
  const std::string raw = name.isPresent() ? name.stringValue() : std::string();
  // A creator without a name gets no mark either.
  const std::string shown = raw.empty() ? raw : raw + (isAdmin ? kAdminMark : "");
  nameLabel_->setText(shown);
  const base::Value school = member["_group_members_school_name"];
  schoolInfo_->setText(school.isPresent() ? school.stringValue() : std::string());
  // The avatar's user gets the name as shown, admin mark included.
  avatarBtn_->setUser(UserInfo::userInfoWithUserID(member["_group_members_user_id"].stringValue(), shown,
                                                   member["_group_members_avatar"].stringValue()));
}

void GroupMemberCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Set after the base layout so that this frame is the one that stays. The background is then
  // sized from the inset content view, not from the row, so this order matters too.
  contentView().setFrame(bounds().insetBy(roundRectEdgeInsets()).insetBy(roundRectInnerEdgeInsets()));
  const gfx::Size size = contentView().frame().size;
  backGroundImage_->setFrame(gfx::Rect(0, 0, size.width, size.height));
}
