/*
 * Passes each redraw on to the delegate, if there is one.
 */
#include "UI/Common/Views/TabrinDrawView.h"

BASE_REGISTER_CLASS(TabrinDrawView, ui::View)

TabrinDrawView::TabrinDrawView() = default;
TabrinDrawView::TabrinDrawView(const gfx::Rect& frame) : ui::View(frame) {}
TabrinDrawView::~TabrinDrawView() = default;

std::shared_ptr<TabrinDrawView> TabrinDrawView::create(const gfx::Rect& frame) {
  return base::make<TabrinDrawView>(frame);
}

void TabrinDrawView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  // The locked pointer keeps the delegate alive until drawView returns; with none set, or one
  // already destroyed, nothing is drawn.
  if (auto delegate = drawDelegate_.lock()) delegate->drawView(*this, context);
}
