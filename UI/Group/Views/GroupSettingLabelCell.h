// GroupSettingLabelCell: a settings row with a value text, right-aligned, from the title to
// 19 points in from the right edge (2 before the arrow).
#pragma once

#include <memory>
#include <string>

#include "UI/Group/Views/GroupSettingCell.h"

class GroupSettingLabelCell : public GroupSettingCell {
  BASE_DECLARE_CLASS(GroupSettingLabelCell)

 public:
  GroupSettingLabelCell();
  GroupSettingLabelCell(std::weak_ptr<const GroupSettingCellContext> context, std::string reuseIdentifier);
  ~GroupSettingLabelCell() override;

  static std::shared_ptr<GroupSettingLabelCell> create(
      std::weak_ptr<const GroupSettingCellContext> context, const std::string& reuseIdentifier);

  ui::Label& valueLabel() const { return *valueLabel_; }

  void layoutSubviews() override;

 private:
  void setUp();

  std::shared_ptr<ui::Label> valueLabel_;
};
