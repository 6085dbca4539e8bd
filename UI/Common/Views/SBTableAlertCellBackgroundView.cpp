/*
 * Passes its drawing up to the cell that contains it, so the look of the row is decided in the
 * cell and this view holds no state of its own.
 */
#include "UI/Common/Views/SBTableAlertCellBackgroundView.h"

#include "UI/Common/Views/SBTableAlertCell.h"

BASE_REGISTER_CLASS(SBTableAlertCellBackgroundView, ui::View)

SBTableAlertCellBackgroundView::SBTableAlertCellBackgroundView() = default;
SBTableAlertCellBackgroundView::SBTableAlertCellBackgroundView(const gfx::Rect& frame)
    : ui::View(frame) {}
SBTableAlertCellBackgroundView::~SBTableAlertCellBackgroundView() = default;

std::shared_ptr<SBTableAlertCellBackgroundView> SBTableAlertCellBackgroundView::create(
    const gfx::Rect& frame) {
  return base::make<SBTableAlertCellBackgroundView>(frame);
}

void SBTableAlertCellBackgroundView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  // Climbs past views in between and stops at the first SBTableAlertCell; outside such a cell only
  // the base drawing happens.
  for (ui::View* v = superview(); v; v = v->superview()) {
    if (auto* cell = dynamic_cast<SBTableAlertCell*>(v)) {
      cell->drawCellBackgroundView(context, rect);
      return;
    }
  }
}
