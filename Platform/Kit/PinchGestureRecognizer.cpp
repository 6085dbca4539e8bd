/*
 * Turns the distance between two touches still down into a scale, as its ratio to a starting
 * distance. The second finger's landing sets that start; moves first test it against the
 * hysteresis, then update scale and velocity. reset() puts the start back to 0, which makes moves
 * do nothing.
 */
#include "Platform/Kit/PinchGestureRecognizer.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Kit/Touch.h"

namespace ui {

BASE_REGISTER_CLASS(PinchGestureRecognizer, GestureRecognizer)

PinchGestureRecognizer::~PinchGestureRecognizer() = default;

double PinchGestureRecognizer::distance() const {
  std::vector<gfx::Point> down;
  for (const auto& t : touches()) {
    if (t->phase() != TouchPhase::Ended && t->phase() != TouchPhase::Cancelled) {
      down.push_back(t->locationInWindow());
    }
  }
  if (down.size() < 2) return 0;
  return std::hypot(down[1].x - down[0].x, down[1].y - down[0].y);
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches) {
  (void)touches;
  std::size_t n = activeTouchCount();
  // A third finger fails the gesture only before it has begun; after that the state stays and
  // moves are ignored while three are down.
  if (n > 2) {
    if (state() == State::Possible) setState(State::Failed);
    return;
  }
  if (n == 2) {
    startDistance_ = distance();
    lastTime_ = base::Clock::monotonic();
  }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches) {
  (void)touches;
  if (activeTouchCount() != 2 || startDistance_ <= 0) return;
  double d = distance();
  double now = base::Clock::monotonic();
  double newScale = d / startDistance_;
  if (state() == State::Possible) {
    // From a start of 100, a distance of 104 changes nothing and 106 begins the pinch at scale
    // 1.06.
    if (std::fabs(d - startDistance_) <= kHysteresis) return;
    scale_ = newScale;
    lastTime_ = now;
    setState(State::Began);
    return;
  }
  double dt = now - lastTime_;
  // Two moves with the same clock reading keep the old velocity, which avoids a division by zero.
  if (dt > 0) velocity_ = (newScale - scale_) / dt;
  scale_ = newScale;
  lastTime_ = now;
  if (state() == State::Began || state() == State::Changed) setState(State::Changed);
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& touches) {
  (void)touches;
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else if (state() == State::Possible && activeTouchCount() == 0) {
    setState(State::Failed);
  }
}

void PinchGestureRecognizer::setScale(double scale) {
  // Rebase so that the current distance now reads as `scale`.
  double d = distance();
  // At distance 150, setScale(1) makes 150 the new start, so 300 then reads as 2.
  if (d > 0 && scale > 0) startDistance_ = d / scale;
  scale_ = scale;
}

void PinchGestureRecognizer::reset() {
  startDistance_ = 0;
  scale_ = 1;
  velocity_ = 0;
}

}  // namespace ui
