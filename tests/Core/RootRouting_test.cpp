// The app's root screen: what its creation sets in motion, how it routes the results no
// screen claimed (server state, refused credentials, phone binding, speech ban, the tail's
// outcome handler and network toasts), and its log-out clean-up and login overlay. The app is
// launched as the program launches it; plain GETs go to a recording engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "UI/Home/HomePageViewController.h"
#include "App/RootViewController.h"
#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Login/GuidanceViewController.h"
#include "UI/Login/LaunchingDescriptionView.h"
#include "UI/Main/SchoolConfirmView.h"
#include "UI/Main/SchoolConfirmViewController.h"
#include "tests/Core/AppRunSupport.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/Core/RootTestSupport.h"

namespace root_routing_test {
namespace {

using roottest::kApiBase;
using roottest::RecordingEngine;
using roottest::SentMessages;

// Records the outcomes the tail hands to a fresh object of the recorded class.
class RecordingOutcomeHandler : public TaskOutcomeHandler {
  BASE_DECLARE_CLASS(RecordingOutcomeHandler)

 public:
  // Keeps the verdict and the type only, as in "ok 700600"; the data handed over is not looked at.
  void sentTaskSuccessed(const base::Value&, int type) override {
    outcomes().push_back(base::format("ok %d", type));
  }
  void sentTaskFailedwithData(const base::Value&, int type) override {
    outcomes().push_back(base::format("failed %d", type));
  }
  // Static because the root creates the handler itself from its class name, so a test has no
  // object to ask. The list outlives a single test and is emptied in SetUp.
  static std::vector<std::string>& outcomes() {
    static std::vector<std::string> list;
    return list;
  }
};
// The name registered here is the one that a test enters in the session's handler dictionary, and
// it is how the root gets from a message type to this class.
BASE_REGISTER_CLASS(RecordingOutcomeHandler, TaskOutcomeHandler)

// A screen pushed over the root (any screen but the root).
class OtherScreen : public BaseViewController {};

// A screen that asks for the school to be confirmed before it goes on.
class AskingScreen : public BaseViewController, public SchoolConfirmDelegate {
 public:
  // Counted instead of just noted, so that a second call for one confirmation would show.
  void schoolDone() override { ++done; }
  int done = 0;
};

// Builds the argument of a result as the engine leaves it: the URL and the HTTP code are there
// each time, the network error only when asked for. The result code is passed separately, so the
// same argument also serves for successes.
base::Value failure(const std::string& url, int httpCode, int networkError = 0) {
  base::Value arg = base::Value::dictionary({{UpLoadResource::kKeyURL, base::Value(url)},
                                             {UpLoadResource::kKeyHttpCode, base::Value(httpCode)}});
  // With 0 the key is left out altogether. Of the codes used below, 1 leads to the toast about an
  // unreachable network, 2 to the one about a time-out, and 7 to none.
  if (networkError != 0) {
    arg.set(UpLoadResource::kKeyNetworkError,
            base::Value::dictionary({{"domain", "NSURLErrorDomain"}, {"code", networkError}}));
  }
  return arg;
}

class RootRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Application, alerts, defaults and core are shared by the whole process, so what an earlier
    // test left in them is cleared before anything new is set up.
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    coretest::releaseCore();
    // The addresses, the network state, the backend and the plugin all have to be in place before
    // the launch: the root sends its first requests while it is being created, and a backend set
    // later would miss them.
    base::Settings::set("api_base", base::Value(kApiBase));
    base::Settings::set("download_host", base::Value("http://127.0.0.1:1/"));
    // Tests begin offline; those that need the network change this override and then make the
    // monitor refresh.
    net::Reachability::setOverride(net::Reachability::Status::NotReachable);
    RequestEngineCalls::setBackendForTesting(engine);
    RecordingOutcomeHandler::outcomes().clear();
    TabrinExtension::registerExtension(plugin);
    app.launch();
    root = app.root;
    // A failed assertion in SetUp keeps gtest from running the test body, so the tests can use
    // root without checking it.
    ASSERT_TRUE(root);
  }
  void TearDown() override {
    // Transitions still animating hold their screens: let them end first.
    env.fastForwardBy(1.0);
    // Watches the root without holding it. The fixture's own reference is dropped next, so after
    // the stop this expires only if nothing else still keeps the screen.
    std::weak_ptr<RootViewController> gone = root;
    root.reset();
    app.stop();
    EXPECT_TRUE(gone.expired()) << "the app's end releases the root screen";
    // The hooks are undone after the app has stopped, so that a request sent during the stop still
    // goes to the recording engine.
    RequestEngineCalls::setBackendForTesting(nullptr);
    net::Reachability::setOverride(std::nullopt);
    base::Settings::reset();
  }

  static std::shared_ptr<CampusSingleton> session() { return CampusSingleton::sharedInstance(); }

  // A logged-in user (account record and student) as the login chain leaves it.
  void logIn(const std::string& userID, int accountType = 0) {
    auto account = base::make<DMAccount>();
    account->userID = userID;
    // Type 0 is an account with a mobile number. Any other type gets a text such as "2_outside",
    // which is no number and is not kept at log-out.
    account->userMobile = accountType == 0 ? "13900000009" : base::format("%d_outside", accountType);
    account->accountType = accountType;
    // Both records go straight into the session under the same user id. No login message is sent,
    // so the login chain does not start.
    session()->setAccount(DMAccount::sessionValue(account));
    session()->setStudent(base::Value::dictionary({{"user_id", base::Value(userID)}}));
  }
  // Uses the user logged in at the time of the call: after logIn("20001"), "/notice" gives an
  // address ending in /20001/notice, and for a guest the id is "0". Build the URL after the login
  // it is meant for.
  std::string ownURL(const std::string& path) const {
    return base::format("%@/%@%@", kApiBase, session()->currentUserID(), path);
  }

  // Sends the result the way unclaimed ones reach the root and lets the loop run dry. Delayed work
  // does not run here: the clean-up two seconds after a refused login needs fastForwardBy.
  void toRoot(int type, int result, base::Value arg) {
    Global::sendMessageToRootController(type, result, std::move(arg));
    env.runUntilIdle();
  }
  std::shared_ptr<ui::NavigationController> nav() const { return app.navigation(); }
  std::string topClass() const { return app.topClass(); }

