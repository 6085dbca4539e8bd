// One member of a group as a row (60 points): the round avatar (the creator's with a mark in
// its corner), the name in gold, the school under it and a round function button that opens
// the member's actions and turns by a quarter while they show.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class RoundAvatarView;

class GroupMemberNewCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(GroupMemberNewCell)

 public:
  static constexpr const char* kReuseIdentifier = "GroupMemberCell";
  static constexpr double kCellHeight = 60;
  static constexpr double kRotateDuration = 0.4;

  GroupMemberNewCell();
  explicit GroupMemberNewCell(std::string reuseIdentifier);
  ~GroupMemberNewCell() override;
  void didInit() override;

  static double cellHeight() { return kCellHeight; }
  // A member row of "_group_members" (anything else is ignored); isAdmin shows the creator's
  // mark.
  void updateMemberInfo(const base::Value& member) { updateMemberInfo(member, false); }
  void updateMemberInfo(const base::Value& member, bool isAdmin);
  void rotateFunctionButton(bool rotated);

  RoundAvatarView& avatarBtn() const { return *avatarBtn_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::Label& schoolInfo() const { return *schoolInfo_; }
  ui::ImageView& capImageView() const { return *capImageView_; }
  const std::shared_ptr<ui::Button>& functionBtn() const { return functionBtn_; }

 private:
  std::shared_ptr<RoundAvatarView> avatarBtn_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> schoolInfo_;
  std::shared_ptr<ui::ImageView> capImageView_;
  std::shared_ptr<ui::Button> functionBtn_;
};
