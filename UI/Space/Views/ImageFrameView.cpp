/*
 * An image view with an edit mode, in which it shakes under a clear overlay carrying a delete
 * button. A tap on the button ends the mode and reports index_ to the delegate; a tap elsewhere on
 * the overlay asks the delegate to quit editing. No flag records the mode: it is on while mark_ is
 * a subview.
 */
#include "UI/Space/Views/ImageFrameView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Toolkit/ViewAdditions.h"

BASE_REGISTER_CLASS(ImageFrameView, ui::ImageView)

ImageFrameView::ImageFrameView() = default;
ImageFrameView::ImageFrameView(const gfx::Rect& frame) : ui::ImageView(frame) {}
ImageFrameView::~ImageFrameView() = default;

std::shared_ptr<ImageFrameView> ImageFrameView::create(const gfx::Rect& frame) {
  return base::make<ImageFrameView>(frame);
}

// The overlay is built the first time the mode is switched on, then only detached and attached
// again, so repeated calls do not stack overlays.
void ImageFrameView::shakeStatus(bool on) {
  ViewAdditions::shakeStatus(*this, on);
  if (!on) {
    if (mark_) mark_->removeFromSuperview();
    return;
  }
  if (!mark_) {
    mark_ = ui::View::create(gfx::Rect(0, 0, bounds().width(), bounds().height()));
    mark_->setBackgroundColor(gfx::Color::clear());
    auto picture = gfx::Image::named(kDeleteImage);
    const gfx::Size size = picture ? picture->size() : gfx::Size(20, 20);
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, size.width, size.height));
    button->setImage(picture, ui::kControlStateNormal);
    // The view owns the overlay, which holds these closures, so a strong pointer in them would
    // form a cycle. shared_from_this() needs the view to be owned by a shared_ptr.
    std::weak_ptr<ImageFrameView> weakSelf = std::static_pointer_cast<ImageFrameView>(shared_from_this());
    button->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto self = weakSelf.lock()) self->deletepic();
    }, ui::kControlEventTouchUpInside);
    mark_->addSubview(button);
    markButton_ = button;
    auto tap = base::make<ui::TapGestureRecognizer>([weakSelf](ui::GestureRecognizer&) {
      if (auto self = weakSelf.lock()) self->cencelStatus();
    }, weakSelf);
    tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(weakSelf.lock()));
    mark_->addGestureRecognizer(tap);
  }
  if (mark_->superview() != this) addSubview(mark_);
  bringSubviewToFront(mark_.get());
}

bool ImageFrameView::isInDeleteMode() const { return mark_ && mark_->superview() == this; }

// The mode ends before the delegate is told, so the delegate finds the view already out of it.
void ImageFrameView::deletepic() {
  shakeStatus(false);
  if (auto delegate = delegate_.lock()) delegate->deletePic(index_);
}

// Only reports the tap; this view keeps shaking until shakeStatus(false) is called.
void ImageFrameView::cencelStatus() {
  if (auto delegate = delegate_.lock()) delegate->quitEditStatus();
}

bool ImageFrameView::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  return isInDeleteButton(recognizer);
}

// Answers true for a touch outside the button, which lets the overlay's tap begin. With a 20 x 20
// button, (5, 5) gives false and leaves the touch to the button, while (30, 5) and the edge point
// (0, 5) give true.
bool ImageFrameView::isInDeleteButton(ui::GestureRecognizer& recognizer) const {
  auto button = markButton_.lock();
  if (!button) return true;
  const gfx::Point p = recognizer.locationInView(button.get());
  const double w = button->bounds().width();
  const double h = button->bounds().height();
  return !(p.x > 0 && p.x < w && p.y > 0 && p.y < h);
}
