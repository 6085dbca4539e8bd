// ui::ImageView: shows an image placed by the view's contentMode, or a highlighted image
// while highlighted, or cycles through animationImages on the main loop's clock.
//
// No user interaction by default, as on the phone.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}

namespace ui {

class ImageView : public View {
  BASE_DECLARE_CLASS(ImageView)

 public:
  using ImageRef = std::shared_ptr<gfx::Image>;

  ImageView();
  explicit ImageView(const gfx::Rect& frame);
  // Sized to the image (frame origin 0, 0).
  explicit ImageView(ImageRef image);
  ~ImageView() override;

  static std::shared_ptr<ImageView> create(const gfx::Rect& frame = gfx::Rect());
  static std::shared_ptr<ImageView> create(ImageRef image);

  const ImageRef& image() const { return image_; }
  void setImage(ImageRef image);
  const ImageRef& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(ImageRef image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  // Frame animation: the frames shown in turn over animationDuration (0: 1/30 s per frame),
  // animationRepeatCount times (0 = until stopped).
  const std::vector<ImageRef>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<ImageRef> images);
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds < 0 ? 0 : seconds; }
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int count) { animationRepeatCount_ = count < 0 ? 0 : count; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

  // What is shown now: the animation frame while animating, else the highlighted image
  // (when highlighted and set), else the image.
  ImageRef displayedImage() const;
  // Index of the animation frame shown now (0 when not animating).
  std::size_t currentAnimationFrame() const;

  // The image's size (0 x 0 without one).
  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  // Where content of `contentSize` goes in `bounds` under `mode`.
  static gfx::Rect rectForContentMode(ContentMode mode, const gfx::Size& contentSize,
                                      const gfx::Rect& bounds);

 private:
  double cycleDuration() const;

  ImageRef image_;
  ImageRef highlightedImage_;
  bool highlighted_ = false;
  std::vector<ImageRef> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  bool animating_ = false;
  double animationStart_ = 0;
  std::uint64_t animationRun_ = 0;
};

}  // namespace ui
