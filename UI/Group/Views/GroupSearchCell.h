// The row of a group found by name: logo, name, members against the member limit and a
// disclosure arrow. The row keeps no record; each fill replaces the texts.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class TabrinLogoView;

class GroupSearchCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(GroupSearchCell)

 public:
  GroupSearchCell();
  GroupSearchCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GroupSearchCell() override;

  static double cellHeight() { return 80; }

  // Fills the row from a group record; anything that is not exactly a DMGroup (a subclass
  // included) leaves the row as it was.
  void updateTeamData(const base::Value& data);

  void layoutSubviews() override;

  TabrinLogoView* logoImage() const { return logoImage_.get(); }
  ui::Label* teamTitleL() const { return teamTitleL_.get(); }
  ui::Label* memberCountL() const { return memberCountL_.get(); }
  ui::ImageView* memberImage() const { return memberImage_.get(); }
  ui::ImageView* arrowImage() const { return arrowImage_.get(); }

 private:
  void setUp();

  std::shared_ptr<TabrinLogoView> logoImage_;
  std::shared_ptr<ui::ImageView> memberImage_;
  std::shared_ptr<ui::ImageView> arrowImage_;
  std::shared_ptr<ui::Label> teamTitleL_;
  std::shared_ptr<ui::Label> memberCountL_;
};
