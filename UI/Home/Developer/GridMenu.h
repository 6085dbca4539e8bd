// A scroll view kept for a grid menu of the developer pages; it adds nothing yet.
#pragma once

#include "Platform/Kit/ScrollView.h"

class GridMenu : public ui::ScrollView {
 public:
  explicit GridMenu(const gfx::Rect& frame);
  ~GridMenu() override;
};
