/*
 * Turns a remembered x and the band's height into one path on a shape layer. pointToPositionX()
 * and hidePointer() both redraw through draw(); layoutSubviews() redraws at the stored x, so a
 * visible pointer is fitted to new bounds.
 */
#include "UI/Common/Views/PointerView.h"

#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ShapeLayer.h"

BASE_REGISTER_CLASS(PointerView, ui::View)

PointerView::PointerView() = default;
PointerView::PointerView(const gfx::Rect& frame) : ui::View(frame) {}
PointerView::~PointerView() = default;

std::shared_ptr<PointerView> PointerView::create(const gfx::Rect& frame) {
  return base::make<PointerView>(frame);
}

void PointerView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  bottomHeight_ = frame().height() / 2;
  shapeLayer_ = ui::ShapeLayer::create();
  shapeLayer_->setFrame(bounds());
  layer().addSublayer(shapeLayer_);
  setNeedsLayout();
}

void PointerView::draw(bool withPointer, double x) {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const double top = h - bottomHeight_;
  auto path = ui::BezierPath::withRect(gfx::Rect(0, top, w, bottomHeight_));
  if (withPointer) {
    // The half width equals the pointer's height, so the sides slope at 45 degrees: with height
    // 20, band 10 and x 100 the corners are (90, 10), (100, 0) and (110, 10).
    path->moveTo(gfx::Point(x - top, top));
    path->lineTo(gfx::Point(x, 0));
    path->lineTo(gfx::Point(x + top, top));
    path->close();
  }
  shapeLayer_->setFrame(bounds());
  shapeLayer_->setPath(path);
  shapeLayer_->setFillColor(clipColor_);
}

void PointerView::pointToPositionX(double x) {
  draw(true, x);
  pointX_ = x;
}

void PointerView::hidePointer() {
  draw(false, 0);
  // A negative value means hidden: layoutSubviews() redraws from 0 up.
  pointX_ = -1;
}

void PointerView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (pointX_ >= 0) pointToPositionX(pointX_);
}
