// ui::PinchGestureRecognizer: two fingers moving apart or together. It begins once their
// distance has changed by more than 5 points; scale is the distance now over the distance
// when both were down (setScale rebases it), velocity the scale's change per second over the
// last move. Lifting a finger Ends it.
#pragma once

#include "Platform/Kit/GestureRecognizer.h"

namespace ui {

class PinchGestureRecognizer : public GestureRecognizer {
  BASE_DECLARE_CLASS(PinchGestureRecognizer)

 public:
  static constexpr double kHysteresis = 5;

  using GestureRecognizer::GestureRecognizer;
  ~PinchGestureRecognizer() override;

  double scale() const { return scale_; }
  void setScale(double scale);
  double velocity() const { return velocity_; }

 protected:
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void reset() override;

 private:
  double distance() const;

  double startDistance_ = 0;
  double scale_ = 1;
  double velocity_ = 0;
  double lastTime_ = 0;
};

}  // namespace ui
