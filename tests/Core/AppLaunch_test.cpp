// Launching the app: the launch counter and dates, the plug-ins in their order, the window
// around the root screen, and the delegate's answers to the application's events.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/LocalNotification.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Platform/Base/Settings.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Weibo/Controllers/WechatConnector.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "tests/Core/RootTestSupport.h"

namespace app_launch_test {
namespace {

// A feature's own plug-in arriving under one of the awaited names: records what reaches it.
class RecordingPlugin : public TabrinExtension {
 public:
  // This name matches the last entry of the order checked below. An instance passed to
  // registerExtension before the launch is therefore the object found in that place, and id 21
  // matches the same entry.
  std::string extensionName() const override { return "SchoolWiFiExtension"; }
  int extensionID() const override { return 21; }
  // Notes the type and returns false, so that listening does not claim the message for this
  // plug-in.
  bool handleResourceMessage(TFMessage& message) override {
    types.push_back(message.taskMsg());
    return false;
  }
  // Kept in order of arrival. A launch adds entries of its own, so the tests clear it just before
  // the step they measure.
  std::vector<int> types;
};

// A delegate whose root class is no root screen.
class WrongRootDelegate : public TabrinAppDelegate {
 public:
  // A real screen class, but not one derived from TabrinRootController. The launch can look the
  // class up and then has to refuse it.
  const base::Class* rootControllerClass() const override {
    return BaseViewController::staticClass();
  }
};

// Runs whole launches inside one process. The application, the alerts, the notifications, the core
// objects and the stored defaults are process-wide, so each test clears them on both sides, and a
// case that needs a second launch calls releaseLaunch in between.
class AppLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::LocalNotificationCenter::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    // The launch counter and dates live in the defaults. Without this reset the first launch of a
    // test would not count as 1 or find the previous date missing.
    base::UserDefaults::resetStandardForTesting();
    // The network clock asks a port where nothing listens: its failures stay in the loop.
    base::Settings::set("download_host", base::Value("http://127.0.0.1:1/"));
    coretest::releaseCore();
  }
  void TearDown() override {
    // The database opens on its own queue during a launch: its tasks end before the screens
    // go, so that none of them lets go of a screen off the main thread.
    DataBaseManager::releaseInstance();
    ui::AlertPresenter::resetForTesting();
    ui::LocalNotificationCenter::resetForTesting();
    ui::Application::resetForTesting();
    // The sinks set by the tests capture a local vector by reference, so none may stay installed
    // after the test body has returned.
    base::Logger::setSink({});
    TabrinNetClock::releaseInstance();
    base::Settings::reset();
    coretest::releaseCore();
  }

  // Launches with a fresh delegate of the type, as the program does.
  template <class Delegate = AppDelegate>
  std::shared_ptr<Delegate> launch() {
    // The delegate is in place before launch() runs, since the launch does its work through it.
    // Plain launch() uses AppDelegate, while launch<WrongRootDelegate>() swaps the type and leaves
    // the steps the same.
    auto delegate = std::make_shared<Delegate>();
    ui::Application::sharedApplication().setDelegate(delegate);
    ui::Application::sharedApplication().launch();
    return delegate;
  }
  // A fresh launch of the same app (its process-wide objects released first).
  static void releaseLaunch() {
    // The user defaults are deliberately left alone here, unlike in SetUp. The counter and the
    // dates have to carry over for the next launch to count 2 and to know the date of the one
    // before.
    DataBaseManager::releaseInstance();  // as in TearDown
    TabrinNetClock::releaseInstance();
    ui::Application::resetForTesting();
    coretest::releaseCore();
  }
  static ui::Application& app() { return ui::Application::sharedApplication(); }
  static base::UserDefaults& defaults() { return base::UserDefaults::standard(); }

  // As a fixture member it exists before SetUp and until after TearDown, so the loop and the
  // controlled clock are there for every launch and release.
  base::test::TaskEnvironment env;
};

TEST_F(AppLaunchTest, EachLaunchCountsAndKeepsThePreviousLaunchDate) {
  // Read before the launch and later compared for equality. This works because time in the test
  // moves only when the test advances it.
  const double first = base::Clock::now();
  EXPECT_EQ(launch()->app_session_id(), 1);
  EXPECT_EQ(defaults().dateForKey("ThisLaunchDate"), base::Value::date(first));
  EXPECT_TRUE(defaults().objectForKey("LastLaunchDate").isNil()) << "no earlier launch";

  // With the first launch at T, this one runs at T+60: the stored ThisLaunchDate T moves to
  // LastLaunchDate, and T+60 takes its place.
  env.fastForwardBy(60);
  releaseLaunch();
  EXPECT_EQ(launch()->app_session_id(), 2);
  EXPECT_EQ(defaults().dateForKey("LastLaunchDate"), base::Value::date(first));
  EXPECT_EQ(defaults().dateForKey("ThisLaunchDate"), base::Value::date(first + 60));

  // The stored launch lies ahead (the clock was set back): the previous date tells nothing.
  defaults().setObject("ThisLaunchDate", base::Value::date(first + 3600));
  releaseLaunch();
  // The clock still reads T+60 while the stored date says T+3600, so the previous date is dropped
  // instead of kept. The counter does not depend on the dates and goes on to 3.
  EXPECT_EQ(launch()->app_session_id(), 3);
  EXPECT_TRUE(defaults().objectForKey("LastLaunchDate").isNil());
}

