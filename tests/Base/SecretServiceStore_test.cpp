// The secure stores on a real Secret Service: a private session bus (dbus-daemon) and keyring
// daemon (gnome-keyring) per test, with their own home and runtime folders, ended afterwards.
// Each store is opened in a fresh process (this binary, running SecretServiceStoreChild.Run),
// as the program opens it at start: the session bus and libsecret's service are per process.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Base/Settings.h"
#include "tests/support/ChildProcess.h"

namespace base {
namespace secret_service_store_test {
namespace {

constexpr const char* kService = "MY_APP_CREDENTIALS";
constexpr const char* kChildOp = "TABRIN_SECRET_STORE_CHILD";
constexpr const char* kChildRoot = "TABRIN_SECRET_STORE_ROOT";

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The child's answer lines ("result <key> <value>") as a map.
std::map<std::string, std::string> resultsIn(const std::string& log) {
  std::map<std::string, std::string> results;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("result ", 0) != 0) continue;
    const std::size_t space = line.find(' ', 7);
    if (space != std::string::npos) results[line.substr(7, space - 7)] = line.substr(space + 1);
  }
  return results;
}

// Opens the app store and the shared store of the app folder $TABRIN_SECRET_STORE_ROOT;
// "write" stores a password and a device record naming the folder, "read" prints what is
// there. Runs only when a test below starts it.
TEST(SecretServiceStoreChild, Run) {
  const char* op = std::getenv(kChildOp);
  const char* root = std::getenv(kChildRoot);
  if (!op || !root) GTEST_SKIP() << "started by the Secret Service tests as their child";
  AppFolders::setRoot(std::string(root) + "/app");
  Settings::set("shared_secure_dir", Value(std::string(root) + "/shared"));
  if (std::getenv("TABRIN_SECRET_STORE_FILE")) Settings::set("secure_store", Value("file"));
  auto app = SecureStore::openAppStore();
  auto shared = SecureStore::openSharedStore();
  std::cout << "result app_backend " << app->backendName() << "\n"
            << "result shared_backend " << shared->backendName() << "\n";
  if (std::string(op) == "write") {
    SecureStore::Item record;
    record.service = kService;
    record.account = "AppSenseInfo";
    record.attributes[SecureStore::kLabel] = std::string("did-") + root;
    EXPECT_TRUE(app->setPassword(kService, "10001", std::string("pw-") + root));
    EXPECT_TRUE(shared->setItem(record));
  }
  const std::optional<SecureStore::Item> record = shared->getItem(kService, "AppSenseInfo");
  std::cout << "result password " << app->password(kService, "10001").value_or("none") << "\n"
            << "result record " << (record ? record->attribute(SecureStore::kLabel) : "none")
            << "\n"
            << "result app_has_record " << app->getItem(kService, "AppSenseInfo").has_value()
            << "\n"
            << "result shared_has_password " << shared->password(kService, "10001").has_value()
            << std::endl;
}

class SecretServiceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/secret_store_test_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
    for (const char* sub : {"home", "run"}) {
      std::filesystem::create_directories(dir_ + "/" + sub);
      ::chmod((dir_ + "/" + sub).c_str(), 0700);
    }
  }
  void TearDown() override {
    keyring_.stop();
    bus_.stop();
    quietBus_.stop();
    if (silentSocket_ >= 0) ::close(silentSocket_);
    std::filesystem::remove_all(dir_);
  }

  // A private session bus at `dir_`/`name` that starts nothing on request (no service files).
  // Returns its address once it listens.
  std::string startBus(testsupport::ChildProcess& bus, const std::string& name) {
    const std::string socket = dir_ + "/" + name;
    const std::string config = dir_ + "/" + name + ".conf";
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:path=" << socket
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
    EXPECT_TRUE(bus.start({"dbus-daemon", "--config-file=" + config, "--nofork"}, {},
                          dir_ + "/" + name + ".log"));
    EXPECT_TRUE(testsupport::waitFor(30, [&] { return std::filesystem::exists(socket); }))
        << readFile(dir_ + "/" + name + ".log");
    return "unix:path=" + socket;
  }

  // The bus with an unlocked keyring on it; waits until a store opened in a child process
  // finds its default collection.
  void startKeyring() {
    address_ = startBus(bus_, "bus");
    std::ofstream(dir_ + "/password") << "pw";
    ASSERT_TRUE(keyring_.start(
        {"sh", "-c",
         "exec gnome-keyring-daemon --foreground --unlock --components=secrets < \"$0\"",
         dir_ + "/password"},
        {"HOME=" + dir_ + "/home", "XDG_RUNTIME_DIR=" + dir_ + "/run",
         "XDG_DATA_HOME=" + dir_ + "/home/.local/share",
         "XDG_CONFIG_HOME=" + dir_ + "/home/.config", "DBUS_SESSION_BUS_ADDRESS=" + address_},
        dir_ + "/keyring.log"));
    ASSERT_TRUE(testsupport::waitFor(60, [&] {
      return runChild("read", dir_ + "/probe", address_)["app_backend"] == "secret service";
    })) << readFile(dir_ + "/keyring.log");
  }

  // Runs the child on the app folder `root` with `busAddress` ("" for none) and returns its
  // answers (empty when it failed or did not end).
  std::map<std::string, std::string> runChild(const std::string& op, const std::string& root,
                                              const std::string& busAddress,
                                              bool forceFile = false) {
    testsupport::ChildProcess child;
    std::vector<std::string> env = {std::string(kChildOp) + "=" + op,
                                    std::string(kChildRoot) + "=" + root,
                                    "HOME=" + dir_ + "/home", "XDG_RUNTIME_DIR=" + dir_ + "/run"};
    if (!busAddress.empty()) env.push_back("TABRIN_TEST_SESSION_BUS=" + busAddress);
    if (forceFile) env.push_back("TABRIN_SECRET_STORE_FILE=1");
    const std::string log = dir_ + "/child.log";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    if (!child.start({self, "--gtest_filter=SecretServiceStoreChild.Run"}, env, log)) return {};
    const int status = child.waitForExit(120);
    const std::string text = readFile(log);
    EXPECT_EQ(status, 0) << text;
    lastLog_ = text;
    return status == 0 ? resultsIn(text) : std::map<std::string, std::string>{};
  }

  std::string appFile(const std::string& root) const {
    return root + "/app/Secure/" + SecureStore::kAppStoreFileName;
  }
  std::string sharedFile(const std::string& root) const {
    return root + "/shared/" + SecureStore::kSharedStoreFileName;
  }

  std::string dir_, address_, lastLog_;
  testsupport::ChildProcess bus_, keyring_, quietBus_;
  int silentSocket_ = -1;
};

