/*
 * Runs one pick from source to result: showFromController queues the opener for the picker type
 * and presents this screen, the source answers through its delegate calls, and close or cancel
 * ends the pick. A single photo is turned upright, edited and written by finishPhotoFile;
 * multi-pick gathers wrappers in pickedAssets_, whose indexes are the rows of the thumbnail strip;
 * a video is remuxed on a worker queue and reported later by exportFinished. originFromDevice_ is
 * the current picture, and its presence decides whether a cancelled source returns to the editor
 * or ends the pick. closed_ makes closing happen once and keeps late openers from presenting.
 */
#include "UI/GPUImage/DLCImagePickerController.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImagePickerController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Window.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Media/VideoFrameGrabber.h"
#include "Platform/Media/VideoRemuxer.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ImageAdditions.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/GPUImage/AlbumAsset.h"
#include "UI/GPUImage/AssetThumbnailCell.h"
#include "UI/GPUImage/AssetWrapper.h"
#include "UI/GPUImage/PickerOutputFile.h"

BASE_REGISTER_CLASS(DLCImagePickerController, BaseTabrinController)

namespace {

constexpr const char* kStartingText = "设备启动中...";
constexpr int kDeleteWiredTag = 1;

// True for a regular file only: a directory or a path that cannot be read by stat counts as
// missing.
bool fileExists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compared with pixelWidth and pixelHeight below, so this is a size in pixels, not in points.
gfx::Size screenPixels() { return ui::Screen::mainScreen().currentModeSize(); }

// The flip between the preview and the editor shows the window behind them: black while it
// runs, the window's own colour again once it has ended.
std::function<void(bool)> blackWindowDuringFlip() {
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return {};
  // Read before the window turns black, since the returned callback has to put this colour back.
  // The callback holds the window weakly and does nothing if it has gone by then.
  const gfx::Color kept = window->backgroundColor();
  window->setBackgroundColor(gfx::Color::black());
  std::weak_ptr<ui::Window> weak = window;
  return [weak, kept](bool) {
    if (auto w = weak.lock()) w->setBackgroundColor(kept);
  };
}

}  // namespace

// The match is exact and an unknown string is no error: "movie" gives 3, while "Movie" falls
// through to the photo album, 0.
int DLCImagePickerController::pickerTypeForString(std::string_view type) {
  if (type == "localPic") return kLocalPic;
  if (type == "localMov") return kLocalMov;
  if (type == "localLib") return kLocalPic;
  if (type == "image") return kCameraPhoto;
  if (type == "existImg") return kExistImg;
  if (type == "movie") return kCameraMovie;
  return kLocalPic;
}

std::shared_ptr<DLCImagePickerController> DLCImagePickerController::create(std::string_view type,
                                                                           const std::string& imagePath) {
  // The path is only stored here; showFromController checks it, and only for kExistImg.
  auto picker = createWithPickerType(pickerTypeForString(type));
  picker->editPhotoPath_ = imagePath;
  return picker;
}

std::shared_ptr<DLCImagePickerController> DLCImagePickerController::createWithPickerType(int pickerType) {
  return base::make<DLCImagePickerController>(pickerType);
}

// The range test relies on the type constants running without a gap from kLocalPic to kExistImg:
// -1 and 5 both become kLocalPic.
DLCImagePickerController::DLCImagePickerController(int pickerType)
    : _pickerType(pickerType >= kLocalPic && pickerType <= kExistImg ? pickerType : kLocalPic) {}

DLCImagePickerController::~DLCImagePickerController() = default;

// Has to be set before the view loads, because viewDidLoad chooses between the preview and the
// editor by this flag.
void DLCImagePickerController::setMultiPick(bool on) { multiPick_ = _pickerType == kLocalPic && on; }

// ---- Showing -------------------------------------------------------------------------------

