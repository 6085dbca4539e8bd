// A group or organisation logo: a rounded, clipped picture inside a stretchable border picture
// that always lies over it.
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

namespace ui {
class ImageView;
}

class TabrinLogoView : public ui::Button {
  BASE_DECLARE_CLASS(TabrinLogoView)

 public:
  TabrinLogoView();
  explicit TabrinLogoView(const gfx::Rect& frame);
  ~TabrinLogoView() override;
  static std::shared_ptr<TabrinLogoView> create(const gfx::Rect& frame = gfx::Rect());

  // The border over the logo ("campus_logo_border_image", 10-point caps), made on first use.
  ui::ImageView* coverImageView();
  void setCoverImageView(std::shared_ptr<ui::ImageView> cover);
  // The logo: the button's picture for the normal state.
  void setImage(ImageRef image);
  void setImageCornerRadius(double radius);

  void layoutSubviews() override;

 private:
  void commonInit();
  std::shared_ptr<ui::ImageView> coverImageView_;
};
