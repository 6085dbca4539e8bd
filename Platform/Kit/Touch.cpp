/*
 * Tracks one finger in window coordinates. update() shifts the current location into the previous
 * one, and the location getters convert either through convert(). The view and window are each
 * held as a raw pointer beside a weak reference, which the getters consult before handing the
 * pointer out.
 */
#include "Platform/Kit/Touch.h"

#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"

namespace ui {

BASE_REGISTER_CLASS(Touch, base::Object)

Touch::Touch() = default;
Touch::~Touch() = default;

// owner_before false both ways means the reference was never tied to an owner, which expired()
// alone cannot tell from an owner that died.
View* Touch::view() const {
  // Views are normally shared; a view that is not (a stack object in a test) is trusted.
  if (viewRef_.expired() && !viewRef_.owner_before(std::weak_ptr<base::Object>()) &&
      !std::weak_ptr<base::Object>().owner_before(viewRef_)) {
    return view_;
  }
  return viewRef_.expired() ? nullptr : view_;
}

Window* Touch::window() const {
  if (windowRef_.expired() && !windowRef_.owner_before(std::weak_ptr<base::Object>()) &&
      !std::weak_ptr<base::Object>().owner_before(windowRef_)) {
    return window_;
  }
  return windowRef_.expired() ? nullptr : window_;
}

void Touch::setView(View* view) {
  view_ = view;
  viewRef_ = view ? view->weak_from_this() : std::weak_ptr<base::Object>();
}

void Touch::setWindow(Window* window) {
  window_ = window;
  windowRef_ = window ? window->weak_from_this() : std::weak_ptr<base::Object>();
}

gfx::Point Touch::convert(const gfx::Point& windowPoint, const View* target) const {
  Window* w = window();
  if (!target || target == w) return windowPoint;
  // Views outside any window share the root's space, as convertPoint does.
  return target->convertPointFromView(windowPoint, w);
}

gfx::Point Touch::locationInView(const View* view) const { return convert(location_, view); }

gfx::Point Touch::previousLocationInView(const View* view) const {
  return convert(previous_, view);
}

void Touch::update(const gfx::Point& windowPoint, TouchPhase phase, double timestamp) {
  // The first update has no earlier point, so previous equals current and no movement shows.
  // Updates at (10,10) then (14,10) leave previous and start at (10,10).
  previous_ = started_ ? location_ : windowPoint;
  if (!started_) start_ = windowPoint;
  started_ = true;
  location_ = windowPoint;
  phase_ = phase;
  timestamp_ = timestamp;
}

}  // namespace ui
