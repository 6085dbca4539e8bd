// The app's session from end to end against the demo server over loopback HTTPS, with Basic
// credentials checked by the server: a first start is a guest; a login stores the account,
// which logs in by itself at the next start (profile, post-login requests, the refresh on
// the mock clock, the outbox started for the user); a refused password ends in the clean-up;
// a log-out cleans up two seconds later; a database file SQLite cannot read is kept aside and
// made anew, and the account kept in the secure store logs in by itself again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/RootViewController.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/DataModel/Version.h"
#include "UI/Common/Views/FloatingTip/FloatingTipData.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Settings/ChangePasswdContainer.h"
#include "UI/Settings/ChangePasswordViewController.h"
#include "tests/Core/AppRunSupport.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/support/SecretScan.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Platform/Base/Bundle.h"

namespace login_chain_test {

namespace fs = std::filesystem;

std::string storePath() {
  return base::AppFolders::ensureSubfolder(base::AppFolders::applicationSupport(), "QuadHaven") + "/" +
         DataBaseManager::kDatabaseFileName;
}

std::string bytesOf(const std::string& path) { return base::FileUtil::readFile(path).value_or(""); }

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One kind of damage done to the closed store's file.
struct Damage {
  const char* what;
  void (*apply)(const std::string& path);
};

const Damage kDamages[] = {
    {"garbage",
     [](const std::string& path) {
       std::string bytes(64 * 1024, '\0');
       unsigned state = 12345;
       for (char& c : bytes) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
       writeBytes(path, bytes);
     }},
    {"a bad header",
     [](const std::string& path) {
       std::string bytes = bytesOf(path);
       bytes.replace(0, 16, std::string("Not a database!\0", 16));
       writeBytes(path, bytes);
     }},
    {"a file cut to half its size", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
    {"a file cut inside its header", [](const std::string& path) { fs::resize_file(path, 60); }},
    {"a text file", [](const std::string& path) { writeBytes(path, "This is a note, not a store.\nSecond line.\n"); }},
    {"a folder in place of the file",
     [](const std::string& path) {
       fs::remove(path);
       fs::create_directory(path);
       writeBytes(path + "/inside.txt", "kept");
     }},
};

namespace {

using demo::RecordedRequest;

class LoginChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    coretest::releaseCore();
    ASSERT_TRUE(core.startServer());
    core.useServer();
    // No push server here: the channel's attempts are refused at once.
    base::Settings::set("xmpp_port", base::Value(1));
    // The network is "down" for the monitor, so only the chain under test logs in.
    net::Reachability::setOverride(net::Reachability::Status::NotReachable);
    sample = core.server().accounts().front();
  }
  void TearDown() override {
    stop();
    net::Reachability::setOverride(std::nullopt);
  }

  // A start of the app, as the program starts it, with a screen that watches the broadcasts.
  void launch() {
    app.launch();
    root = app.root;
    ASSERT_TRUE(root);
    watch = base::make<coretest::WatchScreen>();
  }
  // The end of the process: everything but the app's folders.
  void stop() {
    // Transitions still animating hold their screens: let them end first.
    core.task().fastForwardBy(1.0);
    watch.reset();
    root.reset();
    app.stop();
  }

  // What the login page does with a number and a password.
  void logInAsTheLoginPageDoes(const std::string& password) {
    auto account = base::make<DMAccount>();
    account->userMobile = sample.mobile;
    account->setPassword(password);
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin(sample.mobile);
    engine->setPassword(password);
    Global::sendMessage(kTaskMsgLogin, base::Value(RootViewController::loginURL()));
  }

  // The account row the login chain saves, with its automatic login switched on.
  bool accountRowSaved() {
    const base::Value rows = DataBaseManager::sharedInstance()->query(
        "SELECT _account_isAutoLogin FROM _account WHERE _account_id = :id",
        base::Value::dictionary({{"id", sample.userId}}), 0, true);
    return rows.count() == 1 && rows[std::size_t{0}]["_account_isAutoLogin"].stringValue() == "yes";
  }

  bool homeOnTop() const { return app.topClass() == "RevealController"; }
  bool loggedIn() const { return !CampusSingleton::sharedInstance()->isGuestUser(); }
  bool waitFor(const std::function<bool()>& condition) {
    return core.task().runUntil(condition);
  }

  std::vector<RecordedRequest> requestsTo(const std::string& pathEnd) {
    std::vector<RecordedRequest> out;
    for (const auto& r : core.server().requests()) {
      if (r.path.size() >= pathEnd.size() &&
          r.path.compare(r.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
        out.push_back(r);
      }
    }
    return out;
  }

  coretest::CoreTestEnvironment core;
  demo::DemoServer::Account sample;
  apptest::AppRun app;
  std::shared_ptr<RootViewController> root;
  std::shared_ptr<coretest::WatchScreen> watch;
  std::vector<std::string>& toasts = app.toasts;
};

TEST_F(LoginChainTest, AFirstStartIsAGuestAndALoginLogsInByItselfAtTheNextStart) {
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  EXPECT_FALSE(loggedIn());
  EXPECT_TRUE(requestsTo("/login").empty()) << "nothing stored: no login";

  // The login page's login: the login GET with Basic credentials, the profile, the home page.
  logInAsTheLoginPageDoes(sample.password);
  ASSERT_TRUE(waitFor([&] { return loggedIn(); }));
  auto logins = requestsTo("/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].method, "GET");
  EXPECT_EQ(logins[0].user, sample.userId) << "the server checked the credentials";
  EXPECT_EQ(logins[0].queryValue("version"), "Iphone_yardpack_" + base::Bundle::version());
  EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserID(), sample.userId);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/campus/student").empty(); }));
  EXPECT_EQ(OutboxRunner::sharedInstance()->userId(), sample.userId) << "the outbox runs for the user";
  stop();

  // The next start: the stored account logs in by itself (its password from the secure store).
  core.server().clearRequests();
  launch();
  ASSERT_TRUE(waitFor([&] { return loggedIn() && homeOnTop(); }));
  logins = requestsTo("/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].user, sample.userId);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/campus/student").empty(); }));
  // The post-login requests went out with the user's credentials. (The component layout is
  // asked for only when no usage statistics start: the first login stored them here.)
  for (const char* path : {"/credit/enter", "/campus/relation"}) {
    ASSERT_TRUE(waitFor([&] { return !requestsTo(path).empty(); })) << path;
    EXPECT_EQ(requestsTo(path)[0].user, sample.userId) << path;
  }
  // The refresh: at once, then every 120 seconds on the mock clock.
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgMainPageRefresh) == 1; }));
  EXPECT_EQ(watch->count(kTaskMsgFriendNewsRefresh), 1);
  core.task().fastForwardBy(119);
  EXPECT_EQ(watch->count(kTaskMsgMainPageRefresh), 1);
  core.task().fastForwardBy(1.5);
  EXPECT_EQ(watch->count(kTaskMsgMainPageRefresh), 2);
  EXPECT_EQ(watch->count(kTaskMsgFriendNewsRefresh), 2);

  // Log-out: the full clean-up two seconds after it is asked for.
  auto session = CampusSingleton::sharedInstance();
  session->setLogoutFlag(true);
  base::NotificationCenter::defaultCenter().post(RootViewController::kCleanupNotification);
  core.task().fastForwardBy(1.9);
  EXPECT_TRUE(loggedIn());
  core.task().fastForwardBy(0.2);
  EXPECT_FALSE(loggedIn());
  EXPECT_EQ(OutboxRunner::sharedInstance()->userId(), "") << "the outbox stops at log-out";
  EXPECT_EQ(UpLoadResource::sharedInstance()->login(), "");
  EXPECT_FALSE(session->isRefreshTimerRunning());
  EXPECT_TRUE(homeOnTop());
  stop();

  // After the log-out the account does not log in by itself.
  core.server().clearRequests();
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  EXPECT_FALSE(loggedIn());
  EXPECT_TRUE(requestsTo("/login").empty());
}

