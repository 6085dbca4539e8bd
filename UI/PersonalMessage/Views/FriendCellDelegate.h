// Told by a friend row when the user asks to change the friend's alias from the row's
// hold-to-edit overlay.
#pragma once

class FriendListViewCell;

class FriendCellDelegate {
 public:
  virtual ~FriendCellDelegate() = default;
  virtual void modifyAlias(FriendListViewCell& cell) = 0;
};
