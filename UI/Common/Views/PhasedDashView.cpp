/*
 * Strokes the side lines with a dash phase worked out from another view's frame, and requests a
 * redraw on layout so that the phase is read again. The offset view is held weakly: once it is
 * gone, neither the lines nor the separator is drawn.
 */
#include "UI/Common/Views/PhasedDashView.h"

#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"

BASE_REGISTER_CLASS(PhasedDashView, ui::View)

PhasedDashView::PhasedDashView() = default;
PhasedDashView::PhasedDashView(const gfx::Rect& frame) : ui::View(frame) {}
PhasedDashView::~PhasedDashView() = default;

std::shared_ptr<PhasedDashView> PhasedDashView::create(const gfx::Rect& frame) {
  return base::make<PhasedDashView>(frame);
}

double PhasedDashView::dashPhase() const {
  auto view = offsetView_.lock();
  if (!view) return 0;
  const double y = view->frame().minY();
  // Rounding up keeps the result above -14 and at most 0: y = 20 gives 20 - 2 x 14 = -8, and y =
  // 28 gives 0.
  return y - std::ceil(y / (2 * kDash)) * (2 * kDash);
}

void PhasedDashView::layoutSubviews() {
  ui::View::layoutSubviews();
  setNeedsDisplay();
}

void PhasedDashView::drawRect(gfx::GraphicsContext& context, const gfx::Rect&) {
  if (!offsetView_.lock()) return;
  const double w = bounds().width();
  const double h = bounds().height();
  const gfx::Color color = gfx::Color::fromRGB255(228, 227, 224);
  context.save();
  context.setLineWidth(1);
  context.setLineDash(dashPhase(), {kDash, kDash});
  context.setStrokeColor(color);
  context.beginPath();
  context.moveTo(kInset, 0);
  context.lineTo(kInset, h);
  context.moveTo(w - kInset, 0);
  context.lineTo(w - kInset, h);
  context.strokePath();
  // Restoring drops the dash pattern, which keeps the separator solid; width and colour must
  // therefore be set again below.
  context.restore();
  if (!showSeperator_) return;
  context.save();
  context.setLineWidth(1);
  context.setStrokeColor(color);
  context.strokeLine(gfx::Point(kSeparatorInset, h), gfx::Point(w - kSeparatorInset, h));
  context.restore();
}
