// The catch-ball waterfall's quilt: the activity wall's layout pass exactly (two columns always,
// ties to the left by whole points, heights uncapped, 6 points between the tiles of a column,
// the card behind the tiles from contentBgViewStartY() to 8 below the tallest column), under
// the waterfall's own class name.
#pragma once

#include <memory>

#include "UI/Activity/Views/MajorActivityQuiltView.h"

class XiuqiuQuiltView : public MajorActivityQuiltView {
  BASE_DECLARE_CLASS(XiuqiuQuiltView)

 public:
  XiuqiuQuiltView();
  explicit XiuqiuQuiltView(const gfx::Rect& frame);
  ~XiuqiuQuiltView() override;
  static std::shared_ptr<XiuqiuQuiltView> create(const gfx::Rect& frame);
};
