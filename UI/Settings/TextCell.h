// A tile of the developer screen's command grid: a label inset 3 points on every side, white on
// blue, centred, any number of lines. A tap on the tile is its touch-up.
#pragma once

#include <memory>

#include "Platform/Kit/Control.h"

namespace ui {
class Label;
}

class TextCell : public ui::Control {
  BASE_DECLARE_CLASS(TextCell)

 public:
  static constexpr const char* kReuseIdentifier = "TextCell";

  TextCell() : TextCell(gfx::Rect()) {}
  explicit TextCell(const gfx::Rect& frame);
  ~TextCell() override;

  const std::shared_ptr<ui::Label>& textLabel() const { return textLabel_; }

 private:
  std::shared_ptr<ui::Label> textLabel_;
};
