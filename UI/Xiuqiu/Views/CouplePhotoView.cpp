/*
 * Builds two photo buttons and a delete button once, then switches their pictures by URL. Taps are
 * only passed on to a weakly held delegate. A tap on delete therefore changes nothing here by
 * itself: the placeholder returns when loadRightImageWithURL is called with an empty URL.
 */
#include "UI/Xiuqiu/Views/CouplePhotoView.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Xiuqiu/Views/AddPhotoView.h"

BASE_REGISTER_CLASS(CouplePhotoView, ui::View)

CouplePhotoView::CouplePhotoView() = default;
CouplePhotoView::CouplePhotoView(const gfx::Rect& frame) : ui::View(frame) {}
CouplePhotoView::~CouplePhotoView() = default;

void CouplePhotoView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::fromRGB255(248, 230, 228));
  layer().setBorderWidth(1);
  layer().setBorderColor(gfx::Color::fromRGB255(215, 210, 206));
  // Centres the pair: bounds of 320 by 180 give x = 40 and y = 10. The frames are worked out only
  // here, so the view needs its size before this runs.
  const double x = (bounds().width() - 2 * kPhotoWidth) / 2;
  const double y = (bounds().height() - kPhotoHeight) / 2;
  leftImageView_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, y, kPhotoWidth, kPhotoHeight));
  configImageView(*leftImageView_);
  addSubview(leftImageView_);
  rightImageView_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x + kPhotoWidth, y, kPhotoWidth, kPhotoHeight));
  configImageView(*rightImageView_);
  // The placeholder goes into the background slot, which leaves the image slot free for the photo.
  rightImageView_->setBackgroundImage(gfx::Image::named("main_add_pic"), ui::kControlStateNormal);
  addSubview(rightImageView_);

  // Covers the top right corner of the right photo, from x + 200 to x + 240. It is added last so
  // that it lies above that photo and gets the touch.
  delBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x + 2 * kPhotoWidth - 40, y, 40, 40));
  delBtn_->setImage(gfx::Image::named("main_dele_pic"), ui::kControlStateNormal);
  delBtn_->setImage(gfx::Image::named("main_dele_pic_highlight"), ui::kControlStateHighlighted);
  delBtn_->setHidden(true);
  // The view owns the button, so a strong pointer in the handler would keep both alive for good.
  // shared_from_this also needs the view to be held by a shared_ptr already, which rules out the
  // constructor.
  std::weak_ptr<CouplePhotoView> weakSelf = std::static_pointer_cast<CouplePhotoView>(shared_from_this());
  delBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->actionDelete();
  }, ui::kControlEventTouchUpInside);
  addSubview(delBtn_);
}

void CouplePhotoView::configImageView(ui::Button& button) {
  button.imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  // The picture fits the whole frame, small or large, keeping its proportions.
  button.setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Fill);
  button.setContentVerticalAlignment(ui::ContentVerticalAlignment::Fill);
  std::weak_ptr<CouplePhotoView> weakSelf = std::static_pointer_cast<CouplePhotoView>(shared_from_this());
  // Both photos share this handler, and the control passed in tells them apart.
  button.addTarget(weakSelf, [weakSelf](ui::Control& control) {
    if (auto self = weakSelf.lock()) self->actionShowImage(static_cast<ui::Button&>(control));
  }, ui::kControlEventTouchUpInside);
}

void CouplePhotoView::loadInto(ui::Button& button, const std::string& url) {
  // A file URL is a picture the user just picked: read it here, the downloader only fetches
  // from the web.
  if (base::hasPrefix(url, "file://")) {
    // A download started earlier could otherwise finish later and replace the picked picture.
    ButtonImageLoader::cancelCurrentImageLoad(button);
    button.setImage(AddPhotoView::localImage(url.substr(7)), ui::kControlStateNormal);
    return;
  }
  ButtonImageLoader::setImageWithURL(button, url, nullptr);
}

void CouplePhotoView::loadLeftImageWithURL(const std::string& url) { loadInto(*leftImageView_, url); }

void CouplePhotoView::loadRightImageWithURL(const std::string& url) {
  if (!url.empty()) {
    // The photo keeps its proportions and may leave margins in the frame, where the placeholder
    // would show through.
    rightImageView_->setBackgroundImage(nullptr, ui::kControlStateNormal);
    loadInto(*rightImageView_, url);
    delBtn_->setHidden(false);
    return;
  }
  // Cancelled before clearing, so a late download cannot bring the removed photo back.
  ButtonImageLoader::cancelCurrentImageLoad(*rightImageView_);
  rightImageView_->setBackgroundImage(gfx::Image::named("main_add_pic"), ui::kControlStateNormal);
  rightImageView_->setImage(nullptr, ui::kControlStateNormal);
  delBtn_->setHidden(true);
}

void CouplePhotoView::actionShowImage(ui::Button& button) {
  auto d = delegate();
  if (!d) return;
  // Compared by identity; a button other than the left one counts as the right one.
  if (&button == leftImageView_.get()) d->showLeftPhoto();
  else d->showRightPhoto();
}

void CouplePhotoView::actionDelete() {
  if (auto d = delegate()) d->removeRightPhoto();
}