TEST_F(LoginChainTest, EachKindOfDatabaseDamageIsKeptAsideAndTheKeptAccountLogsInByItselfAgain) {
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  logInAsTheLoginPageDoes(sample.password);
  // The profile saved after the login switches the automatic login on.
  ASSERT_TRUE(waitFor([&] { return loggedIn() && accountRowSaved(); }));
  EXPECT_EQ(DataBaseManager::sharedInstance()->recoveredFrom(), "");
  stop();

  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    const std::string path = storePath();
    damage.apply(path);
    const bool folder = fs::is_directory(path);
    const std::string damaged = folder ? bytesOf(path + "/inside.txt") : bytesOf(path);

    core.server().clearRequests();
    launch();
    ASSERT_TRUE(waitFor([&] { return loggedIn() && homeOnTop(); }));
    EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserID(), sample.userId);
    auto logins = requestsTo("/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].user, sample.userId) << "logged in by itself with the kept password";

    // The damaged file is kept as it was, beside the new store, under a name with the time.
    const std::string aside = DataBaseManager::sharedInstance()->recoveredFrom();
    ASSERT_NE(aside, "");
    EXPECT_EQ(fs::path(aside).parent_path(), fs::path(path).parent_path());
    EXPECT_TRUE(fs::path(aside).filename().string().starts_with(
        std::string(DataBaseManager::kDatabaseFileName) + ".damaged-20"))
        << aside;
    EXPECT_EQ(fs::is_directory(aside), folder);
    EXPECT_EQ(folder ? bytesOf(aside + "/inside.txt") : bytesOf(aside), damaged);

    // The new store is a store: the login chain saves the account in it again.
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(waitFor([&] { return accountRowSaved(); }));
    stop();
    fs::remove_all(aside);
  }

  // A sound store stays where it is.
  launch();
  ASSERT_TRUE(waitFor([&] { return loggedIn() && homeOnTop(); }));
  EXPECT_EQ(DataBaseManager::sharedInstance()->recoveredFrom(), "");
  EXPECT_TRUE(accountRowSaved());

  // A log-out forgets the kept account too: a store made anew after it starts as a guest.
  CampusSingleton::sharedInstance()->setLogoutFlag(true);
  base::NotificationCenter::defaultCenter().post(RootViewController::kCleanupNotification);
  core.task().fastForwardBy(2.5);  // the clean-up runs two seconds later
  ASSERT_TRUE(waitFor([&] { return !loggedIn(); }));
  EXPECT_EQ(DMAccount::keptForAutomaticLogin(), nullptr);
  stop();
  kDamages[0].apply(storePath());
  core.server().clearRequests();
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  EXPECT_NE(DataBaseManager::sharedInstance()->recoveredFrom(), "");
  EXPECT_FALSE(loggedIn());
  EXPECT_TRUE(requestsTo("/login").empty());
}

