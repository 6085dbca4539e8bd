// One group or organisation in a list of groups: its logo, its name, its member count
// ("成员: %@人"), its creation date ("创建时间: yyyy年MM月dd日") and an unread badge that hides
// below 1 and shows "99+" above 99.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMGroup;

class AllGroupItemCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(AllGroupItemCell)

 public:
  static constexpr double kRowHeight = 70;

  AllGroupItemCell();
  AllGroupItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~AllGroupItemCell() override;
  void didInit() override;

  void updateGroupItemWithData(const DMGroup& group);
  void refreshNewsCount(const std::string& count);

  const std::shared_ptr<ui::ImageView>& logoView() const { return logoView_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& memberLabel() const { return memberLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::Label>& badgeLabel() const { return badgeLabel_; }

 private:
  std::shared_ptr<ui::ImageView> logoView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> memberLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> badgeLabel_;
};
