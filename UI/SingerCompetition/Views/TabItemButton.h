// A tab button that can carry a new-item mark at the top-right corner of its picture.
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

namespace ui {
class ImageView;
}

class TabItemButton : public ui::Button {
  BASE_DECLARE_CLASS(TabItemButton)

 public:
  static constexpr double kTipSize = 10;

  TabItemButton();
  explicit TabItemButton(const gfx::Rect& frame);
  ~TabItemButton() override;

  // Shows or takes away the mark ("navibar_item_mark").
  void showNewTip(bool show);
  ui::ImageView* tipView() const { return tipView_.get(); }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> tipView_;
};
