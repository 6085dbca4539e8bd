// One zone in the contest's zone lists: its level icon, its name, and on the right either the
// votes of a started zone behind a person icon or the level text of a zone still to start.
// Only the first row draws a top separator; school zones close with a dashed one.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

class DMTelecomZone;
class TabrinImagedLabel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class RegionCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(RegionCell)

 public:
  static constexpr const char* kIdentifier = "RegionCell";
  static constexpr double kCellHeight = 52;

  RegionCell();
  RegionCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~RegionCell() override;
  void didInit() override;

  static double cellHeight() { return kCellHeight; }
  // The level text of a level (4 country .. 2 city); empty for the others.
  static std::string levelText(int level);
  // "%d" below 10000, else "9999+".
  static std::string countText(int count);

  // A row of the zone lists, reused under one identifier, filled with `zone` (none: as it was).
  static std::shared_ptr<RegionCell> dequeueFilled(ui::TableView& tableView, const DMTelecomZone* zone,
                                                   std::size_t index, bool showLevel);

  void setShowLevel(bool show) { showLevel_ = show; }
  void setShowRightLevel(bool show) { showRightLevel_ = show; }
  void updateWithTelecomZone(const DMTelecomZone& zone, std::size_t index);

  ui::ImageView& iconView() const { return *iconView_; }
  ui::ImageView& upLine() const { return *upLine_; }
  ui::ImageView& bottomLine() const { return *bottomLine_; }
  ui::Label& titleLabel() const { return *titleLabel_; }
  ui::Label& stateLabel() const { return *stateLabel_; }
  TabrinImagedLabel& userCountLabel() const { return *userCountLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> iconView_;
  std::shared_ptr<ui::ImageView> upLine_;
  std::shared_ptr<ui::ImageView> bottomLine_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> stateLabel_;
  std::shared_ptr<TabrinImagedLabel> userCountLabel_;
  std::shared_ptr<ui::ImageView> arrowView_;
  bool showLevel_ = false;
  bool showRightLevel_ = false;
};
