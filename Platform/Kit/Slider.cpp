/*
 * Turns a horizontal touch position into a number in a range and draws the bar and round thumb
 * that show it. The tracking callbacks go through trackTo, which converts x with valueForX, stores
 * the result and asks for a redraw. Changes from code go through setValue, which clamps and sends
 * no event. valueForX and drawRect both take the thumb's width off the track, so the thumb's
 * centre lands under the finger.
 */
#include "Platform/Kit/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/GraphicsContext.h"

namespace ui {

namespace {
constexpr double kThumb = 28;
}

BASE_REGISTER_CLASS(Slider, Control)

Slider::Slider() : Slider(gfx::Rect()) {}
Slider::Slider(const gfx::Rect& frame) : Control(frame) { setOpaque(false); }
Slider::~Slider() = default;

std::shared_ptr<Slider> Slider::create(const gfx::Rect& frame) { return base::make<Slider>(frame); }

void Slider::setValue(double value, bool animated) {
  (void)animated;
  // Comparisons with NaN are false, so std::clamp would let it through into value_.
  if (std::isnan(value)) return;
  value_ = std::clamp(value, min_, std::max(min_, max_));
  setNeedsDisplay();
}

void Slider::setMinimumValue(double v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  // Clamps the stored value again: with value 0.5, a new minimum of 0.8 moves it to 0.8.
  setValue(value_);
}

void Slider::setMaximumValue(double v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  setValue(value_);
}

double Slider::valueForX(double x) const {
  double track = bounds().width() - kThumb;
  if (track <= 0 || max_ <= min_) return min_;
  // For bounds starting at 0 and 128 wide the track is 100, so x = 64 gives t = (64 - 14) / 100 =
  // 0.5.
  double t = std::clamp((x - bounds().minX() - kThumb / 2) / track, 0.0, 1.0);
  return min_ + t * (max_ - min_);
}

void Slider::trackTo(double x, bool send) {
  double v = valueForX(x);
  if (v == value_) return;
  value_ = v;
  setNeedsDisplay();
  changedWhileTracking_ = true;
  if (send) sendActionsForControlEvents(kControlEventValueChanged);
}

bool Slider::beginTracking(const gfx::Point& point) {
  changedWhileTracking_ = false;
  trackTo(point.x, continuous_);
  return true;
}

bool Slider::continueTracking(const gfx::Point& point) {
  trackTo(point.x, continuous_);
  return true;
}

void Slider::endTracking(const gfx::Point& point) {
  trackTo(point.x, continuous_);
  // The flag covers the whole drag, so a thumb moved away and brought back still sends once.
  if (!continuous_ && changedWhileTracking_) sendActionsForControlEvents(kControlEventValueChanged);
}

void Slider::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  gfx::Rect b = bounds();
  double mid = b.midY();
  double t = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
  double thumbX = b.minX() + t * (b.width() - kThumb);
  context.setFillColor(gfx::Color::fromWhite(0.72));
  context.fillRect(gfx::Rect(b.minX() + 2, mid - 1, b.width() - 4, 2));
  context.setFillColor(minTint_);
  context.fillRect(gfx::Rect(b.minX() + 2, mid - 1, std::max(0.0, thumbX + kThumb / 2 - 2), 2));
  gfx::Rect thumb(thumbX, mid - kThumb / 2, kThumb, kThumb);
  context.setFillColor(gfx::Color::white());
  context.fillEllipseInRect(thumb);
  context.setStrokeColor(gfx::Color::fromWhite(0.75));
  context.setLineWidth(0.5);
  context.beginPath();
  context.addEllipseInRect(thumb);
  context.strokePath();
}

}  // namespace ui
