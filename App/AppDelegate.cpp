#include "App/AppDelegate.h"

#include <set>

#include "App/FeatureExtension.h"
#include "App/RootViewController.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/LocalNotification.h"
#include "TabrinData/MessageHandle/ResourceHandle/CredtisActionHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "TabrinUtilities/VXUtilities.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Credits/Views/ContinuousSignIn.h"
#include "UI/PieceGraph/Views/alertViewOfNavigaitionForNotice.h"

namespace {

std::string& deviceIdentifier() {
  static auto* id = new std::string();
  return *id;
}

std::weak_ptr<AppDelegate>& runningDelegate() {
  static auto* delegate = new std::weak_ptr<AppDelegate>();
  return *delegate;
}

// The app's name as people see it, in the messaging app's registration.
constexpr const char* kDisplayName = "四方校园";

// A reminder is worth showing only while the programme is at least this far ahead.
constexpr double kReminderLeadSeconds = 9;

}  // namespace

const std::vector<std::pair<std::string, int>>& AppDelegate::pluginOrder() {
  static const std::vector<std::pair<std::string, int>> order = {
      {"MiscExtension", 7},
      {"PersonalSpaceExtension", 2},
      {"PMExtension", 1},
      {"CloudStorageExtension", 3},
      {"GuidenceExtension", 4},
      {"Green_Olympic_Extension", 5},
      {"MasterDiscipleExtension", 6},
      {"CourseExtension", 8},
      {"ExpressQueryExtension", 11},
      {"WeatherForecastExtension", 10},
      {"ClassScheduleExtension", 9},
      {"AppMarketExtension", 12},
      {"PublicPhoneNumberExtension", 13},
      {"XiuqiuExtension", 16},
      {"ZaZaQueryExtension", 18},
      {"GroupExtension", 19},
      {"SingerCompetitionExtension", 20},
      {"SchoolWiFiExtension", 21},
  };
  return order;
}

const std::string& AppDelegate::deviceID() { return deviceIdentifier(); }

std::shared_ptr<AppDelegate> AppDelegate::appDelegate() { return runningDelegate().lock(); }

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& application,
                                                const base::Value& options) {
  deviceIdentifier() = base::DeviceInfo::deviceId();
  StandInScreen::registerStandIns();
  application.setStatusBarStyle(ui::StatusBarStyle::LightContent);
  TabrinAppDelegate::didFinishLaunchingWithOptions(application, options);
  application.setStatusBarHidden(false);
  WechatConnector::registerApp(base::Settings::getString(WechatConnector::kAppIdSetting),
                               base::format("%@ %@", kDisplayName, base::Bundle::version()));
  std::weak_ptr<AppDelegate> weakSelf =
      std::static_pointer_cast<AppDelegate>(shared_from_this());
  ui::LocalNotificationCenter::shared().setDeliveryHandler(
      [weakSelf](const ui::LocalNotification& notification) {
        if (auto self = weakSelf.lock()) self->didReceiveLocalNotification(notification);
      });
  // Screens are tracked under the analytics names of their classes; others are not tracked.
  AnalyticsTracker::setScreenNamer([](const std::string& className) { return getTrackName(className); });
  // The chest a login grants is shown by the credits feature, which the core cannot name. The
  // setting "sign_in_chest" "off" leaves it out (scripted runs whose taps it would cover).
  if (base::Settings::getString(kSignInChestSetting) != "off") {
    CredtisActionHandler::setSignInChestPresenter(
        [](const CredtisActionHandler::SignInChest& chest) { ContinuousSignIn::showChest(chest); });
  }
  // A pushed picture piece is shown by the pieces feature, which the push channel cannot name.
  XMPPConnetHandle::sharedInstance()->setPieceNoticePresenter(
      [](const PieceNotice& notice) { alertViewOfNavigaitionForNotice::showNotice(notice); });
  runningDelegate() = weakSelf;
  return true;
}

void AppDelegate::loadExtensions() {
  TabrinAppDelegate::loadExtensions();
  for (const auto& [name, id] : pluginOrder()) {
    // The guidance plug-in fetches the campus navigation page, a step of every login.
    std::set<int> plainGets;
    if (name == "GuidenceExtension") plainGets = {kTaskMsgCampusNavigation};
    FeatureExtension::registerUnlessPresent(name, id, std::move(plainGets));
    addExtension(name);
  }
}

const base::Class* AppDelegate::rootControllerClass() const {
  return RootViewController::staticClass();
}

