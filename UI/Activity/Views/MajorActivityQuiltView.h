// The two-column waterfall of an activity's photo and post wall. Its layout pass replaces the
// base's: always two columns, the shorter column (by whole points; ties go to the left) takes
// the next cell, each cell is as tall as the delegate says (no cap, a negative height is logged
// and kept), and the white card behind the cells is sized here: x 4, 312 wide, from
// contentBgViewStartY() down to 8 below the tallest column (hidden while the wall has no cells).
//
// The owner sets contentHeaderHeight() (the space its header takes above the cells) and
// contentBgViewStartY(), and acts as data source and delegate.
#pragma once

#include <memory>

#include "UI/Main/View/TMQuiltView/TMQuiltView.h"

class MajorActivityQuiltView : public TMQuiltView {
  BASE_DECLARE_CLASS(MajorActivityQuiltView)

 public:
  static constexpr double kBackgroundX = 4;
  static constexpr double kBackgroundWidth = 312;

  MajorActivityQuiltView();
  explicit MajorActivityQuiltView(const gfx::Rect& frame);
  ~MajorActivityQuiltView() override;
  static std::shared_ptr<MajorActivityQuiltView> create(const gfx::Rect& frame);

  void resetView() override;
  // The delegate's height, traced and returned unchanged (negative ones too).
  double heightForCellAtIndexPath(const ui::IndexPath& indexPath);
};
