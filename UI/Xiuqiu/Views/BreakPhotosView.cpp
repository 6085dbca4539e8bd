/*
 * Shows two pictures in equal halves and reports taps by side. Every update goes through a getter
 * that creates its half on first use, then through showURL, which hands the loader an address and
 * a placeholder. Content items pass through showItem first, which may put a cached thumbnail in
 * place. Taps come back through one recognizer per half into actionTap, which compares the tapped
 * view with the stored halves.
 */
#include "UI/Xiuqiu/Views/BreakPhotosView.h"

#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Xiuqiu/Views/BreakPhotosViewDelegate.h"

BASE_REGISTER_CLASS(BreakPhotosView, ui::View)

std::string BreakPhotosView::pictureURL(const std::string& address) {
  // An empty address stays empty and is not passed through the path conversion, so callers can
  // still recognise it as no picture.
  return address.empty() ? std::string() : CampusSingleton::convertNeedPath(address);
}

std::shared_ptr<gfx::Image> BreakPhotosView::cachedThumbnail(const ContentInfo& info) {
  return ButtonImageLoader::cachedImageForURL(pictureURL(info.itemSubURL));
}

BreakPhotosView::BreakPhotosView() = default;
BreakPhotosView::BreakPhotosView(const gfx::Rect& frame) : ui::View(frame) {}
BreakPhotosView::~BreakPhotosView() = default;

// The view has to be owned by a shared_ptr, because configImageView takes weak_from_this() and the
// tap handler does nothing if that pointer is empty.
std::shared_ptr<BreakPhotosView> BreakPhotosView::create(const gfx::Rect& frame) {
  return base::make<BreakPhotosView>(frame);
}

void BreakPhotosView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::fromRGB255(130, 130, 130));
}

const std::shared_ptr<ui::ImageView>& BreakPhotosView::leftImageView() {
  if (!leftImageView_) leftImageView_ = makeHalf(true);
  return leftImageView_;
}

const std::shared_ptr<ui::ImageView>& BreakPhotosView::rightImageView() {
  if (!rightImageView_) rightImageView_ = makeHalf(false);
  return rightImageView_;
}

std::shared_ptr<ui::ImageView> BreakPhotosView::makeHalf(bool left) {
  // The size is read once, at creation. Bounds of 320 x 200 give two halves 160 wide, the right
  // one at x = 160.
  const gfx::Size size = bounds().size;
  const double half = size.width / 2;
  auto photo = ui::ImageView::create(gfx::Rect(left ? 0 : half, 0, half, size.height));
  photo->setBackgroundColor(gfx::Color::clear());
  addSubview(photo);
  configImageView(*photo);
  return photo;
}

void BreakPhotosView::configImageView(ui::ImageView& half) {
  half.setUserInteractionEnabled(true);
  half.setContentMode(ui::ContentMode::ScaleAspectFill);
  half.setClipsToBounds(true);
  // The view holds the half and the half holds its recognizer, so a strong reference in the
  // handler would keep all three alive for ever.
  const std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer& gesture) {
        if (auto self = std::static_pointer_cast<BreakPhotosView>(weakSelf.lock())) self->actionTap(gesture);
      },
      weakSelf);
  half.addGestureRecognizer(tap);
}

void BreakPhotosView::showURL(ui::ImageView& half, const std::string& url, bool asyn) {
  // The current picture stays until the new one arrives.
  std::shared_ptr<gfx::Image> placeholder = half.image();
  if (!asyn) {
    // If the cache has nothing for the address, the current picture remains the placeholder.
    if (auto cached = ButtonImageLoader::cachedImageForURL(url)) placeholder = cached;
  }
  ButtonImageLoader::setImageWithURL(half, url, placeholder);
}

void BreakPhotosView::showItem(ui::ImageView& half, const ContentInfo& info) {
  const std::string full = pictureURL(info.itemURL);
  // The thumbnail is used only for an empty half, so a picture already on screen is not swapped
  // for a smaller one.
  if (!net::ImageCache::shared()->isCached(full) && !half.image() && !info.itemSubURL.empty()) {
    half.setImage(cachedThumbnail(info));
  }
  // This must come after the thumbnail is set, because showURL takes whatever the half shows at
  // that moment as its placeholder.
  showURL(half, full, true);
}

void BreakPhotosView::updateLeftWithURL(const std::string& url, bool asyn) { showURL(*leftImageView(), url, asyn); }

void BreakPhotosView::updateRightWithURL(const std::string& url, bool asyn) { showURL(*rightImageView(), url, asyn); }

void BreakPhotosView::updateLeftWithContentInfo(const ContentInfo& info) { showItem(*leftImageView(), info); }

void BreakPhotosView::updateRightWithContentInfo(const ContentInfo& info) { showItem(*rightImageView(), info); }

void BreakPhotosView::actionTap(ui::GestureRecognizer& gesture) {
  ui::View* view = gesture.view();
  // Locking gives a strong reference, so the delegate lives until its callback returns. Without a
  // delegate the tap is ignored.
  auto listener = delegate();
  if (!view || !listener) return;
  // Compares the stored pointers and not the getters, which would create a missing half during a
  // tap.
  if (view == leftImageView_.get()) {
    listener->actionTappedLeft(true);
  } else if (view == rightImageView_.get()) {
    listener->actionTappedLeft(false);
  }
}
