// ui::ImagePickerController: the camera, presented modally, for taking one photo. This
// platform has no camera service: what the camera sees is the picture file named by the
// setting "camera_image" (any format gfx::Image reads). The picker shows it full screen with
// "拍照" and "取消"; "拍照" hands the picture to the delegate, "取消" tells the delegate the
// user gave up. The picker never dismisses itself.
//
//   if (ui::ImagePickerController::isCameraAvailable()) {
//     auto picker = ui::ImagePickerController::create();
//     picker->setPickerDelegate(weakSelf);
//     presentViewController(picker, true);
//   }
#pragma once

#include <memory>

#include "Platform/Kit/ViewController.h"

namespace gfx {
class Image;
}

namespace ui {

class Button;
class ImagePickerController;
class ImageView;

class ImagePickerControllerDelegate {
 public:
  virtual ~ImagePickerControllerDelegate() = default;
  virtual void didFinishPickingImage(ImagePickerController& picker, std::shared_ptr<gfx::Image> image) = 0;
  virtual void imagePickerControllerDidCancel(ImagePickerController& picker) = 0;
};

class ImagePickerController : public ViewController {
  BASE_DECLARE_CLASS(ImagePickerController)

 public:
  static constexpr const char* kSettingName = "camera_image";
  static constexpr const char* kTakeTitle = "拍照";
  static constexpr const char* kCancelTitle = "取消";

  ImagePickerController();
  ~ImagePickerController() override;
  static std::shared_ptr<ImagePickerController> create();

  // True when the setting names a picture that can be read.
  static bool isCameraAvailable();

  void setPickerDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  // What "拍照" and "取消" do.
  void takePicture();
  void cancel();

  Button& takeButton();
  Button& cancelButton();

 private:
  std::weak_ptr<ImagePickerControllerDelegate> delegate_;
  std::shared_ptr<ImageView> preview_;
  std::shared_ptr<Button> takeButton_;
  std::shared_ptr<Button> cancelButton_;
};

}  // namespace ui
