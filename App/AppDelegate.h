// The app's own delegate: the device identifier, the status bar, the ordered list of feature
// plug-ins, programme reminders, the push token, the messaging app's share answers, the
// foreground, background and active events, and the sign-in chest's presenter. The generic
// launch sequence and the plug-in registry belong to TabrinAppDelegate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TabrinFoundation/TabrinAppDelegate.h"
#include "UI/Weibo/Controllers/WechatConnector.h"

namespace ui {
struct LocalNotification;
}

class AppDelegate : public TabrinAppDelegate, public WechatConnector::Delegate {
 public:
  // The plug-ins in load order (class name, id): the order in which every message and every
  // root result is offered to them.
  static const std::vector<std::pair<std::string, int>>& pluginOrder();

  // The device identifier, written once at launch (empty before).
  static const std::string& deviceID();
  // The delegate of the running app, set as the last step of launch.
  static std::shared_ptr<AppDelegate> appDelegate();

  bool didFinishLaunchingWithOptions(ui::Application& application,
                                     const base::Value& options) override;
  void loadExtensions() override;
  // The app's root screen, RootViewController.
  const base::Class* rootControllerClass() const override;
  // After the base: the network clock starts on the download host.
  void didFinishLoading() override;

  // The status bar is shown in portrait while inactive; what it was is put back when the app
  // becomes active again within the same launch.
  void applicationWillResignActive(ui::Application& application) override;
  void applicationDidBecomeActive(ui::Application& application) override;
  void applicationWillEnterForeground(ui::Application& application) override;
  // Tells the core to clear the in-memory image caches.
  void applicationDidEnterBackground(ui::Application& application) override;

  // A due programme reminder: the alert "提醒" unless the programme ("start_time", ms since
  // 1970) starts less than 9 seconds from now; the badge goes down by one in every case.
  void didReceiveLocalNotification(const ui::LocalNotification& notification);

  // The push token, kept as lower-case hex (two digits a byte) under "token"; a failed
  // registration is logged and keeps the token there was.
  void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application& application,
                                                        const std::vector<std::uint8_t>& deviceToken) override;
  void didFailToRegisterForRemoteNotificationsWithError(ui::Application& application,
                                                        const std::string& error) override;
  // A URL from the messaging app goes to its connector (whose answer is returned); a URL
  // from any other application is answered true and changes nothing.
  bool openURL(ui::Application& application, const std::string& url,
               const std::string& sourceApplication) override;
  // The messaging app's answer to a share: its toast, then the session learns whether the
  // share went out.
  void onResp(const WechatConnector::SendMessageResponse& response) override;

  // The map engine, held by each map screen from its making to its release (a start, then
  // one stop). It runs while any holds it and the app has its map key (the outside-service
  // key "map_key"): without the key a start answers false and is logged, and the place
  // service refuses the searches.
  bool startBaiduMapEngine();
  void stopBaiduMapEngine();
  bool mapEngineRunning() const;
  int mapEngineHolders() const { return mapEngineUsers_; }

  static constexpr const char* kTokenKey = "token";
  static constexpr const char* kStatusBarHiddenKey = "StatusBarHidden";
  static constexpr const char* kStatusBarOrientationKey = "StatusBarOrientation";
  // "off": the sign-in chest a login grants is not shown.
  static constexpr const char* kSignInChestSetting = "sign_in_chest";

 private:
  int mapEngineUsers_ = 0;
};
