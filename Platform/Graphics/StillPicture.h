// gfx::StillPicture: the head of a processing chain, a still picture. Its frame is the
// picture's stored pixels (the orientation flag is left to the chain's view); a picture larger
// than kMaxTextureSize on a side is scaled down to fit, smoothly when asked. processImage()
// hands the frame to every target.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageFilterTarget.h"

namespace gfx {

class StillPicture : public base::Object {
 public:
  static constexpr int kMaxTextureSize = 4096;

  StillPicture(const ImagePtr& image, bool smoothlyScaleOutput);
  ~StillPicture() override;

  static std::shared_ptr<StillPicture> create(const ImagePtr& image, bool smoothlyScaleOutput) {
    return base::make<StillPicture>(image, smoothlyScaleOutput);
  }

  // The frame's size in pixels; zero for a null picture.
  Size outputImageSize() const;
  const ImagePtr& frame() const { return frame_; }

  // Targets are held weakly.
  void addTarget(const std::shared_ptr<ImageFilterTarget>& target);
  void removeAllTargets();
  std::size_t targetCount() const;
  // Hands the frame to the targets; false without a frame.
  bool processImage();

 private:
  ImagePtr frame_;
  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<ImageFilterTarget>> targets_;
};

}  // namespace gfx
