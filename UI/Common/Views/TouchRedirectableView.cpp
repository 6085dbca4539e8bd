#include "UI/Common/Views/TouchRedirectableView.h"

BASE_REGISTER_CLASS(TouchRedirectableView, ui::View)

TouchRedirectableView::TouchRedirectableView() = default;
TouchRedirectableView::TouchRedirectableView(const gfx::Rect& frame) : ui::View(frame) {}
TouchRedirectableView::~TouchRedirectableView() = default;

std::shared_ptr<TouchRedirectableView> TouchRedirectableView::create(const gfx::Rect& frame) {
  return base::make<TouchRedirectableView>(frame);
}

ui::View* TouchRedirectableView::hitTest(const gfx::Point& point) {
  // Only touches that reach this view are handed on; the rest go on to what lies beneath.
  if (!ui::View::hitTest(point)) return nullptr;
  return touchReceiver_.lock().get();
}
