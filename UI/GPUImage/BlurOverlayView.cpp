#include "UI/GPUImage/BlurOverlayView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"

BASE_REGISTER_CLASS(BlurOverlayView, ui::View)

namespace {

gfx::Rect squareAround(gfx::Point centre, double radius) {
  return gfx::Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
}

}  // namespace

BlurOverlayView::BlurOverlayView() {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

BlurOverlayView::BlurOverlayView(const gfx::Rect& frame) : ui::View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
  holeRect_ = squareAround(gfx::Point(frame.midX(), frame.midY()), _radius);
}

BlurOverlayView::~BlurOverlayView() = default;

std::shared_ptr<BlurOverlayView> BlurOverlayView::create(const gfx::Rect& frame) {
  return base::make<BlurOverlayView>(frame);
}

void BlurOverlayView::setCircleCenter(const gfx::Point& center) {
  _circleCenter = center;
  holeRect_ = squareAround(center, _radius);
  setNeedsDisplay();
}

void BlurOverlayView::setRadius(float radius) {
  _radius = radius;
  holeRect_ = squareAround(holeRect_.center(), radius);
  setNeedsDisplay();
}

void BlurOverlayView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  const gfx::Point centre = holeRect_.center();
  const std::vector<gfx::GradientStop> stops = {{0.0, gfx::Color::fromWhite(1, 0)},
                                                {1.0, gfx::Color::fromWhite(1, 1)}};
  context.drawRadialGradient(stops, centre, std::max(0.0, double(_radius) - kSoftEdge), centre,
                             std::max(0.0, double(_radius)), false, true);
}
