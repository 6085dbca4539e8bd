/*
 * Draws a card piece with one shape layer, to which the view's background and line colours are
 * passed on while the view itself stays clear. The path is rebuilt from the bounds and the two
 * corner flags in layoutSubviews. The flag setters only store a value, so a caller that changes
 * them must also ask for a layout.
 */
#include "UI/Common/Views/RoundRectCell/RoundRectCellBgView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ShapeLayer.h"

BASE_REGISTER_CLASS(RoundRectCellBgView, ui::View)

RoundRectCellBgView::RoundRectCellBgView() { setUp(); }
RoundRectCellBgView::RoundRectCellBgView(const gfx::Rect& frame) : ui::View(frame) { setUp(); }
RoundRectCellBgView::~RoundRectCellBgView() = default;

std::shared_ptr<RoundRectCellBgView> RoundRectCellBgView::create(const gfx::Rect& frame) {
  return base::make<RoundRectCellBgView>(frame);
}

void RoundRectCellBgView::setUp() {
  shape_ = ui::ShapeLayer::create();
  shape_->setLineWidth(1);
  shape_->setStrokeColor(gfx::Color::clear());
  shape_->setFillColor(gfx::Color::clear());
  layer().addSublayer(shape_);
  // A stroke is centred on its path, and the path runs along the bounds, so clipping leaves the
  // inner half point of the line visible on the straight sides.
  layer().setMasksToBounds(true);
  ui::View::setBackgroundColor(gfx::Color::clear());
}

void RoundRectCellBgView::setBackgroundColor(const gfx::Color& color) {
  // Named with its base class, since a plain call would enter this override again.
  ui::View::setBackgroundColor(gfx::Color::clear());
  shape_->setFillColor(color);
}

void RoundRectCellBgView::configureLineColor(const gfx::Color& color, double) {
  shape_->setStrokeColor(color);
  shape_->setLineWidth(1);
}

void RoundRectCellBgView::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Rect b(0, 0, bounds().width(), bounds().height());
  // The flags add up: closeTop alone rounds the two top corners, both flags round all four, and
  // with none the piece is a plain rectangle.
  unsigned corners = 0;
  if (closeTop_) corners |= gfx::kCornerTopLeft | gfx::kCornerTopRight;
  if (closeBottom_) corners |= gfx::kCornerBottomLeft | gfx::kCornerBottomRight;
  shape_->setFrame(b);
  shape_->setPath(corners == 0 ? ui::BezierPath::withRect(b)
                               : ui::BezierPath::withRoundedRect(b, kCornerRadius, corners));
  setNeedsDisplay();
}