TEST_F(AppLaunchTest, TheEighteenPluginsLoadInOrderAndAFeaturesOwnClassTakesItsPlace) {
  // Registered before the launch, because the launch is what fills the list of plug-ins. Keeping
  // the pointer lets the test check identity, not just the name.
  auto own = std::make_shared<RecordingPlugin>();
  TabrinExtension::registerExtension(own);
  launch();
  // The ids do not follow the places: the first plug-in has id 7, and 14, 15 and 17 do not occur.
  // Name and id are therefore checked separately for each place.
  const auto& loaded = TabrinAppDelegate::extensionArray();
  const std::vector<std::pair<std::string, int>> expected = {
      {"MiscExtension", 7},           {"PersonalSpaceExtension", 2},
      {"PMExtension", 1},             {"CloudStorageExtension", 3},
      {"GuidenceExtension", 4},       {"Green_Olympic_Extension", 5},
      {"MasterDiscipleExtension", 6}, {"CourseExtension", 8},
      {"ExpressQueryExtension", 11},  {"WeatherForecastExtension", 10},
      {"ClassScheduleExtension", 9},  {"AppMarketExtension", 12},
      {"PublicPhoneNumberExtension", 13}, {"XiuqiuExtension", 16},
      {"ZaZaQueryExtension", 18},     {"GroupExtension", 19},
      {"SingerCompetitionExtension", 20}, {"SchoolWiFiExtension", 21},
  };
  // Has to stop the test on a mismatch, since the loop indexes the expected list by the length of
  // the loaded one.
  ASSERT_EQ(loaded.size(), expected.size());
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    EXPECT_EQ(loaded[i]->extensionName(), expected[i].first) << "place " << i + 1;
    EXPECT_EQ(loaded[i]->extensionID(), expected[i].second) << expected[i].first;
  }
  EXPECT_TRUE(std::dynamic_pointer_cast<MiscExtension>(loaded.front())) << "the core's own";
  EXPECT_EQ(loaded.back(), own);

  // A message the plug-ins before it leave alone reaches the last plug-in; nothing else
  // stops it on the way. (What the root screen sent at its creation is not looked at here.)
  CampusSingleton::sharedInstance();
  own->types.clear();
  Global::sendMessage(kTaskMsgEnteredBackground, base::Value());
  // Comparing the whole vector shows that the message arrived exactly once and that no other came
  // with it.
  EXPECT_EQ(own->types, (std::vector<int>{kTaskMsgEnteredBackground}));
}

TEST_F(AppLaunchTest, TheWindowHoldsTheRootScreenInANavigationControllerWithoutABar) {
  auto delegate = launch();
  ASSERT_TRUE(delegate->window());
  EXPECT_EQ(app().keyWindow(), delegate->window());
  auto nav = delegate->navigationController();
  ASSERT_TRUE(nav);
  EXPECT_EQ(delegate->window()->rootViewController(), nav);
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_TRUE(std::dynamic_pointer_cast<TabrinNavigationController>(nav)) << "the app's own navigation";
  auto root = delegate->rootController();
  ASSERT_TRUE(root);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(nav->topViewController(), root);
  EXPECT_EQ(Global::rootController(), root) << "the root screen is the bus's root";
  EXPECT_EQ(TabrinAppDelegate::tabrinAppDelegate(), delegate);
  EXPECT_EQ(AppDelegate::appDelegate(), delegate);
  EXPECT_FALSE(AppDelegate::deviceID().empty());
  EXPECT_EQ(app().statusBarStyle(), ui::StatusBarStyle::LightContent);
  EXPECT_TRUE(TabrinNetClock::sharedInstance()) << "the network clock runs";
  EXPECT_FALSE(app().isStatusBarHidden());
}

