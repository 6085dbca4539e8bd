/*
 * A scroll view that acts as its own delegate in order to offer its single, weakly held content
 * view for zooming.
 */
#include "UI/GPUImage/PreviewScrollView.h"

BASE_REGISTER_CLASS(PreviewScrollView, ui::ScrollView)

PreviewScrollView::PreviewScrollView() = default;
PreviewScrollView::PreviewScrollView(const gfx::Rect& frame) : ui::ScrollView(frame) {}

PreviewScrollView::~PreviewScrollView() {
  if (auto current = contentView_.lock()) current->removeFromSuperview();
}

std::shared_ptr<PreviewScrollView> PreviewScrollView::create(const gfx::Rect& frame) {
  return base::make<PreviewScrollView>(frame);
}

void PreviewScrollView::didInit() {
  ui::ScrollView::didInit();
  // shared_from_this() needs an owning shared_ptr, so this cannot move into the constructor.
  setDelegate(std::static_pointer_cast<PreviewScrollView>(shared_from_this()));
}

void PreviewScrollView::setContentView(const std::shared_ptr<ui::View>& view) {
  auto current = contentView_.lock();
  // Setting the same view again must not detach and re-add it; null just removes the current one.
  if (current == view) return;
  if (current) current->removeFromSuperview();
  contentView_ = view;
  if (view) addSubview(view);
}

ui::View* PreviewScrollView::viewForZoomingInScrollView(ui::ScrollView& scrollView) {
  (void)scrollView;
  return contentView();
}