  // Declared before the other members, so it is built first and destroyed last, and the app below
  // it has a task environment for its whole life.
  base::test::TaskEnvironment env;
  std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
  std::shared_ptr<SentMessages> plugin = std::make_shared<SentMessages>();
  apptest::AppRun app;
  std::shared_ptr<RootViewController> root;
  // Bound to the list inside app, so a toast shows here at once and clearing this list clears the
  // app's. app has to stay declared above it.
  std::vector<std::string>& toasts = app.toasts;
};

TEST_F(RootRoutingTest, CreationWiresTheServicesAndTheAutomaticLoginWaitsForTheNextPass) {
  // During the launch: the setting and the version file are asked for, the school list is
  // registered for sync; the automatic login (700030) has not run yet.
  EXPECT_EQ(engine->urlsOf(kTaskMsgServerSetting),
            std::vector<std::string>{std::string(kApiBase) + "/0/campus/bind/text"});
  ASSERT_EQ(engine->urlsOf(kTaskMsgVersionFile).size(), 1u);
  EXPECT_EQ(engine->urlsOf(kTaskMsgVersionFile)[0],
            "http://127.0.0.1:1/ios/" + base::Bundle::name());
  // The 0 in this path and in the setting's is the user id at this point: nobody has been logged
  // in yet.
  EXPECT_TRUE(UpLoadResource::sharedInstance()->isSyncURL(std::string(kApiBase) + "/0/campus/school/time"));
  EXPECT_EQ(Global::rootController(), root) << "the root is the bus's first screen";
  EXPECT_EQ(session()->rootViewController(), root);
  // The handle keeps its delegate weakly, so it is locked before the comparison. The root is cast
  // to the delegate interface because an object with several bases may have a different address
  // for each.
  EXPECT_EQ(XMPPConnetHandle::sharedInstance()->delegate().lock().get(),
            static_cast<XMPPConnetHandleDelegate*>(root.get()));
  // Read before the loop has run. The automatic login is waiting in the queue, so nothing covers
  // the root yet.
  EXPECT_EQ(topClass(), "RootViewController");

  // The next pass: no stored account, the root is on top, so the home page opens as a guest.
  env.runUntilIdle();
  EXPECT_TRUE(session()->isGuestUser());
  EXPECT_EQ(topClass(), "RevealController");
  // topClass() names just the RevealController, so the home page is looked for by its class among
  // the screens the bus knows.
  EXPECT_TRUE(Global::findController(base::Class::named(HomePageViewController::kClassName)));
}

TEST_F(RootRoutingTest, TheNetworkComingBackAsksForTheSettingUntilOneArrived) {
  env.runUntilIdle();
  // The monitor reports from its own thread; the root answers on the main loop.
  auto online = [] {
    // The root writes the network state into the user defaults, "chat" when online and "away" when
    // not. The test reads it there to learn that a report has been dealt with.
    return base::UserDefaults::standard().stringForKey(RootViewController::kOnlineStatusKey);
  };
  // Changes the network, makes the monitor look at it and waits until the root has written the
  // expected word. Without the wait the checks could run before the monitor's thread has reported.
  auto report = [&](net::Reachability::Status status, const char* expected) {
    net::Reachability::setOverride(status);
    root->reachability()->refresh();
    return env.runUntil([&] { return online() == expected; });
  };
  ASSERT_TRUE(env.runUntil([&] { return online() == "away"; })) << "the first report";
  // The one request is that of the launch; the first report says offline and adds none.
  EXPECT_EQ(engine->urlsOf(kTaskMsgServerSetting).size(), 1u);

  ASSERT_TRUE(report(net::Reachability::Status::Reachable, "chat"));
  EXPECT_EQ(engine->urlsOf(kTaskMsgServerSetting).size(), 2u) << "asked again: none arrived";
  EXPECT_TRUE(engine->urlsOf(kTaskMsgRelogin).empty()) << "a guest is not logged in again";

  toRoot(kTaskMsgServerSetting, 0,
         base::Value::dictionary({{"sysSettingInfo", base::Value::dictionary({{"setting", base::Value::dictionary()}})}}));
  // With a setting received, the network's return no longer asks for it, which is why the count
  // stays at 2 further down.
  EXPECT_TRUE(root->serverSettingRequested());
  logIn("20001");
  // The network has to go first, since the last report was already "chat" and only a return starts
  // the login again.
  ASSERT_TRUE(report(net::Reachability::Status::NotReachable, "away"));
  ASSERT_TRUE(report(net::Reachability::Status::Reachable, "chat"));
  EXPECT_EQ(engine->urlsOf(kTaskMsgServerSetting).size(), 2u) << "the setting is there";
  // The difference from the first return is the user: the guest was left alone, while 20001 is
  // logged in again, once, through the login address.
  ASSERT_EQ(engine->urlsOf(kTaskMsgRelogin).size(), 1u);
  EXPECT_EQ(engine->urlsOf(kTaskMsgRelogin)[0], RootViewController::loginURL());
  EXPECT_TRUE(session()->logoutFlag()) << "a login again arms the clean-up";
}

TEST_F(RootRoutingTest, ReturningToTheForegroundWithoutNetworkDoesNothing) {
  env.runUntilIdle();
  logIn("20001");
  // Hides the fixture's member of the same name: in this test app is the ui::Application, not the
  // AppRun.
  auto& app = ui::Application::sharedApplication();
  auto backAndForth = [&] {
    app.enterBackground();
    app.enterForeground();
    env.runUntilIdle();
  };
  const auto checks = engine->urlsOf(kTaskMsgVersionFile).size();
  backAndForth();
  // No version check and no login again while offline, although a user is logged in.
  EXPECT_EQ(engine->urlsOf(kTaskMsgVersionFile).size(), checks);
  EXPECT_TRUE(engine->urlsOf(kTaskMsgRelogin).empty());

  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  root->reachability()->refresh();
  env.runUntilIdle();
  // Taken after the refresh, because the network coming back logs the user in by itself. The
  // increase counted below is then due to the return to the foreground alone.
  const auto logins = engine->urlsOf(kTaskMsgRelogin).size();
  backAndForth();
  EXPECT_EQ(engine->urlsOf(kTaskMsgVersionFile).size(), checks + 1);
  EXPECT_EQ(engine->urlsOf(kTaskMsgRelogin).size(), logins + 1);
}

