// The settings table: "个人设置" (profile; password change for a mobile-number account),
// "系统设置" (sound and vibration alerts of incoming messages, the offline-message hint, hiding
// the own position), "其它设置" (feedback, update check, about) and "开发设置" (debug).
//
// The sound and vibration switches are per-user values ("isOpenSound", "isShake": "true" or
// "false"), changed at once. The position switch flips only when the server accepted the
// change (PUT "/<user>/trac?disabled=<0|1>", 700634); then "DisableShowMyPosition" mirrors it.
// The update check is the root's (700577); its outcome (700578) shows "当前版本已为最新版本"
// when nothing newer exists, and a failure text when the check failed. Screens of other
// features (profile, feedback, about, debug) open by class name: one not built opens nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

namespace ui {
class Button;
class ProgressHUD;
}

class SettingViewController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(SettingViewController)

 public:
  static constexpr const char* kLatestVersionToast = "当前版本已为最新版本";
  static constexpr const char* kCheckFailedToast = "检查更新失败，请稍后再试";
  static constexpr const char* kCellIdentifier = "CellSetting";
  // The offline-message row's hint: where the device's own settings turn notifications on.
  static constexpr const char* kOfflineHint = "请在系统设置的通知中修改";

  // Sections and the rows of the system section.
  enum Section : std::size_t { kPersonal = 0, kSystem = 1, kOther = 2, kDevelop = 3 };
  enum SystemRow : std::size_t { kSoundRow = 0, kShakeRow = 1, kOfflineRow = 2, kPositionRow = 3 };

  SettingViewController();
  ~SettingViewController() override;

  // Reads the rows (by the account's kind) and the switches' stored states.
  void didInit() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // 700578 and 700634; always answers false (the result goes on).
  bool handleMessage(int type, int result, base::Value arg) override;
  // The update check's outcome.
  void versionHandler(int result);

  const std::vector<std::vector<std::string>>& settings() const { return settings_; }
  const std::vector<std::shared_ptr<ui::Button>>& sysSetBtnArr() const { return sysSetBtnArr_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }

 private:
  std::shared_ptr<ui::Button> configCheckBtn(bool on);
  void configCell(ui::TableViewCell& cell, const std::string& title, std::shared_ptr<ui::View> accessoryView);
  // Flips a per-user "true"/"false" switch and stores its new state.
  void toggleSwitch(std::size_t row, const char* key);
  void requestPositionSwitch();
  // Pushes a new screen of the registered class `name`; nothing when none is registered.
  void openScreen(const char* name);

  std::shared_ptr<ui::TableView> tableView_;
  std::vector<std::vector<std::string>> settings_;
  std::vector<std::string> titleArray_;
  std::vector<std::shared_ptr<ui::Button>> sysSetBtnArr_;
  std::shared_ptr<ui::Button> disablePositionDisplayMsgBtn_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
};