TEST_F(AppLaunchTest, ARootClassOfTheWrongKindLeavesTheWindowEmptyButTheLaunchGoesOn) {
  std::vector<std::string> lines;
  // Keeps only Fatal lines, so the count of one below is not disturbed by the launch's other
  // logging. A Fatal line does not end the process here, which lets the test look at the state
  // afterwards.
  base::Logger::setSink([&](base::LogLevel level, const std::string& line) {
    if (level == base::LogLevel::Fatal) lines.push_back(line);
  });
  // A badge other than zero is needed first. Otherwise the final check for 0 would pass even if
  // the launch had stopped early.
  app().setApplicationIconBadgeNumber(5);
  auto delegate = launch<WrongRootDelegate>();
  // Removed before the first ASSERT, which may leave the function while the sink still refers to
  // the local vector.
  base::Logger::setSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("root view controller class is not subclass of TabrinRootController"),
            std::string::npos);
  ASSERT_TRUE(delegate->window());
  EXPECT_FALSE(delegate->window()->rootViewController());
  EXPECT_FALSE(delegate->navigationController());
  EXPECT_EQ(app().applicationIconBadgeNumber(), 0) << "the end of the launch still ran";
}

TEST_F(AppLaunchTest, TheStatusBarComesBackOnlyWithinTheSameLaunch) {
  struct Case {
    const char* name;
    bool restart;
    bool expectHidden;
  };
  for (const Case& c : {Case{"same launch", false, true}, Case{"after a restart", true, false}}) {
    SCOPED_TRACE(c.name);
    launch();
    // The app has to be active first, so that resignActive below is a real change of state.
    // Running the loop until idle lets work posted by the activation finish before the bar is
    // hidden.
    app().becomeActive();
    env.runUntilIdle();
    app().setStatusBarHidden(true);
    app().resignActive();
    EXPECT_FALSE(app().isStatusBarHidden()) << "shown while inactive";
    EXPECT_TRUE(defaults().boolForKey("StatusBarHidden"));
    // Changing the stored session number plays the restart without a relaunch. The two launches of
    // this test count 1 and 2, so 99 matches neither.
    if (c.restart) defaults().setInteger("app_session_id", 99);
    app().becomeActive();
    env.runUntilIdle();
    EXPECT_EQ(app().isStatusBarHidden(), c.expectHidden);
    // The saved state is used up in both cases. After a restart it is thrown away without being
    // applied, so a later activation cannot pick it up.
    EXPECT_TRUE(defaults().objectForKey("StatusBarHidden").isNil());
    EXPECT_TRUE(defaults().objectForKey("StatusBarOrientation").isNil());
    releaseLaunch();
  }
}

TEST_F(AppLaunchTest, AReminderShowsOnlyWhenItsProgrammeIsAtLeastNineSecondsAhead) {
  struct Case {
    const char* name;
    // The cases at 10 and 8 seconds enclose the limit without testing 9 itself. A missing start
    // time counts as a reminder to show.
    std::optional<double> startsIn;  // seconds from delivery; none: no "start_time"
    bool shows;
  };
  const std::vector<Case> cases = {
      {"30 s ahead", 30.0, true},
      {"10 s ahead", 10.0, true},
      {"8 s ahead", 8.0, false},
      {"5 s ahead", 5.0, false},
      {"already started", -60.0, false},
      {"no start time", std::nullopt, true},
  };
  launch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app().setApplicationIconBadgeNumber(3);
    const double now = base::Clock::now();
    ui::LocalNotification note;
    // Due at once, so the wait below needs no long advance of the clock. The emptied schedule is
    // the sign that the note has been delivered.
    note.fireDate = now;
    note.alertBody = "节目快开始了";
    note.userInfo = base::Value::dictionary();
    // The start time travels in milliseconds while the clock counts in seconds. For the first case
    // that is (now + 30) * 1000.
    if (c.startsIn) note.userInfo.set("start_time", base::Value((now + *c.startsIn) * 1000));
    ui::LocalNotificationCenter::shared().scheduleLocalNotification(note);
    ASSERT_TRUE(env.runUntil(
        [] { return ui::LocalNotificationCenter::shared().scheduledLocalNotifications().empty(); }))
        << "delivered";
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    EXPECT_EQ(alert != nullptr, c.shows);
    if (alert) {
      EXPECT_EQ(alert->title(), "提醒");
      EXPECT_EQ(alert->message(), "节目快开始了");
      EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("好的"));
      // The alert has to be gone before the next case, or a case that expects none would find this
      // one.
      ASSERT_TRUE(env.runUntil([] { return !ui::AlertPresenter::currentAlert(); }));
    }
    // Delivery takes one off the badge, 3 to 2, whether or not the alert was shown.
    EXPECT_EQ(app().applicationIconBadgeNumber(), 2);
  }
}