TEST_F(RootRoutingTest, ResultsOfTheApiHostSetTheServerUpdatingFlag) {
  env.runUntilIdle();
  const std::string api = std::string(kApiBase) + "/20001/notice";
  // The flag carries over from row to row, so their order matters. The second and third rows can
  // show that nothing changes only because the first has set the flag, and the fifth sets it again
  // for the last one to clear.
  struct Case {
    const char* what;
    std::string url;
    int result;
    bool expected;
  } cases[] = {
      {"997 from the API host", api, 997, true},
      {"a failure (-1) changes nothing", api, -1, true},
      {"another host changes nothing", "http://127.0.0.1:1/ios/x", 0, true},
      {"any other code clears it", api, 0, false},
      {"997 again", api, 997, true},
      {"a server status clears it", api, 12, false},
  };
  for (const auto& c : cases) {
    toRoot(700112, c.result, base::Value::dictionary({{UpLoadResource::kKeyURL, base::Value(c.url)}}));
    EXPECT_EQ(session()->serverUpdating(), c.expected) << c.what;
  }
}

TEST_F(RootRoutingTest, RefusedCredentials) {
  env.runUntilIdle();  // guest; the home page is on top
  // A guest, or a URL of another user: claimed without a word (no network toast either).
  toRoot(700112, -1, failure(ownURL("/notice"), 401, 1));
  logIn("20001");
  // The id has to match as a whole part of the path: 20002 is another user, and 200010 merely
  // begins with 20001. A comparison by prefix would take the second for this user's own and ask
  // for a new login.
  toRoot(700112, -1, failure(std::string(kApiBase) + "/20002/notice", 401, 1));
  toRoot(700112, -1, failure(std::string(kApiBase) + "/200010/notice", 401, 1));
  // The three results above carry network error 1, which the tail would turn into a toast. An
  // empty list therefore shows that they were claimed before they got there.
  EXPECT_TRUE(toasts.empty());
  EXPECT_FALSE(root->loginNaviController());

  // A request of the current user: a login again is asked for, over the whole stack.
  toRoot(700112, -1, failure(ownURL("/notice"), 401, 1));
  EXPECT_EQ(toasts, std::vector<std::string>{"认证失败，请重新登录~~"});
  ASSERT_TRUE(root->loginNaviController());
  // The login page lies directly in the navigation's own view, so it covers whatever screen is on
  // top without being pushed onto the stack.
  EXPECT_EQ(root->loginNaviController()->view()->superview(), nav()->view().get());
  EXPECT_EQ(root->loginNaviController()->topViewController()->className(),
            "NewLoginController");

  // While the login page is registered the step stands aside: the tail's toast shows.
  toasts.clear();
  toRoot(700112, -1, failure(ownURL("/notice"), 401, 1));
  EXPECT_EQ(toasts, std::vector<std::string>{"无法连接到网络，请检查网络设置后重试~"});

  // The login page closes itself (700019): the overlay goes.
  auto login = root->loginNaviController()->topViewController();
  toRoot(kTaskMsgCloseLoginFlow, 0, base::Value(std::static_pointer_cast<base::Object>(login)));
  EXPECT_FALSE(root->loginNaviController());
  // The page is closed, but this pointer would still keep it alive for the rest of the test.
  login.reset();
  env.runUntilIdle();

  // A refused login attempt ends the session: two seconds later the full clean-up runs.
  toasts.clear();
  toRoot(kTaskMsgLogin, -1, failure(RootViewController::loginURL(), 401));
  EXPECT_EQ(toasts, std::vector<std::string>{"认证失败~~"});
  // The flag marks a log-out that is still pending; the clean-up takes it down again when it has
  // run.
  EXPECT_TRUE(session()->logoutFlag());
  // The two steps bracket the delay of two seconds: after 1.9 the user is still logged in, after
  // 2.1 the session is a guest's.
  env.fastForwardBy(1.9);
  EXPECT_EQ(session()->currentUserID(), "20001") << "not before two seconds";
  env.fastForwardBy(0.2);
  EXPECT_FALSE(session()->logoutFlag());
  EXPECT_EQ(session()->currentUserID(), "0");
  EXPECT_TRUE(session()->isGuestUser());
  EXPECT_EQ(DMAccount::currentAccount()->userMobile, "13900000009") << "the number is kept";
  EXPECT_EQ(topClass(), "RevealController");
}

TEST_F(RootRoutingTest, TheCleanUpRunsOncePerLogOutAndKeepsOnlyAMobileNumber) {
  env.runUntilIdle();
  // Type 0 keeps its number for the next login, while type 2, whose stored mobile is "2_outside",
  // is left with an empty one.
  struct Case {
    int accountType;
    const char* keptMobile;
  } cases[] = {{0, "13900000009"}, {2, ""}};
  for (const auto& c : cases) {
    logIn("20001", c.accountType);
    // The clean-up acts only while this flag is set. The first run clears it, which leaves the
    // second one nothing to do.
    session()->setLogoutFlag(true);
    base::NotificationCenter::defaultCenter().post(RootViewController::kCleanupNotification);
    // The notifications go out at 0 and 1.0 seconds and each waits two. At 2.5 the first clean-up
    // has run, at 2.0, and the second is due at 3.0. The new login falls in between, and at 3.5 it
    // must still be there.
    env.fastForwardBy(1.0);
    base::NotificationCenter::defaultCenter().post(RootViewController::kCleanupNotification);
    env.fastForwardBy(1.5);  // the first clean-up ran, the second is still waiting
    ASSERT_EQ(session()->currentUserID(), "0");
    EXPECT_EQ(DMAccount::currentAccount()->userMobile, c.keptMobile) << c.accountType;
    EXPECT_TRUE(session()->isGuestUser());
    logIn("20003", c.accountType);
    env.fastForwardBy(1.0);  // the second finds no log-out pending
    EXPECT_EQ(session()->currentUserID(), "20003") << "account type " << c.accountType;
  }
  // "kShoudlCleanUp" without a pending log-out changes nothing.
  logIn("20001");
  base::NotificationCenter::defaultCenter().post(RootViewController::kShouldCleanUpNotification);
  // Three seconds are longer than the clean-up's delay of two, so one started by mistake would
  // have run by now.
  env.fastForwardBy(3);
  EXPECT_TRUE(session()->finishLoad());
  EXPECT_EQ(session()->currentUserID(), "20001");
}