bool DLCImagePickerController::showFromController(ui::ViewController& controller) {
  net::ImageCache::shared()->clearMemory();
  std::weak_ptr<DLCImagePickerController> weakSelf =
      std::static_pointer_cast<DLCImagePickerController>(shared_from_this());
  // Posting lets this function return first, so the opener runs once presentViewController below
  // has been called and there is a screen to present the source over. The weak pointer makes the
  // opener a no-op if the picker is gone by then.
  auto later = [&](void (DLCImagePickerController::*opener)(bool)) {
    base::MainLoop::current().post(weakSelf, [weakSelf, opener] {
      if (auto self = weakSelf.lock()) ((*self).*opener)(true);
    });
  };
  switch (_pickerType) {
    case kLocalPic: later(&DLCImagePickerController::openPicLibrary); break;
    case kLocalMov: later(&DLCImagePickerController::openMovieLibrary); break;
    case kCameraPhoto:
      // Checked before anything is queued or presented, so a refusal leaves nothing to undo.
      if (!checkCamera(false)) return false;
      later(&DLCImagePickerController::takePhoto);
      break;
    case kCameraMovie:
      if (!checkCamera(true)) return false;
      later(&DLCImagePickerController::takeVideo);
      break;
    case kExistImg:
      if (editPhotoPath_.empty()) {
        TabrinToast::show(kNoPathText, true);
        return false;
      }
      if (!fileExists(editPhotoPath_)) {
        TabrinToast::show(kNoFileText, true);
        return false;
      }
      // A file that is no picture would leave the editor empty with nothing to finish.
      if (!gfx::Image::fromFile(editPhotoPath_)) {
        TabrinToast::show(kUnreadableText, true);
        return false;
      }
      break;
    default: break;
  }
  // Only kExistImg, which has no source to open, asks for an animated presentation; the other
  // types come up at once.
  controller.presentViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), _pickerType == kExistImg);
  return true;
}

// For video, a camera is available when the setting names an existing regular file; for photos the
// platform is asked.
bool DLCImagePickerController::checkCamera(bool video) {
  const bool available = video ? fileExists(base::Settings::getString(kCameraVideoSetting))
                               : ui::ImagePickerController::isCameraAvailable();
  if (available) return true;
  ui::AlertView::create("提示", video ? "该设备不支持摄像功能" : "该设备不支持拍照功能", {}, "确定")->show();
  return false;
}

void DLCImagePickerController::viewDidLoad() {
  BaseTabrinController::viewDidLoad();
  ui::View& root = *view();
  // Created before the editor or preview, which are then inserted below it so that the starting
  // text stays visible on top.
  hud_ = ui::ProgressHUD::create(view());
  hud_->setLabelText(kStartingText);
  hud_->show(true);
  hud_->hide(true, 1.0);
  root.setBackgroundColor(gfx::Color::black());
  auto self = std::static_pointer_cast<DLCImagePickerController>(shared_from_this());
  // The two movie types match none of these branches: they need neither editor nor preview, and
  // the screen stays plain black behind their source.
  if (_pickerType == kLocalPic && multiPick_) {
    previewView_ = ImagePreviewView::create(root.bounds());
    previewView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
    previewView_->setDelegate(self);
    previewView_->thumbListView()->setDataSource(self);
    previewView_->thumbListView()->setCollectionDelegate(self);
    // The cell class must be registered before the strip asks for cells, as cellForItemAtIndexPath
    // dequeues by this identifier.
    previewView_->thumbListView()->registerClass<AssetThumbnailCell>(AssetThumbnailCell::kReuseIdentifier);
    root.insertSubviewBelow(previewView_, hud_.get());
  } else if (_pickerType == kLocalPic || _pickerType == kCameraPhoto) {
    displayEditView(false);
  } else if (_pickerType == kExistImg) {
    displayEditView(false);
    // Comes after displayEditView because openImage loads the picture into editView_.
    openImage();
  }
}

void DLCImagePickerController::viewWillAppear(bool animated) {
  BaseTabrinController::viewWillAppear(animated);
  ui::Application::sharedApplication().setStatusBarHidden(true, false);
}

void DLCImagePickerController::viewWillDisappear(bool animated) {
  BaseTabrinController::viewWillDisappear(animated);
  ui::Application::sharedApplication().setStatusBarHidden(false, false);
}

