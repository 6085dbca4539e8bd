// The broadband screen, opened from the home grid (component 37) by a signed-in user, over a
// dial-up kit whose process table, interfaces and launcher are stand-ins: the empty-field
// alerts, the road idle → connecting → connected once the started link's interface is up (the
// account stored, the password never), a hang-up that ends only the started pppd, failed dials
// that return to idle with an alert, another program's ppp0 that never counts, and a device
// without the kit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ESurfingSDK/ESurfingSDK.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ModalPanel.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/SchoolWiFi/Controllers/SchoolWiFiViewController.h"
#include "UI/SchoolWiFi/Views/SchoolWiFiTextField.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/support/BroadbandFakes.h"

namespace broadband_screen_test {
namespace {

using broadband_fakes::FakeSystem;
using FakeLauncherOf = broadband_fakes::FakeLauncher;
using broadband_fakes::Family;
using broadband_fakes::kStartedPid;
using Screen = SchoolWiFiViewController;

constexpr const char* kAccount = "18912345678";
// Quotes, a dollar sign, a backtick, a semicolon and a space all mean something to a shell or a
// configuration file. The dial test compares the recorded password with this one whole, so a
// character lost or escaped on the way to the launcher shows up there.
constexpr const char* kPassword = "p'w\"d;$`x y";

// The engine behind the screen and the test share one system_, so a process or address the test
// adds there is what the screen's next look finds. Process 999 has the same name as the pppd a
// dial starts, which leaves the pid as the only way to tell the two apart.
class BroadbandScreenTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tabrin-broadband-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/run");
    system_ = std::make_shared<FakeSystem>(root_ + "/run");
    // A VPN's pppd and its ppp0 are up all along.
    system_->addProcess(999, "pppd");
    system_->addAddress("ppp0", Family::IPv4);
    // The default kit is replaced before any test calls open(), so the screen is created over the
    // fake system from the start.
    ESurfingSDK::setDefaultForTesting(std::make_shared<ESurfingSDK>(broadband_fakes::engineOver(root_, system_)));
    logIn("20001");
  }
  void TearDown() override {
    // The default goes back first, so that no engine over this test's directory is still the
    // default once the directory is removed.
    ESurfingSDK::setDefaultForTesting(nullptr);
    DemoAppTest::TearDown();
    // With an error code remove_all reports a failure instead of throwing, so a leftover directory
    // does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // What a tap on the home grid's "校园宽带" opens.
  std::shared_ptr<Screen> open() {
    // A function that returns a value cannot use the ASSERT macros, so a missing home page is
    // recorded as a failure and null is returned. Each caller asserts on the result before using
    // it.
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    EXPECT_TRUE(home);
    if (!home) return nullptr;
    home->launcher()->launchAppComponent(37);
    // The predicate assigns to this variable on every poll, so after the wait it holds the
    // controller found last, and null if none was ever found.
    std::shared_ptr<Screen> screen;
    EXPECT_TRUE(waitFor([&] {
      screen = std::dynamic_pointer_cast<Screen>(Global::getController(Screen::staticClass()));
      return screen && screen->isViewLoaded();
    }));
    // The login's news tip slides over the bar and away again.
    settle(FloatingTip::kSlideDuration * 2 + FloatingTip::kShowDuration + 1);
    return screen;
  }
  // No alert reads as an empty title, so the same call serves to expect a certain alert and to
  // expect none.
  std::string alertTitle() {
    auto alert = ui::AlertPresenter::currentAlert();
    return alert ? alert->title() : "";
  }
  gfx::Rect onScreen(const ui::View& view) { return view.convertRectToView(view.bounds(), nullptr); }

  std::string root_;
  std::shared_ptr<FakeSystem> system_;
};

TEST_F(BroadbandScreenTest, OpensIdleAndAsksForEmptyFields) {
  auto screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "天翼校园宽带");
  EXPECT_EQ(screen->connectButton()->tag(), Screen::kStateIdle) << "another program's ppp0 is no link of ours";
  EXPECT_EQ(screen->connectButton()->currentTitle(), "连 接");
  EXPECT_TRUE(screen->nameTextField()->text().empty());
  EXPECT_TRUE(screen->pwdTextField()->text().empty());
  EXPECT_TRUE(screen->pwdTextField()->isSecureTextEntry());
  EXPECT_TRUE(screen->statusLabel()->isHidden());
  EXPECT_TRUE(screen->nameLabel()->isHidden());
  EXPECT_EQ(screen->noticeLabel()->text(), "发送“xykdmm”至10001获取密码");
  // A screen 568 points high leaves 548 after the 20 are taken off, which is over 480, so the logo
  // is 80 high. One of 480 points leaves 460, and the logo is 60 high.
  EXPECT_EQ(screen->logo()->frame().height(), gfx::Screen::height() - 20 > 480 ? 80 : 60);