TEST_F(LoginChainTest, ARefusedPasswordEndsTheSessionAndTheNextStartIsAGuest) {
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  logInAsTheLoginPageDoes(sample.password);
  ASSERT_TRUE(waitFor([&] { return loggedIn(); }));
  stop();

  // The password changed elsewhere: the stored one is refused at the next start.
  auto stored = base::make<DMAccount>();
  stored->userID = sample.userId;
  stored->setPassword(std::string("not-the-password"));
  stored->storePasswordToKeyChain();
  core.server().clearRequests();
  launch();
  auto refused = [&] { return std::find(toasts.begin(), toasts.end(), "认证失败~~") != toasts.end(); };
  ASSERT_TRUE(waitFor(refused));
  EXPECT_TRUE(CampusSingleton::sharedInstance()->logoutFlag());
  core.task().fastForwardBy(2.1);
  EXPECT_FALSE(loggedIn());
  EXPECT_FALSE(CampusSingleton::sharedInstance()->logoutFlag());
  EXPECT_TRUE(waitFor([&] { return homeOnTop(); })) << app.topClass();
  stop();

  core.server().clearRequests();
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  EXPECT_TRUE(requestsTo("/login").empty()) << "the refused account no longer logs in by itself";
}

// The messages hub shows each conversation with the picture of its friend row. A log-out and
// a new login of the same account keep those rows, close friends' included, so the pictures
// stay.
TEST_F(LoginChainTest, AfterALogOutAndANewLoginEveryConversationKeepsItsFriendsPicture) {
  // The hub's rows, by the other party: the friend's picture each shows, read as the hub reads
  // them (the answer reaches the watching screen).
  auto hubAvatars = [&] {
    const int asked = watch->count(kTaskMsgReadPMList);
    Global::sendMessage(kTaskMsgReadPMList, base::Value(sample.userId));
    std::map<std::string, std::string> out;
    if (!waitFor([&] { return watch->count(kTaskMsgReadPMList) > asked; })) return out;
    watch->of(kTaskMsgReadPMList).back().arg.forEachItem([&](const base::Value& row) {
      out[row["_personal_messages_other"].stringValue()] = row["_friends_avatar"].stringValue();
    });
    return out;
  };
  // The sample's plain friend and its two close friends, each with conversations.
  const std::vector<std::string> friends = {"20011", "20003", "20013"};
  auto allShown = [&] {
    const auto shown = hubAvatars();
    for (const auto& id : friends) {
      auto it = shown.find(id);
      if (it == shown.end() || it->second.empty()) return false;
    }
    return true;
  };
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  logInAsTheLoginPageDoes(sample.password);
  ASSERT_TRUE(waitFor([&] { return loggedIn(); }));
  ASSERT_TRUE(waitFor(allShown)) << "the first login";
  const auto before = hubAvatars();

  auto session = CampusSingleton::sharedInstance();
  session->setLogoutFlag(true);
  base::NotificationCenter::defaultCenter().post(RootViewController::kCleanupNotification);
  core.task().fastForwardBy(2.1);
  ASSERT_FALSE(loggedIn());

  core.server().clearRequests();
  logInAsTheLoginPageDoes(sample.password);
  ASSERT_TRUE(waitFor([&] { return loggedIn(); }));
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/friend").empty() && !requestsTo("/all").empty(); }));
  core.task().fastForwardBy(5.0);
  const auto after = hubAvatars();
  for (const auto& id : friends) {
    ASSERT_TRUE(after.count(id)) << id;
    EXPECT_EQ(after.at(id), before.at(id)) << id;
  }
  stop();

  // Nor does the next start lose them.
  launch();
  ASSERT_TRUE(waitFor([&] { return loggedIn() && homeOnTop(); }));
  core.task().fastForwardBy(5.0);
  const auto restarted = hubAvatars();
  for (const auto& id : friends) {
    ASSERT_TRUE(restarted.count(id)) << id;
    EXPECT_EQ(restarted.at(id), before.at(id)) << id;
  }
}