// The file goes to the editor at its own size; the reductions of displayPhotoWithOrignImage do not
// apply on this path.
void DLCImagePickerController::openImage() {
  auto image = gfx::Image::fromFile(editPhotoPath_);
  if (!image) return;
  // The editor gets the picture upright, as on every other road.
  originFromDevice_ = ImageAdditions::convertImgOrientation(image);
  if (editView_) editView_->loadImage(originFromDevice_);
}

// ---- Sources -------------------------------------------------------------------------------

void DLCImagePickerController::presentAlbumPicker(AlbumAssetPickerController::Media media, bool multiple,
                                                  bool animated) {
  // An opener may run from the main loop after the picker has closed, and a second request may
  // come while a source is still up; both are ignored.
  if (closed_ || presentedViewController()) return;
  auto picker = AlbumAssetPickerController::create(media, multiple);
  picker->setPickerDelegate(std::static_pointer_cast<DLCImagePickerController>(shared_from_this()));
  sourcePicker_ = picker;
  presentViewController(picker, animated);
}

void DLCImagePickerController::openPicLibrary(bool animated) {
  presentAlbumPicker(AlbumAssetPickerController::Media::Photos, multiPick_, animated);
}

void DLCImagePickerController::openMovieLibrary(bool animated) {
  presentAlbumPicker(AlbumAssetPickerController::Media::Videos, false, animated);
}

void DLCImagePickerController::takePhoto(bool animated) {
  if (closed_ || presentedViewController()) return;
  auto camera = ui::ImagePickerController::create();
  camera->setPickerDelegate(std::static_pointer_cast<DLCImagePickerController>(shared_from_this()));
  sourcePicker_ = camera;
  presentViewController(camera, animated);
}

// The video camera of this platform is the file the setting names: recording hands it over as
// the camera would hand over its clip.
void DLCImagePickerController::takeVideo(bool animated) {
  (void)animated;
  // The clip's export starts before cancel because it holds the picker alive past the closing. The
  // delegate hears cancelPicker first and the outcome afterwards, since exportFinished is only
  // reached through a later turn of the main thread.
  if (closed_) return;
  const std::string clip = base::Settings::getString(kCameraVideoSetting);
  reCodeVideo(clip);
  cancel();
}

// Does nothing to the screen when no source is presented, so close can call it in every state.
void DLCImagePickerController::dismissSourcePicker(bool animated) {
  if (presentedViewController()) dismissViewControllerAnimated(animated);
  sourcePicker_.reset();
}

void DLCImagePickerController::assetPickerDidFinish(AlbumAssetPickerController& picker,
                                                    const std::vector<std::shared_ptr<AlbumAsset>>& assets) {
  // An empty choice is ignored and the album stays open.
  if (assets.empty()) return;
  if (picker.media() == AlbumAssetPickerController::Media::Videos) {
    // Same order as in takeVideo: start the export, then close with cancelPicker; the result
    // follows later.
    reCodeVideo(assets.front()->path());
    dismissSourcePicker(false);
    cancel();
    return;
  }
  if (multiPick_) {
    for (const auto& asset : assets) {
      bool known = false;
      // Photos count as the same when their paths are equal. The list already includes wrappers
      // added earlier in this loop, so repeats within one choice are dropped too: with A and B
      // picked, choosing B, C, C leaves A, B, C.
      for (const auto& w : pickedAssets_) known = known || (w->asset() && w->asset()->path() == asset->path());
      if (known) continue;
      auto wrapper = std::make_shared<AssetWrapper>();
      wrapper->setAsset(asset);
      pickedAssets_.push_back(std::move(wrapper));
    }
    if (previewView_) previewView_->thumbListView()->reloadData();
    std::weak_ptr<DLCImagePickerController> weakSelf =
        std::static_pointer_cast<DLCImagePickerController>(shared_from_this());
    // The first photo is selected in a later turn of the main loop, after the reload and the
    // dismissal below have been started. The picker may be gone or the list empty by then, so both
    // are tested again.
    base::MainLoop::current().post(weakSelf, [weakSelf] {
      auto self = weakSelf.lock();
      if (self && !self->pickedAssets_.empty()) self->selectPickedPhotoAtIndex(0);
    });
    dismissSourcePicker(true);
    return;
  }
  auto image = assets.front()->fullResolutionImage();
  if (!image) {
    // The dismissal is animated only if an earlier picture remains to return to. Otherwise
    // pickedUnreadablePhoto closes the whole picker next, and the source leaves without an
    // animation of its own.
    dismissSourcePicker(!!originFromDevice_);
    pickedUnreadablePhoto();
    return;
  }
  // Loaded before the dismissal, so the editor already holds the new picture when the source
  // uncovers it.
  displayPhotoWithOrignImage(image);
  dismissSourcePicker(true);
}

