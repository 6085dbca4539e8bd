// DLCImagePickerController: the one screen through which a feature obtains a photo or a video:
// a photo from the camera, one or several photos from the album, a video from the camera or the
// album, or an existing picture file to edit again. A single photo always passes through the
// photo editor (ImageEditView); several photos gather in the preview (ImagePreviewView); a
// video is rewrapped into a ".3gp" file. Results reach the caller only through
// DLCImagePickerDelegate, as paths of files in <Caches>/image with a type code (3 photo, 5
// video) and a whole-second duration; each file has its thumbnail at path + "_thumbnail".
//
//   auto picker = DLCImagePickerController::create("existImg", coverPath);
//   picker->setWhRatio(3.0);
//   picker->setDelegate(weakSelf);
//   if (!picker->showFromController(self)) resetWhatWaitsForIt();
//
// Output files: every name starts with the local stamp "yyyyMMddHHmmss"; a name already taken
// gets "-<n>" after the stamp, and each file is created exclusively, so two results finished
// within one second are two files and nothing already on disk is replaced. A write that fails
// removes its own file, shows a toast and reaches the delegate as pickerDidFail; the delegate
// never receives a path of a truncated file. Every road that ends without a result tells the
// delegate (cancelPicker, or pickerDidFail after cancelPicker for a video whose export failed),
// except the refusals of showFromController, which answer false instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/CollectionView.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "Platform/Kit/ImagePickerController.h"
#include "UI/GPUImage/AlbumAssetPickerController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/GPUImage/ImageEditView.h"
#include "UI/GPUImage/ImageEditViewDelegate.h"
#include "UI/GPUImage/ImagePreviewView.h"

namespace gfx {
class Image;
}
namespace ui {
class ImagePickerController;
class ProgressHUD;
}  // namespace ui

class AssetWrapper;

