/*
 * Stands in for a camera with a picture file whose path comes from a setting. Loading the view
 * builds a preview above two half-width buttons, and each button leads to one delegate call. The
 * file is read again when the picture is taken, so the delegate gets what the setting names then,
 * not the image in the preview. The controller does not dismiss itself here.
 */
#include "Platform/Kit/ImagePickerController.h"

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"

namespace ui {

BASE_REGISTER_CLASS(ImagePickerController, ViewController)

namespace {

constexpr double kBarHeight = 54;

std::shared_ptr<gfx::Image> cameraPicture() {
  const std::string path = base::Settings::getString(ImagePickerController::kSettingName);
  return path.empty() ? nullptr : gfx::Image::fromFile(path);
}

}  // namespace

ImagePickerController::ImagePickerController() = default;
ImagePickerController::~ImagePickerController() = default;

std::shared_ptr<ImagePickerController> ImagePickerController::create() {
  return base::make<ImagePickerController>();
}

// Tests whether a picture came back, not merely whether a path is set.
bool ImagePickerController::isCameraAvailable() { return cameraPicture() != nullptr; }

void ImagePickerController::viewDidLoad() {
  ViewController::viewDidLoad();
  View& page = *view();
  // The frames below are computed once from these bounds, so an empty page needs a size first. At
  // 320x480 the preview is 320x426 and the buttons are 160x54 at y 426.
  if (page.bounds().isEmpty()) page.setFrame(gfx::Screen::bounds());
  const gfx::Rect bounds = page.bounds();
  page.setBackgroundColor(gfx::Color::black());
  preview_ = ImageView::create(gfx::Rect(0, 0, bounds.width(), bounds.height() - kBarHeight));
  preview_->setContentMode(ContentMode::ScaleAspectFit);
  preview_->setImage(cameraPicture());
  page.addSubview(preview_);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto button = [&](double x, const char* title, void (ImagePickerController::*action)()) {
    auto b = Button::create(ButtonType::Custom, gfx::Rect(x, bounds.height() - kBarHeight, bounds.width() / 2, kBarHeight));
    b->setTitle(title, kControlStateNormal);
    b->setTitleColor(gfx::Color::white(), kControlStateNormal);
    // The callback outlives this method, so it copies what it needs. A strong reference would form
    // a cycle: controller, button, callback, controller.
    b->addTarget(weakSelf, [weakSelf, action](Control&) {
      if (auto self = std::static_pointer_cast<ImagePickerController>(weakSelf.lock())) ((*self).*action)();
    }, kControlEventTouchUpInside);
    page.addSubview(b);
    return b;
  };
  cancelButton_ = button(0, kCancelTitle, &ImagePickerController::cancel);
  takeButton_ = button(bounds.width() / 2, kTakeTitle, &ImagePickerController::takePicture);
}

void ImagePickerController::takePicture() {
  auto picture = cameraPicture();
  // Held as a strong reference so the delegate survives the call; without one, a tap does nothing.
  auto delegate = delegate_.lock();
  if (!delegate) return;
  // The camera went away since the picker opened: as if the user gave up.
  if (!picture) {
    delegate->imagePickerControllerDidCancel(*this);
    return;
  }
  delegate->didFinishPickingImage(*this, std::move(picture));
}

void ImagePickerController::cancel() {
  if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
}

// The buttons exist only after viewDidLoad, so the view is asked for first to have it loaded
// before the dereference.
Button& ImagePickerController::takeButton() {
  (void)view();
  return *takeButton_;
}

Button& ImagePickerController::cancelButton() {
  (void)view();
  return *cancelButton_;
}

}  // namespace ui
