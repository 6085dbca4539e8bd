// The app's root screen: the bottom of the window's navigation stack for the whole run and the
// first screen on the bus, so every result that no screen claimed ends in its routing.
//
// Creation wires the long-lived services (session, database, push-channel delegate, school
// list sync, server setting, automatic login on the next main-loop pass, reachability of the
// API host, the observers, the version check, the image-cache clean-up). Its methods start,
// repeat and end the user's session (automatic login, login again, the clean-up two seconds
// after "CleanupAppGlobalResource", the login overlay, the way back to the home page).
//
// The routing (customHandleMessage), in this order:
//   1. a result of the API host with a code >= 0 sets the session's server-updating flag
//      (997) or clears it;
//   2. -1 with HTTP 401 (unless the login page is shown or registered): a login attempt
//      ends the session ("认证失败~~", "CleanupAppGlobalResource"); another request of the
//      current user asks for a login again (700050); claimed at once;
//   3. -1 with HTTP 403: the phone-binding page would be pushed (not built: only the toast);
//   4. 23: the speech-ban toast, then the tail;
//   5. the type's rule (login chain, profile, session, navigation, device, version), which
//      ends in the tail, true or false;
//   6. the tail: the outcome to a fresh handler of the recorded class, the network toasts
//      (timeout, unreachable) and the low-version alert (273); false.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/AlertView.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandleDelegate.h"
#include "TabrinFoundation/Root/TabrinRootController.h"

class DMStudent;
namespace net {
class Reachability;
}
namespace ui {
class ImageView;
class NavigationController;
}  // namespace ui

