/*
 * Checks which links count as web links and that an accepted one reaches an external browser
 * unchanged. The filter is called directly on a table of strings. The hand-off runs end to end:
 * the fixture writes a shell script, names it in the system_browser setting and installs the
 * hand-off, and the script records its arguments in a file. Tests then poll for that file, both
 * for a link opened through the application and for a page loaded in a web view.
 */
#include "Platform/Desktop/SystemBrowser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"

namespace ui {
namespace system_browser_test {
namespace {

TEST(SystemBrowser, OnlyPlainWebLinksAreHandedOver) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"https://news.example/a?b=1#c", true},
      {"HTTP://NEWS.EXAMPLE/", true},
      {"https://", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"tabrinproxy://open?x=1", false},
      {"ftp://files.example/", false},
      {"-https://news.example/", false},
      {"https://news.example/a b", false},
      {"https://news.example/\n--new-window", false},
      {"https://news.example/\x7f", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemBrowser::isWebLink(c.url), c.web) << c.url;
  }
}

class SystemBrowserHandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::resetForTesting();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/browser-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // A stand-in browser that records how many arguments it got and each one.
    std::string script = dir_ + "/browser";
    // The record is built under a .tmp name and renamed last, so a poll that finds "opened" finds
    // it complete.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "out=\"" << dir_ << "/opened\"\n"
                          << "echo \"$#\" >> \"$out.tmp\"\n"
                          << "for a in \"$@\"; do echo \"$a\" >> \"$out.tmp\"; done\n"
                          << "mv \"$out.tmp\" \"$out\"\n";
    // A file made by ofstream has no execute permission.
    chmod(script.c_str(), 0700);
    base::Settings::set("system_browser", base::Value(script));
    SystemBrowser::install();
  }
  void TearDown() override {
    WebView::setEngineFactory(nullptr);
    Application::resetForTesting();
    base::Settings::reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // What the stand-in browser recorded, once it has run ("" when it never ran).
  std::string waitForOpened() {
    // Past the deadline the file still does not exist, the stream fails to open and the result is
    // "".
    const double deadline = base::Clock::monotonic() + base::test::waitCeiling(10);
    std::string path = dir_ + "/opened";
    while (access(path.c_str(), F_OK) != 0 && base::Clock::monotonic() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir_;
};

TEST_F(SystemBrowserHandOff, AWebLinkReachesTheBrowserAsOneUninterpretedArgument) {
  base::test::TaskEnvironment env;
  // A shell would split this at the semicolon and expand the rest; the script must count 1
  // argument and echo it verbatim.
  const std::string link = "https://news.example/a;touch${IFS}pwned$(id)'\"&x=`id`";
  EXPECT_TRUE(Application::sharedApplication().openURL(link));
  EXPECT_EQ(waitForOpened(), "1\n" + link + "\n");
  // A touch that did run would use its working directory, so two likely places are checked.
  EXPECT_NE(access((dir_ + "/pwned").c_str(), F_OK), 0);
  EXPECT_NE(access("pwned", F_OK), 0);

  // Other schemes never leave the app.
  EXPECT_FALSE(Application::sharedApplication().openURL("file:///etc/passwd"));
}

TEST_F(SystemBrowserHandOff, APageAWebViewLoadsOpensInTheBrowserAndStillFinishes) {
  base::test::TaskEnvironment env;
  auto web = WebView::create(gfx::Rect(0, 0, 320, 400));
  ASSERT_NE(web->headlessEngine(), nullptr);  // the page is still played headless
  web->loadRequest("https://help.example/faq");
  env.runUntilIdle();
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(waitForOpened(), "1\nhttps://help.example/faq\n");
}

}  // namespace
}  // namespace system_browser_test
}  // namespace ui