void DLCImagePickerController::assetPickerDidCancel(AlbumAssetPickerController& picker) {
  (void)picker;
  // With a picture already in hand, cancelling the album only drops the new choice; without one
  // there is nothing to edit and the whole pick ends.
  if (originFromDevice_) {
    dismissSourcePicker(true);
    return;
  }
  dismissSourcePicker(false);
  cancel();
}

void DLCImagePickerController::didFinishPickingImage(ui::ImagePickerController& picker,
                                                     std::shared_ptr<gfx::Image> image) {
  (void)picker;
  // The camera's photo follows the same path as a single album photo, including the case of an
  // unreadable one.
  if (!image) {
    dismissSourcePicker(!!originFromDevice_);
    pickedUnreadablePhoto();
    return;
  }
  displayPhotoWithOrignImage(image);
  dismissSourcePicker(true);
}

void DLCImagePickerController::imagePickerControllerDidCancel(ui::ImagePickerController& picker) {
  (void)picker;
  if (originFromDevice_) {
    dismissSourcePicker(true);
    return;
  }
  dismissSourcePicker(false);
  cancel();
}

// A picked picture that does not decode: the user is told; with an earlier picture in the
// editor nothing else changes, otherwise there is nothing to edit and the picker closes.
void DLCImagePickerController::pickedUnreadablePhoto() {
  TabrinToast::show(kUnreadableText, true);
  if (!originFromDevice_) cancel();
}

// ---- The editor ----------------------------------------------------------------------------

void DLCImagePickerController::displayPhotoWithOrignImage(const std::shared_ptr<gfx::Image>& image) {
  // Upright first: every reduction below works on the picture as it is seen.
  auto upright = ImageAdditions::convertImgOrientation(image);
  if (!upright) return;
  TLOG_DEBUG("picker: picked %f (h/w), scale %f, %d x %d", upright->size().height / upright->size().width,
             upright->scale(), upright->pixelWidth(), upright->pixelHeight());
  // Keeps the full upright picture; only the copy handed to the editor is reduced.
  originFromDevice_ = upright;
  const gfx::Size m = screenPixels();
  std::shared_ptr<gfx::Image> shown;
  // A picture that exceeds the screen in either direction is reduced by the screen size, and
  // targetImgSize_ is not consulted. On a 1080 x 1920 screen, a 4000 x 3000 photo takes this
  // branch; an 800 x 600 one goes by targetImgSize_ if a side of it is set, and is otherwise shown
  // unchanged.
  if (upright->pixelWidth() > m.width || upright->pixelHeight() > m.height)
    shown = CampusSingleton::reSizeImageFrom(upright, 3, m);
  else if (targetImgSize_.width > 0 || targetImgSize_.height > 0)
    shown = CampusSingleton::reSizeImageFrom(upright, 2, targetImgSize_);
  else
    shown = upright;
  if (shown && editView_) editView_->loadImage(shown);
}

