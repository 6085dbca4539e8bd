// One member of the class members list as a 60-point row: the avatar button (a tap opens the
// member's space), the display name, an arrow and a separator line.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class MemberInfo;
class TabrinAvatarButton;

class MemberInfoCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(MemberInfoCell)

 public:
  static constexpr const char* kReuseIdentifier = "MemberInfoCell";
  static constexpr double kRowHeight = 60;

  MemberInfoCell();
  MemberInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MemberInfoCell() override;
  void didInit() override;

  // Only a MemberInfo changes the row. The avatar button always gets this member (with the
  // avatar, or none), so a reused row never shows or opens the member it showed before.
  void setMemberInfoWith(const std::shared_ptr<base::Object>& info);
  void layoutSubviews() override;

  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::ImageView& lineImage() const { return *lineImage_; }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::ImageView> arrow_;
  std::shared_ptr<ui::ImageView> lineImage_;
};
