// ui::SwipeGestureRecognizer: recognized when the fingers travel at least 50 points in an
// allowed direction within 0.5 s of going down, staying within 30 degrees-ish of the axis
// (the cross movement at most half the travel). Lifting first, or taking longer, fails it.
#pragma once

#include "Platform/Kit/GestureRecognizer.h"

namespace ui {

enum SwipeDirection : unsigned {
  kSwipeDirectionRight = 1u << 0,
  kSwipeDirectionLeft = 1u << 1,
  kSwipeDirectionUp = 1u << 2,
  kSwipeDirectionDown = 1u << 3,
};

class SwipeGestureRecognizer : public GestureRecognizer {
  BASE_DECLARE_CLASS(SwipeGestureRecognizer)

 public:
  static constexpr double kMinimumDistance = 50;
  static constexpr double kMaximumDuration = 0.5;

  using GestureRecognizer::GestureRecognizer;
  ~SwipeGestureRecognizer() override;

  // A mask of SwipeDirection bits; right by default.
  unsigned direction() const { return direction_; }
  void setDirection(unsigned direction) { direction_ = direction; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

 protected:
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void reset() override;

 private:
  unsigned direction_ = kSwipeDirectionRight;
  int touchesRequired_ = 1;
  double startTime_ = 0;
  gfx::Point start_;
  bool started_ = false;
};

}  // namespace ui
