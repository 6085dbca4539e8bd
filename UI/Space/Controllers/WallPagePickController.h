// The wallpaper picker of the user's own space ("选择壁纸"): seven stock wallpapers, fetched
// from the download host into Caches/WallPage on first use, and a tile for a picture of the
// user's own from the camera or the album. A stock choice changes the student record's cover
// number (700038 {"coverResId": "13".."19"}); an own picture is uploaded (700099). The picker
// closes when the saved record of the user comes back (700032).
//
// A download that fails leaves nothing at the wallpaper's place, not even the part that came.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"

namespace ui {
class ProgressHUD;
class View;
}  // namespace ui
class WallPageCell;

class WallPagePickController : public TabrinContainerController,
                               public VXDownloaderDelegate,
                               public ui::ActionSheetDelegate,
                               public DLCImagePickerDelegate {
  BASE_DECLARE_CLASS(WallPagePickController)

 public:
  static constexpr int kStockCount = 7;
  static constexpr int kTileCount = 8;
  static constexpr int kTagBase = 2000;
  static constexpr double kTileWidth = 152;
  static constexpr double kTileHeight = 97;

  WallPagePickController();
  ~WallPagePickController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  static std::string wallPagePathForIndex(int index);
  static std::string wallPageURLForIndex(int index);
  static int wallPageNumberForIndex(int index) { return index + 13; }
  static bool wallPageExistForIndex(int index);
  static bool wallPageUsingForIndex(int index);
  WallPageCell* wallPageCellForIndex(int index) const;

  void actionCellSelected(WallPageCell& cell);
  void actionSave();
  void downloadWallPageForIndex(int index);

  // The camera and album sheet of the own-picture tile, and the picker's answer.
  void clickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  void cancelPicker() override {}

  void downloadingWithRequest(net::HttpRequest& request, float rate) override;
  void downloadDidFinishWithRequest(net::HttpRequest& request) override;
  void downloadDidFailWithRequest(net::HttpRequest& request, const net::NetError& error) override;

  int selectedIndex() const { return selectedIndex_; }
  int selectedIndexBackup() const { return selectedIndexBackup_; }
  int downloadingIndex() const { return downloadingIndex_; }
  bool updating() const { return updating_; }
  ui::ProgressHUD* progressHUB() const { return progressHUB_.get(); }
  ui::ActionSheet* actionSheet() const { return sheet_.get(); }
  ui::View* tilesView() const { return tiles_.get(); }

 private:
  void configureCell(WallPageCell& cell);
  void setBoardTouches(bool on);

  std::vector<std::shared_ptr<WallPageCell>> cellArray_;
  std::shared_ptr<ui::View> tiles_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<ui::ActionSheet> sheet_;
  int selectedIndex_ = -1;
  int selectedIndexBackup_ = 0;
  int downloadingIndex_ = -1;
  bool updating_ = false;
};
