/*
 * Strokes a single line along the middle of the bounds, using the stored colour, width and dash
 * settings at each redraw. Both constructors go through setDefaults, so a new view starts with the
 * same look either way.
 */
#include "UI/Common/Views/TabrinDashLineView.h"

#include "Platform/Graphics/GraphicsContext.h"

BASE_REGISTER_CLASS(TabrinDashLineView, ui::View)

TabrinDashLineView::TabrinDashLineView() { setDefaults(); }
TabrinDashLineView::TabrinDashLineView(const gfx::Rect& frame) : ui::View(frame) { setDefaults(); }
TabrinDashLineView::~TabrinDashLineView() = default;

std::shared_ptr<TabrinDashLineView> TabrinDashLineView::create(const gfx::Rect& frame) {
  return base::make<TabrinDashLineView>(frame);
}

void TabrinDashLineView::setDefaults() {
  setBackgroundColor(gfx::Color::clear());
  lineWidth_ = 1;
  lineColor_ = gfx::Color::fromRGB255(228, 227, 224);
  dashPhase_ = 0;
  // Seven points drawn, then seven skipped.
  dashPattern_ = {7, 7};
  vertical_ = false;
}

void TabrinDashLineView::setDashPattern(const std::vector<double>& pattern) {
  if (pattern.empty()) {
    dashPattern_.clear();
    return;
  }
  // Comparing contents spares a redraw when a caller sets the same pattern again.
  if (pattern == dashPattern_) return;
  dashPattern_ = pattern;
  setNeedsDisplay();
}

void TabrinDashLineView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  context.setStrokeColor(lineColor_);
  context.setLineDash(dashPhase_, dashPattern_);
  context.setLineWidth(lineWidth_);
  // The stroke is centred on the middle: in bounds 100 by 5, a horizontal line runs at y = 2.5.
  if (vertical_) {
    context.strokeLine(gfx::Point(w / 2, 0), gfx::Point(w / 2, h));
  } else {
    context.strokeLine(gfx::Point(0, h / 2), gfx::Point(w, h / 2));
  }
}
