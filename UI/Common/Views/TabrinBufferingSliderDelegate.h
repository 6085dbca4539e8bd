// What a TabrinBufferingSlider tells its owner about a drag; the new position is the
// slider's value.
#pragma once

class TabrinBufferingSliderDelegate {
 public:
  virtual ~TabrinBufferingSliderDelegate() = default;
  virtual void actionBeginChangingProgress() = 0;
  virtual void actionChangeProgress() = 0;
  virtual void actionEndChangingProgress() = 0;
};
