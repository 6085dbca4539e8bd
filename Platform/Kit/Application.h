// ui::Application: the one application object: life cycle, windows, status bar, badge,
// interaction blocking and URL hand-off.
//
// Life cycle. The desktop shell (and tests) raise the events; each calls the delegate, then
// posts the matching notification through base::NotificationCenter::defaultCenter() with the
// application as sender:
//   launch()             didFinishLaunchingWithOptions   kApplicationDidFinishLaunchingNotification
//   becomeActive()       applicationDidBecomeActive      kApplicationDidBecomeActiveNotification
//   resignActive()       applicationWillResignActive     kApplicationWillResignActiveNotification
//   enterBackground()    applicationDidEnterBackground   kApplicationDidEnterBackgroundNotification
//   enterForeground()    applicationWillEnterForeground  kApplicationWillEnterForegroundNotification
//   terminate()          applicationWillTerminate        kApplicationWillTerminateNotification
//   receiveMemoryWarning() applicationDidReceiveMemoryWarning (and every root screen's
//                        didReceiveMemoryWarning)      kApplicationDidReceiveMemoryWarningNotification
// Events that make no sense in the current state (becoming active twice) are ignored.
//
// Windows. A window joins the list when it is made visible (makeKeyAndVisible, or
// setWindowVisible); the list is ordered by level, then by the order windows came. The list
// holds windows weakly: their owners keep them alive.
//
// Interaction. begin/endIgnoringInteractionEvents nest. So that a lost answer never freezes the
// app, a watchdog ends all ignoring kIgnoreWatchdogSeconds after the outermost begin (logged).
//
// URLs. openURL() asks the handler registered for the URL's scheme; every call is recorded
// (openedURLs()) with its answer, so tests can see what the app tried to open. The other way,
// handOffURL() gives the delegate a URL that another application sent to this one, with the
// sender's identifier.
//
// Push registration. registerForRemoteNotifications() asks the push service for a device
// token. This platform has no push service: the request is recorded and never answered. A push
// service answers through didRegisterForRemoteNotifications() (the token's bytes) or
// didFailToRegisterForRemoteNotifications(), which call the delegate.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"

namespace ui {

class Application;
class Window;

inline constexpr const char* kApplicationDidFinishLaunchingNotification =
    "ApplicationDidFinishLaunchingNotification";
inline constexpr const char* kApplicationDidBecomeActiveNotification =
    "ApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillResignActiveNotification =
    "ApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification =
    "ApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "ApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationWillTerminateNotification =
    "ApplicationWillTerminateNotification";
inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "ApplicationDidReceiveMemoryWarningNotification";

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool didFinishLaunchingWithOptions(Application& application, const base::Value& options) {
    (void)application;
    (void)options;
    return true;
  }
  virtual void applicationDidBecomeActive(Application& application) { (void)application; }
  virtual void applicationWillResignActive(Application& application) { (void)application; }
  virtual void applicationDidEnterBackground(Application& application) { (void)application; }
  virtual void applicationWillEnterForeground(Application& application) { (void)application; }
  virtual void applicationWillTerminate(Application& application) { (void)application; }
  virtual void applicationDidReceiveMemoryWarning(Application& application) { (void)application; }
  virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                const std::vector<std::uint8_t>& deviceToken) {
    (void)application;
    (void)deviceToken;
  }
  virtual void didFailToRegisterForRemoteNotificationsWithError(Application& application, const std::string& error) {
    (void)application;
    (void)error;
  }
  // A URL that another application handed to this one; the answer says whether it was taken.
  virtual bool openURL(Application& application, const std::string& url, const std::string& sourceApplication) {
    (void)application;
    (void)url;
    (void)sourceApplication;
    return false;
  }
};

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };
enum class StatusBarStyle { Default = 0, LightContent = 1, BlackOpaque = 2 };

// Window levels (higher shows above).
inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelStatusBar = 1000;
inline constexpr double kWindowLevelAlert = 2000;

class Application : public base::Object {
  BASE_DECLARE_CLASS(Application)

 public:
  using URLHandler = std::function<bool(const std::string& url)>;
  struct OpenedURL {
    std::string url;
    bool opened = false;
  };