void DLCImagePickerController::displayEditView(bool animated) {
  ui::View& root = *view();
  // In multi-pick the ratio is passed as 0 whatever whRatio_ holds.
  editView_ = ImageEditView::create(root.bounds(), _pickerType == kLocalPic && !multiPick_, multiPick_ ? 0.0f : whRatio_);
  editView_->setDelegate(std::static_pointer_cast<DLCImagePickerController>(shared_from_this()));
  editView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // The flip needs a preview that is on screen. Without one the editor goes in below the progress
  // display if that is still in this view, or else on top.
  if (animated && previewView_ && previewView_->superview()) {
    ui::AnimationOptions options;
    options.transition = ui::AnimationTransition::FlipFromRight;
    ui::View::transitionFromView(previewView_, editView_, 0.5, options, blackWindowDuringFlip());
  } else if (hud_ && hud_->superview() == &root) {
    root.insertSubviewBelow(editView_, hud_.get());
  } else {
    root.addSubview(editView_);
  }
  // Still null when viewDidLoad opens the editor for a new pick; the picture then arrives through
  // displayPhotoWithOrignImage. When an edit starts from the preview, this loads the photo shown
  // there.
  if (originFromDevice_) editView_->loadImage(originFromDevice_);
}

void DLCImagePickerController::hideEditView(bool animated) {
  if (!editView_) return;
  // Emptying editView_ first lets editCurrentPhoto open a new editor, while the local pointer
  // keeps the old one alive for the transition.
  auto editor = std::move(editView_);
  if (animated && previewView_) {
    ui::AnimationOptions options;
    options.transition = ui::AnimationTransition::FlipFromLeft;
    ui::View::transitionFromView(editor, previewView_, 0.5, options, blackWindowDuringFlip());
  } else {
    editor->removeFromSuperview();
  }
  // Whichever way the editor left, the preview must end up in the view, or the user would face an
  // empty screen.
  if (previewView_ && !previewView_->superview()) view()->addSubview(previewView_);
}

void DLCImagePickerController::cancelEdit(bool animated) {
  (void)animated;
  // In multi-pick only the current edit is dropped: the picked photos and their earlier edits
  // stay.
  if (multiPick_) {
    hideEditView(true);
    return;
  }
  cancel();
}

void DLCImagePickerController::openPhotoLibrary() { openPicLibrary(true); }

std::string DLCImagePickerController::finishPhotoFile(const std::shared_ptr<gfx::Image>& image) {
  type_ = kTypePhoto;
  const std::string stamp = PickerOutputFile::stamp();
  if (!image) return {};
  TLOG_DEBUG("picker: finished %f (h/w), scale %f, %d x %d", image->size().height / image->size().width,
             image->scale(), image->pixelWidth(), image->pixelHeight());
  // The reservation claims the photo's name and its thumbnail's name together, so an unwanted
  // thumbnail leaves an empty file to remove below.
  auto file = PickerOutputFile::reserve(stamp, "");
  bool ok = file && file->write(image->jpegData(1.0));
  if (ok) {
    if (isNeedThumnail_) {
      const gfx::Size m = screenPixels();
      // A picture no wider than half the screen serves as its own thumbnail: on a screen 1080
      // pixels wide, 540 is used as it is and 541 is reduced.
      auto small = image->pixelWidth() <= m.width / 2 ? image : CampusSingleton::reSizeImageFrom(image, 3, m);
      ok = small && file->writeThumbnail(small->jpegData(0.8));
    } else {
      ::unlink(file->thumbnailPath().c_str());  // the empty name this reservation made
    }
  }
  // A failed thumbnail fails the whole photo, and discard drops the reservation so that no half
  // result is reported.
  if (!ok) {
    if (file) file->discard();
    TabrinToast::show(kPhotoFailedText, true);
    return {};
  }
  // Set on success only; after a failed write it still holds the previous path.
  imageOrMoviePath_ = file->path();
  return imageOrMoviePath_;
}

