// A tab button: a stretched background ("TitleManager_left", pressed "TitleManager_left_click")
// and a selection mark along its bottom ("TittleManager_selected"), shown while the tab is the
// selected one.
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

namespace ui {
class ImageView;
}

class SwitchButton : public ui::Button {
  BASE_DECLARE_CLASS(SwitchButton)

 public:
  static constexpr double kMarkHeight = 3;

  SwitchButton();
  explicit SwitchButton(const gfx::Rect& frame);
  ~SwitchButton() override;

  void didInit() override;
  void layoutSubviews() override;

  bool isSwitchSelected() const;
  void setSwitchSelected(bool selected);

 private:
  std::shared_ptr<ui::ImageView> selectedMark_;
};
