// A tab button: a stretched background ("TitleManager_left", pressed "TitleManager_left_click")
// and a 5-point selection bar 10 points above its bottom ("TittleManager_selected"), shown while
// the tab is the selected one. With an icon, the 20-point-wide icon, a 5-point gap and the
// title are centred as one group.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Kit/Button.h"

namespace ui {
class ImageView;
}

class SwitchButton : public ui::Button {
  BASE_DECLARE_CLASS(SwitchButton)

 public:
  static constexpr double kBarHeight = 5;
  static constexpr double kBarBottom = 10;
  static constexpr double kIconWidth = 20;
  static constexpr double kIconGap = 5;

  SwitchButton();
  explicit SwitchButton(const gfx::Rect& frame);
  ~SwitchButton() override;

  // The bar takes its frame from the button's frame here and keeps it when the button is
  // resized later.
  void didInit() override;
  void layoutSubviews() override;

  // Only the bar: the control's own selected state, title colours and fonts are the caller's.
  bool isSwitchSelected() const;
  void setSwitchSelected(bool selected);

  // The image for the normal and highlighted states and the normal title; a null image or a
  // missing title leaves that part as it was.
  using ui::Button::setImage;
  void setImage(ImageRef image, std::optional<std::string> title);

  ui::ImageView& selectedimage() const { return *selectedimage_; }

  // The tab look shared with the other tab buttons: the stretched backgrounds of both states
  // and the hidden selection bar across the bottom of `button`'s current frame (added to it).
  static std::shared_ptr<ui::ImageView> installTabLook(ui::Button& button);

 private:
  std::shared_ptr<ui::ImageView> selectedimage_;
};
