// One picture that fills the view; a new picture cross-fades in over one second. A picture that
// stands for a video carries a centred play badge.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
}

class AnimatedImageView : public ui::View {
  BASE_DECLARE_CLASS(AnimatedImageView)

 public:
  static constexpr double kCrossFadeDuration = 1.0;

  AnimatedImageView();
  explicit AnimatedImageView(const gfx::Rect& frame);
  ~AnimatedImageView() override;
  static std::shared_ptr<AnimatedImageView> create(const gfx::Rect& frame = gfx::Rect());

  void setImage(std::shared_ptr<gfx::Image> image) { setImage(std::move(image), false); }
  // The first picture shows at once; later ones cross-fade from the picture on screen (also
  // from one still fading in).
  void setImage(std::shared_ptr<gfx::Image> image, bool isVideo);
  // Fits the image view to the view (resizing with it) and adds the badge for a video.
  void configImageView(ui::ImageView& imageView, bool isVideo);

  // The image view settled on screen (null before the first picture); during a fade, the one
  // being faded out.
  ui::ImageView* imageView() const { return imageView_.get(); }
  // The image view on screen or fading in.
  ui::ImageView* displayedImageView() const;

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::ImageView> incoming_;
};
