// A button with its picture above and its title in a band of fixed height at the bottom.
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

class TabrinVerticalButton : public ui::Button {
  BASE_DECLARE_CLASS(TabrinVerticalButton)

 public:
  TabrinVerticalButton();
  explicit TabrinVerticalButton(const gfx::Rect& frame);
  ~TabrinVerticalButton() override;
  static std::shared_ptr<TabrinVerticalButton> create(const gfx::Rect& frame = gfx::Rect());

  // Height of the title band; takes effect at the next layout pass.
  double textAreaHeight() const { return textAreaHeight_; }
  void setTextAreaHeight(double height) { textAreaHeight_ = height; }
  // YES: the title at the top of its band; NO: centred in it.
  bool textAlignmentTop() const { return textAlignmentTop_; }
  void setTextAlignmentTop(bool top) { textAlignmentTop_ = top; }

  void layoutSubviews() override;

 private:
  double textAreaHeight_ = 0;
  bool textAlignmentTop_ = false;
};