TEST_F(SecretServiceStoreTest, ItemsStayInTheKeyringPerStoreAndPerAppFolder) {
  startKeyring();
  const std::string a = dir_ + "/a", b = dir_ + "/b";
  auto written = runChild("write", a, address_);
  EXPECT_EQ(written["app_backend"], "secret service");
  EXPECT_EQ(written["shared_backend"], "secret service");
  EXPECT_FALSE(std::filesystem::exists(appFile(a))) << "nothing in the file";
  EXPECT_FALSE(std::filesystem::exists(sharedFile(a)));
  const std::string secret = "pw-" + a;
  EXPECT_EQ(lastLog_.find(secret), lastLog_.rfind(secret))
      << "the password is in the child's own answer alone, never in a log line:\n" << lastLog_;

  auto readA = runChild("read", a, address_);
  EXPECT_EQ(readA["password"], "pw-" + a) << lastLog_;
  EXPECT_EQ(readA["record"], "did-" + a);
  EXPECT_EQ(readA["app_has_record"], "0") << "the app store and the shared store never mix";
  EXPECT_EQ(readA["shared_has_password"], "0");

  auto readB = runChild("read", b, address_);
  EXPECT_EQ(readB["app_backend"], "secret service");
  EXPECT_EQ(readB["password"], "none") << "another app folder sees nothing of the first";
  EXPECT_EQ(readB["record"], "none");
}

