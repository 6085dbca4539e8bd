// The home's one launcher of app components (the home screen's quick-launch side): turns a
// component type into a pushed screen, a web page, a toast, a dialog or a log-out, after
// checking that the user may open it; answers the side menu's choices and the quick-launch
// grid's taps and holds; and shows the component manager's order in the grid.
//
// Screens are made by class name from the class registry only; components whose screens
// belong to features still to come find a StandInScreen under that name.
//
// Wiring (the home): make one, give it the home screen and the home's navigation controller,
// make it the side menu's delegate, and hand it the grid with loadQuickLaunch(), which also
// makes it the component manager's delegate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/AppComponent/AppComponentManagerDelegate.h"
#include "UI/Home/Components/QuickLaunchViewDelegate.h"
#include "UI/Home/SideMenu/RearViewControllerDelegate.h"

class BaseViewController;
class QuickLaunchView;
class TinyAlertView;
namespace ui {
class NavigationController;
class ViewController;
}

class AppComponentLauncher : public base::Object,
                             public AppComponentManagerDelegate,
                             public RearViewControllerDelegate,
                             public QuickLaunchViewDelegate {
  BASE_DECLARE_CLASS(AppComponentLauncher)

 public:
  // Seconds between two campus-card number prompts.
  static constexpr double kStudentNumberPromptGap = 604800;

  AppComponentLauncher();
  ~AppComponentLauncher() override;

  // The home screen: the argument of the guest and school broadcasts, the sender of the school
  // information request.
  void setHomeScreen(std::weak_ptr<BaseViewController> home) { home_ = std::move(home); }
  // Where components are pushed.
  void setNavigationController(std::weak_ptr<ui::NavigationController> nav) { nav_ = std::move(nav); }
  std::shared_ptr<ui::NavigationController> navigationController() const { return nav_.lock(); }
  // Opens the side menu (the reveal container's revealMainPage) for a grid replacement.
  void setRevealMainPage(std::function<void()> reveal) { revealMainPage_ = std::move(reveal); }
  // Shows (true) or hides the home's progress indicator while school information loads.
  void setProgress(std::function<void(bool)> progress) { progress_ = std::move(progress); }

  // ---- the launcher ----
  void launchAppComponent(std::uint16_t type) override;
  // The class-registry push of the standard path, configured (left bar item) and animated.
  void pushViewControllerWithClass(const std::string& className);
  void configNextController(ui::ViewController& controller) const;
  // 2 (the home item) when the home screen is on top of the navigation stack, else 0.
  int nextNavibarLeftItemType() const;

  // ---- the side menu (RearViewControllerDelegate) ----
  void gotoCredtisView() override;
  bool isMainView() const override;
  void didSelectRearSubMenuWithComponentType(std::uint16_t type, bool* shouldHideRear) override;
  void didSelectQuickLaunchAppComponent(std::uint16_t type) override;

  // ---- the quick-launch grid ----
  // Makes this the manager's delegate and the grid's, and shows the manager's current order.
  void loadQuickLaunch(const std::shared_ptr<QuickLaunchView>& grid);
  void launchingComponent(QuickLaunchView& view, std::uint16_t type) override;
  void modifyComponent(QuickLaunchView& view, std::uint16_t type) override;
  void appComponentOrderChanged(const std::uint16_t* order, int count) override;

  // ---- the school's pages ----
  void showMyCampusNews();
  void handleCampusCompent(std::uint16_t type);
  void launchCampusCompent(std::uint16_t type);
  void handleShowMyCampusMenu();
  void showMyCampusMenu();
  // The school-information reply (700179) arrived: the waiting component, else the menu.
  void schoolInfoArrived();

  // ---- the campus-card queries ----
  void showViewforFillStudentNO();
  bool showViewforFillStudentNOValidte() const;
  void enterDetailController();
  // The prompt's confirm button with the typed number.
  void okClick(const std::string& number);

  std::uint16_t waitingAppComponent() const { return waitingAppComponent_; }
  void setWaitingAppComponent(std::uint16_t type) { waitingAppComponent_ = type; }
  std::uint16_t currentType() const { return currentType_; }
  std::uint16_t modifyingAppComponent() const { return modifyingAppComponent_; }
  const std::shared_ptr<TinyAlertView>& studentNumberPrompt() const { return studentNumberPrompt_; }

 private:
  bool refuseGuest();
  void broadcastToHome(int type);
  void sendFromHome(int type, base::Value arg);
  void push(const std::shared_ptr<ui::ViewController>& controller, bool animated);
  std::shared_ptr<ui::ViewController> makeController(const std::string& className) const;
  void openWebPage(const std::string& title, const std::string& url, bool fullContent);
  void launchAccountBind();
  // Asks first ("确定要注销吗？"); the log-out itself runs on 确定.
  void actionLogout();
  void logOut();

  std::weak_ptr<BaseViewController> home_;
  std::weak_ptr<ui::NavigationController> nav_;
  std::weak_ptr<QuickLaunchView> grid_;
  std::function<void()> revealMainPage_;
  std::function<void(bool)> progress_;
  std::shared_ptr<TinyAlertView> studentNumberPrompt_;
  // The log-out question while it is up.
  std::shared_ptr<TinyAlertView> logoutQuestion_;
  std::uint16_t waitingAppComponent_ = 0;
  std::uint16_t currentType_ = 0;
  std::uint16_t modifyingAppComponent_ = 0;
};
