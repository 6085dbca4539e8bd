// The broadband kit's privileged launcher, run with a stand-in pppd (a script named "pppd", so
// the system knows it by that name) that records its arguments and the options file it was
// given and then detaches as pppd does, fails, or never answers. The dial must hand pppd the
// fixed argument list, keep the password out of every argument and pass it in a 0600 file that
// is gone once pppd has answered; a hang-up ends the pid file's pppd and no other.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ESurfingSDK/PPPoELink.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Testing/WaitCeiling.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/esurfing-launcher/Launcher.h"

namespace broadband_launcher_test {
namespace {

using esurfing_launcher::Launcher;

constexpr const char* kPassword = "p'w\"d;$`x y";

std::vector<std::string> lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Running: an entry that is no zombie (an ended process whose parent has not reaped it yet).
bool alive(int pid) {
  if (pid <= 0) return false;
  const std::string stat = base::FileUtil::readText("/proc/" + std::to_string(pid) + "/stat").value_or("");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

// True once `pid` has gone (a generous ceiling: the machine may be busy).
bool waitForEnd(int pid) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(base::test::waitCeiling(10) * 1000));
  while (std::chrono::steady_clock::now() < until) {
    // A zombie child of ours still has its entry: reap it if it is ours.
    ::waitpid(pid, nullptr, WNOHANG);
    if (!alive(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

class BroadbandLauncherTest : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    for (const char* sub : {"bin", "run", "net/wlan0/wireless", "net/eth0"})
      std::filesystem::create_directories(dir_ + "/" + sub);
    base::FileUtil::writeFile(dir_ + "/net/wlan0/flags", "0x1003\n");
    base::FileUtil::writeFile(dir_ + "/net/eth0/flags", "0x1003\n");
    // The stand-in: records, then acts as the "mode" file says.
    const std::string script =
        "#!/bin/sh\n"
        "d='" + dir_ + "'\n"
        "printf '%s\\n' \"$@\" > \"$d/pppd-args\"\n"
        "prev=''; opt=''\n"
        "for a in \"$@\"; do [ \"$prev\" = file ] && opt=\"$a\"; prev=\"$a\"; done\n"
        "stat -c %a \"$opt\" > \"$d/options-mode\"\n"
        "cat \"$opt\" > \"$d/options-text\"\n"
        "mode=$(cat \"$d/mode\" 2>/dev/null)\n"
        "[ \"$mode\" = fail ] && exit 19\n"
        "if [ \"$mode\" = hang ]; then echo $$ > \"$d/hung\"; while :; do sleep 0.1; done; fi\n"
        "( while :; do sleep 0.2; done ) &\n"
        "echo $! > \"$d/run/ppp-esurfing.pid\"\n"
        "exit 0\n";
    pppd_ = dir_ + "/bin/pppd";
    base::FileUtil::writeFile(pppd_, script);
    ::chmod(pppd_.c_str(), 0755);
    config_.pppdPath = pppd_;
    config_.runDirectory = dir_ + "/run";
    config_.secretsDirectory = dir_ + "/secrets";
    config_.netClassDirectory = dir_ + "/net";
    config_.dialDeadlineSeconds = 0.5;
  }
  void TearDown() override {
    for (int pid : {daemonPid(), others_}) {
      if (pid > 0 && pid != ::getpid()) ::kill(pid, SIGKILL);
    }
    if (others_ > 0) ::waitpid(others_, nullptr, 0);
    TemporaryFolderTest::TearDown();
  }
  int daemonPid() {
    const auto text = base::FileUtil::readText(pppoe_link::pidFilePath(dir_ + "/run"));
    return text ? pppoe_link::pidFromText(*text) : 0;
  }
  int run(const std::vector<std::string>& args, const std::string& input, std::string* printed = nullptr) {
    std::istringstream in(input);
    std::ostringstream out;
    const int code = Launcher(config_).run(args, in, out);
    if (printed) *printed = out.str();
    return code;
  }
  bool secretsFolderEmpty() { return base::FileUtil::contentsOfDirectory(config_.secretsDirectory).empty(); }

  std::string pppd_;
  Launcher::Config config_;
  int others_ = 0;
};

TEST_F(BroadbandLauncherTest, AccountNamesAndPasswordsItAccepts) {
  struct Case {
    std::string text;
    bool name;
    bool password;
  };
  const Case cases[] = {
      {"18912345678", true, true},
      {"tyxy@campus.edu", true, true},
      {"a_b-c.d", true, true},
      {kPassword, false, true},
      {"$(reboot)", false, true},
      {"", false, false},
      {"-option", false, true},
      {"a\nb", false, false},
      {std::string("a\0b", 3), false, false},
      {"a\tb", false, false},
      {std::string(64, 'x'), true, true},
      {std::string(65, 'x'), false, true},
      {std::string(129, 'x'), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Launcher::isAccountName(c.text), c.name) << c.text;
    EXPECT_EQ(Launcher::isAcceptablePassword(c.text), c.password) << c.text;
  }
  EXPECT_EQ(Launcher::optionsText("u1", "a\"b\\c d"), "user \"u1\"\npassword \"a\\\"b\\\\c d\"\n");
}

TEST_F(BroadbandLauncherTest, DialStartsPppdWithFixedArgumentsAndThePasswordInAPrivateFileItRemoves) {
  ASSERT_EQ(run({"dial", "18912345678"}, std::string(kPassword) + "\n"), Launcher::kOk);
  const auto args = lines(dir_ + "/pppd-args");
  ASSERT_EQ(args.size(), 16u);
  const std::string optionsFile = args[8];
  EXPECT_EQ(args, (std::vector<std::string>{"plugin", "pppoe.so", "nic-wlan0", "linkname", "esurfing", "ifname",
                                            "ppp-esurfing", "file", optionsFile, "noauth", "defaultroute",
                                            "noipdefault", "hide-password", "maxfail", "1", "updetach"}))
      << "the wireless interface, never the wired one";
  EXPECT_EQ(optionsFile.rfind(config_.secretsDirectory + "/", 0), 0u) << optionsFile;
  for (const std::string& a : args) EXPECT_EQ(a.find("p'w"), std::string::npos) << "the password is no argument";
  EXPECT_EQ(base::FileUtil::readText(dir_ + "/options-mode").value_or(""), "600\n");
  EXPECT_EQ(base::FileUtil::readText(dir_ + "/options-text").value_or(""),
            Launcher::optionsText("18912345678", kPassword));
  EXPECT_FALSE(base::FileUtil::exists(optionsFile)) << "removed once pppd answered";
  EXPECT_TRUE(secretsFolderEmpty());
  struct stat st {};
  ASSERT_EQ(::stat(config_.secretsDirectory.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The link's pppd runs; its interface is not up until the system lists it with IFF_UP.
  EXPECT_TRUE(alive(daemonPid()));
  std::string printed;
  EXPECT_EQ(run({"status"}, "", &printed), Launcher::kStatusConnecting);
  EXPECT_EQ(printed, "connecting\n");
  std::filesystem::create_directories(dir_ + "/net/ppp-esurfing");
  base::FileUtil::writeFile(dir_ + "/net/ppp-esurfing/flags", "0x10d1\n");
  EXPECT_EQ(run({"status"}, "", &printed), Launcher::kOk);
  EXPECT_EQ(printed, "connected\n");
  EXPECT_EQ(run({"dial", "18912345678"}, "x\n"), Launcher::kBusy) << "one link at a time";
}

TEST_F(BroadbandLauncherTest, APppdThatFailsOrNeverAnswersFailsTheDialAndLeavesNoFile) {
  for (const char* mode : {"fail", "hang"}) {
    SCOPED_TRACE(mode);
    base::FileUtil::writeFile(dir_ + "/mode", mode);
    base::FileUtil::removeItem(dir_ + "/hung");
    EXPECT_EQ(run({"dial", "u1"}, "secret\n"), Launcher::kDialFailed);
    EXPECT_TRUE(secretsFolderEmpty());
    EXPECT_EQ(daemonPid(), 0);
    if (std::string(mode) == "hang") {
      const int hung = pppoe_link::pidFromText(base::FileUtil::readText(dir_ + "/hung").value_or(""));
      EXPECT_TRUE(waitForEnd(hung)) << "ended at the deadline";
    }
  }
}

TEST_F(BroadbandLauncherTest, RefusesEverythingButItsThreeVerbsWithoutStartingPppd) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{}, ""},
      {{"dial"}, "secret\n"},
      {{"dial", "a b"}, "secret\n"},
      {{"dial", "u1;reboot"}, "secret\n"},
      {{"dial", "u1", "extra"}, "secret\n"},
      {{"dial", "u1"}, "\n"},
      {{"dial", "u1"}, std::string(200, 'x') + "\n"},
      {{"connect", "u1"}, "secret\n"},
      {{"hangup", "1"}, ""},
      {{"status", "--all"}, ""},
  };
  for (const auto& [args, input] : refused) {
    std::string all;
    for (const auto& a : args) all += a + " ";
    EXPECT_EQ(run(args, input), Launcher::kUsage) << all;
  }
  EXPECT_FALSE(base::FileUtil::exists(dir_ + "/pppd-args"));
}

TEST_F(BroadbandLauncherTest, ADialWhileAnotherHoldsTheLockIsBusyAndStartsNothing) {
  const int held = ::open(Launcher(config_).lockFilePath().c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(run({"dial", "u1"}, "secret\n"), Launcher::kBusy);
  EXPECT_FALSE(base::FileUtil::exists(dir_ + "/pppd-args")) << "pppd was not started";
  ::close(held);
  EXPECT_EQ(run({"dial", "u1"}, "secret\n"), Launcher::kOk) << "the lock goes with its holder";
}

TEST_F(BroadbandLauncherTest, HangupEndsOnlyThePidFilesPppd) {
  // Another pppd (a VPN's, say) that the kit did not start.
  const std::string other = dir_ + "/other/pppd";
  std::filesystem::create_directories(dir_ + "/other");
  base::FileUtil::writeFile(other, "#!/bin/sh\nwhile :; do sleep 0.2; done\n");
  ::chmod(other.c_str(), 0755);
  std::vector<char*> argv{const_cast<char*>(other.c_str()), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, other.c_str(), nullptr, nullptr, argv.data(), nullptr), 0);
  others_ = pid;

  EXPECT_EQ(run({"hangup"}, ""), Launcher::kOk) << "nothing of ours runs: nothing to end";
  ASSERT_EQ(run({"dial", "u1"}, "secret\n"), Launcher::kOk);
  const int ours = daemonPid();
  ASSERT_TRUE(alive(ours));
  EXPECT_EQ(Launcher(config_).runningPppd(), ours);
  EXPECT_EQ(run({"hangup"}, ""), Launcher::kOk);
  EXPECT_TRUE(waitForEnd(ours));
  EXPECT_TRUE(alive(others_)) << "the other pppd runs on";

  // A stale pid file naming another pppd, of no link of ours, ends nothing either.
  base::FileUtil::writeFile(pppoe_link::pidFilePath(dir_ + "/run"), std::to_string(others_) + "\n");
  EXPECT_EQ(Launcher(config_).runningPppd(), 0);
  EXPECT_EQ(run({"hangup"}, ""), Launcher::kOk);
  EXPECT_TRUE(alive(others_)) << "a pppd is ended only when its command line names our link";

  // A stale pid file naming a process that is no pppd (this test) ends nothing.
  base::FileUtil::writeFile(pppoe_link::pidFilePath(dir_ + "/run"), std::to_string(::getpid()) + "\n");
  EXPECT_EQ(Launcher(config_).runningPppd(), 0);
  EXPECT_EQ(run({"hangup"}, ""), Launcher::kOk);
  std::string printed;
  EXPECT_EQ(run({"status"}, "", &printed), Launcher::kStatusIdle);
  EXPECT_EQ(printed, "idle\n");
}

TEST(BroadbandLauncherLink, OnlyACommandLineNamingTheKitsLinkIsOurs) {
  using std::string_literals::operator""s;
  const struct {
    std::string cmdline;
    bool ours;
  } cases[] = {
      {"/usr/sbin/pppd\0plugin\0pppoe.so\0linkname\0esurfing\0ifname\0ppp-esurfing\0"s, true},
      {"linkname\0esurfing\0"s, true},
      {"/usr/sbin/pppd\0call\0vpn\0"s, false},
      {"/usr/sbin/pppd\0linkname\0esurfing2\0"s, false},
      {"/usr/sbin/pppd\0xlinkname\0esurfing\0"s, false},
      {"/usr/sbin/pppd\0linkname esurfing\0"s, false},
      {""s, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Launcher::isOurLink(c.cmdline), c.ours) << c.cmdline.size();
}

}  // namespace
}  // namespace broadband_launcher_test
