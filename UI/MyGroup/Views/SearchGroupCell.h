// One row of the group search: two read-only group headers side by side, the left and the
// right group of the row. A half without a group is hidden.
#pragma once

#include <memory>

#include "UI/Common/Cells/MsgContentCell.h"

class DMGroup;
class GroupHeadView;

class SearchGroupCell : public MsgContentCell {
  BASE_DECLARE_CLASS(SearchGroupCell)

 public:
  static constexpr const char* kReuseIdentifier = "searchCell";
  static constexpr double kCellHeight = 140;
  static constexpr double kHalfWidth = 140;
  static constexpr double kRightX = 146;
  static constexpr double kNameWidth = 80;

  SearchGroupCell();
  SearchGroupCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~SearchGroupCell() override;
  void didInit() override;

  void loadSearchGroupLeftData(const std::shared_ptr<DMGroup>& left, const std::shared_ptr<DMGroup>& right);

  const std::shared_ptr<GroupHeadView>& leftView() const { return leftView_; }
  const std::shared_ptr<GroupHeadView>& rightView() const { return rightView_; }

 private:
  void loadHalf(const std::shared_ptr<GroupHeadView>& half, const std::shared_ptr<DMGroup>& group);

  std::shared_ptr<GroupHeadView> leftView_;
  std::shared_ptr<GroupHeadView> rightView_;
};
