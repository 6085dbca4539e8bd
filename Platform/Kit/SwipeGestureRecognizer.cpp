/*
 * Decides whether a finger movement is a quick, fairly straight swipe. touchesBegan records the
 * start, touchesMoved measures time and distance from it and settles the state, and touchesEnded
 * fails a gesture still undecided. reset() clears started_, so the next gesture takes a new start
 * time.
 */
#include "Platform/Kit/SwipeGestureRecognizer.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Kit/Touch.h"

namespace ui {

BASE_REGISTER_CLASS(SwipeGestureRecognizer, GestureRecognizer)

SwipeGestureRecognizer::~SwipeGestureRecognizer() = default;

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches) {
  (void)touches;
  if (activeTouchCount() > static_cast<std::size_t>(touchesRequired_)) {
    setState(State::Failed);
    return;
  }
  // A second finger moves the start point but does not restart the clock.
  if (!started_) startTime_ = base::Clock::monotonic();
  start_ = locationInView(nullptr);
  started_ = true;
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches) {
  (void)touches;
  if (state() != State::Possible) return;
  if (base::Clock::monotonic() - startTime_ > kMaximumDuration + 1e-9) {
    setState(State::Failed);
    return;
  }
  if (activeTouchCount() != static_cast<std::size_t>(touchesRequired_)) return;
  gfx::Point p = locationInView(nullptr);
  double dx = p.x - start_.x, dy = p.y - start_.y;
  unsigned dir = 0;
  // A move of dx = 60 passes with dy = 30 and not with dy = 31.
  if (std::fabs(dx) >= kMinimumDistance && std::fabs(dy) <= std::fabs(dx) / 2) {
    dir = dx > 0 ? kSwipeDirectionRight : kSwipeDirectionLeft;
  } else if (std::fabs(dy) >= kMinimumDistance && std::fabs(dx) <= std::fabs(dy) / 2) {
    dir = dy > 0 ? kSwipeDirectionDown : kSwipeDirectionUp;
  }
  if (dir == 0) return;
  // A swipe outside the allowed mask fails at once.
  setState((dir & direction_) ? State::Recognized : State::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches) {
  (void)touches;
  if (state() == State::Possible) setState(State::Failed);
}

void SwipeGestureRecognizer::reset() { started_ = false; }

}  // namespace ui
