/*
 * Draws into an offscreen ARGB32 Cairo bitmap and turns the result into images. The constructor
 * sizes the bitmap in pixels, picks its starting contents and gives the base class a Cairo context
 * scaled so that callers draw in points. Reading goes two ways: image() copies the pixels and
 * leaves the context usable, while takeImage() shares them and so has to come after the last
 * drawing.
 */
#include "Platform/Graphics/ImageContext.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

std::atomic<bool> g_marksUnsetPixels{false};

// A surface of uncleared memory, freed with the surface; null when there is none to be had.
cairo_surface_t* unsetSurface(int width, int height) {
  // Cairo returns -1 for a width it cannot lay out; cast to size_t, that would ask malloc for an
  // enormous block.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride <= 0) return nullptr;
  void* data = std::malloc(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  if (data == nullptr) return nullptr;
  if (g_marksUnsetPixels.load(std::memory_order_relaxed)) {
    std::memset(data, 0xA5, static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(data), CAIRO_FORMAT_ARGB32, width, height, stride);
  static cairo_user_data_key_t ownedPixels;
  // Attaching the block with std::free ties it to the surface, so it lives until the last surface
  // reference goes. If attaching fails, nothing else owns the block and it is freed here by hand.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &ownedPixels, data, std::free) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    std::free(data);
    return nullptr;
  }
  return surface;
}

}  // namespace

ImageContext::ImageContext(Size size, bool opaque, double scale)
    : ImageContext(size, opaque ? Start::White : Start::Transparent, scale) {}

ImageContext::ImageContext(Size size, Start start, double scale)
    : GraphicsContext(nullptr),
      size_(size),
      scale_(std::isfinite(scale) && scale > 0 ? scale : 1.0) {
  if (size.isEmpty()) TLOG_WARN("image context of empty size %f x %f", size.width, size.height);
  const int width = pixelsFor(size.width, scale_);
  const int height = pixelsFor(size.height, scale_);
  // Clearing a bitmap is a pass over all of it (a 640x1136 frame: about a fifth of its
  // drawing's instructions): a white start or an unset one is painted over without it.
  cairo_surface_t* surface = start == Start::Transparent ? nullptr : unsetSurface(width, height);
  // Also the fallback when the uncleared block could not be had. Cairo clears this surface itself,
  // so an Unset start may turn out transparent.
  if (surface == nullptr) surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  surface_ = surface;
  cairo_t* cr = cairo_create(surface);
  if (start == Start::White) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  // At scale 2, a drawing at point (10, 5) lands on pixel (20, 10).
  cairo_scale(cr, scale_, scale_);
  setCairoContext(cr);
}

void ImageContext::setMarksUnsetPixels(bool marks) {
  g_marksUnsetPixels.store(marks, std::memory_order_relaxed);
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
  // The extra reference is for the image, so the destructor can still drop its own.
  auto pixels = Image::Pixels::adopt(cairo_surface_reference(src));
  if (!pixels) return nullptr;
  return base::make<Image>(pixels, scale_);
}

bool ImageContext::writePng(const std::string& path) const {
  auto img = image();
  return img && img->writePng(path);
}

}  // namespace gfx