void DLCImagePickerController::finishEditingPhoto(const std::shared_ptr<gfx::Image>& image) {
  const std::string path = finishPhotoFile(image);
  if (!multiPick_) {
    // Locked before closing, so the delegate stays alive through the dismissal and can be told
    // afterwards, when the picker is already marked closed.
    auto delegate = delegate_.lock();
    close(true);
    if (!delegate) return;
    if (path.empty())
      delegate->pickerDidFail(kTypePhoto);
    else
      delegate->passSyncFile(path, kTypePhoto, 0);
    return;
  }
  auto strip = previewView_ ? previewView_->thumbListView() : nullptr;
  // The edited photo is identified by the strip's selection, not by a stored index.
  auto selected = strip ? strip->indexPathsForSelectedItems() : std::vector<ui::IndexPath>();
  if (path.empty()) {
    // The earlier state of the photo stays; the user is back in the preview.
    hideEditView(true);
    return;
  }
  // No row is left to own the edit, so the new file and its thumbnail are deleted instead of being
  // left behind.
  if (selected.empty() || selected.back().row >= pickedAssets_.size()) {
    ::unlink(path.c_str());
    ::unlink((path + "_thumbnail").c_str());
    hideEditView(true);
    return;
  }
  const ui::IndexPath item = selected.back();
  auto& wrapper = pickedAssets_[item.row];
  if (!wrapper->localPath().empty()) {
    // Only the last edit of a photo stays: the earlier one is this picker's own file.
    ::unlink(wrapper->localPath().c_str());
    ::unlink((wrapper->localPath() + "_thumbnail").c_str());
  }
  // From here on finishPickingPhoto delivers this file instead of copying the album's original.
  wrapper->setLocalPath(path);
  hideEditView(true);
  originFromDevice_ = image;
  previewView_->loadImage(originFromDevice_);
  // The reload rebuilds the cell from the changed wrapper; the row is then selected again, because
  // the next edit finds its photo through the selection.
  strip->reloadItemsAtIndexPaths({item});
  strip->selectItemAtIndexPath(item, false, ui::CollectionViewScrollPosition::None);
}

// ---- Multi-pick ----------------------------------------------------------------------------

void DLCImagePickerController::selectPickedPhotoAtIndex(std::size_t index) {
  if (!previewView_ || index >= pickedAssets_.size()) return;
  previewView_->thumbListView()->selectItemAtIndexPath(ui::IndexPath(0, index), true,
                                                       ui::CollectionViewScrollPosition::None);
  // Called directly, so showing the photo does not depend on a selection made in code reaching
  // didSelectItemAtIndexPath.
  displayBigPhotoAtIndex(index);
}

void DLCImagePickerController::displayBigPhotoAtIndex(std::size_t index) {
  if (!previewView_ || index >= pickedAssets_.size()) return;
  originFromDevice_ = ImageAdditions::convertImgOrientation(pickedAssets_[index]->fullResolutionImage());
  previewView_->loadImage(originFromDevice_);
  // Rows count from 0 and the title from 1: index 0 of three photos reads "1 / 3".
  previewView_->setTitle(base::format("%d / %d", static_cast<int>(index + 1), static_cast<int>(pickedAssets_.size())));
}

void DLCImagePickerController::actionDeleteAsset(ui::Button& button) {
  if (!previewView_) return;
  auto strip = previewView_->thumbListView();
  ui::View* thumb = button.superview();
  if (!thumb || !thumb->superview()) return;
  // The row is looked up by position, since rows shift with each deletion and a reused cell may
  // stand for another photo. The thumb's frame is in its superview's coordinates and has to be
  // converted to the strip's first.
  const gfx::Point centre = thumb->superview()->convertPointToView(thumb->frame().center(), strip.get());
  auto item = strip->indexPathForItemAtPoint(centre);
  if (!item) return;
  // Read before the deletion, which changes what the strip reports as selected.
  const auto selected = strip->indexPathsForSelectedItems();
  const bool wasSelected = std::find(selected.begin(), selected.end(), *item) != selected.end();
  if (item->row >= pickedAssets_.size()) return;
  // The list shrinks before the strip is told, because the strip takes its count from
  // numberOfItemsInSection and the two must agree.
  pickedAssets_.erase(pickedAssets_.begin() + static_cast<std::ptrdiff_t>(item->row));
  strip->deleteItemsAtIndexPaths({*item});
  // The photo that moves into the gap is selected, or the new last one: of three photos, deleting
  // selected row 0 selects row 0 again, while deleting selected row 2 gives min(2, 1) = 1.
  if (!pickedAssets_.empty() && wasSelected) selectPickedPhotoAtIndex(std::min(item->row, pickedAssets_.size() - 1));
  // The remaining cell is not rebuilt by the deletion, so its button is hidden here, by the same
  // rule as in cellForItemAtIndexPath: the last photo cannot be deleted.
  if (pickedAssets_.size() == 1)
    if (auto cell = std::dynamic_pointer_cast<AssetThumbnailCell>(strip->cellForItemAtIndexPath(ui::IndexPath(0, 0))))
      cell->delBtn()->setHidden(true);
}

