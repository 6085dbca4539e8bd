// ui::TapGestureRecognizer: recognized when the required number of fingers go down and up,
// the required number of times, each finger staying within 10 points. Between taps a new tap
// must start within 0.35 s, otherwise the gesture fails; more fingers than required fails it.
#pragma once

#include "Platform/Kit/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
  BASE_DECLARE_CLASS(TapGestureRecognizer)

 public:
  static constexpr double kAllowableMovement = 10;
  static constexpr double kMaximumTapInterval = 0.35;

  using GestureRecognizer::GestureRecognizer;
  ~TapGestureRecognizer() override;

  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches < 1 ? 1 : touches; }

 protected:
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void reset() override;

 private:
  int tapsRequired_ = 1;
  int touchesRequired_ = 1;
  int tapsDone_ = 0;
  std::size_t downInThisTap_ = 0;
  std::size_t maxDownInThisTap_ = 0;
};

}  // namespace ui
