// One cell of the side menu's board: a 50 x 65 component button, centred, staying centred as
// the cell's height follows the board's rows.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class RearMenuButton;

class RearMenuCell : public ui::View {
 public:
  explicit RearMenuCell(const gfx::Rect& frame);
  ~RearMenuCell() override;
  void didInit() override;
  const std::shared_ptr<RearMenuButton>& menuBtn() const { return menuBtn_; }

 private:
  std::shared_ptr<RearMenuButton> menuBtn_;
};
