#include "UI/Xiuqiu/Views/BreakPhotosView.h"

#include <cstdint>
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

namespace {

constexpr int kLeftTag = 1;
constexpr int kRightTag = 2;

void showPhoto(ui::ImageView& view, const ContentInfo& info) {
  // A picture already in the cache arrives at once; otherwise the thumbnail stands in.
  ButtonImageLoader::setImageWithURL(view, BreakPhotosView::pictureURL(info.itemURL),
                                     BreakPhotosView::cachedThumbnail(info));
}

}  // namespace

std::string BreakPhotosView::pictureURL(const std::string& address) {
  return address.empty() ? std::string() : CampusSingleton::convertNeedPath(address);
}

std::shared_ptr<gfx::Image> BreakPhotosView::cachedThumbnail(const ContentInfo& info) {
  return ButtonImageLoader::cachedImageForURL(pictureURL(info.itemSubURL));
}

BreakPhotosView::BreakPhotosView() = default;
BreakPhotosView::BreakPhotosView(const gfx::Rect& frame) : ui::View(frame) {}
BreakPhotosView::~BreakPhotosView() = default;

std::shared_ptr<BreakPhotosView> BreakPhotosView::create(const gfx::Rect& frame) {
  return base::make<BreakPhotosView>(frame);
}

void BreakPhotosView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::fromRGB255(200, 200, 200));
  setClipsToBounds(true);
  leftImageView_ = makePhoto(true);
  rightImageView_ = makePhoto(false);
  layoutSubviews();
}

std::shared_ptr<ui::ImageView> BreakPhotosView::makePhoto(bool left) {
  auto photo = ui::ImageView::create(gfx::Rect());
  photo->setTag(left ? kLeftTag : kRightTag);
  photo->setContentMode(ui::ContentMode::ScaleAspectFill);
  photo->setClipsToBounds(true);
  photo->setBackgroundColor(gfx::Color::clear());
  photo->setUserInteractionEnabled(true);
  const std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer& gesture) {
        if (auto self = std::static_pointer_cast<BreakPhotosView>(weakSelf.lock())) self->actionTap(gesture);
      },
      weakSelf);
  photo->addGestureRecognizer(tap);
  addSubview(photo);
  return photo;
}

void BreakPhotosView::updateLeftWithContentInfo(const ContentInfo& info) { showPhoto(*leftImageView_, info); }

void BreakPhotosView::updateRightWithContentInfo(const ContentInfo& info) { showPhoto(*rightImageView_, info); }

void BreakPhotosView::actionTap(ui::GestureRecognizer& gesture) {
  ui::View* view = gesture.view();
  if (!view) return;
  if (auto listener = delegate()) listener->actionTappedLeft(view->tag() == kLeftTag);
}

void BreakPhotosView::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Size size = bounds().size;
  const double half = size.width / 2;
  leftImageView_->setFrame(gfx::Rect(0, 0, half, size.height));
  rightImageView_->setFrame(gfx::Rect(half, 0, size.width - half, size.height));
}
