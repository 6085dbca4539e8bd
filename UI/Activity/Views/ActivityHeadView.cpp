/*
 * Stacks a banner image view on a white ground of the same size, taking the width from the frame
 * and the height from bannerHeight, which an owner can also call beforehand to choose the frame's
 * height.
 */
#include "UI/Activity/Views/ActivityHeadView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(ActivityHeadView, ui::View)

double ActivityHeadView::bannerHeight(double width) {
  auto banner = gfx::Image::named(kBanner);
  // A picture that can't be found gives height 0, and the width test keeps the division below from
  // dividing by zero. A 672 by 300 picture at width 320 gives 336 * 300 / 672 = 150.
  if (!banner || banner->size().width <= 0) return 0;
  return (width + 2 * kOverhang) * banner->size().height / banner->size().width;
}

std::shared_ptr<ActivityHeadView> ActivityHeadView::create(const gfx::Rect& frame) {
  auto view = base::make<ActivityHeadView>();
  view->setFrame(frame);
  // The banner overhangs the header on both sides.
  view->setClipsToBounds(false);
  const double width = frame.width() + 2 * kOverhang;
  const double height = bannerHeight(frame.width());
  auto ground = ui::View::create(gfx::Rect(-kOverhang, 0, width, height));
  ground->setBackgroundColor(gfx::Color::white());
  auto banner = ui::ImageView::create(gfx::Rect(0, 0, width, height));
  banner->setImage(gfx::Image::named(kBanner));
  banner->setBackgroundColor(gfx::Color::clear());
  banner->setUserInteractionEnabled(true);
  ground->addSubview(banner);
  view->addSubview(ground);
  return view;
}
