/*
 * Counts fingers as they land and lift: touchesBegan and touchesEnded keep the tally of one tap,
 * and the last lift either fails the gesture, recognizes it or starts a timer for the next tap.
 * The next touchesBegan cancels that timer by its name.
 */
#include "Platform/Kit/TapGestureRecognizer.h"

#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Touch.h"

namespace ui {

BASE_REGISTER_CLASS(TapGestureRecognizer, GestureRecognizer)

TapGestureRecognizer::~TapGestureRecognizer() = default;

void TapGestureRecognizer::touchesBegan(const TouchSet& touches) {
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), "tapTimeout");
  downInThisTap_ += touches.size();
  // The peak is kept because the current count is back to 0 when touchesEnded has to judge how
  // many fingers took part.
  maxDownInThisTap_ = std::max(maxDownInThisTap_, downInThisTap_);
  if (downInThisTap_ > static_cast<std::size_t>(touchesRequired_)) setState(State::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches) {
  for (const auto& t : touches) {
    gfx::Point now = t->locationInWindow();
    gfx::Point start = t->startLocationInWindow();
    // Distance is taken from where the finger landed, so slow drift adds up; 6 across and 8 down
    // is exactly 10 and still passes.
    if (std::hypot(now.x - start.x, now.y - start.y) > kAllowableMovement) {
      setState(State::Failed);
      return;
    }
  }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches) {
  // The min keeps the unsigned count from wrapping below zero.
  downInThisTap_ -= std::min(downInThisTap_, touches.size());
  if (downInThisTap_ > 0) return;  // wait for every finger of this tap
  if (maxDownInThisTap_ != static_cast<std::size_t>(touchesRequired_)) {
    setState(State::Failed);
    return;
  }
  maxDownInThisTap_ = 0;
  ++tapsDone_;
  if (tapsDone_ >= tapsRequired_) {
    setState(State::Recognized);
    return;
  }
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::MainLoop::current().performAfterDelay(weak, kMaximumTapInterval, [this, weak] {
    if (weak.lock() && state() == State::Possible) setState(State::Failed);
  }, "tapTimeout");
}

void TapGestureRecognizer::reset() {
  tapsDone_ = 0;
  downInThisTap_ = 0;
  maxDownInThisTap_ = 0;
}

}  // namespace ui
