/*
 * Adds an optional gradient backdrop to the stock table, switched by a style value that triggers a
 * redraw when it changes.
 */
#include "UI/Common/Views/SBTableView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"

BASE_REGISTER_CLASS(SBTableView, ui::TableView)

SBTableView::SBTableView() = default;
SBTableView::SBTableView(const gfx::Rect& frame, ui::TableViewStyle style)
    : ui::TableView(frame, style) {}
SBTableView::~SBTableView() = default;

std::shared_ptr<SBTableView> SBTableView::create(const gfx::Rect& frame, ui::TableViewStyle style) {
  return base::make<SBTableView>(frame, style);
}

void SBTableView::setAlertStyle(int style) {
  if (style == alertStyle_) return;
  alertStyle_ = style;
  setNeedsDisplay();
}

void SBTableView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  if (alertStyle_ == kAlertStyleShaded) {
    // The gradient spans the bounds, not the passed rect, so a partial redraw gives each point the
    // same shade as a full one.
    const gfx::Rect b = bounds();
    context.drawLinearGradient({{0, gfx::Color(0.922, 0.925, 0.933, 1)},
                                {1, gfx::Color(0.749, 0.753, 0.761, 1)}},
                               gfx::Point(b.minX(), b.minY()), gfx::Point(b.minX(), b.maxY()));
  }
  // Runs last so that what the base draws lies over the gradient.
  ui::TableView::drawRect(context, rect);
}
