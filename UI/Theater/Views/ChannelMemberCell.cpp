#include "UI/Theater/Views/ChannelMemberCell.h"

#include "Platform/Base/Escape.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StyledText.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TTTabrinStyledTextParser.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(ChannelMemberCell, ui::TableViewCell)

namespace channel_member_cell {
namespace {

constexpr const char* kVerifiedBadge = "<img src=\"bundle://realname_verified@2x.png\" width=\"22\" height=\"20\"/>";
constexpr const char* kHostBox = "<span class=\"redBox\">主播</span>";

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
  nameLabel_ = TTTabrinStyledTextLabel::create(gfx::Rect(59, 15, 200, 37));
  nameLabel_->setFont(gfx::Font::boldSystemFont(14));
  nameLabel_->setTextColor(gfx::Color::fromRGB255(124, 124, 124));
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(nameLabel_);
}

std::string ChannelMemberCell::displayName(const std::string& name) {
  if (base::utf16Length(name) < kNameLimit) return name;
  return base::cutToUtf16Limit(name, kNameKeep) + "...";
}

std::string ChannelMemberCell::markupOfMember(const base::Value& row, const std::string& hostId) {
  auto member = channel_member_cell::memberOf(row);
  std::string markup;
  if (CampusSingleton::sharedInstance()->isVerifiedAvata(member->user_id)) markup += channel_member_cell::kVerifiedBadge;
  markup += base::escapeHtml(displayName(member->displayName()));
  if (!hostId.empty() && hostId == member->user_id) markup += channel_member_cell::kHostBox;
  return markup;
}

void ChannelMemberCell::updateWithMember(const base::Value& row, const std::string& hostId) {
  avatarBtn_->setUser(channel_member_cell::memberOf(row));
  const std::string markup = markupOfMember(row, hostId);
  auto parser = base::make<TTTabrinStyledTextParser>();
  parser->parseLineBreaks = false;
  parser->parseURLs = false;
  nameLabel_->setContentStr(markup);
  nameLabel_->setText(parser->parseXHTML(markup) ? gfx::StyledText::make(parser->rootNodes()) : nullptr);
}
