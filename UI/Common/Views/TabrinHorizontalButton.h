// A button with its picture and its title side by side, the title in a column of fixed width.
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

class TabrinHorizontalButton : public ui::Button {
  BASE_DECLARE_CLASS(TabrinHorizontalButton)

 public:
  TabrinHorizontalButton();
  explicit TabrinHorizontalButton(const gfx::Rect& frame);
  ~TabrinHorizontalButton() override;
  static std::shared_ptr<TabrinHorizontalButton> create(const gfx::Rect& frame = gfx::Rect());

  // Width of the title column; takes effect at the next layout pass.
  double textAreaWidth() const { return textAreaWidth_; }
  void setTextAreaWidth(double width) { textAreaWidth_ = width; }
  // YES: the title column on the left, the picture on the right.
  bool textFirst() const { return textFirst_; }
  void setTextFirst(bool first) { textFirst_ = first; }

  void layoutSubviews() override;

 private:
  double textAreaWidth_ = 0;
  bool textFirst_ = false;
};
