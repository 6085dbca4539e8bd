/*
 * Replaces the page control's dots with pictures once updateDots has run with at least one image
 * set. Drawing uses the copies taken there, not the live values.
 */
#include "UI/Common/Views/CustomPageControl.h"

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"

BASE_REGISTER_CLASS(CustomPageControl, ui::PageControl)

CustomPageControl::CustomPageControl() = default;
CustomPageControl::CustomPageControl(const gfx::Rect& frame) : ui::PageControl(frame) {}
CustomPageControl::~CustomPageControl() = default;

std::shared_ptr<CustomPageControl> CustomPageControl::create(const gfx::Rect& frame) {
  return base::make<CustomPageControl>(frame);
}

void CustomPageControl::updateDots() {
  // With neither image the control keeps the look it has.
  if (!normal_ && !highlighted_) return;
  pictureDots_ = true;
  shownNormal_ = normal_;
  shownCurrent_ = highlighted_;
  shownCurrentPage_ = currentPage();
  setNeedsDisplay();
}

std::shared_ptr<gfx::Image> CustomPageControl::dotImageForPage(int page) const {
  if (!pictureDots_) return nullptr;
  // May be null when just one image was set; drawRect then leaves those dots out.
  return page == shownCurrentPage_ ? shownCurrent_ : shownNormal_;
}

void CustomPageControl::endTracking(const gfx::Point& point) {
  // The base goes first, so updateDots copies the page as the touch left it.
  ui::PageControl::endTracking(point);
  updateDots();
}

void CustomPageControl::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  if (!pictureDots_) {
    ui::PageControl::drawRect(context, rect);
    return;
  }
  if (!drawsDots()) return;
  for (int i = 0; i < numberOfPages(); ++i) {
    auto image = dotImageForPage(i);
    if (!image) continue;
    const gfx::Rect r = dotRect(i);
    const gfx::Size s = image->size();
    // Drawn at its own size around the dot's centre: 12 by 12 around (50, 10) starts at (44, 4).
    context.drawImage(*image, gfx::Rect(r.midX() - s.width / 2, r.midY() - s.height / 2,
                                        s.width, s.height));
  }
}
