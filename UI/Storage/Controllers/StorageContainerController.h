// The personal file store: two cover-flow strips of file tiles, the cloud (the local mirror of
// the server's tree) on top and the phone (the app's own folders) below, both showing the file
// kind chosen with the bar's four buttons (pictures first). Folders are entered by a tap and
// left with each strip's back button; a tap on a picture, song or video opens the media
// browser on the strip's rows.
//
// Transfers are drags: a long press on a tile lifts a translucent copy of it; dropped on the
// other strip it uploads (phone -> cloud) or downloads (cloud -> phone) into the folder under
// the finger or the strip's current folder, dropped on the bin it is deleted. The tile that
// moves is the one that was pressed, resolved when the press begins and kept for the whole
// drag; a press on the new-folder tile starts no drag. A refused drop flies the copy back in
// 0.3 s. The handlers' questions (a delete that meets running transfers, a download that meets
// a file of the same name) come back as alerts whose answers go to the handlers.
//
// A strip lists its rows by file id, so what the student has just made, sent or fetched is
// often past the tiles in view: the strip it lands in scrolls to it once it is listed.
//
// The import button brings a photo, a video or a song from the device's libraries straight
// into the cloud folder the cloud strip shows.
//
// Opened by class name (the web bridge refuses a guest: needCondition 1); its picker-mode
// subclass is SharedStorageContainerController.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/CoverFlowView.h"
#include "UI/Common/Views/TSAlertView.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Space/Controllers/MusicPickerControllerDelegate.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
namespace media {
class MusicExportSession;
}
class SyncFileButton;
class TabrinBarRadioItem;

