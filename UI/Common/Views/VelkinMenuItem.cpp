/*
 * Builds a button from its pictures and turns a touch sequence into one closing report to a weakly
 * held delegate. touchesBegan clears isMoved_, touchesMoved sets it and touchesEnded reads it to
 * pick the drag or the tap call, so the choice holds only when they run in that order.
 */
#include "UI/Common/Views/VelkinMenuItem.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Touch.h"

BASE_REGISTER_CLASS(VelkinMenuItem, ui::ImageView)

VelkinMenuItem::VelkinMenuItem() = default;
VelkinMenuItem::~VelkinMenuItem() = default;

std::shared_ptr<VelkinMenuItem> VelkinMenuItem::create(ImageRef image, ImageRef highlightedImage,
                                                       ImageRef contentImage,
                                                       ImageRef highlightedContentImage) {
  auto item = base::make<VelkinMenuItem>();
  item->setImage(image);
  item->setHighlightedImage(std::move(highlightedImage));
  item->setUserInteractionEnabled(true);
  item->contentImageView_ = ui::ImageView::create(contentImage);
  item->contentImageView_->setHighlightedImage(std::move(highlightedContentImage));
  item->addSubview(item->contentImageView_);
  // The size must be set before the layout below, which centres the icon within these bounds.
  // image was not moved into setImage because it is still read here.
  if (image) item->setBounds(gfx::Rect(gfx::Point(), image->size()));
  item->layoutSubviews();
  return item;
}

void VelkinMenuItem::setHighlighted(bool highlighted) {
  ui::ImageView::setHighlighted(highlighted);
  if (contentImageView_) contentImageView_->setHighlighted(highlighted);
}

void VelkinMenuItem::layoutSubviews() {
  if (contentImageView_ && contentImageView_->image()) {
    const gfx::Size size = contentImageView_->image()->size();
    const gfx::Size own = bounds().size;
    // A 24 wide icon in a 40 wide button gets x = (40 - 24) / 2 = 8; a wider icon gets a negative
    // x and sticks out evenly on both sides.
    contentImageView_->setFrame(gfx::Rect((own.width - size.width) / 2,
                                          (own.height - size.height) / 2, size.width, size.height));
  }
}

bool VelkinMenuItem::inTapArea(const ui::TouchSet& touches) const {
  if (touches.empty()) return false;
  const gfx::Point p = touches.front()->locationInView(this);
  const gfx::Size s = bounds().size;
  // For bounds of 60 by 60 at (0, 0) the area runs from -30 to 90 on both axes.
  const gfx::Rect area(bounds().minX() - s.width / 2, bounds().minY() - s.height / 2, s.width * 2,
                       s.height * 2);
  return area.contains(p);
}

void VelkinMenuItem::touchesBegan(const ui::TouchSet& touches) {
  (void)touches;
  setHighlighted(true);
  isMoved_ = false;
  if (auto delegate = delegate_.lock()) delegate->VelkinMenuItemTouchesBegan(*this);
}

void VelkinMenuItem::touchesMoved(const ui::TouchSet& touches) {
  // The delegate may drop the last reference to this button during its call; keep holds the button
  // until the handler returns.
  auto keep = weak_from_this().lock();
  isMoved_ = true;
  if (!inTapArea(touches)) setHighlighted(false);
  if (auto delegate = delegate_.lock()) delegate->VelkinMenuItemTouchesMoved(*this, touches);
}

void VelkinMenuItem::touchesEnded(const ui::TouchSet& touches) {
  auto keep = weak_from_this().lock();
  setHighlighted(false);
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (isMoved_) {
    delegate->VelkinMenuItemTouchesMoveEnd(*this, touches);
  } else if (inTapArea(touches)) {
    delegate->VelkinMenuItemTouchesEnd(*this);
  }
}

void VelkinMenuItem::touchesCancelled(const ui::TouchSet& touches) {
  (void)touches;
  setHighlighted(false);
}
