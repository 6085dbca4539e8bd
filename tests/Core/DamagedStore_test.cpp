// A database file that SQLite cannot read (garbage, a bad header, a file cut short, a text
// file, a folder in its place) is moved aside at the next start, named with the time and kept
// as it was, and a new store takes its place; the account kept in the secure store logs in by
// itself again, and the new store saves it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "tests/Core/AppRunSupport.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace damaged_store_test {

namespace fs = std::filesystem;

std::string storePath() {
  return base::AppFolders::ensureSubfolder(base::AppFolders::applicationSupport(), "QuadHaven") + "/" +
         DataBaseManager::kDatabaseFileName;
}

std::string bytesOf(const std::string& path) { return base::FileUtil::readFile(path).value_or(""); }

// One kind of damage done to the closed store's file.
struct Damage {
  const char* what;
  void (*apply)(const std::string& path);
};

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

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
    {"a file cut to half its size",
     [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }},
    {"a file cut inside its header", [](const std::string& path) { fs::resize_file(path, 60); }},
    {"a text file",
     [](const std::string& path) { writeBytes(path, "This is a note, not a store.\nSecond line.\n"); }},
    {"a folder in place of the file",
     [](const std::string& path) {
       fs::remove(path);
       fs::create_directory(path);
       writeBytes(path + "/inside.txt", "kept");
     }},
};

class DamagedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    coretest::releaseCore();
    ASSERT_TRUE(core.startServer());
    core.useServer();
    base::Settings::set("xmpp_port", base::Value(1));  // no push server here
    // The network is "down" for the monitor, so only the chain under test logs in.
    net::Reachability::setOverride(net::Reachability::Status::NotReachable);
    sample = core.server().accounts().front();
  }
  void TearDown() override {
    stop();
    net::Reachability::setOverride(std::nullopt);
  }

  void launch() {
    app.launch();
    ASSERT_TRUE(app.root);
  }
  void stop() {
    core.task().fastForwardBy(1.0);  // transitions still animating hold their screens
    app.stop();
  }
  bool waitFor(const std::function<bool()>& condition) { return core.task().runUntil(condition); }
  bool loggedIn() const { return !CampusSingleton::sharedInstance()->isGuestUser(); }
  bool homeOnTop() const { return app.topClass() == "RevealController"; }
  int loginsOf(const std::string& userId) {
    int n = 0;
    for (const auto& r : core.server().requests()) n += r.path == "/login" && r.user == userId ? 1 : 0;
    return n;
  }
  // The account row the login chain saves, with its automatic login switched on.
  bool accountRowSaved() {
    const base::Value rows = DataBaseManager::sharedInstance()->query(
        "SELECT _account_isAutoLogin FROM _account WHERE _account_id = :id",
        base::Value::dictionary({{"id", sample.userId}}), 0, true);
    return rows.count() == 1 && rows[std::size_t{0}]["_account_isAutoLogin"].stringValue() == "yes";
  }

  coretest::CoreTestEnvironment core;
  demo::DemoServer::Account sample;
  apptest::AppRun app;
};

TEST_F(DamagedStoreTest, EachKindOfDamageIsKeptAsideAndTheKeptAccountLogsInByItselfAgain) {
  // A login, as the login page makes it; its profile saved turns the automatic login on.
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  auto account = base::make<DMAccount>();
  account->userMobile = sample.mobile;
  account->setPassword(sample.password);
  CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  UpLoadResource::sharedInstance()->setLogin(sample.mobile);
  UpLoadResource::sharedInstance()->setPassword(sample.password);
  Global::sendMessage(kTaskMsgLogin, base::Value(RootViewController::loginURL()));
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
    EXPECT_EQ(loginsOf(sample.userId), 1) << "logged in by itself with the kept password";

    // The damaged file is kept as it was, beside the new store, under a name with the time.
    auto manager = DataBaseManager::sharedInstance();
    const std::string aside = manager->recoveredFrom();
    ASSERT_NE(aside, "");
    EXPECT_EQ(fs::path(aside).parent_path(), fs::path(path).parent_path());
    EXPECT_TRUE(fs::path(aside).filename().string().starts_with(std::string(DataBaseManager::kDatabaseFileName) +
                                                                ".damaged-20"))
        << aside;
    EXPECT_EQ(fs::is_directory(aside), folder);
    EXPECT_EQ(folder ? bytesOf(aside + "/inside.txt") : bytesOf(aside), damaged);

    // The new store is a store: the login chain saves the account in it again.
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(waitFor([&] { return accountRowSaved(); }));
    stop();
    fs::remove_all(aside);
  }

  // A sound store is left where it is.
  core.server().clearRequests();
  launch();
  ASSERT_TRUE(waitFor([&] { return loggedIn() && homeOnTop(); }));
  EXPECT_EQ(DataBaseManager::sharedInstance()->recoveredFrom(), "");
  EXPECT_TRUE(accountRowSaved());
}

// The log-out forgets the kept account too: a store made anew after it starts as a guest.
TEST_F(DamagedStoreTest, AfterALogOutARecoveredStoreStartsAsAGuest) {
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  auto account = base::make<DMAccount>();
  account->userMobile = sample.mobile;
  account->setPassword(sample.password);
  CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  UpLoadResource::sharedInstance()->setLogin(sample.mobile);
  UpLoadResource::sharedInstance()->setPassword(sample.password);
  Global::sendMessage(kTaskMsgLogin, base::Value(RootViewController::loginURL()));
  ASSERT_TRUE(waitFor([&] { return loggedIn() && accountRowSaved(); }));
  ASSERT_NE(DMAccount::keptForAutomaticLogin(), nullptr);

  CampusSingleton::sharedInstance()->setLogoutFlag(true);
  base::NotificationCenter::defaultCenter().post(RootViewController::kCleanupNotification);
  ASSERT_TRUE(waitFor([&] { return !loggedIn(); }));
  EXPECT_EQ(DMAccount::keptForAutomaticLogin(), nullptr);
  stop();

  kDamages[0].apply(storePath());
  core.server().clearRequests();
  launch();
  ASSERT_TRUE(waitFor([&] { return homeOnTop(); }));
  EXPECT_NE(DataBaseManager::sharedInstance()->recoveredFrom(), "");
  EXPECT_FALSE(loggedIn());
  EXPECT_EQ(loginsOf(sample.userId), 0);
}

// A damaged file that cannot be moved aside is left as it is: the app runs without a store
// this time, once, and says why.
TEST(DamagedStoreReadOnly, ADamagedFileThatCannotBeMovedIsLeftAndTheStoreStaysClosed) {
  if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
  coretest::CoreTestEnvironment core;
  base::UserDefaults::resetStandardForTesting();
  const std::string path = storePath();
  writeBytes(path, "not a store");
  const std::string folder = fs::path(path).parent_path();
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  auto manager = DataBaseManager::sharedInstance();
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(manager->recoveredFrom(), "");
  EXPECT_FALSE(manager->isOpened());
  EXPECT_EQ(bytesOf(path), "not a store");
  coretest::releaseCore();
}

}  // namespace damaged_store_test
