// One member of a channel: the avatar and the name, with the real-name badge before a verified
// member's name and a red "主播" box after the channel owner's. Long names are shortened.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

class TabrinAvatarButton;
class TTTabrinStyledTextLabel;

class ChannelMemberCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ChannelMemberCell)

 public:
  static constexpr const char* kReuseIdentifier = "ChannelMemberCell";
  // A name of this many UTF-16 units or more is cut to kNameKeep, followed by "...".
  static constexpr std::size_t kNameLimit = 10;
  static constexpr std::size_t kNameKeep = 8;

  ChannelMemberCell();
  ChannelMemberCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~ChannelMemberCell() override;
  void didInit() override;

  // A row of the group-member table; hostId is the channel owner's user id.
  void updateWithMember(const base::Value& row, const std::string& hostId);
  static double cellHeight() { return 54; }  // 5 + avatar 44 + 5
  // The name as the row shows it; the cut never splits a character.
  static std::string displayName(const std::string& name);
  // The name label's markup for a row (the name escaped, the badge and host box not).
  static std::string markupOfMember(const base::Value& row, const std::string& hostId);

  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  TTTabrinStyledTextLabel* nameLabel() const { return nameLabel_.get(); }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TTTabrinStyledTextLabel> nameLabel_;
};
