/*
 * Adds nothing to the inherited layout: the constructor and create() just pass the frame on to the
 * base class.
 */
#include "UI/Xiuqiu/Views/XiuqiuQuiltView.h"

BASE_REGISTER_CLASS(XiuqiuQuiltView, MajorActivityQuiltView)

XiuqiuQuiltView::XiuqiuQuiltView() = default;
XiuqiuQuiltView::XiuqiuQuiltView(const gfx::Rect& frame) : MajorActivityQuiltView(frame) {}
XiuqiuQuiltView::~XiuqiuQuiltView() = default;

std::shared_ptr<XiuqiuQuiltView> XiuqiuQuiltView::create(const gfx::Rect& frame) {
  return base::make<XiuqiuQuiltView>(frame);
}
