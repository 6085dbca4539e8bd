// GroupOtherInfoCell: the other-information row: tag, creation date, attribute and member limit,
// one CellItemView each. The item set is fixed at the first layout from the record loaded then
// (no creation date for a record being created, no attribute for an organisation); later loads
// change only the texts. Only the group's manager may tap: an organisation's tag and an interest
// group's attribute are chosen from action sheets and written into the record; an interest
// group's tag and member limit go to the host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "UI/Group/Views/CellItemView.h"
#include "UI/Group/Views/GroupBgCell.h"

class DMGroup;

class GroupOtherInfoCellDelegate {
 public:
  virtual ~GroupOtherInfoCellDelegate() = default;
  virtual void selectGroupLable() = 0;
  virtual void selectGroupMemberMaxLimit() = 0;
};

class GroupOtherInfoCell : public GroupBgCell, public CellItemViewDelegate, public ui::ActionSheetDelegate {
  BASE_DECLARE_CLASS(GroupOtherInfoCell)

 public:
  enum ItemTag { kTagItem = 100, kTimeItem = 101, kAttributeItem = 102, kMemberCountItem = 103 };
  static constexpr double kItemHeight = 40;

  GroupOtherInfoCell();
  GroupOtherInfoCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GroupOtherInfoCell() override;

  static double getCellHeihtWithData(const DMGroup& group);

  // The host keeps the record alive and loads the row again after replacing it.
  void loadData(const std::shared_ptr<DMGroup>& group);
  void setDelegate(std::weak_ptr<GroupOtherInfoCellDelegate> delegate) { delegate_ = std::move(delegate); }

  void layoutSubviews() override;
  void clickBtn(int tag) override;
  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

  // Null until built (or when the record's kind leaves the item out).
  CellItemView* labeLB() const { return labeLB_.get(); }
  CellItemView* timeLB() const { return timeLB_.get(); }
  CellItemView* attributeLB() const { return attributeLB_.get(); }
  CellItemView* memberCountLB() const { return memberCountLB_.get(); }
  // The sheet last opened, while it is kept.
  ui::ActionSheet* actionSheet() const { return sheet_.get(); }

 private:
  void buildItems(const DMGroup& group);
  void refreshTexts(const DMGroup& group);
  void showSheet(const std::string& title, int tag, const std::vector<std::string>& choices);

  std::weak_ptr<DMGroup> group_;
  std::weak_ptr<GroupOtherInfoCellDelegate> delegate_;
  std::shared_ptr<CellItemView> labeLB_;
  std::shared_ptr<CellItemView> timeLB_;
  std::shared_ptr<CellItemView> attributeLB_;
  std::shared_ptr<CellItemView> memberCountLB_;
  std::shared_ptr<ui::ActionSheet> sheet_;
};
