/*
 * Turns touch callbacks into a pan by comparing the touches' centroid with a stored start point,
 * and derives velocity from timed centroid samples. All of this is kept in window coordinates and
 * converted to a view's scale only when it is read. reset clears the record between gestures.
 */
#include "Platform/Kit/PanGestureRecognizer.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"

namespace ui {

BASE_REGISTER_CLASS(PanGestureRecognizer, GestureRecognizer)

PanGestureRecognizer::~PanGestureRecognizer() = default;

gfx::Point PanGestureRecognizer::centroid() const { return locationInView(nullptr); }

gfx::Point PanGestureRecognizer::deltaInView(const gfx::Point& d, const View* view) const {
  if (!view) return d;
  const View* root = nullptr;
  for (const auto& t : touches()) {
    if (t->window()) root = t->window();
  }
  // Converting both ends and subtracting cancels the view's offset: at offset 50 and scale 2, a
  // delta of 10 gives (10 - 50) / 2 - (0 - 50) / 2 = 5.
  gfx::Point a = view->convertPointFromView(gfx::Point(0, 0), root);
  gfx::Point b = view->convertPointFromView(d, root);
  return gfx::Point(b.x - a.x, b.y - a.y);
}

void PanGestureRecognizer::sample() {
  double now = base::Clock::monotonic();
  samples_.push_back({now, centroid()});
  // Two samples stay however old they are; the velocity scans skip those outside their window.
  while (samples_.size() > 2 && samples_.front().first < now - 2 * kVelocityWindow) {
    samples_.pop_front();
  }
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches) {
  (void)touches;
  if (activeTouchCount() > maxTouches_) {
    // A finger too many fails only a pan that has not begun; a running one keeps its start and
    // samples.
    if (state() == State::Possible) setState(State::Failed);
    return;
  }
  // A finger added mid-gesture moves the centroid: keep the translation continuous.
  gfx::Point t = hasStart_ ? translationInView(nullptr) : gfx::Point();
  start_ = centroid() - t;
  hasStart_ = true;
  // Samples of the former set of fingers would make the centroid's jump look like speed.
  samples_.clear();
  sample();
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches) {
  (void)touches;
  sample();
  if (state() == State::Possible) {
    if (activeTouchCount() < minTouches_) return;
    gfx::Point d = translationInView(nullptr);
    // The distance must exceed the threshold: a move of (6, 8) is exactly 10 and does not begin
    // the pan.
    if (std::hypot(d.x, d.y) > kHysteresis) setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches) {
  (void)touches;
  if (activeTouchCount() > 0) {
    gfx::Point t = translationInView(nullptr);
    start_ = centroid() - t;
    return;
  }
  // Velocity over the last window of time: a resting finger has none.
  double now = base::Clock::monotonic();
  velocity_ = gfx::Point();
  const auto& last = samples_.back();
  for (const auto& s : samples_) {
    // Takes the oldest sample inside the window; requiring an earlier time keeps dt above zero.
    // With x = 0, 10, 30 at 0.00, 0.05, 0.10 s and a lift at 0.12 s, the window opens at 0.02 s,
    // so the speed is (30 - 10) / 0.05 = 400.
    if (s.first >= now - kVelocityWindow - 1e-9 && s.first < last.first) {
      double dt = last.first - s.first;
      velocity_ = gfx::Point((last.second.x - s.second.x) / dt, (last.second.y - s.second.y) / dt);
      break;
    }
  }
  if (now - last.first >= kVelocityWindow - 1e-9) velocity_ = gfx::Point();
  // Set before the state changes, so a handler reading velocityInView gets the fixed value and not
  // a new scan.
  ended_ = true;
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else if (state() == State::Possible) {
    setState(State::Failed);
  }
}

gfx::Point PanGestureRecognizer::translationInView(const View* view) const {
  if (!hasStart_) return gfx::Point();
  gfx::Point c = centroid();
  return deltaInView(gfx::Point(c.x - start_.x, c.y - start_.y), view);
}

void PanGestureRecognizer::setTranslation(const gfx::Point& translation, const View* view) {
  // The wanted translation in window units (views here are unrotated: scale only).
  gfx::Point unit = deltaInView(gfx::Point(1, 1), view);
  // unit is the size of one window point in the view: at scale 2 it is 0.5, so a translation of 10
  // becomes 20 window points. A zero unit would divide by zero, so the value is then taken as it
  // is.
  gfx::Point w(unit.x != 0 ? translation.x / unit.x : translation.x,
               unit.y != 0 ? translation.y / unit.y : translation.y);
  start_ = centroid() - w;
  hasStart_ = true;
}

gfx::Point PanGestureRecognizer::velocityInView(const View* view) const {
  gfx::Point v = velocity_;
  if (!ended_ && samples_.size() >= 2) {
    const auto& last = samples_.back();
    for (const auto& s : samples_) {
      // During the drag the window is counted back from the latest sample, not from the present
      // time.
      if (s.first >= last.first - kVelocityWindow - 1e-9 && s.first < last.first) {
        double dt = last.first - s.first;
        v = gfx::Point((last.second.x - s.second.x) / dt, (last.second.y - s.second.y) / dt);
        break;
      }
    }
  }
  return deltaInView(v, view);
}

void PanGestureRecognizer::reset() {
  // start_ may keep its old value, since translationInView returns zero while this is false.
  hasStart_ = false;
  samples_.clear();
  velocity_ = gfx::Point();
  ended_ = false;
}

}  // namespace ui
