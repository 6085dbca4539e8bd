#include "UI/Common/Views/TouchBackgroudView.h"

BASE_REGISTER_CLASS(TouchBackgroudView, ui::View)

TouchBackgroudView::TouchBackgroudView() = default;
TouchBackgroudView::TouchBackgroudView(const gfx::Rect& frame) : ui::View(frame) {}
TouchBackgroudView::~TouchBackgroudView() = default;

std::shared_ptr<TouchBackgroudView> TouchBackgroudView::create(const gfx::Rect& frame) {
  return base::make<TouchBackgroudView>(frame);
}

void TouchBackgroudView::touchesBegan(const ui::TouchSet&) {
  // A copy: the block may replace itself.
  auto block = touchBolck_;
  if (block) block();
}