class RootViewController : public TabrinRootController,
                           public XMPPConnetHandleDelegate,
                           public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(RootViewController)

 public:
  // How a type's rule ends: the common tail (then false), or true / false at once.
  enum class Ending { Tail, True, False };

  RootViewController();
  ~RootViewController() override;

  // The creation sequence (after the base registered the screen with the bus).
  void didInit() override;

  // ---- view life cycle ----
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;
  bool shouldAutorotate() const override { return false; }

  // ---- the routing ----
  bool customHandleMessage(int type, int result, base::Value arg) override;

  // ---- login, log-out and the login overlay ----
  // The login request's address (the login page uses the same one).
  static std::string loginURL();
  void autoLogin();
  // Sends 700030: the core answers with the stored accounts.
  void autoCampusLogin();
  // Login again with the account the engine holds (700001); nothing for a guest.
  void relogin();
  // "kShoudlCleanUp": finishLoad, then the clean-up when a log-out is pending.
  void signout();
  // "CleanupAppGlobalResource": the clean-up two seconds later.
  void cleanUpGlobalResource();
  // The full clean-up, only while the session's log-out flag is set.
  void cleanUpGlobalResourceSEL();
  // Back to the home page: pops to the bottom when the home page is registered, else builds it.
  void enterHomePageFromViewController(const std::shared_ptr<ui::ViewController>& screen,
                                       bool animated);
  // Lays the login page (display type) over the whole stack of the screen's navigation.
  void showRegisterNavi(const std::shared_ptr<ui::ViewController>& screen, int displayType);
  // The navigation controller of the login overlay while it is shown.
  const std::shared_ptr<ui::NavigationController>& loginNaviController() const {
    return loginNaviController_;
  }
  void setLoginNaviController(std::shared_ptr<ui::NavigationController> controller);

  // ---- server setting, network, foreground, version ----
  // 700628 with the setting's URL (user "0").
  void requestServerSetting();
  void reachabilityChanged();
  void applicationWillEnterForeground();
  // 700575 with the version file of the download host.
  void checkVersion();
  // Removes files of the image cache's disk folder older than seven days, at most 202.
  void deleteCache();
  void updateLocation();

  // The low-version alert's buttons.
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  static constexpr int kLowVersionAlertTag = 1;

  // ---- push channel ----
  void xmppConnetSuccess() override {}
  void xmppConnetFailed() override;

  // ---- state ----
  bool firstLoading() const { return firstLoading_; }
  bool serverSettingRequested() const { return serverSettingRequested_; }
  bool forceUpdate() const { return forceUpdate_; }
  const std::string& studentIdForSave() const { return studentIdForSave_; }
  const std::shared_ptr<net::Reachability>& reachability() const { return reachability_; }
  // The background picture's view (its image is held only while the root is visible).
  const std::shared_ptr<ui::ImageView>& backgroundView() const { return backgroundView_; }

  // Most image-cache files removed in one start.
  static constexpr int kMaxCacheRemovals = 202;
  static constexpr double kCacheMaxAgeSeconds = 604800;
  static constexpr double kCleanUpDelaySeconds = 2.0;
  static constexpr const char* kCleanupNotification = "CleanupAppGlobalResource";
  static constexpr const char* kShouldCleanUpNotification = "kShoudlCleanUp";
  static constexpr const char* kUpdateLocationNotification = "kUpdateLocation";
  static constexpr const char* kProfileUpdatedNotification = "NotificationProfileUpdated";
  static constexpr const char* kOnlineStatusKey = "onlineStatus";

 private:
  using Rule = std::function<Ending(RootViewController&, int type, int result, const base::Value& arg)>;
  static const std::map<int, Rule>& rules();

  // Steps 1 to 4 and 6 of the routing.
  void noteServerState(int result, const base::Value& arg);
  bool handleAuthenticationFailure(int type, int result, const base::Value& arg);
  bool handlePhoneBindingRequired(int result, const base::Value& arg);
  void commonTail(int type, int result, const base::Value& arg);

  // The rules of the login chain, the profile and the session.
  Ending storedAccounts(int result, const base::Value& arg);
  Ending storedStudent(const base::Value& arg);
  Ending loginReply(int type, int result, const base::Value& arg);
  Ending loginSaved(int type);
  Ending outsideLogin(int result, const base::Value& arg);
  Ending campusNavigation(int result, const base::Value& arg);
  Ending studentProfile(int result, const base::Value& arg);
  Ending studentProfileSaved(int result);
  Ending studentSaved(int result, const base::Value& arg, bool readAtOnce);
  Ending guestMustLogIn(const base::Value& arg);
  // A screen in a bar-less navigation controller over the whole stack of `host`: the overlay
  // (loginNaviController) of the login flow and of the school confirmation.
  void layOverStack(const std::shared_ptr<ui::NavigationController>& host,
                    const std::shared_ptr<ui::ViewController>& screen);
  // 700049: the school confirmation card over the asking screen's stack, which it tells
  // when the school is confirmed; 700019 removes it like the login overlay.
  Ending confirmSchool(const base::Value& arg);
  Ending closeLoginFlow(const base::Value& arg);
  Ending serverSetting(int result, const base::Value& arg);
  Ending versionFile(const base::Value& arg);

  bool rootIsOnTop() const;
  // The home page's class (until the home shell exists, its placeholder).
  static const base::Class* homePageClass();
  // The home page pushed on the root's stack (or the screen's), over its bottom.
  void enterMainPage();
  void enterMainPage(const std::shared_ptr<ui::ViewController>& screen, bool animated);
  // The session's form of a student record: its fields by key, the record under "record".
  static base::Value studentSessionValue(const std::shared_ptr<DMStudent>& student);
  // Clears the session account's identity and password, the student and the engine's login.
  void clearCredentials();
  void loadBackgroundImage(bool show);
  // A toast; `immediately` shows it before any queued one.
  static void toast(const std::string& text, bool immediately = false);

  bool firstLoading_ = true;
  bool forceUpdate_ = false;
  bool serverSettingRequested_ = false;
  std::string studentIdForSave_;
  std::shared_ptr<ui::NavigationController> loginNaviController_;
  std::shared_ptr<ui::ImageView> backgroundView_;
  std::shared_ptr<net::Reachability> reachability_;
  std::vector<base::NotificationCenter::ObserverToken> observers_;
};
