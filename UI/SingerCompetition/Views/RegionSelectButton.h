// The zone list's filter button: its title in a column on the left, a drop-down arrow centred
// in the width that remains.
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

class RegionSelectButton : public ui::Button {
  BASE_DECLARE_CLASS(RegionSelectButton)

 public:
  RegionSelectButton();
  explicit RegionSelectButton(const gfx::Rect& frame);
  ~RegionSelectButton() override;
  void didInit() override;
  static std::shared_ptr<RegionSelectButton> create(const gfx::Rect& frame = gfx::Rect());

  double textAreaWidth() const { return textAreaWidth_; }
  void setTextAreaWidth(double width);

  void layoutSubviews() override;

 private:
  double textAreaWidth_ = 0;
};