TEST_F(SecretServiceStoreTest, MovesTheItemsOfAnExistingFileIntoTheKeyring) {
  startKeyring();
  const std::string root = dir_ + "/old";
  auto before = runChild("write", root, "");  // a start with no session bus: the files
  EXPECT_EQ(before["app_backend"], "file");
  ASSERT_TRUE(std::filesystem::exists(appFile(root)));
  ASSERT_TRUE(std::filesystem::exists(sharedFile(root)));

  auto moved = runChild("read", root, address_);
  EXPECT_EQ(moved["app_backend"], "secret service") << lastLog_;
  EXPECT_EQ(moved["password"], "pw-" + root);
  EXPECT_EQ(moved["record"], "did-" + root);
  EXPECT_FALSE(std::filesystem::exists(appFile(root))) << "the file goes once its items moved";
  EXPECT_FALSE(std::filesystem::exists(sharedFile(root)));

  auto after = runChild("read", root, address_);
  EXPECT_EQ(after["password"], "pw-" + root) << "read back from the keyring";
  EXPECT_EQ(after["record"], "did-" + root);
}

// Where no Secret Service runs at all, the stores are the owner-only files, and the start does
// not wait past the call limit for a bus that never answers. A service that runs with its
// collection locked gets no file: the stores are kept in memory for the run (what an earlier
// start left in a file is read, never written), with a warning that they will be asked again.
TEST_F(SecretServiceStoreTest, UsesTheFileOnlyWhereNoServiceRunsAndMemoryWhenTheKeyringIsLocked) {
  startKeyring();
  // A socket that takes connections and never says a word.
  silentSocket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un silent{};
  silent.sun_family = AF_UNIX;
  const std::string silentPath = dir_ + "/silent";
  std::snprintf(silent.sun_path, sizeof silent.sun_path, "%s", silentPath.c_str());
  ASSERT_EQ(::bind(silentSocket_, reinterpret_cast<sockaddr*>(&silent), sizeof silent), 0);
  ASSERT_EQ(::listen(silentSocket_, 8), 0);
  const std::string quietAddress = startBus(quietBus_, "quiet");  // a bus with no keyring

  struct Case {
    const char* what;
    std::string address;
    bool forceFile;
    bool lockFirst;
    const char* backend;
  };
  const Case cases[] = {
      {"no session bus", "", false, false, "file"},
      {"a bus with no Secret Service", quietAddress, false, false, "file"},
      {"a bus that never answers", "unix:path=" + silentPath, false, false, "file"},
      {"the \"secure_store\" setting is \"file\"", address_, true, false, "file"},
      {"a locked default collection", address_, false, true, "memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.lockFirst) {
      testsupport::ChildProcess lock;
      ASSERT_TRUE(lock.start({"gdbus", "call", "--address", address_, "--dest",
                              "org.freedesktop.secrets", "--object-path",
                              "/org/freedesktop/secrets", "--method",
                              "org.freedesktop.Secret.Service.Lock",
                              "['/org/freedesktop/secrets/collection/login']"},
                             {}, dir_ + "/lock.log"));
      ASSERT_EQ(lock.waitForExit(60), 0) << readFile(dir_ + "/lock.log");
    }
    const std::string root = dir_ + "/" + std::to_string(&c - cases);
    auto written = runChild("write", root, c.address, c.forceFile);
    EXPECT_EQ(written["app_backend"], c.backend) << lastLog_;
    EXPECT_EQ(written["shared_backend"], c.backend);
    const bool file = std::string(c.backend) == "file";
    EXPECT_EQ(std::filesystem::exists(appFile(root)), file);
    EXPECT_EQ(std::filesystem::exists(sharedFile(root)), file);
    auto read = runChild("read", root, c.address, c.forceFile);
    EXPECT_EQ(read["password"], file ? "pw-" + root : "none") << lastLog_;
    if (!file) {
      EXPECT_NE(lastLog_.find("asked for again"), std::string::npos) << lastLog_;
      EXPECT_EQ(lastLog_.find("owner-only file"), std::string::npos) << lastLog_;
    }
  }

  // A file left by a start without a service is read while the keyring is locked, and kept as
  // it was: the run's changes stay in memory.
  const std::string old = dir_ + "/old";
  ASSERT_EQ(runChild("write", old, "")["app_backend"], "file");
  struct stat before {};
  ASSERT_EQ(::stat(appFile(old).c_str(), &before), 0);
  auto locked = runChild("write", old, address_);
  EXPECT_EQ(locked["app_backend"], "memory") << lastLog_;
  EXPECT_EQ(locked["password"], "pw-" + old);
  EXPECT_EQ(locked["record"], "did-" + old);
  struct stat after {};
  ASSERT_EQ(::stat(appFile(old).c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file is not written again";
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

}  // namespace
}  // namespace secret_service_store_test
}  // namespace base
