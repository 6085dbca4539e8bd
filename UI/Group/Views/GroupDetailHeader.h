// GroupDetailHeader: the card at the top of a group's detail screen: the logo, the name, the
// creation date and the introduction in a speech bubble that grows with its text (measured up to
// 480 points). It sizes itself for the table's width and becomes the table's header view.
#pragma once

#include <memory>

#include "UI/Common/Views/RoundRectCell/RoundRectCellBgView.h"

class DMGroup;
class TabrinLogoView;
namespace ui {
class Button;
class Label;
class TableView;
}  // namespace ui

class GroupDetailHeader : public RoundRectCellBgView {
  BASE_DECLARE_CLASS(GroupDetailHeader)

 public:
  static constexpr const char* kNoIntroduction = "暂无小组介绍";
  static constexpr const char* kCreatedFormat = "创建时间: %@";
  static constexpr double kMaxTextHeight = 480;

  GroupDetailHeader();
  ~GroupDetailHeader() override;

  // Lays the card out for `tableView`'s width and installs it as its header view.
  static std::shared_ptr<GroupDetailHeader> create(ui::TableView& tableView, const DMGroup& group);

  TabrinLogoView& logoView() const { return *logoView_; }
  ui::Button& descBtn() const { return *descBtn_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::Label& timeLabel() const { return *timeLabel_; }

 private:
  void build(double width, const DMGroup& group);

  std::shared_ptr<TabrinLogoView> logoView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Button> descBtn_;
};