TEST_F(RootRoutingTest, PhoneBindingSpeechBanAndTheTail) {
  env.runUntilIdle();
  logIn("20001");
  // The outcomes depend on result and argument together: 403 counts with a result of -1, and 23 is
  // a result of its own. The last row carries the time-out code 2 but a result of 0, so it shows
  // nothing.
  struct Case {
    const char* what;
    int result;
    base::Value arg;
    std::vector<std::string> toasts;
  } cases[] = {
      {"403: binding needed", -1, failure(ownURL("/x"), 403),
       {"该操作需要绑定手机号码才能进行哦"}},
      {"23: speech ban", 23, failure(ownURL("/x"), 0), {"啊哦~您的发言不符合四方校园的相关规定，现在不能发言了哦~稍后才可以发言哒"}},
      {"timed out", -1, failure(ownURL("/x"), 0, 2), {"网络请求超时，请稍后重试~"}},
      {"unreachable", -1, failure(ownURL("/x"), 0, 1), {"无法连接到网络，请检查网络设置后重试~"}},
      {"another network error", -1, failure(ownURL("/x"), 0, 7), {}},
      {"a success", 0, failure(ownURL("/x"), 0, 2), {}},
  };
  for (auto& c : cases) {
    toasts.clear();
    toRoot(700112, c.result, c.arg);
    EXPECT_EQ(toasts, c.toasts) << c.what;
  }

  // 273: the low-version alert; its first button checks the version again.
  const auto checks = engine->urlsOf(kTaskMsgVersionFile).size();
  toRoot(700112, 273, failure(ownURL("/x"), 0));
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "检查更新");
  EXPECT_EQ(alert->message(), "应用程序版本偏低，是否检查新版本？");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "检查更新");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "忽略");
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("检查更新"));
  env.runUntilIdle();
  // Compared with the count taken before the alert, as the launch has already asked for the file
  // once.
  EXPECT_EQ(engine->urlsOf(kTaskMsgVersionFile).size(), checks + 1);
}

// An upload's progress goes out as its percentage under the progress type: at 23 per cent a
// photo on its way is not the server refusing a write as a ban; only an answer that names its
// request is.
TEST_F(RootRoutingTest, OnlyAServersAnswerOf23SaysTheSpeechBan) {
  env.runUntilIdle();
  logIn("20001");
  const std::string ban = "啊哦~您的发言不符合四方校园的相关规定，现在不能发言了哦~稍后才可以发言哒";
  auto job = [&](const char* file) {
    return base::Value::dictionary({{"_job_id", base::Value(7)},
                                    {"_job_url", base::Value(ownURL("/file"))},
                                    {"_job_file_path", base::Value(std::string("/tmp/") + file)},
                                    {"_job_isMainJob", base::Value(false)}});
  };
  struct Case {
    const char* what;
    int type;
    double progress;  // < 0: a server's answer instead, of `result`
    int result;
    base::Value arg;
    std::vector<std::string> toasts;
  } cases[] = {
      {"a chat photo at 23 per cent", ResourceProgress::kUploadProgressType, 0.235, 0, job("chat.jpg"), {}},
      {"a course photo at 23 per cent", ResourceProgress::kUploadProgressType, 0.231, 0, job("course.jpg"), {}},
      {"a file coming down at 23 per cent", ResourceProgress::kDownloadProgressType, 0.232, 0, job("song.mp3"), {}},
      {"a post answered", kTaskMsgPublishCampusPost, -1, 0, failure(ownURL("/campus/myspace/1001"), 200), {"发帖成功"}},
      {"the post answered with the ban", kTaskMsgPublishCampusPost, -1, 23,
       failure(ownURL("/campus/myspace/1001"), 200), {ban}},
  };
  for (auto& c : cases) {
    toasts.clear();
    if (c.progress >= 0) {
      // Progress is sent as a whole percentage in the place of the result: 0.235, 0.231 and 0.232
      // all arrive as 23, the very number that means the speech ban in a server's answer.
      ResourceProgress(nullptr, c.type).setProgress(c.progress);
      env.runUntilIdle();
    } else {
      // The two answered rows have the same type and the same URL. Only the result differs, 0 for
      // the success toast and 23 for the ban.
      toRoot(c.type, c.result, c.arg);
    }
    EXPECT_EQ(toasts, c.toasts) << c.what;
  }
}

TEST_F(RootRoutingTest, TheTailHandsOutcomesToAFreshHandlerUnlessARuleEndedFirst) {
  env.runUntilIdle();
  logIn("20001");
  auto handlers = session()->messageHandlerDic();
  // Nothing is written back to the session after this loop: the Value shares its contents with the
  // session's dictionary, so the entries made here are the ones the root finds.
  for (int type : {700600, kTaskMsgCreateStudent}) {
    handlers.set(base::format("%d", type), "RecordingOutcomeHandler");
  }
  // Result 0 goes to sentTaskSuccessed; the 5 on the next line goes to sentTaskFailedwithData.
  toRoot(700600, 0, base::Value::dictionary());
  toRoot(700600, 5, base::Value::dictionary());
  // 700037 ends with true whatever the result: no outcome, no tail.
  toRoot(kTaskMsgCreateStudent, 5, failure(ownURL("/student"), 0, 2));
  // kTaskMsgCreateStudent has a handler entered too, yet leaves no outcome. Its argument carries
  // the time-out code, so the empty toast list below shows that the tail did not run for it
  // either.
  EXPECT_EQ(RecordingOutcomeHandler::outcomes(), (std::vector<std::string>{"ok 700600", "failed 700600"}));
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(root->studentIdForSave(), "") << "a failed creation keeps the id";
}

