// ActivityHeadView: the banner at the top of the activity home. The banner picture spans the
// view's width plus 8 points on each side, as high as the picture's proportions make it; the home
// screen lays its scope buttons over the banner's foot.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class ActivityHeadView : public ui::View {
  BASE_DECLARE_CLASS(ActivityHeadView)

 public:
  static constexpr const char* kBanner = "tabrin_activity_main_head_image.jpg";
  static constexpr double kOverhang = 8;

  static std::shared_ptr<ActivityHeadView> create(const gfx::Rect& frame);
  // The banner's height for a header of the given width.
  static double bannerHeight(double width);
};
