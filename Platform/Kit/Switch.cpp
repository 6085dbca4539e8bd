/*
 * Keeps a boolean, flips it when a touch is released inside the touch area, and draws it as a
 * rounded capsule with a knob at one end. The stored state alone decides the colours and the
 * knob's side, so a change of state needs just a redraw. A user's toggle sends an event after on_
 * has changed, so listeners read the new state.
 */
#include "Platform/Kit/Switch.h"

#include "Platform/Graphics/GraphicsContext.h"

namespace ui {

BASE_REGISTER_CLASS(Switch, Control)

Switch::Switch() : Switch(gfx::Rect()) {}
// Keeps the frame's origin and drops its size.
Switch::Switch(const gfx::Rect& frame)
    : Control(gfx::Rect(frame.origin, gfx::Size(kWidth, kHeight))) {
  setOpaque(false);
}
Switch::~Switch() = default;

std::shared_ptr<Switch> Switch::create(const gfx::Rect& frame) { return base::make<Switch>(frame); }

void Switch::setOn(bool on, bool animated) {
  (void)animated;
  if (on_ == on) return;
  on_ = on;
  setNeedsDisplay();
}

void Switch::setOnTintColor(const gfx::Color& color) {
  onTint_ = color;
  setNeedsDisplay();
}

gfx::Size Switch::sizeThatFits(const gfx::Size& size) const {
  (void)size;
  return gfx::Size(kWidth, kHeight);
}

void Switch::endTracking(const gfx::Point& point) {
  if (!isPointInTouchArea(point)) return;
  on_ = !on_;
  setNeedsDisplay();
  sendActionsForControlEvents(kControlEventValueChanged);
}

void Switch::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  gfx::Rect b = bounds();
  double r = b.height() / 2;
  context.beginPath();
  // The half-point inset keeps the one-point outline inside the bounds.
  context.addRoundedRect(b.insetBy(0.5, 0.5), r - 0.5);
  if (on_) {
    context.setFillColor(onTint_);
    context.fillPath();
  } else {
    context.setFillColor(gfx::Color::white());
    context.fillPath();
    context.beginPath();
    context.addRoundedRect(b.insetBy(0.5, 0.5), r - 0.5);
    context.setStrokeColor(gfx::Color::fromWhite(0.9));
    context.setLineWidth(1);
    context.strokePath();
  }
  double knob = b.height() - 4;
  // In bounds of 51 x 31 from 0 the knob is 27 wide, at x = 22 when on and x = 2 when off.
  double x = on_ ? b.maxX() - 2 - knob : b.minX() + 2;
  context.setFillColor(gfx::Color::white());
  context.fillEllipseInRect(gfx::Rect(x, b.minY() + 2, knob, knob));
  context.setStrokeColor(gfx::Color::fromWhite(0.8));
  context.setLineWidth(0.5);
  context.beginPath();
  context.addEllipseInRect(gfx::Rect(x, b.minY() + 2, knob, knob));
  context.strokePath();
}

}  // namespace ui
