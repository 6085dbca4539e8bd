// The folding title row of a section of the "mine" page: an icon, the section's title, a grey
// remark (the number of its groups) and an arrow that turns with the section's fold state.
#pragma once

#include <memory>

#include "UI/Common/Views/FoldCell/FoldTitleCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class MyGroupTitleCell : public FoldTitleCell {
  BASE_DECLARE_CLASS(MyGroupTitleCell)

 public:
  MyGroupTitleCell();
  MyGroupTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MyGroupTitleCell() override;

  static double cellHeight() { return 40; }

  // The base's background, then the arrow: a quarter turn clockwise while the section shows its
  // title alone, a quarter turn back otherwise.
  void configureWithTableView(ui::TableView& tableView, std::size_t section);

  void layoutSubviews() override;

  ui::ImageView* logoImageView() const { return logoImageView_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  ui::Label* remarkLabel() const { return remarkLabel_.get(); }
  ui::ImageView* foldImageView() const { return foldImageView_.get(); }

 private:
  void setUp();

  std::shared_ptr<ui::ImageView> logoImageView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> remarkLabel_;
  std::shared_ptr<ui::ImageView> foldImageView_;
};