void AppDelegate::didFinishLoading() {
  TabrinAppDelegate::didFinishLoading();
  // The clock lives above the framework's layer, so the app's delegate starts it.
  TabrinNetClock::setupNetClockWithTimeSever(base::Settings::getString("download_host"));
}

void AppDelegate::applicationWillResignActive(ui::Application& application) {
  auto& defaults = base::UserDefaults::standard();
  defaults.setBool(kStatusBarHiddenKey, application.isStatusBarHidden());
  defaults.setInteger(kStatusBarOrientationKey, application.statusBarOrientation());
  defaults.synchronize();
  application.setStatusBarHidden(false);
}

void AppDelegate::applicationDidBecomeActive(ui::Application& application) {
  std::weak_ptr<AppDelegate> weakSelf =
      std::static_pointer_cast<AppDelegate>(shared_from_this());
  ui::Application* app = &application;
  base::MainLoop::current().post([weakSelf, app] {
    auto self = weakSelf.lock();
    if (!self) return;
    auto& defaults = base::UserDefaults::standard();
    // Only a save of this launch is put back: after a restart the bar starts afresh.
    if (defaults.integerForKey(kAppSessionIdKey) == self->app_session_id()) {
      base::Value hidden = defaults.objectForKey(kStatusBarHiddenKey);
      if (!hidden.isNil()) app->setStatusBarHidden(hidden.boolValue());
      // The orientation is saved for symmetry; the app is portrait only.
    }
    defaults.removeObjectForKey(kStatusBarHiddenKey);
    defaults.removeObjectForKey(kStatusBarOrientationKey);
    defaults.synchronize();
  });
}

void AppDelegate::applicationWillEnterForeground(ui::Application& application) {
  application.setApplicationIconBadgeNumber(0);
}

void AppDelegate::applicationDidEnterBackground(ui::Application&) {
  Global::sendMessage(kTaskMsgEnteredBackground, base::Value());
  // The push channel is closed while the app is away; the login chain opens it again.
  XMPPConnetHandle::sharedInstance()->disconnect();
}

void AppDelegate::didReceiveLocalNotification(const ui::LocalNotification& notification) {
  base::Value start = notification.userInfo["start_time"];
  bool show = true;
  if (!start.isNil()) {
    show = start.doubleValue() / 1000.0 - kReminderLeadSeconds >= base::Clock::now();
  }
  if (show) ui::AlertView::create("提醒", notification.alertBody, {}, "好的")->show();
  if (auto* app = application()) {
    app->setApplicationIconBadgeNumber(app->applicationIconBadgeNumber() - 1);
  }
  // A delivered reminder has already left the centre's pending list.
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(ui::Application&,
                                                                   const std::vector<std::uint8_t>& deviceToken) {
  std::string hex;
  for (std::uint8_t byte : deviceToken) hex += base::format("%02x", static_cast<unsigned>(byte));
  auto& defaults = base::UserDefaults::standard();
  defaults.setObject(kTokenKey, base::Value(hex));
  defaults.synchronize();
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(ui::Application&, const std::string& error) {
  TLOG_ERROR("error: %@", error);
}

bool AppDelegate::openURL(ui::Application&, const std::string& url, const std::string& sourceApplication) {
  if (sourceApplication != WechatConnector::kSourceApplication) return true;
  return WechatConnector::handleOpenURL(url, *this);
}

void AppDelegate::onResp(const WechatConnector::SendMessageResponse& response) {
  switch (response.errCode) {
    case 0:
      ResourceHandler::showToast("成功转发至微信朋友圈");
      break;
    case -2:  // cancelled by the user: nothing to say
      break;
    case -4:
      ResourceHandler::showToast("客户端授权失败");
      break;
    case -5:
      ResourceHandler::showToast("当前版本的微信不支持");
      break;
    default:
      ResourceHandler::showToast("发送失败");
      break;
  }
  CampusSingleton::didWechatShareSucceed(response.errCode == 0);
}

bool AppDelegate::startBaiduMapEngine() {
  ++mapEngineUsers_;
  const bool keyed = !base::Settings::serviceKey("map_key").empty();
  if (!keyed) TLOG_WARN("map engine: no map key in the settings (keys.map_key)");
  return keyed;
}

void AppDelegate::stopBaiduMapEngine() {
  if (mapEngineUsers_ > 0) --mapEngineUsers_;
}

bool AppDelegate::mapEngineRunning() const {
  return mapEngineUsers_ > 0 && !base::Settings::serviceKey("map_key").empty();
}