void DLCImagePickerController::cancelPreview() { cancel(); }

void DLCImagePickerController::editCurrentPhoto() {
  // Needs a picture to edit, and ignores a repeated request while an editor is open.
  if (!originFromDevice_ || editView_) return;
  displayEditView(true);
}

// Edited photos already have a file of their own; the others are copied from the album unchanged.
// The paths keep the order of the strip.
void DLCImagePickerController::finishPickingPhoto() {
  const std::string stamp = PickerOutputFile::stamp();
  std::vector<std::string> paths;
  bool failed = false;
  int k = 0;
  for (const auto& wrapper : pickedAssets_) {
    if (!wrapper->localPath().empty()) {
      paths.push_back(wrapper->localPath());
      continue;
    }
    // Counts unedited photos only, and keeps the names apart under the one shared stamp: with the
    // second of three photos edited, the first gets "_0" and the third "_1".
    const int index = k++;
    auto file = PickerOutputFile::reserve(stamp, base::format("_%d", index));
    auto thumbnail = wrapper->asset() ? wrapper->asset()->thumbnail() : nullptr;
    const bool ok = file && wrapper->asset() && file->copyFrom(wrapper->asset()->path()) && thumbnail &&
                    file->writeThumbnail(thumbnail->jpegData(0.8));
    if (!ok) {
      // One bad photo does not stop the rest: its reservation is dropped and the loop goes on.
      if (file) file->discard();
      failed = true;
      continue;
    }
    paths.push_back(file->path());
  }
  if (failed) TabrinToast::show(kPhotoFailedText, true);
  auto delegate = delegate_.lock();
  close(true);
  if (!delegate) return;
  // Failure is reported only if no photo came through; after a partial failure the user sees the
  // toast and the delegate gets the paths that remain.
  if (paths.empty() && failed)
    delegate->pickerDidFail(kTypePhoto);
  else
    delegate->passPickedPhotoList(paths);
}

std::size_t DLCImagePickerController::numberOfItemsInSection(ui::CollectionView& collectionView, std::size_t section) {
  (void)collectionView;
  (void)section;
  return pickedAssets_.size();
}

std::shared_ptr<ui::CollectionViewCell> DLCImagePickerController::cellForItemAtIndexPath(
    ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<AssetThumbnailCell>(
      collectionView.dequeueReusableCellWithReuseIdentifier(AssetThumbnailCell::kReuseIdentifier, indexPath));
  if (!cell) return nullptr;
  // Cells are reused, so the tag marks a button that is already wired. Without it a reused cell
  // would gain a second handler, and one tap would run the deletion twice.
  if (cell->delBtn()->tag() != kDeleteWiredTag) {
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    cell->delBtn()->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          if (auto self = std::static_pointer_cast<DLCImagePickerController>(weakSelf.lock()))
            self->actionDeleteAsset(static_cast<ui::Button&>(control));
        },
        ui::kControlEventTouchUpInside);
    cell->delBtn()->setTag(kDeleteWiredTag);
  }
  if (indexPath.row < pickedAssets_.size()) cell->updateWithAssetWrapper(*pickedAssets_[indexPath.row]);
  cell->delBtn()->setHidden(pickedAssets_.size() < 2);
  return cell;
}

void DLCImagePickerController::didSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                                        const ui::IndexPath& indexPath) {
  (void)collectionView;
  displayBigPhotoAtIndex(indexPath.row);
}

