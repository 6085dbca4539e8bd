// The title row of a retractable section: an arrow (right while closed, down while open), the
// section's title, an envelope and the count of its elements, over the closed or open
// background. An optional grey addition label follows the title's text. Sections of other
// lists derive their own title rows from it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class StrangeSectionTitleCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(StrangeSectionTitleCell)

 public:
  static constexpr double kHeight = 44;

  StrangeSectionTitleCell();
  StrangeSectionTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~StrangeSectionTitleCell() override;
  // Builds the parts for the cell's frame height.
  void didInit() override;

  // Down arrow, blue title and the open background; or right arrow, dark grey title and the
  // closed background.
  void setArrowWithOpen(bool open);
  // Made and put on the cell on first use.
  ui::Label& additionLabel();
  bool hasAdditionLabel() const { return additionLabel_ != nullptr; }

  ui::ImageView& arrow() const { return *arrow_; }
  ui::Label& title() const { return *title_; }
  ui::ImageView& mailPic() const { return *mailPic_; }
  ui::Label& number() const { return *number_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> arrow_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::ImageView> mailPic_;
  std::shared_ptr<ui::Label> number_;
  std::shared_ptr<ui::Label> additionLabel_;
};
