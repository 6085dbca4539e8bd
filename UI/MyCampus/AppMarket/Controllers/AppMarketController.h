// The app market: the campus apps the API server offers, one rounded row each. Market type 2
// ("应用市场") lists every listed app, type 1 ("砚湖台") the study apps. The stored list shows as
// soon as it is read and again once a fresh list has replaced it.
//
// A tap: a link that is no web link is only shown in a notice; a web app (flag 2) opens its
// link; an installed app opens by its scheme, except the partner app of a signed-in user, which
// first fetches the signed sign-on record (700612) and then opens with it
// ("<partner scheme>://<Base64 of [userInfo, sign]>"); an app not installed opens its link.
//
// Opened by class name; initWithJS {"marketType": 1 or 2} (default 2).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class ProgressHUD;
}
class DMApp;
class LoadMoreFooteredView;

class AppMarketController : public TabrinContainerController {
  BASE_DECLARE_CLASS(AppMarketController)

 public:
  static constexpr double kRowHeight = 60;
  static constexpr const char* kAllAppsTitle = "应用市场";
  static constexpr const char* kStudyAppsTitle = "砚湖台";
  static constexpr const char* kNoticeTitle = "提示";

  AppMarketController();
  ~AppMarketController() override;

  // Keeps the type and asks for the fresh list and the stored one.
  void initWithMarketType(int marketType);
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Opens the app's link, as the store would.
  void gotoStore(const DMApp& app);
  // The hand-off URL of a sign-on reply ("" when it lacks "userInfo" or "sign").
  static std::string handOffURL(const std::string& scheme, const base::Value& reply);

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  int marketType() const { return marketType_; }
  const std::vector<std::shared_ptr<DMApp>>& appArr() const { return appArr_; }
  const std::shared_ptr<DMApp>& launchingApp() const { return launchingApp_; }
  LoadMoreFooteredView* loadMoreTableView() const { return loadMoreTableView_.get(); }
  ui::ProgressHUD* progressHUB() const { return progressHUB_.get(); }

 private:
  void readStoredApps();
  void openApp(const std::shared_ptr<DMApp>& app);

  int marketType_ = 2;
  bool started_ = false;
  std::vector<std::shared_ptr<DMApp>> appArr_;
  std::shared_ptr<DMApp> launchingApp_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<LoadMoreFooteredView> loadMoreTableView_;
};
