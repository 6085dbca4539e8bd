// gfx::ImageFilterTarget: whatever takes the frames of a picture source or a filter (a further
// filter, a view). Frames arrive on the image-processing queue (ImageProcessingQueue).
#pragma once

#include <memory>

namespace gfx {

class Image;

// How a target turns its input before showing it.
enum class RotationMode {
  NoRotation,
  RotateLeft,   // a quarter turn anticlockwise
  RotateRight,  // a quarter turn clockwise
  Rotate180,
};

class ImageFilterTarget {
 public:
  virtual ~ImageFilterTarget() = default;
  // A new frame (its stored pixels; the frame's orientation flag is not looked at).
  virtual void newFrameReady(const std::shared_ptr<Image>& frame) = 0;
};

}  // namespace gfx