TEST_F(AppLaunchTest, ForegroundClearsTheBadgeAndBackgroundTellsTheCore) {
  auto own = std::make_shared<RecordingPlugin>();
  TabrinExtension::registerExtension(own);
  launch();
  CampusSingleton::sharedInstance();
  // Activation comes before the badge is set and the record is cleared, so its own effects cannot
  // mix with those of the background step.
  app().becomeActive();
  app().setApplicationIconBadgeNumber(4);
  own->types.clear();  // the root screen's own messages of its creation
  app().enterBackground();
  EXPECT_EQ(own->types, (std::vector<int>{kTaskMsgEnteredBackground}));
  app().enterForeground();
  EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
}

TEST_F(AppLaunchTest, ThePushTokenIsKeptAsLowerCaseHexAndAFailedRegistrationKeepsIt) {
  launch();
  EXPECT_TRUE(app().remoteNotificationsRequested()) << "the launch asks for a push token";
  EXPECT_FALSE(defaults().objectForKey(AppDelegate::kTokenKey).isPresent()) << "no push service answers here";
  // Each byte becomes two digits: 0x01 gives "01" with its leading zero, and 0x00 gives "00"
  // without ending the text. Five bytes make ten characters.
  app().didRegisterForRemoteNotifications({0xAB, 0x01, 0x00, 0xFF, 0x7c});
  EXPECT_EQ(defaults().stringForKey("token"), "ab0100ff7c");

  std::vector<std::string> lines;
  base::Logger::setSink([&](base::LogLevel level, const std::string& line) {
    if (level == base::LogLevel::Error) lines.push_back(line);
  });
  app().didFailToRegisterForRemoteNotifications("no push service");
  base::Logger::setSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("<ERROR>(")) << lines[0];
  EXPECT_NE(lines[0].find("error: no push service"), std::string::npos) << lines[0];
  // The failure is only logged. The token stored by the earlier success stays as it was.
  EXPECT_EQ(defaults().stringForKey("token"), "ab0100ff7c");
}

// The messaging app hands its answer to a share back as a URL: only an answer from that app,
// to this app's id, shows a toast and tells the session.
TEST_F(AppLaunchTest, TheMessagingAppsShareAnswersShowTheirToastsAndTellTheSession) {
  // Set before the launch, because the launch registers the app under this id, as the check of
  // registeredAppId shows.
  base::Settings::set(WechatConnector::kAppIdSetting, base::Value("wxtest01"));
  auto engine = std::make_shared<roottest::RecordingEngine>();
  RequestEngineCalls::setBackendForTesting(engine);
  std::vector<std::string> toasts;
  ResourceHandler::setToastPresenter([&](const std::string& text, bool) { toasts.push_back(text); });
  launch();
  EXPECT_EQ(WechatConnector::registeredAppId(), "wxtest01");
  EXPECT_TRUE(WechatConnector::registeredDescription().starts_with("四方校园 "));

  struct Case {
    const char* url;
    const char* source;
    bool answer;
    const char* toast;  // none: nullptr
    bool reported;      // the share counts as sent
  };
  // The return value only tells whether the URL was addressed to this app. An answer from a
  // foreign source, or one that is no share answer, still returns true but has no effect, while
  // another app's id returns false.
  const Case cases[] = {
      {"wxtest01://sendmessage?errCode=0", WechatConnector::kSourceApplication, true, "成功转发至微信朋友圈", true},
      {"wxtest01://sendmessage?errCode=-2", WechatConnector::kSourceApplication, true, nullptr, false},
      {"wxtest01://sendmessage?errCode=-4", WechatConnector::kSourceApplication, true, "客户端授权失败", false},
      {"wxtest01://sendmessage?errCode=-5", WechatConnector::kSourceApplication, true, "当前版本的微信不支持", false},
      {"wxtest01://sendmessage?errCode=-3", WechatConnector::kSourceApplication, true, "发送失败", false},
      {"wxtest01://sendmessage?errCode=0", "org.example.other", true, nullptr, false},
      {"wxother://sendmessage?errCode=0", WechatConnector::kSourceApplication, false, nullptr, false},
      {"wxtest01://oauth?code=1", WechatConnector::kSourceApplication, true, nullptr, false},
  };
  const base::Value share = base::Value::dictionary({{"message_id", "m9"}, {"type", 2}, {"share_value", 5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + " from " + c.source);
    toasts.clear();
    engine->posts.clear();
    // Stored again for each case, so no case depends on what the one before left. With a share
    // always pending, an empty list of posts means that the answer was not counted, not that there
    // was nothing to report.
    CampusSingleton::sharedInstance()->setLastShareinfo(share);
    EXPECT_EQ(app().handOffURL(c.url, c.source), c.answer);
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_EQ(engine->posts.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(engine->posts[0].first, kTaskMsgShareReported);
    }
  }
  // The presenter captures the local toast list by reference, so it is taken out before that list
  // goes away.
  ResourceHandler::setToastPresenter(nullptr);
  RequestEngineCalls::setBackendForTesting(nullptr);
}

}  // namespace
}  // namespace app_launch_test
