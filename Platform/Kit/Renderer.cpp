#include "Platform/Kit/Renderer.h"

#include <cairo.h>

#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ShapeLayer.h"
#include "Platform/Kit/View.h"

namespace ui {

namespace {

ContentMode modeForGravity(ContentsGravity g) {
  switch (g) {
    case ContentsGravity::Center: return ContentMode::Center;
    case ContentsGravity::Top: return ContentMode::Top;
    case ContentsGravity::Bottom: return ContentMode::Bottom;
    case ContentsGravity::Left: return ContentMode::Left;
    case ContentsGravity::Right: return ContentMode::Right;
    case ContentsGravity::TopLeft: return ContentMode::TopLeft;
    case ContentsGravity::TopRight: return ContentMode::TopRight;
    case ContentsGravity::BottomLeft: return ContentMode::BottomLeft;
    case ContentsGravity::BottomRight: return ContentMode::BottomRight;
    case ContentsGravity::Resize: return ContentMode::ScaleToFill;
    case ContentsGravity::ResizeAspect: return ContentMode::ScaleAspectFit;
    case ContentsGravity::ResizeAspectFill: return ContentMode::ScaleAspectFill;
  }
  return ContentMode::ScaleToFill;
}

void addBoundsShape(gfx::GraphicsContext& ctx, const gfx::Rect& bounds, double radius) {
  if (radius > 0) {
    ctx.addRoundedRect(bounds, radius);
  } else {
    ctx.addRect(bounds);
  }
}

void drawShadow(const Layer& layer, gfx::GraphicsContext& ctx) {
  if (layer.shadowOpacity() <= 0 || layer.shadowColor().isClear()) return;
  gfx::Color color = layer.shadowColor();
  color = color.withAlpha(color.alpha() * layer.shadowOpacity());
  ctx.save();
  ctx.translate(layer.shadowOffset().width, layer.shadowOffset().height);
  ctx.beginPath();
  if (layer.shadowPath()) {
    layer.shadowPath()->addToContext(ctx);
  } else {
    addBoundsShape(ctx, layer.bounds(), layer.cornerRadius());
  }
  ctx.setFillColor(color);
  ctx.fillPath();
  ctx.restore();
}

void clipToMask(const Layer& mask, gfx::GraphicsContext& ctx) {
  ctx.beginPath();
  gfx::AffineTransform t = mask.transformToSuperlayer();
  auto* shape = dynamic_cast<const ShapeLayer*>(&mask);
  if (shape && shape->path()) {
    BezierPath path = *shape->path();
    path.applyTransform(t);
    path.addToContext(ctx);
  } else {
    ctx.addRoundedRect(t.apply(mask.bounds()), mask.cornerRadius());
  }
  ctx.clip();
}

// Everything of one layer (and, when `view` is set, of its view) in bounds space. The
// caller has applied the layer's placement.
void drawLayerTree(const Layer& layer, const View* view, gfx::GraphicsContext& ctx) {
  if (layer.isHidden() || layer.opacity() <= 0) return;
  auto* cr = static_cast<cairo_t*>(ctx.cairoContext());
  const gfx::Rect bounds = layer.bounds();

  drawShadow(layer, ctx);

  bool group = layer.opacity() < 1 && cr;
  if (group) cairo_push_group(cr);
  ctx.save();
  if (layer.mask()) clipToMask(*layer.mask(), ctx);
  if (layer.masksToBounds()) {
    ctx.beginPath();
    addBoundsShape(ctx, bounds, layer.cornerRadius());
    ctx.clip();
  }

  const gfx::Color& bg = layer.backgroundColor();
  if (bg.isPattern()) {
    ctx.save();
    ctx.beginPath();
    addBoundsShape(ctx, bounds, layer.cornerRadius());
    ctx.clip();
    ctx.drawTiledImage(*bg.pattern(), bounds);
    ctx.restore();
  } else if (!bg.isClear()) {
    ctx.beginPath();
    addBoundsShape(ctx, bounds, layer.cornerRadius());
    ctx.setFillColor(bg);
    ctx.fillPath();
  }

  if (const auto& contents = layer.contents()) {
    gfx::Size size = contents->size();
    if (layer.contentsScale() > 0) {
      size = gfx::Size(contents->pixelWidth() / layer.contentsScale(),
                       contents->pixelHeight() / layer.contentsScale());
    }
    ctx.drawImage(*contents,
                  ImageView::rectForContentMode(modeForGravity(layer.contentsGravity()), size, bounds));
  }

  const_cast<Layer&>(layer).drawInContext(ctx);

  if (view) {
    ctx.save();
    const_cast<View*>(view)->drawRect(ctx, bounds);
    const_cast<View*>(view)->clearNeedsDisplay();
    ctx.restore();
  }

  for (const auto& sub : layer.sublayers()) {
    ctx.save();
    ctx.concat(sub->transformToSuperlayer());
    drawLayerTree(*sub, nullptr, ctx);
    ctx.restore();
  }

  if (view) {
    for (const auto& sub : view->subviews()) {
      ctx.save();
      ctx.concat(sub->layer().transformToSuperlayer());
      drawLayerTree(sub->layer(), sub.get(), ctx);
      ctx.restore();
    }
  }

  if (layer.borderWidth() > 0 && !layer.borderColor().isClear()) {
    double w = layer.borderWidth();
    gfx::Rect inner = bounds.insetBy(w / 2, w / 2);
    if (!inner.isNull()) {
      ctx.beginPath();
      addBoundsShape(ctx, inner, std::max(0.0, layer.cornerRadius() - w / 2));
      ctx.setStrokeColor(layer.borderColor());
      ctx.setLineWidth(w);
      ctx.strokePath();
    }
  }
  ctx.restore();
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, layer.opacity());
  }
}

}  // namespace

void Renderer::drawView(const View& view, gfx::GraphicsContext& context) {
  context.save();
  gfx::Rect b = view.bounds();
  context.translate(-b.minX(), -b.minY());
  drawLayerTree(view.layer(), &view, context);
  context.restore();
}

void Renderer::drawLayer(const Layer& layer, gfx::GraphicsContext& context) {
  context.save();
  gfx::Rect b = layer.bounds();
  context.translate(-b.minX(), -b.minY());
  drawLayerTree(layer, layer.owningView(), context);
  context.restore();
}

std::shared_ptr<gfx::Image> Renderer::renderToImage(const View& view, double scale) {
  gfx::Size size = view.bounds().size;
  if (!(size.width > 0) || !(size.height > 0) || !(scale > 0)) {
    TLOG_WARN("renderToImage: nothing to draw for %@", view.description());
    return nullptr;
  }
  gfx::ImageContext context(size, false, scale);
  drawView(view, context);
  return context.takeImage();
}

bool Renderer::renderToPng(const View& view, const std::string& path, double scale) {
  auto image = renderToImage(view, scale);
  if (!image) return false;
  if (!image->writePng(path)) {
    TLOG_ERROR("renderToPng: cannot write %@", path);
    return false;
  }
  return true;
}

}  // namespace ui
