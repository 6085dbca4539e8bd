#include "Platform/Graphics/ImageContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImagePixels.h"

namespace gfx {

namespace {
int pixelsFor(double points, double scale) {
  double px = std::ceil(points * scale - 1e-9);
  if (!std::isfinite(px) || px < 1) return 1;
  return static_cast<int>(std::min(px, 16384.0));
}
}  // namespace

ImageContext::ImageContext(Size size, bool opaque, double scale)
    : GraphicsContext(nullptr),
      size_(size),
      scale_(std::isfinite(scale) && scale > 0 ? scale : 1.0) {
  if (size.isEmpty()) TLOG_WARN("image context of empty size %f x %f", size.width, size.height);
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, pixelsFor(size.width, scale_), pixelsFor(size.height, scale_));
  surface_ = surface;
  cairo_t* cr = cairo_create(surface);
  if (opaque) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  cairo_scale(cr, scale_, scale_);
  setCairoContext(cr);
}

ImageContext::~ImageContext() {
  cairo_destroy(static_cast<cairo_t*>(cairoContext()));
  cairo_surface_destroy(static_cast<cairo_surface_t*>(surface_));
}

std::shared_ptr<Image> ImageContext::image() const {
  auto* src = static_cast<cairo_surface_t*>(surface_);
  cairo_surface_flush(src);
  int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(copy);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  auto pixels = Image::Pixels::adopt(copy);
  if (!pixels) return nullptr;
  return base::make<Image>(pixels, scale_);
}

std::shared_ptr<Image> ImageContext::takeImage() {
  auto* src = static_cast<cairo_surface_t*>(surface_);
  cairo_surface_flush(src);
  auto pixels = Image::Pixels::adopt(cairo_surface_reference(src));
  if (!pixels) return nullptr;
  return base::make<Image>(pixels, scale_);
}

bool ImageContext::writePng(const std::string& path) const {
  auto img = image();
  return img && img->writePng(path);
}

}  // namespace gfx
