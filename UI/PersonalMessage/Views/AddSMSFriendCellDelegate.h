// What a close-friend invitation row tells its screen: the invitation button of the row with
// this index was tapped.
#pragma once

class AddSMSFriendCellDelegate {
 public:
  virtual ~AddSMSFriendCellDelegate() = default;
  virtual void inviteSMSFriend(int index) = 0;
};
