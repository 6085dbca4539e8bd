#include "Platform/Kit/LongPressGestureRecognizer.h"

#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Touch.h"

namespace ui {

BASE_REGISTER_CLASS(LongPressGestureRecognizer, GestureRecognizer)

LongPressGestureRecognizer::~LongPressGestureRecognizer() = default;

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches) {
  (void)touches;
  auto& loop = base::MainLoop::current();
  loop.cancelPreviousPerformRequests(weak_from_this(), "longPress");
  std::size_t down = activeTouchCount();
  if (down > static_cast<std::size_t>(touchesRequired_)) {
    setState(State::Failed);
    return;
  }
  if (down < static_cast<std::size_t>(touchesRequired_)) return;
  std::weak_ptr<base::Object> weak = weak_from_this();
  loop.performAfterDelay(weak, minimumPressDuration_, [this, weak] {
    if (weak.lock() && state() == State::Possible) setState(State::Began);
  }, "longPress");
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches) {
  if (state() == State::Possible) {
    for (const auto& t : touches) {
      gfx::Point a = t->locationInWindow(), b = t->startLocationInWindow();
      if (std::hypot(a.x - b.x, a.y - b.y) > allowableMovement_) {
        setState(State::Failed);
        return;
      }
    }
    return;
  }
  if (state() == State::Began || state() == State::Changed) setState(State::Changed);
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& touches) {
  (void)touches;
  if (state() == State::Began || state() == State::Changed) {
    if (activeTouchCount() == 0) setState(State::Ended);
  } else if (state() == State::Possible) {
    setState(State::Failed);
  }
}

}  // namespace ui
