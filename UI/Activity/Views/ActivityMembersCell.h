// One signed-up member in the older activity screen's member panel: avatar, name and a
// separator line; 52 points high.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
}  // namespace ui
class TabrinAvatarButton;
class TabrinNameLabel;

class ActivityMembersCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(ActivityMembersCell)

 public:
  ActivityMembersCell();
  ActivityMembersCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~ActivityMembersCell() override;
  void didInit() override;
  void layoutSubviews() override;

  const std::shared_ptr<TabrinAvatarButton>& avatarBtn() const { return avatarBtn_; }
  const std::shared_ptr<TabrinNameLabel>& nameLb() const { return nameLb_; }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLb_;
  std::shared_ptr<ui::ImageView> line_;
};
