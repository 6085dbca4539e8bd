// ui::PanGestureRecognizer: a finger (or several) dragging. It begins once the centroid has
// moved more than 10 points from where it went down; translationInView is measured from
// that touch-down point (so the first Began already carries the hysteresis), and every later
// move is Changed; lifting the fingers Ends it, or fails it when it never began.
//
// Velocity is the centroid's movement over the last 0.1 s of clock time, in points per
// second: a finger that rested 0.1 s or more before lifting has no velocity.
#pragma once

#include <deque>
#include <utility>

#include "Platform/Kit/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
  BASE_DECLARE_CLASS(PanGestureRecognizer)

 public:
  static constexpr double kHysteresis = 10;
  static constexpr double kVelocityWindow = 0.1;

  using GestureRecognizer::GestureRecognizer;
  ~PanGestureRecognizer() override;

  std::size_t minimumNumberOfTouches() const { return minTouches_; }
  void setMinimumNumberOfTouches(std::size_t n) { minTouches_ = n < 1 ? 1 : n; }
  std::size_t maximumNumberOfTouches() const { return maxTouches_; }
  void setMaximumNumberOfTouches(std::size_t n) { maxTouches_ = n; }

  // In `view`'s coordinate directions (null = the window); a view with a transform scales it.
  gfx::Point translationInView(const View* view) const;
  void setTranslation(const gfx::Point& translation, const View* view);
  gfx::Point velocityInView(const View* view) const;

 protected:
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void reset() override;

 private:
  gfx::Point centroid() const;
  gfx::Point deltaInView(const gfx::Point& windowDelta, const View* view) const;
  void sample();

  std::size_t minTouches_ = 1;
  std::size_t maxTouches_ = static_cast<std::size_t>(-1);
  gfx::Point start_;          // window coordinates
  bool hasStart_ = false;
  std::deque<std::pair<double, gfx::Point>> samples_;  // (time, centroid)
  gfx::Point velocity_;       // window points per second, fixed at the end
  bool ended_ = false;
};

}  // namespace ui