TEST_F(LoginChainTest, ARequestRefusedForTheUserOpensTheLoginOverlay) {
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  logInAsTheLoginPageDoes(sample.password);
  ASSERT_TRUE(waitFor([&] { return loggedIn(); }));
  // The engine's password no longer matches: the next request of the user is refused.
  UpLoadResource::sharedInstance()->setPassword("stale");
  Global::sendMessage(kTaskMsgOwnStudentProfile,
                      base::Value(ApiURL::user("/campus/student")));
  ASSERT_TRUE(waitFor([&] { return root->loginNaviController() != nullptr; }));
  EXPECT_EQ(root->loginNaviController()->topViewController()->className(),
            "NewLoginController");
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "认证失败，请重新登录~~"), toasts.end());
}

TEST_F(LoginChainTest, TheNoticesOfALoginAreSavedCountedAndAnnounced) {
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  // The login's requests fetch the notices (700112); the root saves them (700116), counts the
  // unread ones (700377) into the notices component and reads the school news (700120) for
  // the tip.
  logInAsTheLoginPageDoes(sample.password);
  // The sample account's unread notices: the school news and its six reminders.
  ASSERT_TRUE(waitFor([&] { return CampusSingleton::appComponentDataForType(5).intValue() == 7; }))
      << CampusSingleton::appComponentDataForType(5).intValue();
  ASSERT_TRUE(waitFor([&] { return root->floatingTip() && root->floatingTip()->currentTipData(); }));
  const base::Value tip = root->floatingTip()->currentTipData()->content();
  EXPECT_EQ(tip["count"].intValue(), 1);
  ASSERT_TRUE(tip["notice"].objectAs<DMNotice>());
  EXPECT_EQ(tip["notice"].objectAs<DMNotice>()->message, "演示大学运动会开幕");
  EXPECT_EQ(watch->count(kTaskMsgSaveNotices), 1) << "the save's completion reached the screens";
}

