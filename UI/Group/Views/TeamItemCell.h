// The row of one group in the group lists: logo, name, members against the member limit, the
// description and a disclosure arrow. The row keeps no record; each fill replaces the texts.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Views/FoldCell/FoldContentCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class TabrinLogoView;

// A slot for the list screen that shows the rows; the row itself never calls it.
class TeamItemCellDelegate {
 public:
  virtual ~TeamItemCellDelegate() = default;
};

class TeamItemCell : public FoldContentCell {
  BASE_DECLARE_CLASS(TeamItemCell)

 public:
  TeamItemCell();
  TeamItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TeamItemCell() override;

  static double cellHeight() { return 80; }

  // Fills the row from a group record; anything that is not exactly a DMGroup (a subclass
  // included) leaves the row as it was.
  virtual void updateTeamData(const base::Value& data);

  void layoutSubviews() override;

  TabrinLogoView* logoImage() const { return logoImage_.get(); }
  ui::Label* teamTitleL() const { return teamTitleL_.get(); }
  ui::Label* memberCountL() const { return memberCountL_.get(); }
  ui::Label* detailLabel() const { return detailLabel_.get(); }
  ui::ImageView* arrowImage() const { return arrowImage_.get(); }
  ui::ImageView* memberImage() const { return memberImage_.get(); }
  const std::weak_ptr<TeamItemCellDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<TeamItemCellDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void setUp();

  std::shared_ptr<TabrinLogoView> logoImage_;
  std::shared_ptr<ui::ImageView> arrowImage_;
  std::shared_ptr<ui::ImageView> memberImage_;
  std::shared_ptr<ui::Label> memberCountL_;
  std::shared_ptr<ui::Label> teamTitleL_;
  std::shared_ptr<ui::Label> detailLabel_;
  std::weak_ptr<TeamItemCellDelegate> delegate_;
};
