/*
 * Shows one picture at a time and cross-fades to a new one. setImage wraps the picture in a fresh
 * image view; the first is added directly, and later ones go through a transition that uses two
 * members: imageView_ holds the settled view and incoming_ the one fading in. When the transition
 * completes, incoming_ moves into imageView_ and is cleared.
 */
#include "UI/Common/Views/AnimatedImageView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(AnimatedImageView, ui::View)

AnimatedImageView::AnimatedImageView() = default;
AnimatedImageView::AnimatedImageView(const gfx::Rect& frame) : ui::View(frame) {}
AnimatedImageView::~AnimatedImageView() = default;

std::shared_ptr<AnimatedImageView> AnimatedImageView::create(const gfx::Rect& frame) {
  return base::make<AnimatedImageView>(frame);
}

ui::ImageView* AnimatedImageView::displayedImageView() const {
  return incoming_ ? incoming_.get() : imageView_.get();
}

void AnimatedImageView::configImageView(ui::ImageView& imageView, bool isVideo) {
  imageView.setFrame(bounds());
  imageView.setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  if (!isVideo) return;
  auto badge = ui::ImageView::create(gfx::Image::named("video_mark"));
  const gfx::Size size = badge->frame().size;
  // Centred from the bounds, so the frame must be set first: in a 300 x 200 view a 40 x 40 badge
  // lands at (130, 80). The flexible margins then keep it in the middle on a resize.
  badge->setFrame(gfx::Rect((imageView.bounds().size.width - size.width) / 2,
                            (imageView.bounds().size.height - size.height) / 2, size.width,
                            size.height));
  badge->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin |
                             ui::kAutoresizingFlexibleRightMargin |
                             ui::kAutoresizingFlexibleTopMargin |
                             ui::kAutoresizingFlexibleBottomMargin);
  imageView.addSubview(badge);
}

void AnimatedImageView::setImage(std::shared_ptr<gfx::Image> image, bool isVideo) {
  auto next = ui::ImageView::create(std::move(image));
  configImageView(*next, isVideo);
  if (!imageView_) {
    addSubview(next);
    imageView_ = next;
    return;
  }
  // A picture set during a fade fades from the one fading in, which is what is on screen.
  std::shared_ptr<ui::ImageView> from = incoming_ ? incoming_ : imageView_;
  incoming_ = next;
  ui::AnimationOptions options;
  options.transition = ui::AnimationTransition::CrossDissolve;
  std::weak_ptr<AnimatedImageView> weak =
      std::static_pointer_cast<AnimatedImageView>(shared_from_this());
  ui::View::transitionFromView(from, next, kCrossFadeDuration, options,
                               [weak, next](bool) {
                                 auto self = weak.lock();
                                 // If a newer picture arrived during this fade, incoming_ is no
                                 // longer next, and the members are left to the later fade.
                                 // Without this test an old completion would settle on a picture
                                 // already replaced.
                                 if (!self || self->incoming_ != next) return;
                                 self->imageView_ = next;
                                 self->incoming_.reset();
                               });
}