TEST_F(LoginChainTest, TheSchoolNewsTipOpensTheNewsAndItsDeleteHoldsOnTheServer) {
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  logInAsTheLoginPageDoes(sample.password);
  ASSERT_TRUE(waitFor([&] { return root->floatingTip() && root->floatingTip()->currentTipData(); }));
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  const auto data = root->floatingTip()->currentTipData();
  ASSERT_EQ(data->content()["count"].intValue(), 1);
  root->didSelectWithTipData(*root->floatingTip(), *data);
  // The notice's news opens (its stand-in until the news pages come) ...
  ASSERT_TRUE(waitFor([&] { return app.topClass() == "NewsDetailController"; })) << app.topClass();
  // ... and the notice's delete is answered, so the server's next list holds it no more.
  auto deleted = [&] {
    for (const auto& seen : watch->of(kTaskMsgDeleteNotices))
      if (seen.result == 0) return true;
    return false;
  };
  ASSERT_TRUE(waitFor(deleted));
  // The delete is a PUT among the requests to the notices; a list read the app makes on its
  // own (once the network is back) may come before or after it.
  const auto notices = requestsTo("/notice");
  std::string methods;
  for (const auto& r : notices) methods += r.method + " ";
  EXPECT_TRUE(std::any_of(notices.begin(), notices.end(),
                          [](const RecordedRequest& r) { return r.method == "PUT"; }))
      << methods;
  const int before = watch->count(kTaskMsgNoticeList);
  Global::sendMessage(kTaskMsgNoticeList, base::Value(ApiURL::user("/notice?type=1&after=1&limit=20")));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgNoticeList) > before; }));
  const coretest::Seen list = watch->of(kTaskMsgNoticeList).back();
  EXPECT_EQ(list.result, 0);
  // The school news is gone from it; the account's own reminders stay.
  const base::Value left = list.arg["notices"]["notices"];
  EXPECT_EQ(left.count(), 6u) << base::Json::write(list.arg);
  left.forEachItem([](const base::Value& n) { EXPECT_NE(n["id"].stringValue(), "1") << "the deleted school news"; });
}

TEST_F(LoginChainTest, TheVersionCheckReadsTheVersionFileAndTheStoreEntry) {
  launch();
  ASSERT_TRUE(waitFor([&] { return CampusSingleton::sharedInstance()->version().isPresent(); }));
  EXPECT_EQ(requestsTo("/ios/" + base::Bundle::name()).size(), 1u);
  EXPECT_EQ(requestsTo("/store/lookup").size(), 1u);
  EXPECT_EQ(CampusSingleton::versionControl(), base::Bundle::version()) << "the file's newest version";
  auto version = Version::current();
  ASSERT_TRUE(version);
  EXPECT_EQ(version->version(), base::Bundle::version());
  EXPECT_FALSE(version->isNewVersion());
  EXPECT_FALSE(root->forceUpdate()) << "the lowest usable version is older";
  EXPECT_FALSE(ui::AlertPresenter::currentAlert()) << "no newer build: no alert";
  EXPECT_TRUE(waitFor([&] { return watch->count(kTaskMsgVersionChecked) == 1; }));
}

