// A component in the side menu's board: its icon over its title, with a small new-content mark
// at the icon's upper right.
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

class RearSubMenuItem;
namespace ui {
class ImageView;
}

class RearMenuButton : public ui::Button {
 public:
  explicit RearMenuButton(const gfx::Rect& frame);
  ~RearMenuButton() override;
  void didInit() override;

  void layoutSubviews() override;
  void updateWithItem(const RearSubMenuItem& item);
  void showNewTip(bool show);
  const std::shared_ptr<ui::ImageView>& newTipView() const { return newTipView_; }

 private:
  std::shared_ptr<ui::ImageView> newTipView_;
};