class DLCImagePickerController : public BaseTabrinController,
                                 public ImageEditViewDelegate,
                                 public ImagePreviewViewDelegate,
                                 public AlbumAssetPickerDelegate,
                                 public ui::ImagePickerControllerDelegate,
                                 public ui::CollectionViewDataSource,
                                 public ui::CollectionViewDelegate {
  BASE_DECLARE_CLASS(DLCImagePickerController)

 public:
  // Picker types.
  static constexpr int kLocalPic = 0;
  static constexpr int kLocalMov = 1;
  static constexpr int kCameraPhoto = 2;
  static constexpr int kCameraMovie = 3;
  static constexpr int kExistImg = 4;
  // Result type codes.
  static constexpr int kTypePhoto = 3;
  static constexpr int kTypeVideo = 5;
  // The video camera: a video file named by this setting.
  static constexpr const char* kCameraVideoSetting = "camera_video";
  static constexpr const char* kOutputFolder = "image";
  static constexpr const char* kVideoFailedText = "视频处理失败";
  static constexpr const char* kPhotoFailedText = "图片保存失败";
  static constexpr const char* kNoPathText = "未指定图片路径";
  static constexpr const char* kNoFileText = "该图片不存在";
  static constexpr const char* kUnreadableText = "图片无法读取";

  // "localPic" 0, "localMov" 1, "localLib" 0, "image" 2, "existImg" 4, "movie" 3; else 0.
  static int pickerTypeForString(std::string_view type);
  // initWithType:withImagPath: (an empty path is no path).
  static std::shared_ptr<DLCImagePickerController> create(std::string_view type,
                                                          const std::string& imagePath = {});
  static std::shared_ptr<DLCImagePickerController> createWithPickerType(int pickerType);

  explicit DLCImagePickerController(int pickerType = kLocalPic);
  ~DLCImagePickerController() override;

  int pickerType() const { return _pickerType; }
  bool multiPick() const { return multiPick_; }
  // Only picker type 0 takes multi-pick.
  void setMultiPick(bool on);
  void setDelegate(std::weak_ptr<DLCImagePickerDelegate> delegate) { delegate_ = std::move(delegate); }
  gfx::Size targetImgSize() const { return targetImgSize_; }
  void setTargetImgSize(gfx::Size size) { targetImgSize_ = size; }
  float whRatio() const { return whRatio_; }
  void setWhRatio(float ratio) { whRatio_ = ratio; }
  bool isNeedThumnail() const { return isNeedThumnail_; }
  void setIsNeedThumnail(bool on) { isNeedThumnail_ = on; }
  float maxScale() const { return maxScale_; }
  void setMaxScale(float scale) { maxScale_ = scale; }
  float minScale() const { return minScale_; }
  void setMinScale(float scale) { minScale_ = scale; }
  bool isOnlyTake() const { return isOnlyTake_; }
  void setIsOnlyTake(bool on) { isOnlyTake_ = on; }
  const std::string& editPhotoPath() const { return editPhotoPath_; }

  // Opens the source and presents the picker over `controller`. False (and nothing presented,
  // the delegate told nothing) when there is no camera, or "existImg" has no path, no file or
  // no readable picture there; the user saw the alert or toast.
  bool showFromController(ui::ViewController& controller);

  // The video's frame at one second, upright, at most the screen's pixel size; null when none.
  static std::shared_ptr<gfx::Image> getImage(const std::string& videoPath);
  bool classAcceptsNewOnlineUserTip() const override { return false; }

  // State the output operations leave (read by tests and callers).
  const std::string& imageOrMoviePath() const { return imageOrMoviePath_; }
  int type() const { return type_; }
  float duration() const { return duration_; }
  const std::vector<std::shared_ptr<AssetWrapper>>& pickedAssets() const { return pickedAssets_; }
  const std::shared_ptr<ImageEditView>& editView() const { return editView_; }
  const std::shared_ptr<ImagePreviewView>& previewView() const { return previewView_; }
  const std::shared_ptr<gfx::Image>& originFromDevice() const { return originFromDevice_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Openers (scheduled by showFromController).
  void openPicLibrary(bool animated);
  void openMovieLibrary(bool animated);
  void takePhoto(bool animated);
  void takeVideo(bool animated);
  bool checkCamera(bool video);

  // The picked photo on its way to the editor.
  void displayPhotoWithOrignImage(const std::shared_ptr<gfx::Image>& image);
  void displayEditView(bool animated);
  void hideEditView(bool animated);
  void selectPickedPhotoAtIndex(std::size_t index);
  void displayBigPhotoAtIndex(std::size_t index);
  void actionDeleteAsset(ui::Button& button);
  // A chosen video: exported into a new ".3gp" path; the delegate hears cancelPicker now.
  void reCodeVideo(const std::string& sourcePath);
  void cancel();

  // ImageEditViewDelegate
  void cancelEdit(bool animated) override;
  void finishEditingPhoto(const std::shared_ptr<gfx::Image>& image) override;
  void openPhotoLibrary() override;
  // ImagePreviewViewDelegate
  void cancelPreview() override;
  void editCurrentPhoto() override;
  void finishPickingPhoto() override;
  // AlbumAssetPickerDelegate
  void assetPickerDidFinish(AlbumAssetPickerController& picker,
                            const std::vector<std::shared_ptr<AlbumAsset>>& assets) override;
  void assetPickerDidCancel(AlbumAssetPickerController& picker) override;
  // ui::ImagePickerControllerDelegate (the camera)
  void didFinishPickingImage(ui::ImagePickerController& picker, std::shared_ptr<gfx::Image> image) override;
  void imagePickerControllerDidCancel(ui::ImagePickerController& picker) override;
  // The strip
  std::size_t numberOfItemsInSection(ui::CollectionView& collectionView, std::size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 private:
  void openImage();
  void presentAlbumPicker(AlbumAssetPickerController::Media media, bool multiple, bool animated);
  void dismissSourcePicker(bool animated);
  // Writes the finished photo and its thumbnail; the new path, or "" (files removed, toast shown).
  std::string finishPhotoFile(const std::shared_ptr<gfx::Image>& image);
  void pickedUnreadablePhoto();
  void exportFinished(bool ok, const std::string& path, float duration);
  // Dismisses whatever the picker presents, then the picker.
  void close(bool animated);

  int _pickerType = kLocalPic;
  bool multiPick_ = false;
  std::weak_ptr<DLCImagePickerDelegate> delegate_;
  gfx::Size targetImgSize_;
  float whRatio_ = 0;
  bool isNeedThumnail_ = true;
  float maxScale_ = 0;
  float minScale_ = 0;
  bool isOnlyTake_ = false;
  std::string editPhotoPath_;

  std::string imageOrMoviePath_;
  int type_ = 0;
  float duration_ = 0;
  std::shared_ptr<gfx::Image> originFromDevice_;
  std::vector<std::shared_ptr<AssetWrapper>> pickedAssets_;
  std::shared_ptr<ImageEditView> editView_;
  std::shared_ptr<ImagePreviewView> previewView_;
  std::shared_ptr<ui::ViewController> sourcePicker_;
  std::shared_ptr<ui::ProgressHUD> hud_;
  bool closed_ = false;
  bool exporting_ = false;
};