  auto image = controls_test::renderScreen("broadband-idle");
  ASSERT_TRUE(image);
  // The probe point lies 8 points in from the left edge at mid-height, to read the button's ground
  // and not the title in its middle.
  const gfx::Rect button = onScreen(*screen->connectButton());
  EXPECT_TRUE(controls_test::probe(*image, button.minX() + 8, button.midY()).near(0x2a, 0x7b, 0xd2, 40))
      << controls_test::probe(*image, button.minX() + 8, button.midY()) << ": the blue button";
  EXPECT_TRUE(controls_test::hasInk(*image, button, 255, 255, 255, 10)) << "its white title";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->logo()), 0x1f, 0x6f, 0xc5)) << "the emblem";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->nameTextField()->icon()), 0x8a, 0x8f, 0x96))
      << "the account mark";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->noticeLabel()), 128, 128, 128, 40)) << "the notice";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->deviceNote()), 0x8a, 0x8f, 0x96, 40))
      << "the device note";

  struct Case {
    const char* name;
    const char* password;
    const char* alert;
  };
  // Each case leaves exactly one field empty, so the alert has to name that field. Both fields are
  // set anew each time, and nothing carries over from the case before.
  const Case cases[] = {{"", kPassword, Screen::kEmptyAccount}, {kAccount, "", Screen::kEmptyPassword}};
  for (const Case& c : cases) {
    screen->nameTextField()->setText(c.name);
    screen->pwdTextField()->setText(c.password);
    tap(*screen->connectButton());
    EXPECT_EQ(alertTitle(), c.alert);
    // The alert is dismissed before the next case, since alertTitle() reads whichever alert is
    // current and would otherwise find this one again.
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
    settle();
    EXPECT_EQ(screen->connectButton()->tag(), Screen::kStateIdle);
  }
  EXPECT_TRUE(system_->dials.empty()) << "nothing is dialled";
}

