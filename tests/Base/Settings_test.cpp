/*
 * Exercises the process-wide Settings store through its static calls, with real files in a
 * temporary directory. The fixture resets the store and captures log lines through a sink before a
 * test, then undoes its changes afterwards, because Settings, Logger and AppFolders keep state
 * that would leak into the next test. Tests write JSON with writeFile, pass arguments through
 * load, and then read values back or search the captured lines. Values are layered: defaults
 * first, then the file, then the command line.
 */
#include "Platform/Base/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Logging.h"

namespace base {
namespace settings_test {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/settings-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable array and dir_ is copied
    // only afterwards.
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    savedLevel_ = Logger::minimumLevel();
    ::unsetenv("TABRIN_SETTINGS");
    // The sink captures this, so TearDown must remove it before the fixture is destroyed.
    Logger::setSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
    Settings::reset();
  }
  void TearDown() override {
    Logger::setSink({});
    Logger::setMinimumLevel(savedLevel_);
    ::unsetenv("TABRIN_SETTINGS");
    // One test points the root inside dir_, which is deleted below, so that root must not outlive
    // the test.
    AppFolders::setRoot("");
    Settings::reset();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  std::string writeFile(const std::string& name, const std::string& content) {
    std::string path = dir_ + "/" + name;
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the path is returned.
    std::ofstream(path) << content;
    return path;
  }
  bool load(std::vector<std::string> args) {
    // Argument parsing expects the program name in slot zero. The insert has to come before the
    // loop below, since argv borrows pointers into the strings of args.
    args.insert(args.begin(), "app");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return Settings::load(static_cast<int>(argv.size()), argv.data());
  }
  bool logged(const std::string& needle) const {
    for (const auto& l : lines_) {
      if (l.find(needle) != std::string::npos) return true;
    }
    return false;
  }
  std::string dir_;
  // GoogleTest runs TearDown even when the assertion in SetUp fails, so this needs a defined value
  // from the start.
  LogLevel savedLevel_ = LogLevel::Info;
  std::vector<std::string> lines_;
};

TEST_F(SettingsTest, DefaultsWithoutFileOrArguments) {
  EXPECT_TRUE(load({}));
  EXPECT_EQ(Settings::getString("api_base"), "https://127.0.0.1:8443");
  EXPECT_EQ(Settings::getString("download_host"), "http://127.0.0.1:8080");
  EXPECT_EQ(Settings::getString("xmpp_host"), "127.0.0.1");
  EXPECT_EQ(Settings::getInt("xmpp_port"), 5222);
  EXPECT_EQ(Settings::getInt("stun_port"), 3478);
  EXPECT_EQ(Settings::getInt("proxy_port_first"), 48011);
  EXPECT_EQ(Settings::getInt("proxy_port_last"), 48030);
  EXPECT_EQ(Settings::getInt("screen_height"), 568);
  EXPECT_EQ(Settings::getString("log_level"), "info");
  EXPECT_EQ(Settings::getString("extra_ca_file"), "");
  EXPECT_TRUE(Settings::get("keys").isDictionary());
  EXPECT_EQ(Settings::get("keys").count(), 0u);
  const std::string shared = Settings::getString("shared_secure_dir");
  EXPECT_NE(shared.find("quadhaven-shared"), std::string::npos);
  EXPECT_TRUE(Settings::get("no_such_setting").isNil());
}

TEST_F(SettingsTest, CommandLineOverridesTheFileWhichOverridesTheDefaults) {
  const std::string file = writeFile("s.json", R"({
    "api_base": "https://file.example:9443",
    "xmpp_port": 15222,
    "stun_port": "13478",
    "keys": {"weibo": "file-weibo", "qq": "file-qq"}
  })");
  // A dotted name replaces one entry of a dictionary: qq comes from the command line while weibo
  // keeps the file's value. The last three arguments name no setting and do not make load fail.
  EXPECT_TRUE(load({"--settings=" + file, "--api_base=https://cli.example", "--keys.qq=cli-qq",
                    "--screen_height=480", "positional", "--gtest_filter=x", "-v"}));
  EXPECT_EQ(Settings::getString("api_base"), "https://cli.example");
  EXPECT_EQ(Settings::getInt("xmpp_port"), 15222);
  EXPECT_EQ(Settings::getInt("stun_port"), 13478);  // numeric text fits an integer setting
  // The argument arrives as the text "480" but is stored as an integer, matching the setting's
  // kind.
  EXPECT_TRUE(Settings::get("screen_height").isInteger());
  EXPECT_EQ(Settings::getInt("screen_height"), 480);
  EXPECT_EQ(Settings::serviceKey("weibo"), "file-weibo");
  EXPECT_EQ(Settings::serviceKey("qq"), "cli-qq");
  EXPECT_EQ(Settings::serviceKey("renren"), "");
  EXPECT_EQ(Settings::getString("download_host"), "http://127.0.0.1:8080");
  EXPECT_TRUE(Settings::get("gtest_filter").isNil());
}

