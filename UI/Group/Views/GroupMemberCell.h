// One member of an organisation's member list as a 60-point row: the round avatar, the name in
// gold (" (组长)" after the creator's), the school in grey under it and a small delete button.
// The row never wires the button: the list adds its own action, tags it and shows or hides it.
// The fan row elsewhere derives from this one and reuses its five parts.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class RoundAvatarView;

class GroupMemberCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(GroupMemberCell)

 public:
  static constexpr const char* kAdminMark = " (组长)";

  GroupMemberCell();
  GroupMemberCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GroupMemberCell() override;
  void didInit() override;

  // The list tags the delete button of row i with kRemoveTagBase + i.
  static constexpr int kRemoveTagBase = 4100;

  static double cellHeight() { return 60; }
  // Whether the list shows the delete button of a member's row: only to the organisation's
  // creator, and never on the creator's own row. A guest ("0") or an unknown creator never.
  static bool removeButtonVisible(const std::string& creatorId, const std::string& viewerId,
                                  const std::string& memberUserId);
  // A "_group_members" row; anything but a dictionary leaves the row as it was. `isAdmin`:
  // the member created the organisation.
  void updateMemberInfo(const base::Value& member) { updateMemberInfo(member, false); }
  void updateMemberInfo(const base::Value& member, bool isAdmin);

  virtual gfx::EdgeInsets roundRectEdgeInsets() const { return gfx::EdgeInsets(); }
  virtual gfx::EdgeInsets roundRectInnerEdgeInsets() const { return gfx::EdgeInsets(); }
  void layoutSubviews() override;

  ui::ImageView& backGroundImage() const { return *backGroundImage_; }
  RoundAvatarView& avatarBtn() const { return *avatarBtn_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::Label& schoolInfo() const { return *schoolInfo_; }
  const std::shared_ptr<ui::Button>& functionBtn() const { return functionBtn_; }
  void setFunctionBtn(std::shared_ptr<ui::Button> button);

 private:
  std::shared_ptr<ui::ImageView> backGroundImage_;
  std::shared_ptr<RoundAvatarView> avatarBtn_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> schoolInfo_;
  std::shared_ptr<ui::Button> functionBtn_;
};
