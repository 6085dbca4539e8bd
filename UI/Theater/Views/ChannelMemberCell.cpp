/*
 * Turns a row of the group-member table into a UserInfo and shows it as an avatar and a styled
 * name. didInit makes the two views and has to run before updateWithMember, which uses them
 * unchecked. The rules for the name are in ChannelNameLine, so member rows and chat rows shorten,
 * badge and mark names alike.
 */
#include "UI/Theater/Views/ChannelMemberCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Views/ChannelNameLine.h"

BASE_REGISTER_CLASS(ChannelMemberCell, ui::TableViewCell)

namespace channel_member_cell {
namespace {

// An absent column reads as an empty string, so a partial row still gives a user; one without an
// id can never match a host.
std::shared_ptr<UserInfo> memberOf(const base::Value& row) {
  auto text = [&row](const char* key) {
    const base::Value v = row[key];
    return v.isPresent() ? v.stringValue() : std::string();
  };
  return UserInfo::userInfoWithUserID(text("_group_members_user_id"), text("_group_members_name"),
                                      text("_group_members_avatar"));
}

}  // namespace
}  // namespace channel_member_cell

ChannelMemberCell::ChannelMemberCell() = default;
ChannelMemberCell::ChannelMemberCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
ChannelMemberCell::~ChannelMemberCell() = default;

void ChannelMemberCell::didInit() {
  ui::TableViewCell::didInit();
  ui::View& content = contentView();
  avatarBtn_ = TabrinAvatarButton::create(gfx::Rect(5, 5, 44, 44));
  content.addSubview(avatarBtn_);
  avatarBtn_->custominit();
  // Starting at x 59 leaves 10 points after the avatar, which ends at 5 + 44 = 49.
  nameLabel_ = TTTabrinStyledTextLabel::create(gfx::Rect(59, 15, 200, 37));
  nameLabel_->setFont(gfx::Font::boldSystemFont(14));
  nameLabel_->setTextColor(gfx::Color::gray());
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLabel_);
}

std::string ChannelMemberCell::displayName(const std::string& name) { return ChannelNameLine::displayName(name); }

std::string ChannelMemberCell::markupOfMember(const base::Value& row, const std::string& hostId) {
  return ChannelNameLine::markup(*channel_member_cell::memberOf(row), hostId);
}

void ChannelMemberCell::updateWithMember(const base::Value& row, const std::string& hostId) {
  avatarBtn_->setUser(channel_member_cell::memberOf(row));
  const std::string markup = markupOfMember(row, hostId);
  // The label gets both the markup and the text parsed from it, made from one string so that the
  // two agree.
  nameLabel_->setContentStr(markup);
  nameLabel_->setText(ChannelNameLine::styledText(markup));
}
