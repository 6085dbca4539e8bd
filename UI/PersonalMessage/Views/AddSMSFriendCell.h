// One friend on the close-friend invitation screen: the avatar, the alias (or the name) and a
// button that shows the close-friend state: "密友" with the mark (already close friends),
// "邀请中..." (an invitation under way) or "添加密友", the only one that can be tapped. The
// button carries the row index (the cell's tag) to the delegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class AddSMSFriendCellDelegate;
class TabrinAvatarButton;

class AddSMSFriendCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(AddSMSFriendCell)

 public:
  static constexpr const char* kReuseIdentifier = "AddSMSFriendCell";
  static constexpr const char* kCloseTitle = "密友";
  static constexpr const char* kInvitingTitle = "邀请中...";
  static constexpr const char* kInviteTitle = "添加密友";
  static constexpr const char* kCloseImage = "pm_smsFriendicon";

  AddSMSFriendCell();
  AddSMSFriendCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~AddSMSFriendCell() override;
  void didInit() override;

  // Fills the row from a friend row; call after setting the tag.
  void updateData(const base::Value& row);
  // The button was tapped: the delegate hears the button's tag.
  void invitSMSFriend();

  // "_friends_alias" unless missing or blank, else "_friends_name".
  static std::string shownName(const base::Value& row);

  void setDelegate(std::weak_ptr<AddSMSFriendCellDelegate> delegate) { delegate_ = std::move(delegate); }
  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  ui::Label* name() const { return name_.get(); }
  ui::Button* statusBtn() const { return statusBtn_.get(); }

 private:
  std::weak_ptr<AddSMSFriendCellDelegate> delegate_;
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Button> statusBtn_;
};
