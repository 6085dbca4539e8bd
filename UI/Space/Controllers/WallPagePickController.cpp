/*
 * Lets the user choose the cover of the personal space from a grid of stock wallpapers or from a
 * picture of their own. A stock tile not yet on the device is first downloaded into a persistent
 * folder, and a further tap then selects it. Tile tags, file names and the cover number sent to
 * the server are all derived from one tile index. Selecting a tile or passing on a picture sends
 * an update and sets a flag; the picker closes when the current user's student record is read back
 * while that flag is set.
 */
#include "UI/Space/Controllers/WallPagePickController.h"

#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Views/ScrollViewKeyboardBinder.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Space/Views/WallPageCell.h"

BASE_REGISTER_CLASS(WallPagePickController, TabrinContainerController)

namespace {

// Tile 0 is "image_cover_big_7", tile 1 "image_cover_big_8". The local file and the download
// address both use this name, so they cannot drift apart.
std::string wallPageFileName(int index) { return base::format("image_cover_big_%d", index + 7); }

// The session keeps the cover as text; it is made a number here to compare with
// wallPageNumberForIndex.
int currentCover() {
  return base::Value(CampusSingleton::sharedInstance()->student()["coverResId"].stringValue())
      .intValue();
}

// A failed download keeps neither the wallpaper's name nor the part that came.
void removePartial(const std::string& path) {
  // Both names are removed: the final one, whose mere existence makes a tile count as downloaded,
  // and the ".tmp" one.
  base::FileUtil::removeItem(path);
  base::FileUtil::removeItem(path + ".tmp");
}

}  // namespace

WallPagePickController::WallPagePickController() = default;
WallPagePickController::~WallPagePickController() {
  // The downloader is shared and outlives the picker, so a transfer still running for it is ended
  // here.
  VXDownloader::sharedInstance()->cancelForDelegate(this);
}

std::string WallPagePickController::wallPagePathForIndex(int index) {
  const std::string folder = PersistentDirectory::persistentDirectory("WallPage");
  // Empty when there is no folder; wallPageExistForIndex then reports the wallpaper as absent.
  return folder.empty() ? std::string() : folder + "/" + wallPageFileName(index);
}

std::string WallPagePickController::wallPageURLForIndex(int index) {
  return base::format("%@/%@/cover/%@", base::Settings::getString("download_host"),
                      base::Bundle::identifier(), wallPageFileName(index));
}

bool WallPagePickController::wallPageExistForIndex(int index) {
  const std::string path = wallPagePathForIndex(index);
  return !path.empty() && base::FileUtil::exists(path);
}

bool WallPagePickController::wallPageUsingForIndex(int index) {
  return currentCover() == wallPageNumberForIndex(index);
}

WallPageCell* WallPagePickController::wallPageCellForIndex(int index) const {
  // An index outside the grid gives null, which actionCellSelected relies on when no tile was
  // selected before.
  if (index < 0 || index >= static_cast<int>(cellArray_.size())) return nullptr;
  return cellArray_[index].get();
}

void WallPagePickController::setUpTabrinContainer() {
  setUpContainerWithBarTopMargin(5);
  auto item = tabrinNavigationItem();
  item->setTitle("选择壁纸");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void WallPagePickController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  if (auto* binder = mainKeyboardBinder()) binder->setBoardScrollable(true);
  tiles_ = ui::View::create(gfx::Rect(0, 0, 2 * kTileWidth + 5, 403));
  cellArray_.clear();
  for (int i = 0; i < kTileCount; ++i) {
    // Two columns with a row every 102 points: tile 3 lies at x 157, y 102.
    auto cell = WallPageCell::create(
        gfx::Rect(i % 2 == 0 ? 0 : 157, 102 * (i / 2), kTileWidth, kTileHeight));
    // The tag carries the tile's index; configureCell and actionCellSelected subtract the base
    // again. It must be set before configureCell runs.
    cell->setTag(kTagBase + i);
    // The picker owns the cells, so their handler holds it weakly.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    cell->addTarget(weakSelf, [weakSelf](ui::Control& control) {
      auto self = std::static_pointer_cast<WallPagePickController>(weakSelf.lock());
      if (auto* tile = dynamic_cast<WallPageCell*>(&control); self && tile)
        self->actionCellSelected(*tile);
    }, ui::kControlEventTouchUpInside);
    cellArray_.push_back(cell);
    configureCell(*cell);
    tiles_->addSubview(cell);
  }
  // The tiles lie on the board's panel, centred, from the top of its content area.
  const auto panel = contentView();
  const gfx::Rect area = panel->contentArea();
  tiles_->setFrame(gfx::Rect((panel->bounds().width() - tiles_->bounds().width()) / 2, area.y(),
                             tiles_->bounds().width(), 403));
  panel->addSubview(tiles_);
  progressHUB_ = ui::ProgressHUD::create(view());
  // The indicator lets touches through. During a download it is setBoardTouches that blocks the
  // tiles.
  progressHUB_->setUserInteractionEnabled(false);
}

