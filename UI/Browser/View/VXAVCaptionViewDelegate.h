// What the audio and video caption bar asks of its page: play, pause, and the three steps of
// a drag of its slider (the new position in seconds comes with each change).
#pragma once

class VXAVCaptionViewDelegate {
 public:
  virtual ~VXAVCaptionViewDelegate() = default;
  virtual void actionPlay() = 0;
  virtual void actionPause() = 0;
  virtual void actionBeginChangingProgress() = 0;
  virtual void actionChangeProgress(float seconds) = 0;
  virtual void actionEndChangingProgress() = 0;
};
