// One row of the invitation record: the invitee's avatar, a styled block with the name, the
// number of inviters sharing the reward and the mobile number, and at the right the reward
// state, shown only in the list of successful invitations ("已领取" or "获得12.34元"; the
// record's money is in hundredths of a yuan).
//
// Every fill rewrites every part of the row, so a reused row never keeps an earlier reward.
// Names and numbers are escaped before they go into the markup. The row is 60 points high.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Label;
}
class DMInviteRecord;
class TabrinAvatarButton;
class TTTabrinStyledTextLabel;

class InviteFriendCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(InviteFriendCell)

 public:
  static constexpr double kRowHeight = 60;
  static constexpr const char* kReceivedText = "已领取";

  InviteFriendCell();
  InviteFriendCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~InviteFriendCell() override;
  void didInit() override;

  // isShowAll: the row belongs to the list of all invitations (no reward state) rather than to
  // the list of successful ones.
  void loadData(const std::shared_ptr<DMInviteRecord>& record, bool isShowAll);

  // The invitee has joined: a user id that is present and not "0".
  static bool isTabrinFriend(const DMInviteRecord& record);
  // Under 13 UTF-16 units whole; longer names keep their first 9 and "...".
  static std::string displayName(const std::string& name);
  // The markup of the middle block for a shown name (escaping included).
  static std::string personInfoMarkup(const std::string& name, const DMInviteRecord& record);

  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  TTTabrinStyledTextLabel& personInfoLB() const { return *personInfoLB_; }
  ui::Label& priceLb() const { return *priceLb_; }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TTTabrinStyledTextLabel> personInfoLB_;
  std::shared_ptr<ui::Label> priceLb_;
};