TEST_F(BroadbandScreenTest, DialsConnectsOnceTheLinkIsUpAndHangsUpOnlyItsPppd) {
  // The started link's interface comes up on the kit's third look.
  system_->upAfterListings = 2;
  auto screen = open();
  ASSERT_TRUE(screen);
  screen->nameTextField()->setText(kAccount);
  screen->pwdTextField()->setText(kPassword);
  // Nothing waits between this tap and the checks below, so the connecting state has to be in
  // place by the time the tap returns.
  ASSERT_TRUE(driver->tap(*screen->connectButton()));
  // Connecting at once: the fields locked, the status line and "断 开".
  EXPECT_EQ(screen->connectButton()->tag(), Screen::kStateConnecting);
  EXPECT_EQ(screen->statusLabel()->text(), "正在连接中...");
  EXPECT_FALSE(screen->statusLabel()->isHidden());
  EXPECT_EQ(screen->connectButton()->currentTitle(), "断 开");
  EXPECT_FALSE(screen->nameTextField()->isEnabled());
  EXPECT_FALSE(screen->pwdTextField()->isEnabled());
  EXPECT_TRUE(screen->timer());

  ASSERT_TRUE(waitFor([&] { return screen->connectButton()->tag() == Screen::kStateConnected; }));
  settle();
  {
    // The lock covers the reads of the fake's records, and the block ends before the screen is
    // driven again.
    std::lock_guard<std::mutex> lock(system_->mutex);
    // Exactly one entry rules out a second dial from the same tap, and the assert keeps the next
    // line from indexing an empty list.
    ASSERT_EQ(system_->dials.size(), 1u);
    EXPECT_EQ(system_->dials[0], std::make_pair(std::string(kAccount), std::string(kPassword)));
    EXPECT_GT(system_->listingsSinceDial, 2) << "connected only after the interface came up";
  }
  EXPECT_EQ(screen->nameLabel()->text(), std::string("帐号:") + kAccount);
  // The next test expects the same row of stars where no password was ever typed, so the mask does
  // not follow the password's length.
  EXPECT_EQ(screen->pwdLabel()->text(), "密码:************");
  EXPECT_EQ(screen->statusLabel()->text(), "连接成功！");
  EXPECT_TRUE(screen->nameTextField()->isHidden());
  EXPECT_TRUE(screen->pwdTextField()->isHidden());
  EXPECT_FALSE(screen->nameLabel()->isHidden());
  EXPECT_FALSE(screen->timer()) << "the poll stops";
  EXPECT_EQ(base::UserDefaults::standard().stringForKey(kSchoolWiFiAccountNameKey), kAccount);
  // This reads the file itself and not the defaults in memory. A file that cannot be read becomes
  // an empty string, which then fails the search for the account.
  const std::string written = base::FileUtil::readFile(base::UserDefaults::standardPath()).value_or("");
  EXPECT_NE(written.find(kAccount), std::string::npos) << "written out at once";
  // Only the characters before the password's double quote are searched for, so the password would
  // be found even if the written form escaped that quote.
  EXPECT_EQ(written.find("p'w"), std::string::npos) << "never the password";

  auto image = controls_test::renderScreen("broadband-connected");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->nameLabel()), 128, 128, 128, 40)) << "帐号 line";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->pwdLabel()), 128, 128, 128, 40)) << "密码 line";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->statusLabel()), 128, 128, 128, 40));
  const gfx::Rect pwdBox = onScreen(*screen->pwdTextField());
  // The inset leaves the box's edges out of the search, so only something drawn inside the former
  // field counts.
  EXPECT_FALSE(controls_test::hasInk(*image, pwdBox.insetBy(40, 8), 0x8a, 0x8f, 0x96, 6)) << "no field left";

  // The same button now hangs up, because the screen is in the connected state.
  tap(*screen->connectButton());
  EXPECT_EQ(screen->connectButton()->tag(), Screen::kStateIdle);
  EXPECT_EQ(screen->nameTextField()->text(), kAccount) << "the account stays";
  EXPECT_TRUE(screen->pwdTextField()->text().empty());
  EXPECT_TRUE(screen->pwdTextField()->isEnabled());
  EXPECT_FALSE(system_->runs(kStartedPid)) << "the started pppd ended";
  EXPECT_TRUE(system_->runs(999)) << "the VPN's pppd runs on";
}

TEST_F(BroadbandScreenTest, OpenedWhileAnEarlierDialRunsItShowsConnectingUntilTheLinkIsUpOrGone) {
  // The account is stored before the screen opens, since the name field is expected to be filled
  // from it in both rounds.
  base::UserDefaults::standard().setObject(kSchoolWiFiAccountNameKey, base::Value("18900000000"));
  for (const bool comesUp : {true, false}) {
    SCOPED_TRACE(comesUp ? "comes up" : "goes");
    // A running process together with its pid file stands for the earlier dial. The screen has to
    // recognise it from these, as it dials nothing itself here.
    system_->addProcess(kStartedPid, "pppd");
    system_->writePidFile(kStartedPid);
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->connectButton()->tag(), Screen::kStateConnecting);
    EXPECT_EQ(screen->nameTextField()->text(), "18900000000");
    EXPECT_EQ(screen->pwdTextField()->text(), "************");
    EXPECT_FALSE(screen->pwdTextField()->isEnabled());
    if (comesUp) {
      // The address goes to the link's own interface name. The ppp0 added in SetUp has been up
      // since before the screen opened and did not make it connected.
      system_->addAddress(pppoe_link::kInterfaceName, Family::IPv4);
      ASSERT_TRUE(waitFor([&] { return screen->connectButton()->tag() == Screen::kStateConnected; }));
      EXPECT_EQ(screen->nameLabel()->text(), "帐号:18900000000");
      // Called while connected, the action hangs up, which the checks after the branch confirm: no
      // timer, and the started pppd gone.
      screen->actionConnect();
    } else {
      // Here the link ends without the screen's doing, so its own polling has to notice and take
      // it back to idle.
      FakeLauncherOf(system_).hangup();
      ASSERT_TRUE(waitFor([&] { return screen->connectButton()->tag() == Screen::kStateIdle; }));
      EXPECT_EQ(screen->nameTextField()->text(), "18900000000");
      EXPECT_TRUE(screen->pwdTextField()->text().empty());
    }
    EXPECT_FALSE(screen->timer());
    EXPECT_FALSE(system_->runs(kStartedPid));
    EXPECT_TRUE(system_->runs(999));
    // The screen is popped and the last pointer here dropped, so that the next round's open() does
    // not pick this one up again.
    if (auto nav = screen->navigationController()) nav->popViewControllerAnimated(false);
    screen.reset();
    settle();
  }
  EXPECT_TRUE(system_->dials.empty()) << "the screen dialled nothing itself";
}

