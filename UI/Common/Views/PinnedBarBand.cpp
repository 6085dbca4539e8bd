/*
 * Stacks the ground colour, the backdrop picture and the status strip in one clipped view, in that
 * order, so the strip covers the picture where they meet.
 */
#include "UI/Common/Views/PinnedBarBand.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/View.h"
#include "TabrinFoundation/BaseViewController.h"

namespace pinned_bar {

std::shared_ptr<ui::View> makeBand(double width, double height, const std::shared_ptr<gfx::Image>& backdrop,
                                   bool statusStrip, double backdropTop, const gfx::Color& ground) {
  auto band = ui::View::create(gfx::Rect(0, 0, width, height));
  band->setClipsToBounds(true);
  band->setBackgroundColor(ground);
  // A zero width would divide by zero in the height below. A 640 x 960 picture in a band 320 wide
  // is laid out 480 high, and the clipping cuts what hangs below the band.
  if (backdrop && backdrop->size().width > 0) {
    auto picture = ui::ImageView::create(backdrop);
    picture->setFrame(gfx::Rect(0, backdropTop, width, width * backdrop->size().height / backdrop->size().width));
    band->addSubview(picture);
  }
  if (statusStrip) {
    // The band every page has under the status bar, down to the bar's top.
    band->addSubview(BaseViewController::makeStatusBarBand(width, kBarTop));
  }
  return band;
}

}  // namespace pinned_bar
