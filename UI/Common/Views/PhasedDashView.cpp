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
  context.setStrokeColor(gfx::Color::fromRGB255(228, 227, 224));
  context.setLineWidth(1);
  context.setLineDash(dashPhase(), {kDash, kDash});
  context.strokeLine(gfx::Point(kInset, 0), gfx::Point(kInset, h));
  context.strokeLine(gfx::Point(w - kInset, 0), gfx::Point(w - kInset, h));
}