void WallPagePickController::viewDidDisappear(bool animated) {
  TabrinContainerController::viewDidDisappear(animated);
  // Only once the picker has left its navigation stack does its download end.
  if (!navigationController()) VXDownloader::sharedInstance()->cancelForDelegate(this);
}

void WallPagePickController::configureCell(WallPageCell& cell) {
  const int i = cell.tag() - kTagBase;
  if (i >= 0 && i < kStockCount) {
    auto thumb = gfx::Image::named(base::format("image_cover_small_%d", i));
    cell.setBackgroundImage(thumb, ui::kControlStateNormal);
    cell.setBackgroundImage(thumb, ui::kControlStateHighlighted);
    // Tested before the file, so the current cover is marked as in use even if its picture is not
    // on this device. A downloaded tile that is not in use keeps the status it was created with.
    if (wallPageUsingForIndex(i)) {
      if (selectedIndex_ >= 0)
        TLOG_ERROR("<ERROR>(%d): double selected index, old : %d, new : %d", __LINE__,
                   selectedIndex_, i);
      selectedIndex_ = i;
      cell.setStatus(WallPageCell::kInUse);
    } else if (!wallPageExistForIndex(i)) {
      cell.setStatus(WallPageCell::kNotDownloaded);
    }
  } else if (i == kStockCount) {
    cell.setBackgroundImage(gfx::Image::named("image_cover_upload"), ui::kControlStateNormal);
  }
}

// What a tap does depends on the tile's status: one not downloaded is only fetched, a plain one is
// selected and saved, and the one in use ignores the tap.
void WallPagePickController::actionCellSelected(WallPageCell& cell) {
  const int i = cell.tag() - kTagBase;
  if (i >= 0 && i < kStockCount) {
    if (cell.status() == WallPageCell::kNotDownloaded) {
      downloadWallPageForIndex(i);
    } else if (cell.status() == WallPageCell::kPlain) {
      // The old tile has to be reset before selectedIndex_ is overwritten, or it could no longer
      // be found and two tiles would show as in use.
      if (auto* old = wallPageCellForIndex(selectedIndex_)) old->setStatus(WallPageCell::kPlain);
      selectedIndexBackup_ = selectedIndex_;
      selectedIndex_ = i;
      cell.setStatus(WallPageCell::kInUse);
      actionSave();
    }
  } else if (i == kStockCount) {
    auto self = std::static_pointer_cast<WallPagePickController>(shared_from_this());
    sheet_ = ui::ActionSheet::create(
        "", std::weak_ptr<ui::ActionSheetDelegate>(std::shared_ptr<ui::ActionSheetDelegate>(self, this)),
        "取消", "", {"拍照", "从相册获取"});
    sheet_->showInView(view().get());
  }
}

void WallPagePickController::actionSave() {
  const int n = wallPageNumberForIndex(selectedIndex_);
  // Choosing the cover already set sends nothing, so the picker stays open.
  if (n == currentCover()) return;
  updating_ = true;
  Global::sendMessage(kTaskMsgUpdateStudent,
                      base::Value::dictionary({{"coverResId", base::Value(base::format("%d", n))}}));
}

