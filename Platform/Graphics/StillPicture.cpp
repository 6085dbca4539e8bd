/*
 * Prepares one frame when constructed and hands that same frame to the live targets at each
 * processImage call. The frame is not replaced afterwards, so the mutex guards just the target
 * list. An unusable picture or a failed scaling leaves the frame null, which shows as a zero size
 * and a false result from processImage.
 */
#include "Platform/Graphics/StillPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/ImagePixels.h"

namespace gfx {

namespace {

// The stored pixels at a smaller size; the good filter averages, the fast one picks.
ImagePtr scaledStoredPixels(const Image& image, int w, int h, bool smooth) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(out);
    return nullptr;
  }
  cairo_t* cr = cairo_create(out);
  // The scale must be set before the source, because cairo ties a pattern to the user space in
  // force when it is set.
  cairo_scale(cr, static_cast<double>(w) / image.pixelWidth(),
              static_cast<double>(h) / image.pixelHeight());
  cairo_set_source_surface(cr, image.pixels()->surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_FAST);
  // Copies colour and alpha as they are instead of blending them over the new surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  auto pixels = Image::Pixels::adopt(out);
  return pixels ? base::make<Image>(pixels, 1.0) : nullptr;
}

}  // namespace

StillPicture::StillPicture(const ImagePtr& image, bool smoothlyScaleOutput) {
  if (!image || !image->pixels() || image->pixelWidth() <= 0 || image->pixelHeight() <= 0) return;
  const int w = image->pixelWidth(), h = image->pixelHeight();
  const int longer = std::max(w, h);
  if (longer <= kMaxTextureSize) {
    // An upright picture at scale 1 is used itself; any other gets a new Image over the same
    // pixels, so that one point is one pixel.
    frame_ = image->orientation() == ImageOrientation::Up && image->scale() == 1.0
                 ? image
                 : base::make<Image>(image->pixels(), 1.0);
    return;
  }
  const double factor = static_cast<double>(kMaxTextureSize) / longer;
  // A picture of 10000 × 1 has factor 0.4096, giving 4096 × 0 after rounding; the lower bound
  // keeps the height at 1.
  const int sw = std::max(1, static_cast<int>(std::lround(w * factor)));
  const int sh = std::max(1, static_cast<int>(std::lround(h * factor)));
  frame_ = scaledStoredPixels(*image, sw, sh, smoothlyScaleOutput);
}

StillPicture::~StillPicture() = default;

Size StillPicture::outputImageSize() const {
  if (!frame_) return Size();
  return Size(frame_->pixelWidth(), frame_->pixelHeight());
}

void StillPicture::addTarget(const std::shared_ptr<ImageFilterTarget>& target) {
  if (!target) return;
  std::lock_guard<std::mutex> guard(mutex_);
  targets_.push_back(target);
}

void StillPicture::removeAllTargets() {
  std::lock_guard<std::mutex> guard(mutex_);
  targets_.clear();
}

std::size_t StillPicture::targetCount() const {
  std::lock_guard<std::mutex> guard(mutex_);
  std::size_t count = 0;
  for (const auto& target : targets_) count += target.expired() ? 0 : 1;
  return count;
}

bool StillPicture::processImage() {
  if (!frame_) return false;
  // Strong references are collected under the lock and called after its release, so a target may
  // add or remove targets from newFrameReady without deadlock and stays alive during its call.
  // Expired entries are skipped but remain in the list until removeAllTargets.
  std::vector<std::shared_ptr<ImageFilterTarget>> targets;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    for (const auto& weak : targets_)
      if (auto target = weak.lock()) targets.push_back(std::move(target));
  }
  for (const auto& target : targets) target->newFrameReady(frame_);
  return true;
}

}  // namespace gfx
