// A table row drawn inside a dashed frame: two dashed side lines whose dashes line up from row
// to row, and a separator line across the bottom, inside the frame. Subclasses put their views
// into dashContentView, whose size is the room left for the row's content.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

class PhasedDashView;

class DashFrameCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(DashFrameCell)

 public:
  // The content stands this far in from the left and right edges (inside the dashes).
  static constexpr double kContentInset = 10;
  static constexpr double kSeparatorHeight = 1;

  DashFrameCell();
  DashFrameCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~DashFrameCell() override;
  void didInit() override;

  void layoutSubviews() override;

  const std::shared_ptr<ui::View>& dashContentView() const { return dashContentView_; }
  const std::shared_ptr<PhasedDashView>& dashView() const { return dashView_; }
  const std::shared_ptr<ui::View>& separatorView() const { return separatorView_; }
  bool showSeperator() const { return showSeperator_; }
  void setShowSeperator(bool show);

 private:
  std::shared_ptr<PhasedDashView> dashView_;
  std::shared_ptr<ui::View> dashContentView_;
  std::shared_ptr<ui::View> separatorView_;
  bool showSeperator_ = true;
};
