#include "UI/Browser/View/PrivScrollView.h"

#include <cmath>

BASE_REGISTER_CLASS(PrivScrollView, ui::ScrollView)

PrivScrollView::PrivScrollView() = default;

PrivScrollView::PrivScrollView(const gfx::Rect& frame) : ui::ScrollView(frame) {}

PrivScrollView::~PrivScrollView() = default;

void PrivScrollView::touchesEnded(const ui::TouchSet& touches) {
  // The receiver is the page, which is also the next responder: it gets the touches once.
  if (auto* receiver = touchReceiver()) {
    receiver->touchesEnded(touches);
  } else {
    ui::ScrollView::touchesEnded(touches);
  }
}

void PrivScrollView::layoutSubviews() {
  ui::ScrollView::layoutSubviews();
  auto delegate = this->delegate();
  ui::View* zoomed = delegate ? delegate->viewForZoomingInScrollView(*this) : nullptr;
  if (!zoomed) return;
  const gfx::Size bounds = this->bounds().size;
  gfx::Rect frame = zoomed->frame();
  const double x = frame.width() < bounds.width ? std::floor((bounds.width - frame.width()) / 2) : 0;
  const double y = frame.height() < bounds.height ? std::floor((bounds.height - frame.height()) / 2) : 0;
  // Moved by its centre, which keeps a zoomed view's scale as it is.
  if (frame.minX() != x || frame.minY() != y) {
    zoomed->setCenter(gfx::Point(x + frame.width() / 2, y + frame.height() / 2));
  }
}
