// The broadband kit over stand-in process table, interfaces and launcher: the status looks at
// the pppd its launcher started (by the link's pid file) and that link's interface alone, a
// dial ends connected only once that interface is up and otherwise fails and ends what it
// started, a hang-up ends that pppd only, and a device without the kit gets an unavailable kit.
// The pkexec launcher is run against a stand-in program: the password reaches it on its
// standard input, never among its arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ESurfingSDK/ESurfingSDK.h"
#include "ESurfingSDK/PkexecLauncher.h"
#include "ESurfingSDK/SecurityPPPoE.h"
#include "Platform/Base/FileUtil.h"
#include "tests/support/BroadbandFakes.h"
#include "tests/support/TemporaryFolder.h"

namespace broadband_kit_test {
namespace {

using broadband_fakes::FakeSystem;
using broadband_fakes::Family;
using broadband_fakes::kStartedPid;

// The interface name that counts as our link; the ppp0 entries in these tests stand for somebody
// else's.
constexpr const char* kOurs = "ppp-esurfing";

// The engine is built over the same FakeSystem the tests hold, so a test changes the pretended
// machine through system_ and sees the effect through engine_.
class BroadbandKitTest : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    // The base class goes first because dir_ is used right below.
    TemporaryFolderTest::SetUp();
    base::FileUtil::createDirectory(dir_ + "/run");
    system_ = std::make_shared<FakeSystem>(dir_ + "/run");
    engine_ = broadband_fakes::engineOver(dir_, system_);
    ASSERT_TRUE(engine_);
  }
  std::shared_ptr<FakeSystem> system_;
  std::unique_ptr<SecurityPPPoE> engine_;
};

TEST_F(BroadbandKitTest, StatusCountsOnlyTheStartedPppdAndItsInterface) {
  struct Case {
    const char* what;
    bool pidFile;
    const char* processName;  // of the pid file's process; null: none runs
    std::vector<InterfaceList::Address> addresses;
    // 0 means the link is up, 1 that our pppd runs but its interface has no usable address yet,
    // and 2 that no pppd of ours runs.
    int expected;
  };
  const InterfaceList::Address unrelatedUp{"ppp0", true, Family::IPv4, true};
  const Case cases[] = {
      {"nothing", false, nullptr, {}, 2},
      {"a VPN's pppd and its ppp0 up", false, nullptr, {unrelatedUp}, 2},
      {"our interface up but no pppd of ours", false, nullptr, {{kOurs, true, Family::IPv4, true}}, 2},
      {"a stale pid file naming another program", true, "bash", {{kOurs, true, Family::IPv4, true}}, 2},
      {"a stale pid file naming no process", true, nullptr, {{kOurs, true, Family::IPv4, true}}, 2},
      {"our pppd, no interface yet", true, "pppd", {}, 1},
      {"our pppd, only another ppp0 up", true, "pppd", {unrelatedUp}, 1},
      {"our pppd, a link-level entry only", true, "pppd", {{kOurs, true, Family::Link, false}}, 1},
      {"our pppd, an address without netmask", true, "pppd", {{kOurs, true, Family::IPv4, false}}, 1},
      {"our pppd, the interface down", true, "pppd", {{kOurs, false, Family::IPv4, true}}, 1},
      {"our pppd, IPv4 up", true, "pppd", {{kOurs, true, Family::Link, false}, {kOurs, true, Family::IPv4, true}}, 0},
      {"our pppd, IPv6 up", true, "pppd", {{kOurs, true, Family::IPv6, true}}, 0},
  };
  for (const Case& c : cases) {
    // The process table is rebuilt for each row and always holds a foreign pppd, so finding a
    // process by its name alone would give 1 or 0 where 2 is expected.
    system_->processes = {{999, "pppd"}, {1, "systemd"}};
    // The process takes the pid written in the pid file. With "bash" the pid matches but the name
    // does not, as when a pid is reused after pppd has ended.
    if (c.processName) system_->processes.push_back({kStartedPid, c.processName});
    system_->addresses = c.addresses;
    // The file of the row before must go first, or a row without a pid file would still find one.
    base::FileUtil::removeItem(pppoe_link::pidFilePath(system_->runDirectory));
    if (c.pidFile) system_->writePidFile(kStartedPid);
    EXPECT_EQ(engine_->statusPPPoE(), c.expected) << c.what;
  }
  // The last row left a link that gave 0, so the unreadable table alone accounts for the 2.
  system_->processTableReadable = false;
  EXPECT_EQ(engine_->statusPPPoE(), 2) << "an unreadable process table finds no pppd";
}

