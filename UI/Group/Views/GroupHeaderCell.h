// GroupHeaderCell: the organisation header row: the group header (cover, logo, name, creator,
// school) made on the first load at that load's width and reused after. An editable row passes
// the header's taps on to its host unchanged; a row that is not editable takes no taps.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"
#include "UI/MyGroup/Views/GroupHeadViewDelegate.h"

class DMGroup;
class GroupHeadView;

// The host of the header row hears the header's own two taps (cover, edit button).
class GroupHeaderCellDelegate : public GroupHeadViewDelegate {};

class GroupHeaderCell : public ui::TableViewCell, public GroupHeadViewDelegate {
  BASE_DECLARE_CLASS(GroupHeaderCell)

 public:
  static constexpr double kHeight = 120;

  GroupHeaderCell();
  GroupHeaderCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GroupHeaderCell() override;

  static double getCellHeihtWithMaxCellWidth(double) { return kHeight; }

  void loadData(std::shared_ptr<DMGroup> group, double cellWidth, bool editable);
  void loadData(std::shared_ptr<DMGroup> group, double cellWidth) { loadData(std::move(group), cellWidth, false); }

  void setDelgate(std::weak_ptr<GroupHeaderCellDelegate> delegate) { delgate_ = std::move(delegate); }

  void clicHeadView() override;
  void editHeadView() override;

  // Null before the first load.
  GroupHeadView* headView() const { return headView_.get(); }
  const std::shared_ptr<DMGroup>& group() const { return group_; }

 private:
  std::shared_ptr<GroupHeadView> headView_;
  std::shared_ptr<DMGroup> group_;
  std::weak_ptr<GroupHeaderCellDelegate> delgate_;
};