TEST_F(BroadbandScreenTest, AFailedDialReturnsToIdleWithAnAlert) {
  struct Case {
    const char* what;
    bool accepts;
    bool startsPppd;
  };
  // The cases fail one step later each time: at the launcher, at the search for a started pppd,
  // and at the wait for the interface. The stored account must stay empty through all of them.
  const Case cases[] = {
      {"the launcher refuses", false, true},
      {"no pppd shows", true, false},
      {"only the VPN's ppp0 is up, ours never", true, true},
  };
  auto screen = open();
  ASSERT_TRUE(screen);
  for (const Case& c : cases) {
    {
      std::lock_guard<std::mutex> lock(system_->mutex);
      system_->launcherAccepts = c.accepts;
      system_->startsPppd = c.startsPppd;
      system_->upAfterListings = -1;
    }
    screen->nameTextField()->setText(kAccount);
    screen->pwdTextField()->setText("wrong");
    ASSERT_TRUE(driver->tap(*screen->connectButton())) << c.what;
    bool everConnected = false;
    ASSERT_TRUE(waitFor([&] {
      // The flag is updated at each poll and never cleared within a case, so a connected state
      // seen on the way is still known after the screen has gone back to idle.
      everConnected = everConnected || screen->connectButton()->tag() == Screen::kStateConnected;
      return alertTitle() == Screen::kDialFailed;
    })) << c.what;
    EXPECT_FALSE(everConnected) << c.what;
    EXPECT_EQ(screen->connectButton()->tag(), Screen::kStateIdle) << c.what;
    EXPECT_TRUE(screen->pwdTextField()->isEnabled()) << c.what;
    EXPECT_FALSE(screen->timer()) << c.what;
    // This matters most in the last case, where a pppd did start: giving up on the link has to end
    // that process too.
    EXPECT_FALSE(system_->runs(kStartedPid)) << c.what;
    EXPECT_TRUE(system_->runs(999)) << c.what;
    // The next case waits for this same title, so an alert left open would end that wait at once,
    // before its dial had failed.
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
    settle();
  }
  // The account is stored only on a successful connection, so three failed dials leave nothing
  // behind.
  EXPECT_TRUE(base::UserDefaults::standard().stringForKey(kSchoolWiFiAccountNameKey).empty());
}

TEST_F(BroadbandScreenTest, WithoutTheKitTheScreenSaysItIsNotAvailable) {
  // This replaces the kit from SetUp with one that has no engine, and has to come before open() so
  // that the screen starts without it.
  ESurfingSDK::setDefaultForTesting(std::make_shared<ESurfingSDK>(nullptr));
  auto screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->connectButton()->tag(), Screen::kStateUnavailable);
  EXPECT_EQ(screen->statusLabel()->text(), Screen::kUnavailableText);
  EXPECT_FALSE(screen->statusLabel()->isHidden());
  EXPECT_FALSE(screen->connectButton()->isEnabled());
  EXPECT_FALSE(screen->nameTextField()->isEnabled());
  auto image = controls_test::renderScreen("broadband-unavailable");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->statusLabel()), 128, 128, 128, 40)) << "the note";
  // The button is disabled, so the action is called directly to check that it does nothing by
  // itself either: no alert and no dial.
  screen->actionConnect();
  settle();
  EXPECT_EQ(alertTitle(), "");
  EXPECT_TRUE(system_->dials.empty());
}

}  // namespace
}  // namespace broadband_screen_test
