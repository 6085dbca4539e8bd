// The row of one person in the friend lists, the group-member list, the friend pickers and the
// disciple list: the avatar with its online and official marks, the display name with the
// verified mark, a second line (the mobile number or the member's role) and the row's
// sending or deleting state. Built from the layout "FriendListCell" and reused under that
// identifier; the lists give it 55 or 54 points.
//
// In the hold-to-edit mode a friend row carries, beside the base's delete button, a "修改备注"
// button that hands the row to its delegate. Deleting sends one task message and asks
// nothing:
//   member row (cellType 1)                      700548 [groupId, friendId, contentId]
//   friend row, both close-friend states "2"     700307 [contentId, friendId]
//   any other friend row                         700306 contentId
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/IndexPath.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class FriendCellDelegate;
class TabrinAvatarButton;
class TabrinNameLabel;

class FriendListViewCell : public MsgContentCell {
  BASE_DECLARE_CLASS(FriendListViewCell)

 public:
  static constexpr const char* kReuseIdentifier = "FriendListCell";
  static constexpr const char* kModifyAliasTitle = "修改备注";
  static constexpr const char* kLeaderText = "组长";
  static constexpr const char* kMemberText = "成员";
  static constexpr std::int64_t kLeaderPrivilege = 2147483647;
  static constexpr int kFriendRow = 0;
  static constexpr int kMemberRow = 1;

  FriendListViewCell();
  FriendListViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~FriendListViewCell() override;
  void didInit() override;

  // A fresh row from the layout "FriendListCell".
  static std::shared_ptr<FriendListViewCell> loadFromInterface();

  // Clear backgrounds, the avatar's touches off (a tap selects the row), the name's font.
  void awakeFromNib();

  // A row of the friend table.
  void setData(const base::Value& row);
  // A group row: its logo and name.
  void setDataForGroup(const base::Value& row);
  // A row of the group-member table.
  void setDataWithGroupMember(const base::Value& row);

  void setupModifyAliasButton();
  void actionModifyAlias();
  void deleteCell() override;
  void setSelected(bool selected, bool animated) override;
  void layoutSubviews() override;
  // The overlay's tap (which ends the mode) leaves touches on the alias button to the button.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  // Outlets (the cell's tree owns them).
  std::shared_ptr<TabrinAvatarButton> avatarButton() const { return avatarButton_.lock(); }
  void setAvatarButton(const std::shared_ptr<TabrinAvatarButton>& view) { avatarButton_ = view; }
  std::shared_ptr<TabrinNameLabel> userName() const { return userName_.lock(); }
  void setUserName(const std::shared_ptr<TabrinNameLabel>& view) { userName_ = view; }
  std::shared_ptr<ui::Label> mobile() const { return mobile_.lock(); }
  void setMobile(const std::shared_ptr<ui::Label>& view) { mobile_ = view; }
  std::shared_ptr<ui::ImageView> arrowImage() const { return arrowImage_.lock(); }
  void setArrowImage(const std::shared_ptr<ui::ImageView>& view) { arrowImage_ = view; }
  std::shared_ptr<ui::ImageView> selectPic() const { return selectPic_.lock(); }
  void setSelectPic(const std::shared_ptr<ui::ImageView>& view) { selectPic_ = view; }

  int cellType() const { return cellType_; }
  void setCellType(int type) { cellType_ = type; }
  const std::string& groupId() const { return groupId_; }
  void setGroupId(std::string id) { groupId_ = std::move(id); }
  const std::string& friendId() const { return friendId_; }
  void setFriendId(std::string id) { friendId_ = std::move(id); }
  ui::Button* modifyAliasButton() const { return modifyAliasButton_.lock().get(); }
  std::shared_ptr<FriendCellDelegate> friendCellDelegate() const { return friendCellDelegate_.lock(); }
  void setFriendCellDelegate(std::weak_ptr<FriendCellDelegate> delegate) {
    friendCellDelegate_ = std::move(delegate);
  }
  const std::string& fsmsState() const { return fsmsState_; }
  void setFsmsState(std::string state) { fsmsState_ = std::move(state); }
  const std::string& usmsState() const { return usmsState_; }
  void setUsmsState(std::string state) { usmsState_ = std::move(state); }
  const ui::IndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const ui::IndexPath& path) { indexPath_ = path; }

 protected:
  void layoutwithStatus(bool on) override;

 private:
  // The avatar and the name of `userId`, `name`, `avatar`.
  void showUser(const std::string& userId, const std::string& name, const std::string& avatar);
  // The base message cell's state line for this content id and status.
  void showState(const std::string& contentId, const std::string& status);

  std::weak_ptr<TabrinAvatarButton> avatarButton_;
  std::weak_ptr<TabrinNameLabel> userName_;
  std::weak_ptr<ui::Label> mobile_;
  std::weak_ptr<ui::ImageView> arrowImage_;
  std::weak_ptr<ui::ImageView> selectPic_;
  int cellType_ = kFriendRow;
  std::string groupId_;
  std::string friendId_;
  std::weak_ptr<ui::Button> modifyAliasButton_;
  std::weak_ptr<FriendCellDelegate> friendCellDelegate_;
  std::string fsmsState_;
  std::string usmsState_;
  ui::IndexPath indexPath_;
};