TEST_F(SettingsTest, EnvironmentNamesTheFileUnlessTheCommandLineDoes) {
  const std::string envFile = writeFile("env.json", R"({"xmpp_host": "env.example"})");
  const std::string cliFile = writeFile("cli.json", R"({"xmpp_host": "cli.example"})");
  ::setenv("TABRIN_SETTINGS", envFile.c_str(), 1);
  EXPECT_TRUE(load({}));
  EXPECT_EQ(Settings::getString("xmpp_host"), "env.example");
  // The environment variable is still set here, so this shows that --settings wins, and that a
  // second load replaces the values of the first.
  EXPECT_TRUE(load({"--settings=" + cliFile}));
  EXPECT_EQ(Settings::getString("xmpp_host"), "cli.example");
}

TEST_F(SettingsTest, BadFilesLeaveDefaultsAndCommandLineAndAreLogged) {
  // Covers truncated JSON, valid JSON whose top level is not an object, and a path where no file
  // is written because content is null.
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      {"broken.json", R"({"api_base": "https://x",)"},
      {"array.json", R"(["api_base"])"},
      {"missing.json", nullptr},
  };
  for (const auto& c : cases) {
    // Without this, a line logged for an earlier case could satisfy the check for this one.
    lines_.clear();
    std::string path = c.content ? writeFile(c.name, c.content) : dir_ + "/" + c.name;
    EXPECT_FALSE(load({"--settings=" + path, "--xmpp_host=cli.example"})) << c.name;
    EXPECT_EQ(Settings::getString("api_base"), "https://127.0.0.1:8443") << c.name;
    EXPECT_EQ(Settings::getString("xmpp_host"), "cli.example") << c.name;
    EXPECT_TRUE(logged(c.name)) << c.name;
  }
}

TEST_F(SettingsTest, ValuesOfTheWrongKindAreRefused) {
  const std::string file = writeFile("s.json", R"({"xmpp_port": "not a port", "api_base": 7})");
  // Numeric text must match as a whole: "34x78" is not read as 34, nor "1e3" as 1000, so both
  // ports keep their defaults. The number 7 is likewise not turned into text for api_base.
  EXPECT_FALSE(load({"--settings=" + file, "--stun_port=34x78", "--proxy_port_first=1e3"}));
  EXPECT_EQ(Settings::getInt("xmpp_port"), 5222);
  EXPECT_EQ(Settings::getString("api_base"), "https://127.0.0.1:8443");
  EXPECT_EQ(Settings::getInt("stun_port"), 3478);
  EXPECT_EQ(Settings::getInt("proxy_port_first"), 48011);
  EXPECT_TRUE(logged("stun_port"));
}

TEST_F(SettingsTest, SecretValuesNeverReachTheLog) {
  const std::string file = writeFile(
      "s.json",
      R"({"keys": {"weibo": "FILE-SECRET-1"}, "push_token": "FILE-SECRET-2", "xmpp_port": "FILE-SECRET-3x"})");
  Logger::setMinimumLevel(LogLevel::Trace);
  // The result is ignored because the xmpp_port text is refused. That value carries the marker
  // too, so a message about a refused value must not quote it.
  load({"--log_level=trace", "--settings=" + file, "--keys.qq=CLI-SECRET-1",
        "--admin_password=CLI-SECRET-2", "--api_secret=CLI-SECRET-3", "--keys.bad"});
  // The values must still be stored intact; only the log leaves them out.
  EXPECT_EQ(Settings::serviceKey("qq"), "CLI-SECRET-1");
  EXPECT_EQ(Settings::getString("admin_password"), "CLI-SECRET-2");
  for (const auto& line : lines_) {
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  }
  // A harmless setting is logged, so the check above is not vacuous.
  EXPECT_TRUE(logged("log_level"));
}

TEST_F(SettingsTest, LoadAppliesTheAppRootAndLogLevel) {
  EXPECT_TRUE(load({"--app_root=" + dir_ + "/root", "--log_level=warn"}));
  EXPECT_EQ(AppFolders::root(), dir_ + "/root");
  EXPECT_EQ(Logger::minimumLevel(), LogLevel::Warn);
  // An unknown level makes load fail and leaves the logger at Warn, rather than moving it to the
  // default "info".
  EXPECT_FALSE(load({"--log_level=loud"}));
  EXPECT_EQ(Logger::minimumLevel(), LogLevel::Warn);
}

TEST_F(SettingsTest, SetAndResetForTests) {
  Settings::set("api_base", "https://127.0.0.1:9999");
  Settings::set("keys", Value::dictionary({{"map", "k"}}));
  EXPECT_EQ(Settings::getString("api_base"), "https://127.0.0.1:9999");
  EXPECT_EQ(Settings::serviceKey("map"), "k");
  // Setting a nil value removes the override, so the default shows through again.
  Settings::set("api_base", Value());
  EXPECT_EQ(Settings::getString("api_base"), "https://127.0.0.1:8443");
  Settings::reset();
  EXPECT_EQ(Settings::serviceKey("map"), "");
  // Reads are copies.
  Settings::get("keys").set("map", "changed");
  EXPECT_EQ(Settings::serviceKey("map"), "");
}

}  // namespace
}  // namespace settings_test
}  // namespace base