TEST_F(BroadbandKitTest, DialEndsConnectedOnlyOnceTheStartedLinkIsUp) {
  struct Case {
    const char* what;
    bool accepts;
    bool startsPppd;
    // How many looks at the interfaces pass before ours appears: 2 lets the third look find it, -1
    // means it never does.
    int upAfterListings;
    int expected;
    bool pppdLeftRunning;
  };
  const Case cases[] = {
      {"the interface comes up on the third look", true, true, 2, 0, true},
      {"the interface never comes up", true, true, -1, 3, false},
      {"no pppd ever shows", true, false, 0, 3, false},
      {"the launcher refuses", false, true, 0, 3, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row gets its own folder and system, so pid files, processes and recorded dials do not
    // carry over to the next.
    const std::string root = dir_ + "/case" + std::to_string(n++);
    base::FileUtil::createDirectory(root + "/run");
    auto system = std::make_shared<FakeSystem>(root + "/run");
    auto engine = broadband_fakes::engineOver(root, system);
    ASSERT_TRUE(engine);
    system->launcherAccepts = c.accepts;
    system->startsPppd = c.startsPppd;
    system->upAfterListings = c.upAfterListings;
    system->addProcess(999, "pppd");
    // The foreign ppp0 is up from the start, yet the rows whose own interface stays away must
    // still end in 3.
    system->addAddress("ppp0", Family::IPv4);
    EXPECT_EQ(engine->dialupPPPoEWithName("18912345678", "pw"), c.expected) << c.what;
    // Exactly one dial is recorded in each row, the refused one included: a failure is not tried
    // again.
    ASSERT_EQ(system->dials.size(), 1u) << c.what;
    EXPECT_EQ(system->dials[0].first, "18912345678");
    EXPECT_EQ(system->dials[0].second, "pw");
    EXPECT_EQ(system->runs(kStartedPid), c.pppdLeftRunning) << c.what << ": a failed dial ends its pppd";
    EXPECT_TRUE(system->runs(999)) << c.what << ": the other pppd is never touched";
    // After a failed dial the status is 2 and not 1, because the pppd it started is gone.
    EXPECT_EQ(engine->statusPPPoE(), c.expected == 0 ? 0 : 2) << c.what;
  }
}

TEST_F(BroadbandKitTest, DialOverALinkAlreadyUpStartsNothing) {
  // As in the status table, process, pid file and address are all needed for status 0; without the
  // pid file this pppd would not count as ours.
  system_->addProcess(kStartedPid, "pppd");
  system_->writePidFile(kStartedPid);
  system_->addAddress(kOurs, Family::IPv4);
  EXPECT_EQ(engine_->dialupPPPoEWithName("u1", "pw"), 0);
  EXPECT_TRUE(system_->dials.empty());
}

TEST_F(BroadbandKitTest, HangupEndsOnlyTheStartedPppd) {
  system_->addProcess(999, "pppd");
  system_->addAddress("ppp0", Family::IPv4);
  engine_->hangupPPPoE();
  EXPECT_EQ(system_->hangups, 0) << "no pppd of ours: the launcher is not even asked";
  // An ASSERT, since the hang-up checks below mean nothing unless a link was really started.
  ASSERT_EQ(engine_->dialupPPPoEWithName("u1", "pw"), 0);
  engine_->hangupPPPoE();
  EXPECT_EQ(system_->hangups, 1);
  EXPECT_FALSE(system_->runs(kStartedPid));
  EXPECT_TRUE(system_->runs(999));
  EXPECT_EQ(engine_->statusPPPoE(), 2);
}

TEST_F(BroadbandKitTest, WithoutTheKitFolderTheKitIsThereButUnavailable) {
  // Complete providers are handed in, so only the folder can be the reason for each refusal below.
  const SecurityPPPoE::Providers fakes{std::make_shared<broadband_fakes::FakeProcesses>(system_),
                                       std::make_shared<broadband_fakes::FakeInterfaces>(system_),
                                       std::make_shared<broadband_fakes::FakeLauncher>(system_)};
  EXPECT_FALSE(SecurityPPPoE::create(dir_ + "/missing.bundle", fakes));
  base::FileUtil::createDirectory(dir_ + "/empty.bundle");
  EXPECT_FALSE(SecurityPPPoE::create(dir_ + "/empty.bundle", fakes)) << "a folder without the launcher";
  EXPECT_FALSE(SecurityPPPoE::create("", fakes));

  // Without an engine the kit still answers in the usual codes, 2 for the status and 3 for a dial,
  // and a hang-up does nothing.
  ESurfingSDK none(nullptr);
  EXPECT_FALSE(none.isAvailable());
  EXPECT_EQ(none.status(), 2);
  EXPECT_EQ(none.dialupWithName("u1", "pw"), 3);
  none.hangup();
  EXPECT_TRUE(system_->dials.empty());
  // The app's own resources hold no kit on this machine: the shared kit says so.
  ESurfingSDK::setDefaultForTesting(nullptr);
  ASSERT_TRUE(ESurfingSDK::defaultESurfingSDK());
  // The expected value comes from looking for the launcher file, so the check does not depend on
  // whether the machine has a kit.
  EXPECT_EQ(ESurfingSDK::defaultESurfingSDK()->isAvailable(),
            base::FileUtil::exists(SecurityPPPoE::defaultKitFolder() + "/" + SecurityPPPoE::kLauncherName));
  EXPECT_EQ(ESurfingSDK::defaultESurfingSDK(), ESurfingSDK::defaultESurfingSDK()) << "one shared kit";
}

TEST_F(BroadbandKitTest, ThePkexecLauncherGetsThePasswordOnStandardInputOnly) {
  // A stand-in for pkexec: records its arguments and its input; a name "refused" fails.
  const std::string program = dir_ + "/pkexec";
  // The script's $1 is the launcher path, $2 the verb and $3 the name. Its cat reads until end of
  // input, so the launcher has to close its end of the pipe or the call would never return.
  base::FileUtil::writeFile(program, "#!/bin/sh\n"
                                     "printf '%s\\n' \"$@\" > '" + dir_ + "/args'\n"
                                     "cat > '" + dir_ + "/input'\n"
                                     "[ \"$3\" = refused ] && exit 3\n"
                                     "exit 0\n");
  ::chmod(program.c_str(), 0755);
  PkexecLauncher launcher(program, "/kit/esurfing-launcher");
  auto lines = [&](const std::string& name) {
    std::vector<std::string> out;
    std::ifstream in(dir_ + "/" + name);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  // Each text would arrive changed if a shell read it or if it were taken for options: quotes and
  // a backtick, a command substitution, leading dashes.
  for (const std::string password : {"p'w\"d;$`x y", "$(touch /tmp/owned)", "-- --help"}) {
    EXPECT_TRUE(launcher.dial("18912345678", password)) << password;
    // The whole list is compared, so a password passed as an argument would show up as an extra
    // line.
    EXPECT_EQ(lines("args"), (std::vector<std::string>{"/kit/esurfing-launcher", "dial", "18912345678"}));
    EXPECT_EQ(base::FileUtil::readText(dir_ + "/input").value_or(""), password + "\n");
  }
  EXPECT_FALSE(launcher.dial("refused", "pw")) << "the launcher's failure is the dial's";
  launcher.hangup();
  EXPECT_EQ(lines("args"), (std::vector<std::string>{"/kit/esurfing-launcher", "hangup"}));
  // The fallback "?" tells a missing file from an empty one: the hang-up must run the program and
  // give it no input.
  EXPECT_EQ(base::FileUtil::readText(dir_ + "/input").value_or("?"), "");
  // A program that cannot be started counts as a failed dial too.
  EXPECT_FALSE(PkexecLauncher(dir_ + "/no-such-program", "x").dial("u1", "pw"));
}

}  // namespace
}  // namespace broadband_kit_test
