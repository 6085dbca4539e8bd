// GroupBgCell: the base of the organisation information rows: a section title at the top left
// with a decorative line beside it, and the panel that holds the row's content, filling the row
// less contentBgViewEdgeInsets.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/TableViewCell.h"

class DMGroup;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class GroupBgCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(GroupBgCell)

 public:
  static constexpr const char* kPanelImage = "group_info _item_bg";

  GroupBgCell();
  GroupBgCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GroupBgCell() override;
  void didInit() override;

  static gfx::EdgeInsets contentBgViewEdgeInsets() { return gfx::EdgeInsets(30, 5, 5, 5); }
  static double getCellHeihtWithMaxCellWidth(double width);
  // Whether the signed-in user manages the group: the rows that edit in place ask this.
  static bool isManagedBySignedInUser(const DMGroup& group);

  void setTitle(const std::string& title);
  void layoutSubviews() override;

  ui::Label& titleLB() const { return *titleLB_; }
  ui::ImageView& contentBg() const { return *contentBg_; }

 private:
  std::shared_ptr<ui::Label> titleLB_;
  static constexpr double kTitleLineLeft = 90;
  std::shared_ptr<ui::ImageView> contentBg_;
  std::shared_ptr<ui::ImageView> titleLine_;
};
