/*
 * Keeps a fraction and paints it as two rectangles, the track over the whole bounds and then the
 * progress part on top; a new value shows at the next redraw, without animation.
 */
#include "Platform/Kit/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/GraphicsContext.h"

namespace ui {

BASE_REGISTER_CLASS(ProgressView, View)

ProgressView::ProgressView() : ProgressView(gfx::Rect()) {}
ProgressView::ProgressView(const gfx::Rect& frame) : View(frame) { setOpaque(false); }
ProgressView::~ProgressView() = default;

std::shared_ptr<ProgressView> ProgressView::create(const gfx::Rect& frame) {
  return base::make<ProgressView>(frame);
}

void ProgressView::setProgress(double progress, bool animated) {
  (void)animated;
  // std::clamp would let NaN through, and it would end up in the width of the bar.
  if (std::isnan(progress)) return;
  progress_ = std::clamp(progress, 0.0, 1.0);
  setNeedsDisplay();
}

void ProgressView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  gfx::Rect b = bounds();
  context.setFillColor(trackTint_);
  context.fillRect(b);
  context.setFillColor(progressTint_);
  // At progress 0.25 a bar 200 wide is filled for its left 50.
  context.fillRect(gfx::Rect(b.minX(), b.minY(), b.width() * progress_, b.height()));
}

}  // namespace ui