void WallPagePickController::clickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
  // Button 0 takes a photo and button 1 opens the album; cancel and any other index end here.
  if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0 || buttonIndex > 1) return;
  auto picker = DLCImagePickerController::create(buttonIndex == 0 ? "image" : "localPic");
  auto self = std::static_pointer_cast<WallPagePickController>(shared_from_this());
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(
      std::shared_ptr<DLCImagePickerDelegate>(self, this)));
  picker->showFromController(*this);
}

void WallPagePickController::passSyncFile(const std::string& path, int, float) {
  // Raised before the upload is sent, so the student record read afterwards closes the picker, as
  // with a stock wallpaper.
  updating_ = true;
  Global::sendMessage(kTaskMsgUploadWallPage, base::Value(path));
}

void WallPagePickController::setBoardTouches(bool on) {
  if (auto* board = mainScrollView()) board->setUserInteractionEnabled(on);
}

void WallPagePickController::downloadWallPageForIndex(int index) {
  // The downloader's callbacks do not say which tile they belong to, so the index is kept here.
  // Touches are off until the end, which keeps a second tap from replacing it.
  downloadingIndex_ = index;
  setBoardTouches(false);
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progressHUB_->setLabelText("正在下载...");
  progressHUB_->setDetailsLabelText("");
  progressHUB_->show(true);
  auto self = std::static_pointer_cast<WallPagePickController>(shared_from_this());
  VXDownloader::sharedInstance()->downloadWithURL(
      wallPageURLForIndex(index), wallPagePathForIndex(index),
      std::shared_ptr<VXDownloaderDelegate>(self, this), VXDownloader::kPictureMaxBytes);
}

void WallPagePickController::downloadingWithRequest(net::HttpRequest&, float rate) {
  progressHUB_->setLabelText("正在下载...");
  progressHUB_->setDetailsLabelText(
      base::format("%d%%", static_cast<int>(std::lround(rate * 100))));
}

void WallPagePickController::downloadDidFinishWithRequest(net::HttpRequest& request) {
  // A connection that ended before the announced length is no wallpaper.
  const auto size = base::FileUtil::fileSize(wallPagePathForIndex(downloadingIndex_));
  // With 48000 bytes announced, a file of 30000 is rejected. If no length was announced, the file
  // only has to exist.
  if (!size || (request.contentLength() > 0 && *size < request.contentLength())) {
    // Taking the failure path deletes the short file; left in place, it would count as downloaded
    // the next time the picker opens.
    downloadDidFailWithRequest(request, net::NetError{});
    return;
  }
  progressHUB_->hide(true);
  // Plain means ready to be chosen; the wallpaper is not selected until the user taps it again.
  if (auto* cell = wallPageCellForIndex(downloadingIndex_)) cell->setStatus(WallPageCell::kPlain);
  setBoardTouches(true);
}

void WallPagePickController::downloadDidFailWithRequest(net::HttpRequest&, const net::NetError&) {
  // The tile's status is left as it was, so another tap starts the download afresh. The failure
  // mark stays for one second, but touches come back at once.
  removePartial(wallPagePathForIndex(downloadingIndex_));
  auto mark = ui::ImageView::create();
  mark->setImage(gfx::Image::named("tip_operate_fail"));
  mark->sizeToFit();
  progressHUB_->setCustomView(mark);
  progressHUB_->setMode(ui::ProgressHUD::Mode::CustomView);
  progressHUB_->setLabelText("载入失败!");
  progressHUB_->setDetailsLabelText("");
  progressHUB_->show(true);
  progressHUB_->hide(true, 1.0);
  setBoardTouches(true);
}

bool WallPagePickController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgUploadWallPage && result != 0) {
    TabrinToast::show("更新壁纸失败");
    return true;
  }
  if (type == kTaskMsgReadStudentAsync && updating_) {
    // An empty or unexpected argument leaves a null value, whose id should match no user.
    const base::Value first = arg.isArray() && arg.count() > 0 ? arg[0] : base::Value();
    // Records of other students are read through the same message and must not close the picker.
    if (first["_student_user_id"].stringValue() ==
        CampusSingleton::sharedInstance()->currentUserID()) {
      if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
      updating_ = false;
    }
  }
  // The base class sees this message too, whether or not the picker has just closed.
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}
