// The "telprompt" handler: the number it keeps from a link, the number reaching the program
// the settings name as its one argument (no shell), and without one the number copied with a
// toast.
#include "App/PhoneDialer.h"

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
#include "Platform/Kit/Pasteboard.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"

namespace phone_dialer_test {
namespace {

TEST(PhoneDialer, KeepsOnlyTheDialledCharactersOfALink) {
  struct Case {
    const char* url;
    const char* number;  // "": refused
  };
  // Escapes are decoded before the characters are filtered; otherwise the digits of %20 and %2B
  // would end up in the number, 025-8359%202110 becoming 025-8359202110. In the shell-like link
  // the 1 and the dash of "-rf" are all that remain, hence "1-". The scheme matches in either
  // case, and a result without a digit is refused as "".
  const Case cases[] = {
      {"telprompt://95338", "95338"},
      {"TELPROMPT://025-83592110", "025-83592110"},
      {"telprompt://+86 25 8359,123#", "+86258359,123"},
      {"telprompt://025-8359%202110", "025-83592110"},  // an escaped blank is a blank
      {"telprompt://%2B8613800000001", "+8613800000001"},
      {"telprompt://1;rm -rf $(id)`x`", "1-"},
      {"telprompt://400%", ""},   // a broken escape
      {"telprompt://+-,", ""},    // no digit
      {"telprompt:", ""},
      {"tel://95338", ""},
      {"http://95338", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PhoneDialer::numberOf(c.url), c.number) << c.url;
}

class PhoneDialerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    PhoneDialer::install();
    dir_ = env_.appRoot() + "/dialer";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    ui::Application::resetForTesting();
    base::Settings::reset();
  }
  // A stand-in dialler that records how many arguments it got and each one.
  void installStandIn() {
    const std::string script = dir_ + "/dial";
    // The script writes to a .tmp file and renames it at the end, so once "dialled" exists it is
    // complete and the waiting test can't read half of it. The stream is a temporary that closes
    // at the end of this statement, so the script is fully written before it is made executable
    // and run.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "out=\"" << dir_ << "/dialled\"\n"
                          << "echo \"$#\" >> \"$out.tmp\"\n"
                          << "for a in \"$@\"; do echo \"$a\" >> \"$out.tmp\"; done\n"
                          << "mv \"$out.tmp\" \"$out\"\n";
    chmod(script.c_str(), 0700);
    base::Settings::set(PhoneDialer::kSettingName, base::Value(script));
  }
  // The dialler writes its file from another process, so the test polls for the file with a
  // deadline. If the file does not appear, the stream fails to open and the result is an empty
  // string, which fails the caller's comparison instead of hanging.
  std::string waitForDialled() {
    const double deadline = base::Clock::monotonic() + base::test::waitCeiling(10);
    const std::string path = dir_ + "/dialled";
    while (access(path.c_str(), F_OK) != 0 && base::Clock::monotonic() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  base::test::TaskEnvironment env_;
  std::string dir_;
};

TEST_F(PhoneDialerTest, TheNumberIsTheDiallersOneArgument) {
  installStandIn();
  const auto copies = ui::Pasteboard::general().changeCount();
  EXPECT_TRUE(ui::Application::sharedApplication().openURL("telprompt://025-8359 2110;touch${IFS}pwned"));
  // The first line is the argument count, the second the argument itself. The blank, the semicolon
  // and everything after it are dropped from the link, which leaves 025-83592110.
  EXPECT_EQ(waitForDialled(), "1\n025-83592110\n");
  EXPECT_NE(access((dir_ + "/pwned").c_str(), F_OK), 0);
  EXPECT_EQ(ui::Pasteboard::general().changeCount(), copies) << "dialled, not copied";
  EXPECT_FALSE(ui::Application::sharedApplication().openURL("telprompt://none")) << "nothing to dial";
}

TEST_F(PhoneDialerTest, WithoutADiallerTheNumberIsCopiedWithAToast) {
  auto window = ui::Window::create();
  window->makeKeyAndVisible();
  // The toast is one shared instance, so text left from earlier use could end the wait below
  // before this link has done anything.
  TabrinToast::instance()->msgLabel().setText("");
  EXPECT_TRUE(ui::Application::sharedApplication().openURL("telprompt://95588"));
  env_.runUntil([] { return TabrinToast::instance()->msgLabel().text() == PhoneDialer::kCopiedToast; });
  EXPECT_EQ(ui::Pasteboard::general().string(), std::optional<std::string>("95588"));
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), PhoneDialer::kCopiedToast);
}

}  // namespace
}  // namespace phone_dialer_test