TEST_F(LoginChainTest, APasswordChangeOnItsScreenChecksTheFormThenReachesTheServerAndTheStore) {
  secretscan::LogCapture log;  // every line from the login on
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  logInAsTheLoginPageDoes(sample.password);
  ASSERT_TRUE(waitFor([&] { return loggedIn(); }));
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/campus/student").empty(); }));

  auto container = base::make<ChangePasswdContainer>();
  EXPECT_EQ(container->needCondition(), 1u) << "only for a signed-in user";
  app.navigation()->pushViewController(container, false);
  core.task().fastForwardBy(1.0);
  auto form = std::dynamic_pointer_cast<ChangePasswordViewController>(container->currentChildViewController());
  ASSERT_TRUE(form);
  ui::TouchDriver finger(ui::Application::sharedApplication().keyWindow());
  auto fill = [&](const std::string& current, const std::string& first, const std::string& second) {
    for (auto [field, text] : {std::pair{form->orginPasswd(), current}, std::pair{form->psw1Field(), first},
                               std::pair{form->psw2Field(), second}}) {
      field->setText("");
      ASSERT_TRUE(finger.tap(*field));
      if (!text.empty()) {
        ASSERT_TRUE(finger.typeText(text));
      }
    }
    ASSERT_TRUE(finger.tap(*form->commitButton()));
  };
  auto toast = [] { return TabrinToast::instance()->msgLabel().text(); };

  // Refused on the form: nothing is sent.
  const struct {
    const char* what;
    std::string current, first, second, toast;
  } refused[] = {
      {"current password in another case", "X" + sample.password.substr(1), "abc123", "abc123", "原密码错误！"},
      {"current password with a trailing blank", sample.password + " ", "abc123", "abc123", "原密码错误！"},
      {"new entries differ", sample.password, "abc123", "abc124", "两次密码不相符!"},
      {"empty new password", sample.password, "", "", "请设置长度为6到16位的密码"},
      {"17 characters", sample.password, std::string(17, 'a'), std::string(17, 'a'), "请设置长度为6到16位的密码"},
      {"5 characters", sample.password, "abcde", "abcde", "请设置长度为6到16位的密码"},
      {"a password of emoji", sample.password, "😀😀😀😀😀😀", "😀😀😀😀😀😀", "亲,密码不能包含表情的,请重新输入!"},
      {"emoji among letters", sample.password, "pass😀word", "pass😀word", "亲,密码不能包含表情的,请重新输入!"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    fill(c.current, c.first, c.second);
    core.task().fastForwardBy(0.2);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_FALSE(form->progressHUB()->isShowing());
    core.task().fastForwardBy(5);  // the toast has gone before the next try
  }
  EXPECT_TRUE(requestsTo("/" + sample.userId).empty()) << "no change sent";

  // Accepted: the change goes out through the outbox, the store and the engine take it, and
  // the screen closes 0.7 s after the check mark.
  fill(sample.password, "n3w-pass", "n3w-pass");
  EXPECT_TRUE(form->progressHUB()->isShowing());
  EXPECT_EQ(form->progressHUB()->labelText(), "密码修改中...");
  ASSERT_TRUE(waitFor([&] { return form->progressHUB()->labelText() == "密码修改成功"; }));
  auto puts = requestsTo("/" + sample.userId);
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].method, "PUT");
  ASSERT_TRUE(puts[0].part("json"));
  EXPECT_NE(puts[0].part("json")->content.find("n3w-pass"), std::string::npos);
  auto account = DMAccount::currentAccount();
  ASSERT_TRUE(account);
  EXPECT_TRUE(account->storedPasswordMatches("n3w-pass"));
  EXPECT_FALSE(account->storedPasswordMatches(sample.password));
  EXPECT_EQ(UpLoadResource::sharedInstance()->password(), "n3w-pass");
  EXPECT_EQ(form->progressHUB()->mode(), ui::ProgressHUD::Mode::CustomView);
  core.task().fastForwardBy(ChangePasswordViewController::kSuccessHideDelay + 1.0);
  EXPECT_NE(app.navigation()->topViewController(), container) << "the screen closed itself";

  // Neither the old nor the new password is left in the clear anywhere but the secure store:
  // not the database with its journals (the outbox's rows included), the user defaults, the
  // caches, nor the log.
  core.task().fastForwardBy(2.0);
  for (const std::string& secret : {sample.password, std::string("n3w-pass")}) {
    EXPECT_EQ(secretscan::placesHolding(secret, log), std::vector<std::string>{}) << secret;
  }
}

}  // namespace
}  // namespace login_chain_test