TEST_F(RootRoutingTest, TheHomePageIsBuiltOnceAndTheOverlayOpensOnce) {
  env.runUntilIdle();
  ASSERT_EQ(topClass(), "RevealController");
  // The request comes from a screen lying over the home page, so entering the home has to go back
  // to the one already built.
  auto other = base::make<OtherScreen>();
  nav()->pushViewController(other, false);
  root->enterHomePageFromViewController(other, false);
  env.runUntilIdle();
  EXPECT_EQ(nav()->viewControllers().size(), 1u) << "popped to the bottom, no second home page";

  // 700050 asks for the login page once; a second ask while it is shown changes nothing.
  toRoot(kTaskMsgGuestRefused, 0, base::Value());
  auto first = root->loginNaviController();
  ASSERT_TRUE(first);
  toRoot(kTaskMsgGuestRefused, 0, base::Value());
  // Compared with the first overlay itself: one that had been replaced would be non-null as well.
  EXPECT_EQ(root->loginNaviController(), first);
}

TEST_F(RootRoutingTest, TheSchoolConfirmationCoversTheAskingStackUntilItClosesItself) {
  env.runUntilIdle();
  auto asking = base::make<AskingScreen>();
  nav()->pushViewController(asking, false);
  env.runUntilIdle();

  toRoot(kTaskMsgConfirmSchool, 0, base::Value());
  // The confirmation needs a screen to report back to, taken from the message's argument; with an
  // empty argument nothing is laid over the stack.
  EXPECT_FALSE(root->loginNaviController()) << "no asking screen, no card";

  toRoot(kTaskMsgConfirmSchool, 0, base::Value(std::static_pointer_cast<base::Object>(asking)));
  auto overlay = root->loginNaviController();
  ASSERT_TRUE(overlay);
  auto card = std::dynamic_pointer_cast<SchoolConfirmViewController>(overlay->topViewController());
  ASSERT_TRUE(card);
  EXPECT_EQ(overlay->view()->superview(), nav()->view().get()) << "over the whole stack";
  EXPECT_EQ(overlay->view()->frame(), nav()->view()->bounds());
  EXPECT_TRUE(overlay->isNavigationBarHidden());
  // The delegate is the screen's second base class, so the pointer is cast to it before comparing,
  // as the two addresses may differ.
  EXPECT_EQ(card->delegate().get(), static_cast<SchoolConfirmDelegate*>(asking.get()));
  EXPECT_EQ(nav()->topViewController(), asking) << "laid over, neither pushed nor presented";

  toRoot(kTaskMsgConfirmSchool, 0, base::Value(std::static_pointer_cast<base::Object>(asking)));
  EXPECT_EQ(root->loginNaviController(), overlay) << "one card at a time";

  // Confirming with a school shown: the card asks the root to remove it, then the asking
  // screen goes on.
  card->view();
  card->schoolConfirmView()->setSchoolInfo("演示大学");
  card->disappearSchoolConfiremView();
  env.runUntilIdle();
  EXPECT_FALSE(root->loginNaviController());
  EXPECT_EQ(overlay->view()->superview(), nullptr);
  // Exactly one call, although the confirmation was asked for twice while the card was up.
  EXPECT_EQ(asking->done, 1);
}

TEST_F(RootRoutingTest, TheImageCacheLosesItsOldestFilesAtMost202AStart) {
  env.runUntilIdle();
  namespace fs = std::filesystem;
  const fs::path folder = net::ImageCache::shared()->folder();
  // The folder may not exist yet; an existing one is no error here. The exact counts below rely on
  // it holding no other files at this point.
  fs::create_directories(folder);
  // Eight days old, which is old enough to be removed, while the file named fresh keeps the time
  // of its writing.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 8);
  // 250 old files are more than one pass may remove, which is 202, so two passes are needed to see
  // both the limit and the end.
  for (int i = 0; i < 250; ++i) {
    fs::path file = folder / base::format("old-%d", i);
    std::ofstream(file) << "x";
    // Set after the writing: the stream is a temporary and closes at the end of the line above, so
    // no later write can move the time forward again.
    fs::last_write_time(file, old);
  }
  std::ofstream(folder / "fresh") << "x";
  auto count = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) n += entry.is_regular_file() ? 1 : 0;
    return n;
  };
  root->deleteCache();
  // 251 files less 202 leave 49, which are 48 old ones and the fresh one. The second pass takes
  // the 48 and leaves 1.
  EXPECT_EQ(count(), 250 + 1 - 202);
  root->deleteCache();
  EXPECT_EQ(count(), 1) << "the rest at the next start; the fresh file stays";
  EXPECT_TRUE(fs::exists(folder / "fresh"));
}

