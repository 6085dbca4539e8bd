/*
 * Tests the shared Application: its lifecycle, URL handlers, interaction blocking, windows, screen
 * and status bar values, and memory warnings. The tests call it directly, in place of a system,
 * and watch the results through a delegate, notifications and getters. There is a single instance
 * for the process, so the fixture resets it before and after each test. Time matters just for the
 * interaction watchdog, which runs on the task environment's clock.
 */
#include "Platform/Kit/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/ViewController.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace application_test {
namespace {

// Writes each lifecycle call as one word, in the order received, for comparison with the
// notifications posted.
class RecordingDelegate : public ApplicationDelegate {
 public:
  bool didFinishLaunchingWithOptions(Application&, const base::Value&) override {
    calls.push_back("launch");
    return true;
  }
  void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
  void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
  void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
  void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
  void applicationWillTerminate(Application&) override { calls.push_back("terminate"); }
  std::vector<std::string> calls;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::resetForTesting(); }
  void TearDown() override { Application::resetForTesting(); }
  Application& app() { return Application::sharedApplication(); }
  base::test::TaskEnvironment env;
};

TEST_F(ApplicationTest, LifecycleCallsDelegateThenPostsInOrder) {
  auto delegate = std::make_shared<RecordingDelegate>();
  app().setDelegate(delegate);
  std::vector<std::string> posted;
  // An empty name receives every notification, so the lambda keeps those whose names begin with
  // "Application". rfind with position 0 can match at the start and nowhere else.
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, "", nullptr, [&](const base::Notification& n) {
        if (n.name.rfind("Application", 0) == 0) posted.push_back(n.name);
      });
  EXPECT_TRUE(app().launch());
  EXPECT_FALSE(app().launch());  // once only
  app().becomeActive();
  app().becomeActive();          // already active: ignored
  // The application is still active here, so one call produces two steps, resign and then
  // background, in both lists.
  app().enterBackground();       // resigns first
  app().enterForeground();
  app().becomeActive();
  app().terminate();
  EXPECT_EQ((std::vector<std::string>{"launch", "active", "resign", "background", "foreground",
                                      "active", "terminate"}),
            delegate->calls);
  // The same seven steps as the delegate saw, which ties every delegate call to one notification.
  EXPECT_EQ((std::vector<std::string>{
                kApplicationDidFinishLaunchingNotification, kApplicationDidBecomeActiveNotification,
                kApplicationWillResignActiveNotification, kApplicationDidEnterBackgroundNotification,
                kApplicationWillEnterForegroundNotification, kApplicationDidBecomeActiveNotification,
                kApplicationWillTerminateNotification}),
            posted);
  // Terminating does not change the state: it stays as the last becomeActive() left it.
  EXPECT_EQ(ApplicationState::Active, app().applicationState());
}

