/*
 * Keeps a page count and a current page within range and turns them into a centred row of dots.
 * Drawing and tap handling both take positions from dotRect, so a tap is compared with the dot as
 * drawn. The setters only redraw, while a tap that moves the page also sends the value-changed
 * event.
 */
#include "Platform/Kit/PageControl.h"

#include <algorithm>

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"

namespace ui {

namespace {
constexpr double kDot = 7;
constexpr double kPitch = 16;
}  // namespace

BASE_REGISTER_CLASS(PageControl, Control)

PageControl::PageControl() : PageControl(gfx::Rect()) {}
PageControl::PageControl(const gfx::Rect& frame) : Control(frame) { setOpaque(false); }
PageControl::~PageControl() = default;

std::shared_ptr<PageControl> PageControl::create(const gfx::Rect& frame) {
  return base::make<PageControl>(frame);
}

void PageControl::setNumberOfPages(int pages) {
  pages_ = std::max(0, pages);
  // Clamps the current page against the new count: page 4 of 5 becomes page 2 when the count drops
  // to 3.
  setCurrentPage(current_);
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  current_ = pages_ > 0 ? std::clamp(page, 0, pages_ - 1) : 0;
  setNeedsDisplay();
}

void PageControl::setDotImages(std::shared_ptr<gfx::Image> normal,
                               std::shared_ptr<gfx::Image> current) {
  dotImage_ = std::move(normal);
  currentDotImage_ = std::move(current);
  setNeedsDisplay();
}

gfx::Size PageControl::sizeForNumberOfPages(int pages) {
  if (pages <= 0) return gfx::Size(0, 37);
  // The last dot adds its own width, not a pitch: 3 pages give 2 * 16 + 7 = 39 points.
  return gfx::Size((pages - 1) * kPitch + kDot, 37);
}

gfx::Size PageControl::sizeThatFits(const gfx::Size& size) const {
  (void)size;
  return sizeForNumberOfPages(pages_);
}

gfx::Rect PageControl::dotRect(int page) const {
  gfx::Rect b = bounds();
  double width = sizeForNumberOfPages(pages_).width;
  // A row wider than the bounds starts left of them and so stays centred.
  double x = b.minX() + (b.width() - width) / 2 + page * kPitch;
  return gfx::Rect(x, b.midY() - kDot / 2, kDot, kDot);
}

void PageControl::endTracking(const gfx::Point& point) {
  if (!isPointInTouchArea(point) || pages_ <= 1) return;
  double currentMid = dotRect(current_).midX();
  int next = point.x < currentMid ? current_ - 1 : current_ + 1;
  // At either end the clamp gives back the current page, and the tap then sends nothing.
  next = std::clamp(next, 0, pages_ - 1);
  if (next == current_) return;
  current_ = next;
  setNeedsDisplay();
  sendActionsForControlEvents(kControlEventValueChanged);
}

void PageControl::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  if (!drawsDots()) return;
  for (int i = 0; i < pages_; ++i) {
    gfx::Rect r = dotRect(i);
    // The images are chosen separately, so one kind of dot can be an image while the other stays a
    // circle.
    const auto& image = i == current_ ? currentDotImage_ : dotImage_;
    if (image) {
      gfx::Size s = image->size();
      context.drawImage(*image, gfx::Rect(r.midX() - s.width / 2, r.midY() - s.height / 2,
                                          s.width, s.height));
    } else {
      context.setFillColor(i == current_ ? currentTint_ : dotTint_);
      context.fillEllipseInRect(r);
    }
  }
}

}  // namespace ui