class StorageContainerController : public TabrinContainerController,
                                   public CoverFlowViewDataSource,
                                   public CoverFlowViewDelegate,
                                   public ui::GestureRecognizerDelegate,
                                   public ui::AlertViewDelegate,
                                   public TSAlertViewDelegate,
                                   public DLCImagePickerDelegate,
                                   public MusicPickerControllerDelegate {
  BASE_DECLARE_CLASS(StorageContainerController)

 public:
  // A tile's tag is its index + kTileTagBase.
  static constexpr int kTileTagBase = 100;
  static constexpr double kTileWidth = 91.2;
  static constexpr double kTileHeight = 74.4;
  static constexpr double kItemWidth = 120;
  static constexpr double kPressDuration = 0.5;
  static constexpr double kFlyBackDuration = 0.3;
  // Drag sides and drop areas.
  static constexpr const char* kSideLocal = "local";
  static constexpr const char* kSideServer = "server";
  static constexpr const char* kAreaDelete = "delete";
  static constexpr const char* kTopFolder = "0";
  static constexpr const char* kExportFailed = "%@ 导出失败";

  StorageContainerController();
  ~StorageContainerController() override;

  // Creation: the listing request, the view loaded (bar, first choice of pictures, strips),
  // then the phone scan.
  void didInit() override;
  unsigned needCondition() const override { return 1; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleTabrinBarRadioItem(TabrinBarRadioItem& item) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void refreshFlowView();
  void refreshCloudSide();
  void refreshLocalSide();
  void CloudBack();
  void LocalBack();
  // A tile's tap; the picker overrides it.
  virtual void buttonTapped(SyncFileButton& tile);
  static std::shared_ptr<gfx::Image> getImageByType(int type);

  // ---- the strips ----
  int numberOfItems(CoverFlowView& coverFlowView) override;
  std::shared_ptr<ui::View> viewForItemAtIndex(CoverFlowView& coverFlowView, int index,
                                               std::shared_ptr<ui::View> reusingView) override;
  int numberOfVisibleItems(CoverFlowView& coverFlowView) override;
  double itemWidth(CoverFlowView& coverFlowView) override;
  double valueForOption(CoverFlowView& coverFlowView, CoverFlowOption option, double value) override;

  // ---- dragging ----
  // The long press of a tile: may it start a drag (a pressed tile that is not the new-folder
  // tile), and the drag itself by the recogniser's state.
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  void buttonPressed(ui::GestureRecognizer& recognizer);
  // "delete", "local", "server" or "" for the point under the finger.
  std::string findLocationByGesture(const ui::GestureRecognizer& recognizer) const;
  // The folder tile under the finger in `strip`, else `currentFolder`.
  std::string getTargetFileFromView(CoverFlowView& strip, const std::string& currentFolder,
                                    const base::Value& files, const ui::GestureRecognizer& recognizer) const;
  void setTargetFileViewWithGesture(const ui::GestureRecognizer& recognizer);
  void removeDragView();
  bool uploadFile(const base::Value& row, const std::string& target);
  bool downloadFile(const base::Value& row, const std::string& target);
  void deleteFile(const base::Value& row);

  // ---- questions and the new-folder alert ----
  void popDeleteConfirmDialog();
  void popDownloadConfirmDialog();
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  void clickedButtonAtIndex(TSAlertView& alertView, int buttonIndex) override;
  // Opens the new-folder alert for the strip that holds the tapped new-folder tile.
  void openNewFolderAlert(bool cloudSide);
  void createNewFolderWithName(const std::string& name, const std::string& parent, const std::string& side);

  // ---- importing ----
  void LocalPic();
  void passSyncFile(const std::string& path, int type, float duration) override;
  void didPickMediaItems(MusicPickerController& picker, const std::vector<media::MusicLibrary::Item>& items) override;
  void mediaPickerDidCancel(MusicPickerController& picker) override;
  void exportMusic(const media::MusicLibrary::Item& item);

  // ---- state ----
  const std::string& userId() const { return userId_; }
  int currentType() const { return currentType_; }
  const base::Value& cloudSideFilesArray() const { return cloudSideFilesArray_; }
  const base::Value& localSideFilesArray() const { return localSideFilesArray_; }
  const std::string& cloudCurrentFolder() const { return cloudCurrentFolder_; }
  const std::string& localCurrentFolder() const { return localCurrentFolder_; }
  const std::string& dragViewSide() const { return dragViewSide_; }
  CoverFlowView* cloudSideOpenFlowView() const { return cloudSideOpenFlowView_.get(); }
  CoverFlowView* localSideOpenFlowView() const { return localSideOpenFlowView_.get(); }
  ui::Button* cloudBackButton() const { return cloudBackButton_.get(); }
  ui::Button* localBackButton() const { return localBackButton_.get(); }
  ui::Button* recycelCan() const { return recycelCan_.get(); }
  ui::Button* localPicButton() const { return localPicButton_.get(); }
  ui::ImageView* dragView() const { return dragView_.lock().get(); }
  ui::Label* targetFileLabel() const { return targetFileLabel_.get(); }
  ui::AlertView* downloadAlert() const { return downloadAlert_.lock().get(); }
  TabrinBarRadioItem* picItem() const { return picItem_.get(); }
  TabrinBarRadioItem* videoItem() const { return videoItem_.get(); }
  TabrinBarRadioItem* musicItem() const { return musicItem_.get(); }
  TabrinBarRadioItem* fileItem() const { return fileItem_.get(); }
  // Scrolls the strip of `cloudSide` to the row named `name` in folder `parent` once a read of
  // that folder lists it settled (the newest such wish wins; another folder shown keeps it
  // waiting; a placeholder still in transfer is scrolled to and waited on).
  void revealWhenListed(bool cloudSide, const std::string& parent, const std::string& name);
  // The tile shown for item `index` of a strip, or null when it has none now.
  SyncFileButton* tileAt(bool cloudSide, int index) const;

 protected:
  // The strip that holds `view` (a tile), or null.
  CoverFlowView* stripOfView(const ui::View* view) const;
  const base::Value& filesOfStrip(const CoverFlowView* strip) const;
  std::shared_ptr<StorageContainerController> self();

 private:
  std::shared_ptr<CoverFlowView> makeStrip(const gfx::Rect& frame);
  std::shared_ptr<ui::Button> addHeader(const char* barImage, const char* labelKey, double top,
                                        std::function<void()> back);
  void setImportButtonForType(int type);
  void dragBegan(ui::GestureRecognizer& recognizer);
  void dragEnded(ui::GestureRecognizer& recognizer);
  // The pressed tile of a recogniser: its strip's side and index, false when it is none.
  bool pressedTile(const ui::GestureRecognizer& recognizer, std::string* side, int* index) const;
  std::shared_ptr<gfx::Image> getButtonThumbnail(const ui::GestureRecognizer& recognizer) const;
  void revealPending(bool cloudSide);

  std::string userId_;
  int currentType_ = 3;  // pictures
  std::shared_ptr<CoverFlowView> cloudSideOpenFlowView_;
  std::shared_ptr<CoverFlowView> localSideOpenFlowView_;
  std::weak_ptr<ui::ImageView> dragView_;
  gfx::Point offsetPoint_;
  gfx::Point dragStartPoint_;
  std::string dragViewSide_;
  // The pressed tile's file id ("_sync_files_file_id") in the strip of dragViewSide_, for the
  // whole drag: the strip may be read again meanwhile, so an index would name another file.
  std::optional<std::string> dragFileId_;
  base::Value cloudSideFilesArray_ = base::Value::array();
  base::Value localSideFilesArray_ = base::Value::array();
  std::string cloudCurrentFolder_;
  std::string localCurrentFolder_;
  std::shared_ptr<ui::Button> cloudBackButton_;
  std::shared_ptr<ui::Button> localBackButton_;
  std::shared_ptr<TabrinBarRadioItem> picItem_;
  std::shared_ptr<TabrinBarRadioItem> videoItem_;
  std::shared_ptr<TabrinBarRadioItem> musicItem_;
  std::shared_ptr<TabrinBarRadioItem> fileItem_;
  std::shared_ptr<ui::Button> recycelCan_;
  std::shared_ptr<ui::Button> localPicButton_;
  std::weak_ptr<ui::AlertView> downloadAlert_;
  std::shared_ptr<ui::Label> targetFileLabel_;
  std::shared_ptr<media::MusicExportSession> musicExport_;
  struct Reveal {
    std::string parent;
    std::string name;
  };
  std::optional<Reveal> cloudReveal_;
  std::optional<Reveal> localReveal_;
};
