// The folding title row of a section of groups gathered by place: the place name with the
// number of its groups, the distance of the section's first group, and an arrow that points up
// while the section is open and down while it is folded.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/FoldCell/FoldTitleCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class FoldSectionInfo;

class TeamTitleCell : public FoldTitleCell {
  BASE_DECLARE_CLASS(TeamTitleCell)

 public:
  TeamTitleCell();
  TeamTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TeamTitleCell() override;

  static double cellHeight() { return 30; }

  // "<place>(<groups>)" and, when the first group's place carries a distance in metres,
  // "<km>km" with two decimals; otherwise no distance text.
  void updateWithFoldSectionInfo(const FoldSectionInfo& section);
  // The base's background, then the arrow: turned down when the table shows the title alone.
  void configureWithTableView(ui::TableView& tableView, std::size_t section);

  void layoutSubviews() override;

  ui::ImageView* foldImageView() const { return foldImageView_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  ui::Label* distanceLabel() const { return distanceLabel_.get(); }

 private:
  void setUp();

  std::shared_ptr<ui::ImageView> foldImageView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> distanceLabel_;
};
