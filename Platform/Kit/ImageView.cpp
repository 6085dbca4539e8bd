/*
 * Picks one image out of three sources and draws it where the content mode puts it. Drawing and
 * sizing both go through displayedImage(), so they agree on what is shown. The animation frame is
 * not stored: it is worked out from the monotonic clock and the start time whenever it is asked
 * for. A run counter ties each delayed stop to the run that scheduled it.
 */
#include "Platform/Kit/ImageView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"

namespace ui {

BASE_REGISTER_CLASS(ImageView, View)

ImageView::ImageView() : ImageView(gfx::Rect()) {}

ImageView::ImageView(const gfx::Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

ImageView::ImageView(ImageRef image) : ImageView(gfx::Rect()) {
  // The size is read before the move on the next line empties the pointer.
  if (image) setFrame(gfx::Rect(gfx::Point(), image->size()));
  image_ = std::move(image);
}

ImageView::~ImageView() = default;

std::shared_ptr<ImageView> ImageView::create(const gfx::Rect& frame) {
  return base::make<ImageView>(frame);
}

std::shared_ptr<ImageView> ImageView::create(ImageRef image) {
  return base::make<ImageView>(std::move(image));
}

void ImageView::setImage(ImageRef image) {
  // Compared by pointer: setting the same image object again causes no redraw, even if its pixels
  // have changed.
  if (image_ == image) return;
  image_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImageRef image) {
  highlightedImage_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<ImageRef> images) {
  animationImages_ = std::move(images);
  // Without frames there is nothing to cycle through, so a running animation ends here and its
  // pending stop goes stale.
  if (animationImages_.empty()) stopAnimating();
}

double ImageView::cycleDuration() const {
  if (animationDuration_ > 0) return animationDuration_;
  // 12 frames without a set duration take 12 / 30 = 0.4 s.
  return double(animationImages_.size()) / 30.0;
}

void ImageView::startAnimating() {
  if (animationImages_.empty() || animating_) return;
  animating_ = true;
  animationStart_ = base::Clock::monotonic();
  // Each run gets its own number, which the delayed stop below compares before acting.
  std::uint64_t run = ++animationRun_;
  // Three repeats of a 0.4 s cycle stop after 1.2 s. The delay is fixed here, so a later change of
  // duration or repeat count does not move it.
  if (animationRepeatCount_ > 0) {
    auto weak = std::weak_ptr<ImageView>(
        std::static_pointer_cast<ImageView>(weak_from_this().lock()));
    if (!weak.expired()) {
      base::MainLoop::current().performAfterDelay(
          weak, cycleDuration() * animationRepeatCount_, [weak, run] {
            auto self = weak.lock();
            // A stop left over from an earlier run finds another number and does nothing, so it
            // cannot cut short a restarted animation.
            if (self && self->animationRun_ == run) self->stopAnimating();
          });
    }
  }
  setNeedsDisplay();
}

void ImageView::stopAnimating() {
  if (!animating_) return;
  animating_ = false;
  ++animationRun_;
  setNeedsDisplay();
}

std::size_t ImageView::currentAnimationFrame() const {
  if (!animating_ || animationImages_.empty()) return 0;
  double cycle = cycleDuration();
  if (cycle <= 0) return 0;
  double elapsed = base::Clock::monotonic() - animationStart_;
  // The phase is the position within the cycle, from 0 up to 1. With 4 frames over 2 s, 2.75 s
  // after the start gives 0.75 / 2 = 0.375, and 0.375 * 4 = 1.5 is cut to frame 1.
  double phase = std::fmod(std::max(0.0, elapsed), cycle) / cycle;
  auto index = static_cast<std::size_t>(phase * double(animationImages_.size()));
  // Keeps the index on the last frame should rounding carry it to the count.
  return std::min(index, animationImages_.size() - 1);
}

ImageView::ImageRef ImageView::displayedImage() const {
  if (animating_ && !animationImages_.empty()) return animationImages_[currentAnimationFrame()];
  if (highlighted_ && highlightedImage_) return highlightedImage_;
  return image_;
}

gfx::Size ImageView::sizeThatFits(const gfx::Size& size) const {
  (void)size;
  auto shown = displayedImage();
  return shown ? shown->size() : gfx::Size();
}

gfx::Rect ImageView::rectForContentMode(ContentMode mode, const gfx::Size& content,
                                        const gfx::Rect& bounds) {
  double w = content.width, h = content.height;
  double bw = bounds.width(), bh = bounds.height();
  double x = bounds.minX(), y = bounds.minY();
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      // An empty image has no aspect ratio, and the divisions below would be by zero.
      if (w <= 0 || h <= 0) return bounds;
      double sx = bw / w, sy = bh / h;
      // For a 200 x 100 image in 100 x 100 bounds the scales are 0.5 and 1. Fit takes 0.5, giving
      // 100 x 50 with 25 points free above and below; fill takes 1, giving 200 x 100 with 50
      // points beyond each side.
      double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      double dw = w * s, dh = h * s;
      return gfx::Rect(x + (bw - dw) / 2, y + (bh - dh) / 2, dw, dh);
    }
    case ContentMode::Center:
      return gfx::Rect(x + (bw - w) / 2, y + (bh - h) / 2, w, h);
    case ContentMode::Top:
      return gfx::Rect(x + (bw - w) / 2, y, w, h);
    case ContentMode::Bottom:
      return gfx::Rect(x + (bw - w) / 2, y + bh - h, w, h);
    case ContentMode::Left:
      return gfx::Rect(x, y + (bh - h) / 2, w, h);
    case ContentMode::Right:
      return gfx::Rect(x + bw - w, y + (bh - h) / 2, w, h);
    case ContentMode::TopLeft:
      return gfx::Rect(x, y, w, h);
    case ContentMode::TopRight:
      return gfx::Rect(x + bw - w, y, w, h);
    case ContentMode::BottomLeft:
      return gfx::Rect(x, y + bh - h, w, h);
    case ContentMode::BottomRight:
      return gfx::Rect(x + bw - w, y + bh - h, w, h);
  }
  return bounds;
}

void ImageView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  auto shown = displayedImage();
  if (!shown) return;
  context.drawImage(*shown, rectForContentMode(contentMode(), shown->size(), bounds()));
}

}  // namespace ui
