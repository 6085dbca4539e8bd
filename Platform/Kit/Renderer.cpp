#include "Platform/Kit/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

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

bool hasShadow(const Layer& layer) { return layer.shadowOpacity() > 0 && !layer.shadowColor().isClear(); }

// Three box blurs of the alpha plane in place, together close to a Gaussian of `sigma` pixels:
// each pass is a running sum, so a wide shadow costs no more than a narrow one.
void blurAlpha(std::vector<float>& a, int w, int h, double sigma) {
  // The box widths of three passes that add up to the Gaussian's spread.
  const double ideal = std::sqrt(12.0 * sigma * sigma / 3 + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = (12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0);
  const int lowerPasses = static_cast<int>(std::lround(m));
  std::vector<float> line(static_cast<std::size_t>(std::max(w, h)));
  auto pass = [&](int radius, bool rows) {
    const int count = rows ? h : w, length = rows ? w : h;
    const std::size_t step = rows ? 1 : static_cast<std::size_t>(w);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int k = 0; k < count; ++k) {
      float* start = a.data() + (rows ? static_cast<std::size_t>(k) * static_cast<std::size_t>(w) : static_cast<std::size_t>(k));
      for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = start[static_cast<std::size_t>(i) * step];
      // Beyond the ends the plane is empty: the margin around the content leaves room for the spread.
      float sum = 0;
      for (int i = 0; i <= radius && i < length; ++i) sum += line[static_cast<std::size_t>(i)];
      for (int i = 0; i < length; ++i) {
        start[static_cast<std::size_t>(i) * step] = sum * scale;
        const int in = i + radius + 1, out = i - radius;
        if (in < length) sum += line[static_cast<std::size_t>(in)];
        if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
      }
    }
  };
  for (int p = 0; p < 3; ++p) {
    const int radius = ((p < lowerPasses ? lower : upper) - 1) / 2;
    if (radius <= 0) continue;
    pass(radius, true);
    pass(radius, false);
  }
}

// The layer's shadow: the alpha of `shape` (a group of what casts it, locked to the user space
// it was drawn in) in the shadow's colour and opacity, moved by the shadow's offset and
// softened by its radius, as a shadow falls under what the layer draws.
void paintShadow(const Layer& layer, gfx::GraphicsContext& ctx, cairo_pattern_t* shape) {
  auto* cr = static_cast<cairo_t*>(ctx.cairoContext());
  cairo_surface_t* group = nullptr;
  if (cairo_pattern_get_surface(shape, &group) != CAIRO_STATUS_SUCCESS || !group) return;
  cairo_surface_t* pixels = cairo_surface_map_to_image(group, nullptr);
  const int w = cairo_image_surface_get_width(pixels), h = cairo_image_surface_get_height(pixels);
  if (cairo_image_surface_get_format(pixels) != CAIRO_FORMAT_ARGB32 || w <= 0 || h <= 0) {
    cairo_surface_unmap_image(group, pixels);
    return;
  }
  // The radius in device pixels: the context's scale along x.
  double ux = 1, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  const double sigma = layer.shadowRadius() * std::hypot(ux, uy) / 2;
  const int margin = sigma > 0 ? static_cast<int>(std::ceil(3 * sigma)) : 0;
  const int bw = w + 2 * margin, bh = h + 2 * margin;
  std::vector<float> alpha(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0.0f);
  cairo_surface_flush(pixels);
  const unsigned char* data = cairo_image_surface_get_data(pixels);
  const int stride = cairo_image_surface_get_stride(pixels);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    float* to = alpha.data() + static_cast<std::size_t>(y + margin) * static_cast<std::size_t>(bw) + margin;
    for (int x = 0; x < w; ++x) to[x] = static_cast<float>(row[x] >> 24) / 255.0f;
  }
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(group, &dx, &dy);
  cairo_surface_unmap_image(group, pixels);
  if (sigma > 0) blurAlpha(alpha, bw, bh, sigma);

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  unsigned char* out = cairo_image_surface_get_data(mask);
  const int outStride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x) {
      const float v = alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(x)];
      out[static_cast<std::ptrdiff_t>(y) * outStride + x] =
          static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
  }
  cairo_surface_mark_dirty(mask);
  // Its pixels lie where the group's lay, `margin` further in.
  cairo_surface_set_device_offset(mask, dx + margin, dy + margin);
  cairo_pattern_t* maskPattern = cairo_pattern_create_for_surface(mask);
  cairo_matrix_t matrix;
  cairo_pattern_get_matrix(shape, &matrix);
  cairo_pattern_set_matrix(maskPattern, &matrix);
  const gfx::Color& color = layer.shadowColor();
  cairo_save(cr);
  cairo_translate(cr, layer.shadowOffset().width, layer.shadowOffset().height);
  cairo_set_source_rgba(cr, color.r(), color.g(), color.b(), color.alpha() * layer.shadowOpacity() * ctx.alpha());
  cairo_mask(cr, maskPattern);
  cairo_restore(cr);
  cairo_pattern_destroy(maskPattern);
  cairo_surface_destroy(mask);
}

// A shadow given a path of its own takes that shape, drawn before the layer.
void paintPathShadow(const Layer& layer, gfx::GraphicsContext& ctx) {
  auto* cr = static_cast<cairo_t*>(ctx.cairoContext());
  cairo_push_group(cr);
  ctx.beginPath();
  layer.shadowPath()->addToContext(ctx);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  paintShadow(layer, ctx, shape);
  cairo_pattern_destroy(shape);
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

  // The shadow fades with the layer: it is drawn inside the layer's opacity group. Without a
  // path of its own it takes the shape of everything the layer draws (a label's rounded
  // ground, not the square bounds of a clear box holding it), so that is drawn first as a
  // group, its shadow laid under it.
  const bool shadow = hasShadow(layer) && cr;
  const bool shadowOfContent = shadow && !layer.shadowPath();
  bool group = layer.opacity() < 1 && cr;
  if (group) cairo_push_group(cr);
  if (shadow && layer.shadowPath()) paintPathShadow(layer, ctx);
  if (shadowOfContent) cairo_push_group(cr);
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
  if (shadowOfContent) {
    cairo_pattern_t* content = cairo_pop_group(cr);
    paintShadow(layer, ctx, content);
    cairo_set_source(cr, content);
    cairo_paint(cr);
    cairo_pattern_destroy(content);
  }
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