TEST_F(RootRoutingTest, TheRulesOfTheLoginChainAndTheSession) {
  env.runUntilIdle();
  const std::string me = "20001";
  const base::Value reply = base::Value::dictionary(
      {{"status", "0"}, {"user", base::Value::dictionary({{"id", me}, {"did", "D9"}, {"admin_flag", "1"}})}});
  const base::Value student = base::Value::dictionary(
      {{"status", "0"}, {"student", base::Value::dictionary({{"user_id", me}, {"name", "演示"}})}});
  // Only the automatic-login column varies: "yes" leads on to reading the stored student, "no"
  // opens the home page straight away.
  auto accountRow = [](const char* autoLogin) {
    return base::Value::array({base::Value::dictionary({{"_account_id", "20001"},
                                                        {"_account_mobile", "13900000001"},
                                                        {"_account_isAutoLogin", autoLogin}})});
  };
  struct Case {
    const char* what;
    bool loggedIn;
    bool homeOnTop;  // the home page over the root (else the root is on top)
    int type;
    int result;
    base::Value arg;
    std::vector<int> sends;                          // task messages sent on, in order
    std::vector<std::pair<int, std::string>> gets;   // plain GETs started
    std::vector<std::string> toasts;
    bool homePushed;                                 // the home page (newly) on top
  };
  const std::string api = kApiBase;
  // Each row runs one step of the chain alone. Put together they give the path of a login: the
  // reply is saved, the navigation page is asked for, then the profile, which is saved in turn,
  // and the home page opens. A missing, foreign or failed navigation page does not stop the chain
  // but goes on to the profile.
  const Case cases[] = {
      {"stored account allowing automatic login", false, false, kTaskMsgReadLastAccount, 0,
       accountRow("yes"), {kTaskMsgReadStudentAsync}, {}, {}, false},
      {"stored account without automatic login", false, false, kTaskMsgReadLastAccount, 0,
       accountRow("no"), {}, {}, {}, true},
      {"no stored account, another screen on top", false, true, kTaskMsgReadLastAccount, 0,
       base::Value::array(), {}, {}, {}, false},
      {"stored student of another user", true, false, kTaskMsgReadStudentAsync, 0,
       base::Value::array({base::Value::dictionary({{"_student_user_id", "99"}, {"user_id", "99"}})}),
       {}, {}, {}, false},
      {"login reply", true, false, kTaskMsgLogin, 0, reply,
       {kTaskMsgSaveLogin, kTaskMsgCampusCardRole}, {{kTaskMsgCampusCardRole, api + "/20001/role"}}, {}, false},
      {"login again refused by the server", true, true, kTaskMsgRelogin, 5, base::Value::dictionary(),
       {}, {}, {}, false},
      {"login failed with the root on top", true, false, kTaskMsgLogin, 5, base::Value::dictionary(),
       {}, {}, {}, true},
      {"login saved, root on top: the navigation page", true, false, kTaskMsgSaveLogin, 0, base::Value(),
       {kTaskMsgCampusNavigation}, {{kTaskMsgCampusNavigation, api + "/20001/campus/navigation"}}, {}, false},
      {"login saved under another screen: the profile", true, true, kTaskMsgSaveLogin, 0, base::Value(),
       {kTaskMsgOwnStudentProfile}, {{kTaskMsgOwnStudentProfile, api + "/20001/campus/student"}}, {}, false},
      {"navigation page without a page", true, false, kTaskMsgCampusNavigation, 0,
       base::Value::dictionary({{"status", "0"}}), {kTaskMsgOwnStudentProfile},
       {{kTaskMsgOwnStudentProfile, api + "/20001/campus/student"}}, {}, false},
      // A guidance page outside the app's own hosts loads nothing: the profile, as without one.
      {"navigation page of another host", true, false, kTaskMsgCampusNavigation, 0,
       base::Value::dictionary({{"status", "0"}, {"response", "https://elsewhere.example/guidance.html"}}),
       {kTaskMsgOwnStudentProfile}, {{kTaskMsgOwnStudentProfile, api + "/20001/campus/student"}}, {}, false},
      {"navigation page that is a file", true, false, kTaskMsgCampusNavigation, 0,
       base::Value::dictionary({{"status", "0"}, {"response", "file:///etc/passwd"}}),
       {kTaskMsgOwnStudentProfile}, {{kTaskMsgOwnStudentProfile, api + "/20001/campus/student"}}, {}, false},
      {"navigation request failed", true, false, kTaskMsgCampusNavigation, -1,
       failure(api + "/20001/campus/navigation", 500), {kTaskMsgOwnStudentProfile},
       {{kTaskMsgOwnStudentProfile, api + "/20001/campus/student"}}, {}, false},
      {"profile", true, false, kTaskMsgOwnStudentProfile, 0, student, {kTaskMsgSaveOwnStudentProfile}, {}, {}, false},
      {"profile request failed: the account stays", true, false, kTaskMsgOwnStudentProfile, -1,
       failure(api + "/20001/campus/student", 500), {}, {}, {}, false},
      {"profile refused: the account is not usable", true, false, kTaskMsgOwnStudentProfile, 5,
       base::Value::dictionary(), {}, {}, {"您的账号出现了异常！"}, false},
      {"profile saved without a home page", true, false, kTaskMsgSaveOwnStudentProfile, 0, base::Value(),
       {}, {}, {}, true},
      {"cover uploaded", true, false, kTaskMsgUploadWallPage, 0, student, {kTaskMsgSaveOwnStudentProfile},
       {}, {"上传成功"}, false},
      {"voice upload failed", true, false, kTaskMsgUploadStudentAudio, 5, base::Value::dictionary(), {}, {},
       {"上传失败"}, false},
      {"verification code: number taken", true, false, kTaskMsgGetValidCodeReBind, 469, base::Value(), {}, {},
       {"该号码已经被注册了!"}, false},
      {"rebinding: code expired", true, false, kTaskMsgReBindMobile, 2004, base::Value(), {}, {},
       {"随机码失效!"}, false},
      {"rebinding done", true, false, kTaskMsgReBindMobile, 0, base::Value(), {}, {}, {"成功绑定手机号！"}, false},
      {"locked details", true, false, kTaskMsgRealnameLocked, 0, base::Value(), {}, {},
       {"亲,你已经通过实名认证，无法修改此信息!"}, false},
      {"outside account authorised", true, false, kTaskMsgOutsideAccountLogin, 0, base::Value(), {}, {},
       {"第三方账号授权成功~~"}, false},
      {"outside account refused", true, false, kTaskMsgOutsideAccountLogin, -1, base::Value(), {}, {},
       {"第三方账号授权失败~~"}, false},
      {"a screen asks for a version check", true, false, kTaskMsgCheckVersion, 0, base::Value(),
       {kTaskMsgVersionFile}, {{kTaskMsgVersionFile, "http://127.0.0.1:1/ios/" + base::Bundle::name()}}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied before each row, since an earlier rule may have logged somebody in; a row without
    // loggedIn then starts with no user at all.
    session()->setAccount(base::Value::dictionary());
    session()->setStudent(base::Value::dictionary());
    if (c.loggedIn) logIn(me);
    nav()->popToRootViewControllerAnimated(false);
    // Several rules look at what is on top. A saved login asks for the navigation page when that
    // is the root, but for the profile when another screen covers it.
    if (c.homeOnTop) nav()->pushViewController(base::make<OtherScreen>(), false);
    env.runUntilIdle();
    // The records are cleared after the loop has run, so nothing from setting up the row is taken
    // for a send of the rule.
    plugin->sent.clear();
    engine->gets.clear();
    toasts.clear();
    // Taken last, with the row's own screens in place, so a different number afterwards comes from
    // the rule.
    const auto screens = nav()->viewControllers().size();
    // The rule's own sends happen during the call (a send from the main thread runs at once);
    // what their results set in motion comes later and is not looked at here.
    root->handleMessage(c.type, c.result, c.arg);
    // A home page that opens sends the post-login requests of its own load after the rule's.
    auto sends = plugin->types();
    auto gets = engine->gets;
    if (c.homePushed) {
      // Cuts off what comes after the expected sends. The smaller size is used, so a list that is
      // too short stays short and still fails.
      sends.resize(std::min(sends.size(), c.sends.size()));
      gets.resize(std::min(gets.size(), c.gets.size()));
    }
    EXPECT_EQ(sends, c.sends);
    EXPECT_EQ(gets, c.gets);
    EXPECT_EQ(toasts, c.toasts);
    // The class on top does not tell a new home page from one that was there before, so the stack
    // must have changed its size too.
    EXPECT_EQ(topClass() == "RevealController" && nav()->viewControllers().size() != screens,
              c.homePushed);
  }

  // The level title goes into the session's credits summary, only from a good reply.
  auto credits = base::make<DMCreditsInfo>();
  credits->levelTitle = "新生";
  session()->setCreditInfo(credits);
  // The failed reply carries a different title from the one set, so taking it over by mistake
  // would show.
  root->handleMessage(kTaskMsgLevelTitle, -1, base::Value::dictionary({{"response", "错"}}));
  EXPECT_EQ(credits->levelTitle, "新生");
  root->handleMessage(kTaskMsgLevelTitle, 0, base::Value::dictionary({{"response", "学霸"}}));
  EXPECT_EQ(credits->levelTitle, "学霸");
}

TEST_F(RootRoutingTest, ANamedGuidancePageIsShownOnceLoadedAndOneThatFailsOpensTheHome) {
  env.runUntilIdle();
  logIn("20001");
  const std::string good = "http://127.0.0.1:1/guidance/index.html";
  const std::string bad = "http://127.0.0.1:1/down/guide.html";
  // Web views get an engine that loads without a network and fails for one address only. The
  // address is captured by value, so the factory does not depend on this test's variables.
  ui::WebView::setEngineFactory([bad] {
    auto engine = std::make_unique<ui::HeadlessWebEngine>();
    engine->setFailure(bad, {-1001, "timed out"});
    return std::unique_ptr<ui::WebEngine>(std::move(engine));
  });
  // A guard object, so that the factory is taken back even when an ASSERT leaves the test early;
  // later tests would otherwise get this engine too.
  struct RestoreEngine {
    ~RestoreEngine() { ui::WebView::setEngineFactory(nullptr); }
  } restoreEngine;
  auto navigationReply = [](const std::string& page) {
    return base::Value::dictionary({{"status", "0"}, {"response", base::Value(page)}});
  };

  // A page that loads: no profile request; the page loads in the root's size with a 5 s limit,
  // then the guidance screen shows it.
  nav()->popToRootViewControllerAnimated(false);
  env.runUntilIdle();
  plugin->sent.clear();
  // Called directly instead of through toRoot, which would run the loop: this way the page can be
  // examined while it is still loading.
  root->handleMessage(kTaskMsgCampusNavigation, 0, navigationReply(good));
  auto page = root->guidancePage();
  ASSERT_TRUE(page);
  EXPECT_TRUE(plugin->types().empty()) << "the profile waits for the page";
  EXPECT_EQ(page->frame(), root->view()->bounds());
  EXPECT_EQ(page->delegate().get(), static_cast<ui::WebViewDelegate*>(root.get()));
  EXPECT_EQ(page->request().url, good);
  // The limit belongs to the request itself, so a page that does not answer ends as a failure and
  // the chain can go on.
  EXPECT_EQ(page->request().timeoutInterval, RootViewController::kGuidanceTimeout);
  EXPECT_EQ(topClass(), "RootViewController") << "nothing shows before the page has loaded";
  env.fastForwardBy(1.0);
  ASSERT_EQ(topClass(), "GuidanceViewController");
  auto guidance = std::dynamic_pointer_cast<GuidanceViewController>(nav()->topViewController());
  ASSERT_TRUE(guidance);
  // It is the same web view that did the loading, moved into the guidance screen, so the page is
  // not loaded a second time.
  EXPECT_EQ(guidance->mContentView(), page);
  EXPECT_EQ(page->superview(), guidance->view().get());
  EXPECT_FALSE(root->guidancePage()) << "released once shown";
  // The page's own later loads show no second guidance screen.
  const auto depth = nav()->viewControllers().size();
  page->loadRequest(std::string("http://127.0.0.1:1/guidance/next.html"));
  env.fastForwardBy(1.0);
  EXPECT_EQ(nav()->viewControllers().size(), depth);

  // A page that fails to load: the home page, never an empty guidance screen.
  nav()->popToRootViewControllerAnimated(false);
  // Time for the popping to finish before the second page is asked for.
  env.fastForwardBy(1.0);
  root->handleMessage(kTaskMsgCampusNavigation, 0, navigationReply(bad));
  // The page that is going to fail is held in the same way while it loads. Once the failure is in,
  // the pointer is cleared and the home page takes its place.
  ASSERT_TRUE(root->guidancePage());
  env.fastForwardBy(1.0);
  EXPECT_EQ(topClass(), "RevealController");
  EXPECT_FALSE(root->guidancePage());
}

// The launch overlay, switched on before the root is created.
class RootLaunchOverlayTest : public RootRoutingTest {
 protected:
  void SetUp() override {
    RootViewController::setShouldShowDescriptionView(true);
    RootRoutingTest::SetUp();
  }
  void TearDown() override {
    RootRoutingTest::TearDown();
    // The switch is static and would put the overlay up in later tests too. It is turned off after
    // the app has stopped.
    RootViewController::setShouldShowDescriptionView(false);
  }
  // Counts the requests for the stored account, the step that the automatic login begins with,
  // among the messages the plugin has recorded.
  int autoLogins() const {
    const auto types = plugin->types();
    return static_cast<int>(std::count(types.begin(), types.end(), kTaskMsgReadLastAccount));
  }
};

TEST_F(RootLaunchOverlayTest, TheOverlayTypesItsTextAndTheAutomaticLoginWaitsForItsEnd) {
  env.runUntilIdle();
  auto overlay = root->descriptionView();
  ASSERT_TRUE(overlay) << "put up at the first appearance";
  EXPECT_EQ(autoLogins(), 0) << "no automatic login while the overlay types";
  EXPECT_EQ(overlay->superview(), root->view().get());
  EXPECT_EQ(overlay->frame(), root->view()->bounds());
  // One label for each character: the five pieces of text add up to 31, the number that the timing
  // below is built on.
  EXPECT_EQ(overlay->layerArray().size(), 9u + 10u + 4u + 4u + 4u);
  EXPECT_EQ(overlay->layerArray()[0]->text(), "我");
  EXPECT_EQ(topClass(), "RootViewController");
  // 31 characters, then the report on the next tick.
  env.fastForwardBy(0.2 * 31 + 0.01);
  // At 0.2 seconds a character, the 31st is typed at 6.2 and the end is reported on the 32nd tick,
  // at 6.4. The check at 6.21 falls between the two and the one at 6.41 just after; the extra 0.01
  // keeps both off the ticks.
  EXPECT_EQ(autoLogins(), 0);
  env.fastForwardBy(0.2);
  EXPECT_EQ(autoLogins(), 1);
  env.fastForwardBy(1.0);
  // The root went under the guest's home page: the overlay went with it.
  EXPECT_EQ(topClass(), "RevealController");
  EXPECT_FALSE(root->descriptionView());
  EXPECT_EQ(overlay->superview(), nullptr);
}

TEST_F(RootLaunchOverlayTest, SkippingLogsInOnceAndTakesTheOverlayDown) {
  env.runUntilIdle();
  auto overlay = root->descriptionView();
  ASSERT_TRUE(overlay);
  // One second in, well before the typing would end by itself at 6.4, so the login counted next
  // comes from the skip.
  env.fastForwardBy(0.2 * 5);
  overlay->actionSkip();
  // Read without running the loop: skipping starts the login and takes the overlay down within the
  // call.
  EXPECT_EQ(autoLogins(), 1);
  EXPECT_FALSE(root->descriptionView());
  EXPECT_EQ(overlay->superview(), nullptr);
  overlay->actionSkip();  // a second tap on a view already down
  // Eight seconds go well past the 6.4 at which the typing would have reported its end, so a timer
  // still running would have added a second login.
  env.fastForwardBy(0.2 * 40);
  EXPECT_EQ(autoLogins(), 1) << "the dismissed overlay reports nothing more";
}

TEST_F(RootRoutingTest, TheLoginChainKeepsTheSessionAndTheEngineInStep) {
  env.runUntilIdle();
  // The stored account: the session's account, the engine's login, the password from the
  // secure store (the row's password column is always empty).
  auto stored = base::make<DMAccount>();
  stored->userID = "20001";
  stored->setPassword(std::string("from-the-store"));
  // Puts the password where the root will look for it. The row read below has an empty password
  // column, so the value found in the engine can only come from the store.
  stored->storePasswordToKeyChain();
  plugin->sent.clear();
  // Called directly, without running the loop, so that the list of sends holds just what the rule
  // itself sends.
  root->handleMessage(kTaskMsgReadLastAccount, 0,
         base::Value::array({base::Value::dictionary({{"_account_id", "20001"},
                                                      {"_account_mobile", "13900000001"},
                                                      {"_account_password", ""},
                                                      {"_account_isAutoLogin", "yes"}})}));
  EXPECT_EQ(session()->currentUserID(), "20001");
  // The engine logs in with the mobile number from the row, while the session goes by the user id.
  EXPECT_EQ(UpLoadResource::sharedInstance()->login(), "13900000001");
  EXPECT_EQ(UpLoadResource::sharedInstance()->password(), "from-the-store");
  ASSERT_EQ(plugin->types(), std::vector<int>{kTaskMsgReadStudentAsync});
  EXPECT_EQ(plugin->sent.front().second.stringValue(), "20001");

  // The server setting; the version file: the newest version is announced, a lowest usable
  // one above this build forces the update.
  toRoot(kTaskMsgServerSetting, 0, base::Value::dictionary({{"sysSettingInfo", base::Value::dictionary()}}));
  EXPECT_TRUE(root->serverSettingRequested());
  // A result of -1 does not keep the file's values from being used. An empty lowversion sets no
  // limit, so nothing is forced, although 99.0 is announced as the newest version.
  toRoot(kTaskMsgVersionFile, -1, base::Value::dictionary({{"newversion", "99.0"}, {"lowversion", ""}}));
  EXPECT_EQ(CampusSingleton::versionControl(), "99.0");
  EXPECT_FALSE(root->forceUpdate());
  // Set by hand first, so that the refusal has something to clear. The good answer after it then
  // sets the mark again.
  base::UserDefaults::standard().setBool("DeviceTokenisSend", true);
  toRoot(kTaskMsgRegisterPushToken, 5, base::Value());
  EXPECT_FALSE(base::UserDefaults::standard().boolForKey("DeviceTokenisSend"));
  toRoot(kTaskMsgRegisterPushToken, 0, base::Value());
  EXPECT_TRUE(base::UserDefaults::standard().boolForKey("DeviceTokenisSend"));

  // A profile saved by the registration: its user is read back once the save is done.
  toRoot(kTaskMsgCreateStudent, 0,
         base::Value::dictionary({{"student", base::Value::dictionary({{"user_id", "20001"}})}}));
  // The id is taken from the student in the reply and kept while the save is under way; after the
  // failed creation in an earlier test it stays empty.
  EXPECT_EQ(root->studentIdForSave(), "20001");
}

}  // namespace
}  // namespace root_routing_test