  static constexpr double kIgnoreWatchdogSeconds = 45;

  Application();
  ~Application() override;

  static Application& sharedApplication();
  // Back to a fresh state: no delegate, no windows, no handlers, counters at zero.
  static void resetForTesting();

  // The application keeps its delegate alive (it is the app's top object).
  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

  // ---- Life cycle ------------------------------------------------------------------------
  bool launch(const base::Value& options = base::Value());
  void becomeActive();
  void resignActive();
  void enterBackground();
  void enterForeground();
  void terminate();
  void receiveMemoryWarning();
  ApplicationState applicationState() const { return state_; }
  bool isLaunched() const { return launched_; }

  // ---- Windows ---------------------------------------------------------------------------
  std::vector<std::shared_ptr<Window>> windows() const;
  std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
  // Adds (visible) or removes (hidden) a window from the list; hiding the key window passes
  // the key to the topmost remaining normal window.
  void setWindowVisible(const std::shared_ptr<Window>& window, bool visible);
  void makeKeyWindow(const std::shared_ptr<Window>& window);
  // The topmost listed window that is shown and contains a screen point (null when none).
  std::shared_ptr<Window> windowAtScreenPoint(const gfx::Point& point) const;
  // The topmost shown window that covers the whole screen (the app's, or an alert's), null when
  // none: what is laid over everything goes there. A strip window above it (the status bar's
  // notices) is passed over: laid in the strip, a pop-up would be cut to it, and fingers
  // outside the strip would reach the window beneath.
  std::shared_ptr<Window> topmostScreenWindow() const;

  // ---- Badge and status bar ------------------------------------------------------------------
  int applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int number) { badge_ = number < 0 ? 0 : number; }
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden, bool animated = false);
  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style, bool animated = false);
  // The interface orientation the app lays itself out for (1 portrait, 3 landscape right, 4
  // landscape left, as the phone numbers them). It is a logical flag: windows keep their
  // portrait size, and a screen that turns to landscape turns its own content.
  int statusBarOrientation() const { return statusBarOrientation_; }
  void setStatusBarOrientation(int orientation, bool animated = false);
  // 20 points high across the top; empty while hidden.
  gfx::Rect statusBarFrame() const;

  // ---- Interaction ---------------------------------------------------------------------------
  void beginIgnoringInteractionEvents();
  void endIgnoringInteractionEvents();
  bool isIgnoringInteractionEvents() const { return ignoreCount_ > 0; }

  // ---- URLs ------------------------------------------------------------------------------
  // Scheme compared without case ("http", "tabrin"). A null handler removes it.
  void registerURLHandler(const std::string& scheme, URLHandler handler);
  bool canOpenURL(const std::string& url) const;
  bool openURL(const std::string& url);
  const std::vector<OpenedURL>& openedURLs() const { return opened_; }
  // A URL from another application: the delegate's answer, false without a delegate.
  bool handOffURL(const std::string& url, const std::string& sourceApplication);

  // ---- Push registration ---------------------------------------------------------------------
  void registerForRemoteNotifications() { remoteNotificationsRequested_ = true; }
  bool remoteNotificationsRequested() const { return remoteNotificationsRequested_; }
  void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken);
  void didFailToRegisterForRemoteNotifications(const std::string& error);

 private:
  void post(const char* name);
  void forgetDeadWindows();
  // The topmost listed window that is shown and answers `where` (null when none).
  std::shared_ptr<Window> topmostShownWindow(const std::function<bool(const Window&)>& where) const;
  static std::string schemeOf(const std::string& url);

  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::Inactive;
  bool launched_ = false;
  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> keyWindow_;
  int badge_ = 0;
  bool statusBarHidden_ = false;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
  int statusBarOrientation_ = 1;
  int ignoreCount_ = 0;
  unsigned ignoreGeneration_ = 0;
  std::shared_ptr<int> watchdogOwner_;
  std::map<std::string, URLHandler> handlers_;
  std::vector<OpenedURL> opened_;
  bool remoteNotificationsRequested_ = false;
};

}  // namespace ui
