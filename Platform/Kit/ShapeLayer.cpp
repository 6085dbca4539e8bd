/*
 * Paints a path in two passes, fill and then stroke, so the stroke lies over the fill's edge; an
 * empty path draws nothing.
 */
#include "Platform/Kit/ShapeLayer.h"

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/BezierPath.h"

namespace ui {

BASE_REGISTER_CLASS(ShapeLayer, Layer)

ShapeLayer::ShapeLayer() = default;
ShapeLayer::~ShapeLayer() = default;

void ShapeLayer::drawInContext(gfx::GraphicsContext& context) {
  if (!path_ || path_->isEmpty()) return;
  if (!fillColor_.isClear()) {
    context.beginPath();
    path_->addToContext(context);
    context.setFillColor(fillColor_);
    context.fillPath();
  }
  // Any strokeEnd_ above 0 strokes the whole path, 0.3 as much as 1.
  if (!strokeColor_.isClear() && lineWidth_ > 0 && strokeEnd_ > 0) {
    context.save();
    context.beginPath();
    path_->addToContext(context);
    context.setStrokeColor(strokeColor_);
    context.setLineWidth(lineWidth_);
    context.setLineDash(dashPhase_, dash_);
    context.strokePath();
    context.restore();
  }
}

}  // namespace ui
