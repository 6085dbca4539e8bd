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
//   3. -1 with HTTP 403: the toast, and the phone-binding page unless it is on top;
//   4. 23 in a request's answer (one naming its URL; an upload's progress at 23 per cent is
//      none): the speech-ban toast, then the tail;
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

#include "App/RootRules.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/AlertView.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandleDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Login/LaunchingDescriptionView.h"

class BaseAlertView;
class DMNotice;
class DMStudent;
class TabrinWebView;
namespace net {
class Reachability;
}
namespace ui {
class ImageView;
class NavigationController;
}  // namespace ui

class RootViewController : public TabrinRootController,
                           public XMPPConnetHandleDelegate,
                           public ui::AlertViewDelegate,
                           public FloatingTipDelegate,
                           public VXDownloaderDelegate,
                           public LaunchingDescriptionViewDelegate {
  BASE_DECLARE_CLASS(RootViewController)

 public:
  // How a type's rule ends: the common tail (then false), or true / false at once.
  using Ending = RootRules::Ending;

  RootViewController();
  ~RootViewController() override;

  // The creation sequence (after the base registered the screen with the bus).
  void didInit() override;

  // ---- view life cycle ----
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The first appearance runs onFirstLoading.
  void viewDidAppear(bool animated) override;
  // Takes the launch overlay down when it is shown.
  void viewDidDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;
  bool shouldAutorotate() const override { return false; }

  // ---- the routing ----
  bool customHandleMessage(int type, int result, base::Value arg) override;
  // The rules of the login chain, the profile and the session, as rows of the root's table.
  static std::vector<RootRules::Row> loginRules();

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

  // ---- launch overlay (RootGuidance.cpp) ----
  // The overlay that types a few lines before the automatic login. Off unless switched on
  // before the root is created (nothing in the app does); while on, creation leaves the
  // automatic login to the overlay's end or its skip button.
  static void setShouldShowDescriptionView(bool on);
  static bool shouldShowDescriptionView();
  static constexpr const char* kDescriptionText =
      "我们来自不同的班级\n我们组成一个新的班级\n我们分享\n我们快乐\n我们恋爱";
  // At the first appearance: the overlay (frame 0, 200, screen width, 160) over the root's view.
  void onFirstLoading();
  void removeDescriptionView();
  void didFullyAppearDescriptionView(LaunchingDescriptionView& view) override;
  void skipDescriptionView() override;
  const std::shared_ptr<LaunchingDescriptionView>& descriptionView() const { return descriptionView_; }

  // ---- guidance page (RootGuidance.cpp) ----
  // The page the navigation reply named, loading in a web view of the root's size with the
  // root as its delegate; released once it has loaded (then shown) or failed (then the home).
  const std::shared_ptr<TabrinWebView>& guidancePage() const { return guidancePage_; }
  static constexpr double kGuidanceTimeout = 5;
  // Pushes the guidance screen with the loaded page.
  void showGudence(const std::shared_ptr<TabrinWebView>& page);
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) override;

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

  // ---- every reply: alias refresh, credits, verification states (RootReplyHooks.cpp) ----
  void PreProcessMessage(int type, int result, base::Value arg) override;
  void PostProcessMessage(int type, int result, base::Value arg) override;
  // The first "all_credit" of the reply (depth first through dictionaries, never arrays) sets
  // the session's credits; its "now_credit" becomes a credits toast.
  void findCreditsKey(const base::Value& reply);
  // Every "verifyState" in the tree goes into the session's real-name table under the id of
  // its owner ("user_id", "publisher", "friend" or "id", the first present).
  void findVerifyStateKey(const base::Value& node);
  // Queues the school-news tip (a guest is asked to log in instead).
  void showSchoolNewsNotice(const std::shared_ptr<DMNotice>& notice, int bubbleNumber);
  std::shared_ptr<ui::View> contentForFloatingTip(FloatingTip& tip, const FloatingTipData& data) override;
  void didSelectWithTipData(FloatingTip& tip, const FloatingTipData& data) override;
  const std::shared_ptr<FloatingTip>& floatingTip() const { return floatingTip_; }
  // Where the real-name table is kept: "realname.plist" in the caches' "cache" folder.
  static std::string realNamePath();
  // The credits toast (the app's TabrinCreditsToast; tests put a recorder in its place).
  using CreditsToastPresenter = std::function<void(const std::string& text)>;
  static CreditsToastPresenter setCreditsToastPresenter(CreditsToastPresenter presenter);

  // ---- outcomes and popups (RootOutcomeRules.cpp) ----
  // The popups that features show for the root: each presenter gets the data and answers the
  // pop-up it showed (or null). Names: "SendGiftView" (argument [item, friend]),
  // "ScissorsRiceView" (the reply), "RiceGift" (the reward data).
  using PopupPresenter = std::function<std::shared_ptr<BaseAlertView>(const base::Value& data)>;
  static void setPopupPresenter(const std::string& name, PopupPresenter presenter);
  // The app's own "SendGiftView" presenter (installed at start; tests that replace it put it back).
  static void installGiftPopup();
  // The app's own presenter of a pushed gift notice (type 9): the received-gift pop-up. Set
  // when the root starts; a test that sets its own afterwards keeps it.
  static void installReceivedGiftPresenter();
  std::shared_ptr<BaseAlertView> showPopup(const std::string& name, const base::Value& data);
  void showRiceAndScissorsViewwithDic(const base::Value& reply);
  void showOpenRiceReward(const base::Value& reward);
  // A duel's bet ("bet_score" of the request URL) comes off the session's credits.
  void handlePKCredit(const base::Value& reply);
  // The pop-up the root shows (not kept alive by the root).
  std::shared_ptr<BaseAlertView> alertView() const { return alertView_.lock(); }
  void setAlertView(const std::shared_ptr<BaseAlertView>& view) { alertView_ = view; }

  // ---- clicks from web pages (RootWebClicks.cpp) ----
  void handleJSClickEvent(const std::shared_ptr<ui::WebView>& webView, const std::string& command,
                          const std::shared_ptr<BaseViewController>& controller) override;
  void handleWebActionWithEvent(const std::string& event, const base::Value& args);
  // The alert that the app is too old for what a page asked.
  void reportLowVersion();
  static constexpr const char* kWebEventDefault = "kWebEvent_Default";
  static constexpr const char* kWebEventLaunchTelecomActivity = "kWebEvent_LaunchTelecomActivity";
  static constexpr const char* kWebEventLaunchTelecomActivityUser = "kWebEvent_LaunchTelecomActivityUser";

  // ---- version (RootVersionCheck.cpp) ----
  // The store's answer: the session's version record, the new-version alert, 700578 (status
  // 0 when the answer names a version; else the lookup's failure status, or
  // kVersionCheckFailed).
  void parseVersionDictionary(int result, const base::Value& lookup);
  static constexpr int kVersionCheckFailed = -1;
  // The new-version alert when the session's version is newer than this build.
  void versionHandler();
  static constexpr int kNewVersionAlertTag = 2;
  static constexpr int kCampusNewsAlertTag = 3;
  // The news item a campus-news alert (tag 3) opens with its second button.
  void setCampusNewId(std::string newsId) { campusNewId_ = std::move(newsId); }
  // Starts the copy of the bundled letter papers to "LetterPager/defaultN" (BundledLetterPapers).
  void loadLetterPaper();
  // A download of the store's entry that names the root as its receiver: the file's JSON goes to
  // parseVersionDictionary; an unreadable or empty file is logged.
  void downloadDidFinishWithRequest(net::HttpRequest& request) override;

  // ---- debugging aid (called by nothing in the app) ----
  // Logs every leaf of a JSON tree as "<path> = <value>": a dictionary's entries get the path
  // "<parent>.<key>", an array's elements keep the array's path.
  static void analysis(const base::Value& tree);

  // A toast; `immediately` shows it before any queued one.
  static void toast(const std::string& text, bool immediately = false);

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
  // A non-empty "response" of a good reply is the guidance page to load; else the profile.
  Ending campusNavigation(int result, const base::Value& arg);
  void loadGuidancePage(const std::string& url);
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
  void writeRealNameTable();
  static void analysisObj(const base::Value& node, const std::string& path);
  static void analysisDict(const base::Value& dictionary, const std::string& path);
  static void analysisArray(const base::Value& array, const std::string& path);

  bool firstLoading_ = true;
  bool forceUpdate_ = false;
  bool serverSettingRequested_ = false;
  std::string studentIdForSave_;
  std::shared_ptr<ui::NavigationController> loginNaviController_;
  std::shared_ptr<ui::ImageView> backgroundView_;
  std::shared_ptr<LaunchingDescriptionView> descriptionView_;
  std::shared_ptr<TabrinWebView> guidancePage_;
  std::shared_ptr<net::Reachability> reachability_;
  std::vector<base::NotificationCenter::ObserverToken> observers_;
  std::weak_ptr<BaseAlertView> alertView_;
  std::shared_ptr<FloatingTip> floatingTip_;
  bool isWriteRealname_ = false;
  std::string campusNewId_;
};
