/*
 * Stores the newest frame and the rotation under one mutex, and works out orientation and
 * placement only when they are asked for. Both setters write inside a short locked scope, release
 * it, then post a redraw, so drawing uses whatever is stored by then. The draw path takes the
 * turned frame, fits it to the bounds and paints it; with no frame it paints nothing.
 */
#include "Platform/Kit/FilterImageView.h"

#include <algorithm>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"

namespace ui {

BASE_REGISTER_CLASS(FilterImageView, View)

namespace {

gfx::ImageOrientation orientationOfRotation(gfx::RotationMode rotation) {
  switch (rotation) {
    case gfx::RotationMode::RotateRight: return gfx::ImageOrientation::Right;
    case gfx::RotationMode::RotateLeft: return gfx::ImageOrientation::Left;
    case gfx::RotationMode::Rotate180: return gfx::ImageOrientation::Down;
    case gfx::RotationMode::NoRotation: break;
  }
  return gfx::ImageOrientation::Up;
}

}  // namespace

// Drawing covers only the fitted frame, so the bands beside it stay unpainted and the view must
// not count as opaque.
FilterImageView::FilterImageView() { setOpaque(false); }
FilterImageView::FilterImageView(const gfx::Rect& frame) : View(frame) { setOpaque(false); }
FilterImageView::~FilterImageView() = default;

std::shared_ptr<FilterImageView> FilterImageView::create(const gfx::Rect& frame) {
  return base::make<FilterImageView>(frame);
}

gfx::RotationMode FilterImageView::inputRotation() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return rotation_;
}

void FilterImageView::setInputRotation(gfx::RotationMode rotation) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    rotation_ = rotation;
  }
  redrawLater();
}

void FilterImageView::newFrameReady(const std::shared_ptr<gfx::Image>& frame) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    frame_ = frame;
  }
  redrawLater();
}

void FilterImageView::redrawLater() {
  // Called from the processing queue as well: the view itself is touched on the main loop only.
  std::weak_ptr<base::Object> weak = weak_from_this();
  // The task holds the view weakly: a redraw still queued when the view dies does nothing.
  base::MainLoop::current().post([weak] {
    if (auto self = weak.lock()) static_cast<FilterImageView*>(self.get())->setNeedsDisplay();
  });
}

std::shared_ptr<gfx::Image> FilterImageView::currentFrame() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return frame_;
}

std::shared_ptr<gfx::Image> FilterImageView::shownFrame() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return frame_ ? frame_->withOrientation(orientationOfRotation(rotation_)) : nullptr;
}

gfx::Rect FilterImageView::shownFrameRect() const {
  auto shown = shownFrame();
  if (!shown) return gfx::Rect();
  const gfx::Size turned = shown->size();  // the orientation swaps the sides
  const gfx::Rect b = bounds();
  // An empty side on either rect would divide by zero or give a meaningless scale.
  if (turned.width <= 0 || turned.height <= 0 || b.width() <= 0 || b.height() <= 0) return gfx::Rect();
  // The smaller ratio makes both sides fit. A 400x300 frame turned right measures 300x400; in
  // 300x200 bounds the ratios are 1 and 0.5, so it is drawn 150x200 at x 75, y 0.
  const double scale = std::min(b.width() / turned.width, b.height() / turned.height);
  const double w = turned.width * scale, h = turned.height * scale;
  return gfx::Rect(b.minX() + (b.width() - w) / 2, b.minY() + (b.height() - h) / 2, w, h);
}

void FilterImageView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  auto shown = shownFrame();
  if (!shown) return;
  context.drawImage(*shown, shownFrameRect());
}

}  // namespace ui
