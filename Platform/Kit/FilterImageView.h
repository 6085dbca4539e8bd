// ui::FilterImageView: the end of a picture-processing chain: it shows the last frame it was
// given, turned by its input rotation, aspect-fit and centred in its bounds. Frames arrive on
// the image-processing queue and are kept under a lock; the view is redrawn on the main loop.
#pragma once

#include <memory>
#include <mutex>

#include "Platform/Graphics/ImageFilterTarget.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}

namespace ui {

class FilterImageView : public View, public gfx::ImageFilterTarget {
  BASE_DECLARE_CLASS(FilterImageView)

 public:
  FilterImageView();
  explicit FilterImageView(const gfx::Rect& frame);
  ~FilterImageView() override;

  static std::shared_ptr<FilterImageView> create(const gfx::Rect& frame);

  gfx::RotationMode inputRotation() const;
  void setInputRotation(gfx::RotationMode rotation);

  void newFrameReady(const std::shared_ptr<gfx::Image>& frame) override;
  // The last frame as stored (unturned); null before the first.
  std::shared_ptr<gfx::Image> currentFrame() const;
  // The last frame turned as shown; null before the first.
  std::shared_ptr<gfx::Image> shownFrame() const;
  // Where the turned frame lies in the bounds (aspect fit, centred); zero without a frame.
  gfx::Rect shownFrameRect() const;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  void redrawLater();

  mutable std::mutex mutex_;
  std::shared_ptr<gfx::Image> frame_;
  gfx::RotationMode rotation_ = gfx::RotationMode::NoRotation;
};

}  // namespace ui
