/*
 * Runs each frame through render(), keeps the latest output for reading back and forwards it to
 * the targets. newFrameReady() drives a chain this way, while filteredImage() only renders and
 * leaves the stored output alone. The mutex guards targets, output and uniforms but is not held
 * while render() or a target runs: it is not recursive, so a render() that calls floatAt() would
 * otherwise deadlock.
 */
#include "Platform/Graphics/ImageFilter.h"

#include <cairo.h>

#include "Platform/Graphics/ImagePixels.h"

namespace gfx {

ImageFilter::ImageFilter() = default;
ImageFilter::~ImageFilter() = default;

// Duplicates are kept: a target added twice receives each frame twice.
void ImageFilter::addTarget(const std::shared_ptr<ImageFilterTarget>& target) {
  if (!target) return;
  std::lock_guard<std::mutex> guard(mutex_);
  targets_.push_back(target);
}

void ImageFilter::removeAllTargets() {
  std::lock_guard<std::mutex> guard(mutex_);
  targets_.clear();
}

// Counts only targets still alive; expired entries stay in the list until removeAllTargets().
std::size_t ImageFilter::targetCount() const {
  std::lock_guard<std::mutex> guard(mutex_);
  std::size_t count = 0;
  for (const auto& target : targets_) count += target.expired() ? 0 : 1;
  return count;
}

ImagePtr ImageFilter::render(const ImagePtr& input) const { return input; }

ImagePtr ImageFilter::filteredImage(const ImagePtr& input) const {
  return input ? render(input) : nullptr;
}

// A null frame clears the stored output and is still forwarded, as null.
void ImageFilter::newFrameReady(const ImagePtr& frame) {
  ImagePtr output = frame ? render(frame) : nullptr;
  // Strong references taken under the lock keep the targets alive through their calls. The loop
  // runs on this copy, so a target may add or remove targets meanwhile; one removed then still
  // gets this frame.
  std::vector<std::shared_ptr<ImageFilterTarget>> targets;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    output_ = output;
    for (const auto& weak : targets_)
      if (auto target = weak.lock()) targets.push_back(std::move(target));
  }
  for (const auto& target : targets) target->newFrameReady(output);
}

ImagePtr ImageFilter::outputFrame() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return output_;
}

ImagePtr ImageFilter::imageFromCurrentFramebuffer(ImageOrientation orientation) const {
  ImagePtr output = outputFrame();
  return output ? output->withOrientation(orientation) : nullptr;
}

ImagePtr ImageFilter::imageFromCurrentFramebuffer(ImageOrientation orientation,
                                                  Rect pixelCrop) const {
  ImagePtr output = outputFrame();
  if (!output) return nullptr;
  ImagePtr cut = output->cropped(pixelCrop);
  return cut ? cut->withOrientation(orientation) : nullptr;
}

ImagePtr ImageFilter::uprightImageFromCurrentFramebuffer(ImageOrientation orientation) const {
  ImagePtr output = outputFrame();
  if (!output || !output->pixels()) return nullptr;
  // Nothing to straighten or rescale, so the stored frame itself is returned without a pass over
  // its pixels.
  if (orientation == ImageOrientation::Up && output->scale() == 1.0 &&
      output->orientation() == ImageOrientation::Up)
    return output;
  return output->uprightPixels(orientation, Rect(0, 0, output->pixelWidth(), output->pixelHeight()));
}

ImagePtr ImageFilter::uprightImageFromCurrentFramebuffer(ImageOrientation orientation,
                                                         Rect pixelCrop) const {
  ImagePtr output = outputFrame();
  if (!output || !output->pixels()) return nullptr;
  // On an output 100 pixels wide, a crop at x 90 with width 20 is cut to width 10.
  const Rect r = pixelCrop.integral().intersection(Rect(0, 0, output->pixelWidth(), output->pixelHeight()));
  if (r.isNull() || r.isEmpty()) return nullptr;
  return output->uprightPixels(orientation, r);
}

// The first new name gets location 0, the next 1, and asking again returns the same number. Names
// are never removed and both vectors grow together, so a location stays valid for the filter's
// life.
int ImageFilter::uniformIndex(const std::string& name) {
  std::lock_guard<std::mutex> guard(mutex_);
  for (std::size_t i = 0; i < uniformNames_.size(); ++i)
    if (uniformNames_[i] == name) return static_cast<int>(i);
  uniformNames_.push_back(name);
  uniformValues_.push_back(0);
  return static_cast<int>(uniformNames_.size() - 1);
}

void ImageFilter::setFloat(float value, int location) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (location < 0 || static_cast<std::size_t>(location) >= uniformValues_.size()) return;
  uniformValues_[static_cast<std::size_t>(location)] = value;
}

float ImageFilter::floatAt(int location) const {
  std::lock_guard<std::mutex> guard(mutex_);
  // With two uniforms, locations 0 and 1 are read; -1 and 2 give 0, the same as a uniform not yet
  // set.
  if (location < 0 || static_cast<std::size_t>(location) >= uniformValues_.size()) return 0;
  return uniformValues_[static_cast<std::size_t>(location)];
}

}  // namespace gfx