TEST_F(ApplicationTest, OpenURLGoesThroughTheSchemeRegistryAndIsRecorded) {
  std::vector<std::string> handled;
  // Registered in capitals on purpose. The URLs below spell the scheme in other ways and must
  // still find this handler.
  app().registerURLHandler("HTTPS", [&](const std::string& url) {
    handled.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://itunes.example/app/id1", true},
      {"Https://x.example/", true},   // schemes ignore case
      {"tabrin://open", false},        // no handler
      {"no scheme at all", false},
      {":missing", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.opens, app().canOpenURL(c.url)) << c.url;
    EXPECT_EQ(c.opens, app().openURL(c.url)) << c.url;
  }
  // One record for each openURL(), whether it opened or not. canOpenURL() ran just as often and
  // left none, or there would be ten.
  ASSERT_EQ(std::size(cases), app().openedURLs().size());
  EXPECT_EQ("tabrin://open", app().openedURLs()[2].url);
  EXPECT_FALSE(app().openedURLs()[2].opened);
  // The handler ran for the two https URLs and was not called by canOpenURL(), which would have
  // made it four.
  EXPECT_EQ(2u, handled.size());
  // A null handler removes the scheme, here under a different spelling from the one it was
  // registered with.
  app().registerURLHandler("https", nullptr);
  EXPECT_FALSE(app().canOpenURL("https://x.example/"));
}

TEST_F(ApplicationTest, IgnoringInteractionNestsAndTheWatchdogUnblocks) {
  // Blocks are counted, so after two begins a single end still leaves interaction ignored.
  app().beginIgnoringInteractionEvents();
  app().beginIgnoringInteractionEvents();
  app().endIgnoringInteractionEvents();
  EXPECT_TRUE(app().isIgnoringInteractionEvents());
  app().endIgnoringInteractionEvents();
  EXPECT_FALSE(app().isIgnoringInteractionEvents());
  // If this took the count to -1, the next begin would bring it only to 0 and nothing would be
  // blocked.
  app().endIgnoringInteractionEvents();  // unmatched: no underflow
  app().beginIgnoringInteractionEvents();
  EXPECT_TRUE(app().isIgnoringInteractionEvents());

  // The watchdog unblocks a forgotten block after its time; a new block gets a fresh one.
  env.fastForwardBy(Application::kIgnoreWatchdogSeconds - 1);
  EXPECT_TRUE(app().isIgnoringInteractionEvents());
  env.fastForwardBy(2);
  EXPECT_FALSE(app().isIgnoringInteractionEvents());
  app().beginIgnoringInteractionEvents();
  // Half the limit has passed since the new block began. Time left over from the earlier block
  // would not be enough to trust, so this shows that the watchdog started again.
  env.fastForwardBy(Application::kIgnoreWatchdogSeconds / 2);
  EXPECT_TRUE(app().isIgnoringInteractionEvents());
}

TEST_F(ApplicationTest, WindowsOrderByLevelAndKeyPassesOnWhenHidden) {
  auto main = Window::create();
  auto alert = Window::create();
  alert->setWindowLevel(kWindowLevelAlert);
  auto second = Window::create();
  // The alert window is shown first but has the higher level, so it still ends up last, which is
  // the front. Windows of the same level keep the order in which they were shown.
  alert->makeKeyAndVisible();
  main->makeKeyAndVisible();
  second->makeKeyAndVisible();
  auto list = app().windows();
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(main, list[0]);
  EXPECT_EQ(second, list[1]);
  EXPECT_EQ(alert, list[2]);
  // The key goes to the last window that asked for it, not to the frontmost one.
  EXPECT_EQ(second, app().keyWindow());
  EXPECT_TRUE(second->isKeyWindow());
  EXPECT_FALSE(main->isKeyWindow());
  EXPECT_EQ(alert, app().windowAtScreenPoint(gfx::Point(10, 10)));
  // A fully transparent window is passed over when looking for the window at a point, so the one
  // behind it is found.
  alert->setAlpha(0);
  EXPECT_EQ(second, app().windowAtScreenPoint(gfx::Point(10, 10)));

  // Hiding the key window passes the key to main and not to the alert window, although that one is
  // in front.
  app().setWindowVisible(second, false);
  EXPECT_EQ(main, app().keyWindow());  // the topmost normal window takes the key
  EXPECT_EQ(2u, app().windows().size());
  // The list holds shared pointers of its own. Without clearing it, the alert window would outlive
  // the reset below and still be counted.
  list.clear();
  alert.reset();  // the application holds windows weakly
  EXPECT_EQ(1u, app().windows().size());
}

TEST_F(ApplicationTest, ScreenStatusBarAndBadge) {
  auto& screen = Screen::mainScreen();
  // Sizes are in points. At scale 2, 320 x 568 points make 640 x 1136 pixels, and the 20 points of
  // the status bar leave 548 for the application frame.
  EXPECT_EQ(gfx::Rect(0, 0, 320, 568), screen.bounds());
  EXPECT_EQ(2, screen.scale());
  EXPECT_EQ(gfx::Size(640, 1136), screen.currentModeSize());
  EXPECT_EQ(gfx::Rect(0, 20, 320, 548), screen.applicationFrame());
  // Brightness is limited to 1 at the top, so 3 is stored as 1.
  screen.setBrightness(3);
  EXPECT_EQ(1, screen.brightness());
  EXPECT_EQ(gfx::Rect(0, 0, 320, 20), app().statusBarFrame());
  app().setStatusBarHidden(true, true);
  EXPECT_TRUE(app().statusBarFrame().isEmpty());
  app().setStatusBarStyle(StatusBarStyle::BlackOpaque);
  EXPECT_EQ(2, static_cast<int>(app().statusBarStyle()));
  // A negative badge number becomes 0.
  app().setApplicationIconBadgeNumber(-3);
  EXPECT_EQ(0, app().applicationIconBadgeNumber());
}

TEST_F(ApplicationTest, TheOrientationIsALogicalFlagThatLeavesTheScreenPortrait) {
  EXPECT_EQ(1, app().statusBarOrientation());
  app().setStatusBarOrientation(4);
  EXPECT_EQ(4, app().statusBarOrientation());
  EXPECT_EQ(gfx::Rect(0, 0, 320, 568), Screen::mainScreen().bounds()) << "the screen keeps its portrait size";
  // A value that is no orientation is ignored and the last good one, 4, stays.
  app().setStatusBarOrientation(9);
  EXPECT_EQ(4, app().statusBarOrientation()) << "not an orientation";
  app().setStatusBarOrientation(1);
  EXPECT_EQ(1, app().statusBarOrientation());
}

TEST_F(ApplicationTest, MemoryWarningReachesRootScreens) {
  // Counts the warnings, so the test can tell one delivery from several.
  struct Root : ViewController {
    void didReceiveMemoryWarning() override { ++warnings; }
    int warnings = 0;
  };
  auto root = base::make<Root>();
  auto window = Window::create();
  // The warning reaches a controller through the window that has it as root, so the window must be
  // visible before the warning is sent.
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  int posted = 0;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, kApplicationDidReceiveMemoryWarningNotification, nullptr,
      [&](const base::Notification&) { ++posted; });
  app().receiveMemoryWarning();
  EXPECT_EQ(1, root->warnings);
  EXPECT_EQ(1, posted);
  EXPECT_TRUE(root->isViewLoaded());  // views are never unloaded
}

}  // namespace
}  // namespace application_test
}  // namespace ui
