/*
 * Builds the subviews once, in didInit, inside the bars and middle area supplied by the base
 * class, and afterwards only writes into them or passes taps on. loadImage and setTitle
 * dereference views created there, so didInit must have run before either is called. Each action
 * locks the weakly held delegate and makes one call on it.
 */
#include "UI/GPUImage/ImagePreviewView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/CollectionView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Toolkit/ControlAdditions.h"

BASE_REGISTER_CLASS(ImagePreviewView, ImageDisplayView)

ImagePreviewView::ImagePreviewView() = default;
ImagePreviewView::ImagePreviewView(const gfx::Rect& frame) : ImageDisplayView(frame) {}
ImagePreviewView::~ImagePreviewView() = default;

std::shared_ptr<ImagePreviewView> ImagePreviewView::create(const gfx::Rect& frame) {
  return base::make<ImagePreviewView>(frame);
}

void ImagePreviewView::didInit() {
  ImageDisplayView::didInit();
  configTopBar();
  configBottomBar();
  ui::CollectionViewFlowLayout layout;
  layout.scrollDirection = ui::CollectionViewScrollDirection::Horizontal;
  layout.itemSize = gfx::Size(kItemWidth, kStripHeight);
  layout.minimumLineSpacing = 0;
  const gfx::Rect middle = middleView()->bounds();
  thumbListView_ = ui::CollectionView::create(gfx::Rect(0, 0, middle.width(), kStripHeight), layout);
  thumbListView_->setBackgroundColor(gfx::Color::white());
  thumbListView_->layerRef()->setBorderColor(gfx::Color::black());
  thumbListView_->layerRef()->setBorderWidth(1);
  middleView()->addSubview(thumbListView_);
  // The photo takes what the strip leaves: a middle area 400 high gives it 320. The max stops the
  // height from going negative when the area is lower than the strip.
  photoView_ = ui::ImageView::create(gfx::Rect(0, kStripHeight, middle.width(), std::max(0.0, middle.height() - kStripHeight)));
  photoView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  photoView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  photoView_->setBackgroundColor(gfx::Color::clear());
  middleView()->addSubview(photoView_);
}

void ImagePreviewView::configTopBar() {
  const double w = topBar()->bounds().width(), h = topBar()->bounds().height();
  titleLabel_ = ui::Label::create(gfx::Rect((w - 200) / 2, (h - 20) / 2, 200, 20));
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setTextColor(gfx::Color::white());
  titleLabel_->setFont(gfx::Font::systemFont(16));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  topBar()->addSubview(titleLabel_);
}

void ImagePreviewView::configBottomBar() {
  const double w = bottomBar()->bounds().width(), h = bottomBar()->bounds().height();
  const gfx::Color colour = gfx::Color::fromRGB255(81, 85, 102);
  // The view owns the button and the button keeps the handler, so a strong pointer here would form
  // a cycle and neither would be freed.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto make = [&](gfx::Rect frame, const char* title, void (ImagePreviewView::*action)()) {
    auto button = ui::Button::create();
    button->setFrame(frame);
    button->setTitle(title, ui::kControlStateNormal);
    button->setTitleColor(colour, ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    // This handler runs long after configBottomBar has returned, so it copies weakSelf and action
    // instead of referring to locals as the helper around it does.
    button->addTarget(
        weakSelf,
        [weakSelf, action](ui::Control&) {
          // Once the view is gone, lock() gives null and the tap does nothing; otherwise self
          // keeps the view alive until the action returns.
          if (auto self = std::static_pointer_cast<ImagePreviewView>(weakSelf.lock())) ((*self).*action)();
        },
        ui::kControlEventTouchUpInside);
    bottomBar()->addSubview(button);
    return button;
  };
  libraryButton_ = make(gfx::Rect(0, (h - 30) / 2, 80, 30), "相册", &ImagePreviewView::actionOpenPhotoLibrary);
  libraryButton_->setImage(gfx::Image::named("imagepicker_library"), ui::kControlStateNormal);
  ControlAdditions::centerImageAndTitleWithSpacing(*libraryButton_, 5);
  // Placed flush with the right end of the bar: a width of 320 puts it at x = 240.
  editButton_ = make(gfx::Rect(w - 80, (h - 30) / 2, 80, 30), "编辑", &ImagePreviewView::actionEditCurrentPhoto);
}

void ImagePreviewView::loadImage(const std::shared_ptr<gfx::Image>& image) { photoView_->setImage(image); }

void ImagePreviewView::setTitle(const std::string& title) { titleLabel_->setText(title); }

void ImagePreviewView::actionCancel() {
  // d keeps the delegate alive for the length of the call; with no delegate left, the action does
  // nothing.
  if (auto d = delegate()) d->cancelPreview();
}
void ImagePreviewView::actionOpenPhotoLibrary() {
  if (auto d = delegate()) d->openPhotoLibrary();
}
void ImagePreviewView::actionEditCurrentPhoto() {
  if (auto d = delegate()) d->editCurrentPhoto();
}
void ImagePreviewView::actionFinish() {
  if (auto d = delegate()) d->finishPickingPhoto();
}
