// gfx::ImageFilter: one processing step of a picture chain, computed on the CPU. A filter takes
// a frame from its source, renders its output frame, keeps it for reading back, and hands it
// to its targets. Subclasses say what a frame becomes (render). Values a filter is tuned by are
// kept as named float uniforms (uniformIndex/setFloat), looked up once and set by location.
//
// The chain's calls are meant for the image-processing queue (ImageProcessingQueue); a filter
// guards its own state, so reading its output back from another thread is safe.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageFilterTarget.h"

namespace gfx {

class ImageFilter : public base::Object, public ImageFilterTarget {
 public:
  ImageFilter();
  ~ImageFilter() override;

  // Targets are held weakly: a chain never keeps its view or a later filter alive.
  void addTarget(const std::shared_ptr<ImageFilterTarget>& target);
  void removeAllTargets();
  std::size_t targetCount() const;

  // Renders the frame, keeps the output and hands it on.
  void newFrameReady(const ImagePtr& frame) override;
  // The filter's output applied to one picture, outside any chain.
  ImagePtr filteredImage(const ImagePtr& input) const;

  // The last output frame (null before the first frame).
  ImagePtr outputFrame() const;
  // The last output shown with `orientation`; null before the first frame.
  ImagePtr imageFromCurrentFramebuffer(ImageOrientation orientation) const;
  // The same, cut to a rectangle in pixels of the output (origin top-left), made integral and
  // clipped to the output; null when nothing of it lies on the output.
  ImagePtr imageFromCurrentFramebuffer(ImageOrientation orientation, Rect pixelCrop) const;
  // What reading back (whole, or cut to `pixelCrop`) with `orientation` and then straightening
  // gives, an upright image at scale 1, made in one pass over the pixels.
  ImagePtr uprightImageFromCurrentFramebuffer(ImageOrientation orientation) const;
  ImagePtr uprightImageFromCurrentFramebuffer(ImageOrientation orientation, Rect pixelCrop) const;

  // The location of a named uniform, created (at 0) on first ask.
  int uniformIndex(const std::string& name);
  // Out-of-range locations are ignored (set) or read as 0.
  void setFloat(float value, int location);
  float floatAt(int location) const;

 protected:
  // The output of one frame; `input` is never null. The base passes the frame through.
  virtual ImagePtr render(const ImagePtr& input) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<ImageFilterTarget>> targets_;
  ImagePtr output_;
  std::vector<std::string> uniformNames_;
  std::vector<float> uniformValues_;
};

}  // namespace gfx