// ---- Videos --------------------------------------------------------------------------------

void DLCImagePickerController::reCodeVideo(const std::string& sourcePath) {
  type_ = kTypeVideo;
  auto file = PickerOutputFile::reserve(PickerOutputFile::stamp(), ".3gp");
  auto self = std::static_pointer_cast<DLCImagePickerController>(shared_from_this());
  // Even this early failure is posted, so that every outcome of an export reaches the delegate by
  // the same late route.
  if (!file) {
    // Told after the cancelPicker that follows the choice, as a failed export is.
    base::MainLoop::current().post([self] { self->exportFinished(false, {}, 0); });
    return;
  }
  imageOrMoviePath_ = file->path();
  exporting_ = true;
  // The picker stays alive (held by `self`) until its export has been handed over.
  const PickerOutputFile out = *file;
  // The lambda is mutable so that self can be moved out of it at the end; a const capture would be
  // copied, leaving the worker with a hold of its own.
  base::DispatchQueue::global()->async([self, out, sourcePath]() mutable {
    auto result = media::VideoRemuxer::remux(sourcePath, out.path(), "3gp");
    float seconds = 0;
    if (result.ok) {
      // Whole seconds, rounded down: a clip of 12.9 seconds reports 12.
      seconds = static_cast<float>(std::floor(result.duration));
      auto frame = getImage(out.path());
      auto jpeg = frame ? frame->jpegData(0.8) : base::Bytes();
      // A video without a thumbnail is still a success: only the reserved thumbnail file is
      // removed, and the result stands.
      if (jpeg.empty() || !out.writeThumbnail(jpeg)) ::unlink(out.thumbnailPath().c_str());
    } else {
      TLOG_ERROR("picker: the video export failed: %@", result.error);
      out.discard();
    }
    // The worker hands its hold over: a screen must never be destroyed off the main thread,
    // which it would be if the main thread let go of its copy first.
    base::DispatchQueue::main()->async([self = std::move(self), ok = result.ok, path = out.path(), seconds] {
      self->exportFinished(ok, path, seconds);
    });
  });
}

void DLCImagePickerController::exportFinished(bool ok, const std::string& path, float duration) {
  exporting_ = false;
  // A failed export leaves the earlier duration_ in place.
  if (ok) duration_ = duration;
  // The picker is normally closed by now and the export may have taken long, so the delegate may
  // have gone; the finished file then stays on disk unreported.
  auto delegate = delegate_.lock();
  if (!ok) {
    TabrinToast::show(kVideoFailedText, true);
    if (delegate) delegate->pickerDidFail(kTypeVideo);
    return;
  }
  if (delegate) delegate->passSyncFile(path, kTypeVideo, duration);
}

std::shared_ptr<gfx::Image> DLCImagePickerController::getImage(const std::string& videoPath) {
  const gfx::Size m = screenPixels();
  media::VideoFrame frame;
  if (!media::VideoFrameGrabber::frameAt(videoPath, 1.0, static_cast<int>(m.width), static_cast<int>(m.height), &frame))
    return nullptr;
  return gfx::Image::fromARGB32(frame.width, frame.height, frame.stride, frame.pixels.data());
}

// ---- Closing -------------------------------------------------------------------------------

void DLCImagePickerController::close(bool animated) {
  if (closed_) return;
  // Set before any dismissal, so a call that comes back in while the screens go away finds the
  // picker closed and returns.
  closed_ = true;
  ui::Application::sharedApplication().setStatusBarHidden(false, false);
  // The source goes first and without animation; only the picker's own dismissal follows the
  // caller's wish.
  dismissSourcePicker(false);
  if (auto presenter = presentingViewController()) presenter->dismissViewControllerAnimated(animated);
}

void DLCImagePickerController::cancel() {
  // Tested here as well as in close, so that a cancel arriving after a result or an earlier cancel
  // does not send cancelPicker.
  if (closed_) return;
  close(true);
  if (auto delegate = delegate_.lock()) delegate->cancelPicker();
}
