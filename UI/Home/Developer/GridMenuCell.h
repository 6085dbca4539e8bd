// A button kept for the cells of a grid menu of the developer pages; it adds nothing yet.
#pragma once

#include "Platform/Kit/Button.h"

class GridMenuCell : public ui::Button {
 public:
  explicit GridMenuCell(const gfx::Rect& frame);
  ~GridMenuCell() override;
};
