/*
 * Styles the button's own picture view as the logo and lays a second image view over it as the
 * border. coverImageView() makes the border view on demand, and each layout pass calls it, so the
 * view exists from the first layout at the latest. The pass brings it to the front after the base
 * button has done its own layout.
 */
#include "UI/Common/Views/TabrinLogoView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(TabrinLogoView, ui::Button)

TabrinLogoView::TabrinLogoView() { commonInit(); }
TabrinLogoView::TabrinLogoView(const gfx::Rect& frame) : ui::Button(frame) { commonInit(); }
TabrinLogoView::~TabrinLogoView() = default;

std::shared_ptr<TabrinLogoView> TabrinLogoView::create(const gfx::Rect& frame) {
  return base::make<TabrinLogoView>(frame);
}

void TabrinLogoView::commonInit() {
  setBackgroundColor(gfx::Color::clear());
  setImageEdgeInsets(gfx::EdgeInsets(2, 2, 2, 2));
  imageView()->layer().setCornerRadius(5);
  // Without clipping, the aspect-filled picture could spill over its frame and past the rounded
  // corners.
  imageView()->setClipsToBounds(true);
  imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
}

ui::ImageView* TabrinLogoView::coverImageView() {
  if (!coverImageView_) {
    coverImageView_ = ui::ImageView::create(bounds());
    // If the picture is not found, the view is still added, just without a border to show.
    if (auto border = gfx::Image::named("campus_logo_border_image")) {
      coverImageView_->setImage(border->resizable(gfx::EdgeInsets(10, 10, 10, 10)));
    }
    coverImageView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth |
                                         ui::kAutoresizingFlexibleHeight);
    addSubview(coverImageView_);
  }
  return coverImageView_.get();
}

// A null cover removes the present one, and the next layout pass makes the default border again.
void TabrinLogoView::setCoverImageView(std::shared_ptr<ui::ImageView> cover) {
  if (coverImageView_ && coverImageView_ != cover) coverImageView_->removeFromSuperview();
  coverImageView_ = std::move(cover);
  if (coverImageView_) addSubview(coverImageView_);
}

void TabrinLogoView::setImage(ImageRef image) {
  ui::Button::setImage(std::move(image), ui::kControlStateNormal);
}

void TabrinLogoView::setImageCornerRadius(double radius) {
  imageView()->layer().setCornerRadius(radius);
}

void TabrinLogoView::layoutSubviews() {
  ui::Button::layoutSubviews();
  bringSubviewToFront(coverImageView());
}
