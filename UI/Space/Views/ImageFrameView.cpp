#include "UI/Space/Views/ImageFrameView.h"

BASE_REGISTER_CLASS(ImageFrameView, ui::ImageView)

ImageFrameView::ImageFrameView() = default;
ImageFrameView::ImageFrameView(const gfx::Rect& frame) : ui::ImageView(frame) {}
ImageFrameView::~ImageFrameView() = default;

std::shared_ptr<ImageFrameView> ImageFrameView::create(const gfx::Rect& frame) {
  return base::make<ImageFrameView>(frame);
}
