#include "Platform/Kit/Renderer.h"

#include <cairo.h>

#include <atomic>
#include <cmath>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/BezierPath.h"
#include "Platform/Kit/CoveredLayers.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/ShapeLayer.h"
#include "Platform/Kit/View.h"

namespace ui {

namespace {

std::atomic<bool> g_skipsCoveredLayers{true};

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
// caller has applied the layer's placement. Layers in `covered` are not drawn.
thread_local const View* t_viewBeingDrawn = nullptr;

void drawLayerTree(const Layer& layer, const View* view, gfx::GraphicsContext& ctx,
                   const CoveredLayers& covered) {
  if (layer.isHidden() || layer.opacity() <= 0 || covered.contains(layer)) return;
  // A layer without a view of its own is drawn for the view it lies in.
  struct Drawing {
    const View* before = t_viewBeingDrawn;
    explicit Drawing(const View* view) { if (view) t_viewBeingDrawn = view; }
    ~Drawing() { t_viewBeingDrawn = before; }
  } drawing(view);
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
  if (covered.hidesBackground(layer)) {
    // A later layer paints over all of it.
  } else if (bg.isPattern()) {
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

  // A sublayer's drawing keeps its own state changes within its own save, so around it only
  // the transform is put back (a whole save of the state per layer was most of a frame's).
  const gfx::AffineTransform here = ctx.currentTransform();
  for (const auto& sub : layer.sublayers()) {
    ctx.concat(sub->transformToSuperlayer());
    drawLayerTree(*sub, nullptr, ctx, covered);
    ctx.setTransform(here);
  }

  if (view) {
    for (const auto& sub : view->subviews()) {
      ctx.concat(sub->layer().transformToSuperlayer());
      drawLayerTree(sub->layer(), sub.get(), ctx, covered);
      ctx.setTransform(here);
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

// What drawing the tree of `layer` into `ctx` (already translated to the bounds' top left)
// leaves out, and the pictures it will paint still undecoded.
CoveredLayers coveredFor(const Layer& layer, const View* view, gfx::GraphicsContext& ctx) {
  auto* cr = static_cast<cairo_t*>(ctx.cairoContext());
  if (!cr || !g_skipsCoveredLayers.load(std::memory_order_relaxed)) return {};
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  const gfx::AffineTransform toDevice = ctx.currentTransform();
  // A cover lays its colour over what is below only when drawing is plain "over" at full
  // alpha; otherwise only what the clip hides is left out.
  const bool over = cairo_get_operator(cr) == CAIRO_OPERATOR_OVER && ctx.alpha() >= 1;
  return CoveredLayers::find(layer, view, toDevice,
                             toDevice.apply(gfx::Rect(x0, y0, x1 - x0, y1 - y0)), over);
}

// Draws the tree of `layer` from its bounds' top left, leaving out what nothing would show.
void drawRoot(const Layer& layer, const View* view, gfx::GraphicsContext& ctx) {
  ctx.save();
  gfx::Rect b = layer.bounds();
  ctx.translate(-b.minX(), -b.minY());
  const CoveredLayers covered = coveredFor(layer, view, ctx);
  // Pictures still to be decoded are decoded side by side on the shared pool while this
  // thread draws; it waits only for one it reaches before its decoding ended (or decodes it
  // itself, when no worker took it yet).
  const auto& pictures = covered.undecodedPictures();
  if (pictures.size() > 1) {
    auto pool = base::DispatchQueue::global();
    for (const auto& picture : pictures) pool->async([picture] { picture->decode(); });
  }
  drawLayerTree(layer, view, ctx, covered);
  ctx.restore();
}

// Whether drawing `view` into a new bitmap of its size lays an opaque colour over every pixel
// first, whatever the bitmap held: its background (or an opaque cover drawn later in its
// place, which covers whole pixels only) fills its bounds, which end on whole pixels, and
// nothing clips or blends it. Such a bitmap need not be cleared first.
bool paintsEveryPixel(const View& view, double scale) {
  const Layer& layer = view.layer();
  if (!Renderer::paintsItsBoundsOpaque(layer)) return false;
  const auto wholePixels = [scale](double points) {
    const double pixels = points * scale;
    return std::fabs(pixels - std::round(pixels)) < 1e-6;
  };
  const gfx::Size size = layer.bounds().size;
  return wholePixels(size.width) && wholePixels(size.height);
}

}  // namespace

bool Renderer::paintsItsBoundsOpaque(const Layer& layer) {
  const gfx::Color& bg = layer.backgroundColor();
  return !layer.isHidden() && layer.opacity() >= 1 && !layer.mask() && layer.cornerRadius() <= 0 &&
         !bg.isPattern() && bg.alpha() >= 1;
}

void Renderer::drawView(const View& view, gfx::GraphicsContext& context) {
  drawRoot(view.layer(), &view, context);
}

void Renderer::drawLayer(const Layer& layer, gfx::GraphicsContext& context) {
  drawRoot(layer, layer.owningView(), context);
}

std::shared_ptr<const gfx::Image> Renderer::pictureBeingDecoded(const View& view,
                                                                gfx::GraphicsContext& context) {
  context.save();
  const gfx::Rect b = view.layer().bounds();
  context.translate(-b.minX(), -b.minY());
  const CoveredLayers covered = coveredFor(view.layer(), &view, context);
  context.restore();
  for (const auto& picture : covered.undecodedPictures()) {
    if (picture->isBeingDecoded()) return picture;
  }
  return nullptr;
}

const View* Renderer::viewBeingDrawn() { return t_viewBeingDrawn; }

void Renderer::setSkipsCoveredLayers(bool skips) {
  g_skipsCoveredLayers.store(skips, std::memory_order_relaxed);
}

std::shared_ptr<gfx::Image> Renderer::renderToImage(const View& view, double scale) {
  gfx::Size size = view.bounds().size;
  if (!(size.width > 0) || !(size.height > 0) || !(scale > 0)) {
    TLOG_WARN("renderToImage: nothing to draw for %@", view.description());
    return nullptr;
  }
  gfx::ImageContext context(size, paintsEveryPixel(view, scale) ? gfx::ImageContext::Start::Unset
                                                                 : gfx::ImageContext::Start::Transparent,
                            scale);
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
