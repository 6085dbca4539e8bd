// Told of taps on the two photos of a couple post.
#pragma once

class BreakPhotosViewDelegate {
 public:
  virtual ~BreakPhotosViewDelegate() = default;
  // `left` is true for the left photo, false for the right one.
  virtual void actionTappedLeft(bool left) = 0;
};
