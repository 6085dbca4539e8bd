// One friend in the friend picker: the avatar, the name (with the real-name mark) and a tick
// that only shows the choice; the whole row is the tap target.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
}
class TabrinAvatarButton;
class TabrinNameLabel;

class FriendPickerCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(FriendPickerCell)

 public:
  static constexpr const char* kReuseIdentifier = "FriendPickerCell";
  static constexpr double kAvatarSize = 44;
  static constexpr double kAvatarX = 10;
  static constexpr double kNameX = 62;
  static constexpr double kNameHeight = 20;
  static constexpr double kNameRightGap = 35;  // name width is W - 97 = W - 62 - 35
  static constexpr double kTickSize = 20;
  static constexpr double kTickRightGap = 30;

  FriendPickerCell();
  FriendPickerCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~FriendPickerCell() override;
  void didInit() override;

  // Fills the row from a friend row ("_friends_friend", "_friends_name", "_friends_avatar").
  void updateWithData(const base::Value& row, bool checked);
  void layoutSubviews() override;

  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  ui::Button* checkBtn() const { return checkBtn_.get(); }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Button> checkBtn_;
};
