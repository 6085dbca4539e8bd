/*
 * Checks the button order and the callback order of an alert wrapper and a sheet wrapper. The
 * first two tests build wrappers without showing them and compare titles and special indices. The
 * other two show them through the shared presenter, run the task environment so that queued work
 * and animation time pass, then answer the panel. Recorded callbacks append to one log in the
 * fixture, so a single comparison covers which events came, their order and their button index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ModalPanel.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/Common/Views/TinySheet.h"

namespace system_alert_wrappers_test {
namespace {

using Strings = std::vector<std::string>;

class SystemAlertWrappersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Application and presenter state is static and outlives a test, so it is reset on both sides:
    // a panel left showing can't leak into the next test.
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
  }
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    ui::Application::resetForTesting();
  }
  static Strings titles(const ui::ModalPanel& panel) {
    Strings out;
    for (int i = 0; i < panel.numberOfButtons(); ++i) out.push_back(panel.buttonTitleAtIndex(i));
    return out;
  }
  // Records every event of a wrapper as "name index".
  template <class Wrapper>
  void record(Wrapper& wrapper) {
    // The callbacks capture the fixture by raw pointer, so a recorded wrapper must not fire after
    // the fixture is gone.
    wrapper.setClickedButtonAtIndex([this](int i) { add("clicked", i); });
    wrapper.setWillDismissWithButtonIndex([this](int i) { add("willDismiss", i); });
    wrapper.setDidDismissWithButtonIndex([this](int i) { add("didDismiss", i); });
  }
  void add(const std::string& what, int i) { calls_.push_back(what + " " + std::to_string(i)); }

  base::test::TaskEnvironment env_;
  Strings calls_;
};

TEST_F(SystemAlertWrappersTest, AlertPutsTheCancelButtonLast) {
  struct Case {
    std::string cancel;
    Strings others;
    Strings buttons;
    int cancelIndex;
  };
  // With two other buttons at 0 and 1, cancel lands at index 2; an empty cancel title adds no
  // button and gives -1.
  const Case cases[] = {
      {"继续修改", {"忽略", "保存"}, {"忽略", "保存", "继续修改"}, 2},
      {"取消", {}, {"取消"}, 0},
      {"", {"小组成员", "所有人"}, {"小组成员", "所有人"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cancel);
    auto alert = TinyAlertView::create("提醒", "", c.cancel, c.others);
    EXPECT_EQ(c.buttons, titles(*alert));
    EXPECT_EQ(c.cancelIndex, alert->cancelButtonIndex());
  }
}

TEST_F(SystemAlertWrappersTest, SheetPutsTheDestructiveButtonFirstAndTheCancelButtonLast) {
  auto sheet = TinySheet::create("小组", "取消", "解散小组", {"邀请四方校园好友", "邀请通讯录好友"});
  EXPECT_EQ((Strings{"解散小组", "邀请四方校园好友", "邀请通讯录好友", "取消"}), titles(*sheet));
  EXPECT_EQ(0, sheet->destructiveButtonIndex());
  EXPECT_EQ(3, sheet->cancelButtonIndex());
  auto plain = TinySheet::create("身份验证", "", "", {"无需验证", "需要验证"});
  EXPECT_EQ(-1, plain->destructiveButtonIndex());
  EXPECT_EQ(-1, plain->cancelButtonIndex());
}

TEST_F(SystemAlertWrappersTest, AlertAnswersThroughItsCallbacksInThePlatformOrder) {
  // The callback below captures a copy, so the count stays above one for as long as the alert
  // holds that callback.
  auto sentinel = std::make_shared<int>(0);
  {
    auto alert = TinyAlertView::create("提醒", "当前修改尚未保存，是否忽略所有修改?", "继续修改",
                                       {"忽略", "保存"});
    record(*alert);
    alert->setWillPresentAlertView([this, sentinel] { calls_.push_back("willPresent"); });
    alert->show();  // the caller lets go at once; the presenter keeps it while shown
  }
  env_.runUntilIdle();
  EXPECT_EQ((Strings{"willPresent"}), calls_);
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("保存"));
  EXPECT_EQ((Strings{"willPresent", "clicked 1", "willDismiss 1"}), calls_);
  // The tap alone yields the click and will-dismiss events; did-dismiss needs the animation to
  // finish, hence the step just past its duration.
  env_.fastForwardBy(ui::ModalPanel::kAnimationDuration + 0.01);
  EXPECT_EQ((Strings{"willPresent", "clicked 1", "willDismiss 1", "didDismiss 1"}), calls_);
  env_.runUntilIdle();
  EXPECT_EQ(1, sentinel.use_count());  // the wrapper went and let go of its callbacks
}

TEST_F(SystemAlertWrappersTest, SheetWithoutCallbacksIgnoresEventsAndHearsASystemCancel) {
  auto quiet = TinySheet::create("邀请", "取消", "", {"邀请四方校园好友"});
  quiet->showInView(nullptr);
  env_.runUntilIdle();
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton(0));  // nothing set: nothing happens
  // Lets the first sheet finish leaving before the second is shown.
  env_.fastForwardBy(1);

  auto sheet = TinySheet::create("邀请", "取消", "", {"邀请四方校园好友"});
  record(*sheet);
  sheet->setActionSheetCancel([this] { calls_.push_back("cancel"); });
  sheet->showInView(nullptr);
  env_.runUntilIdle();
  ASSERT_TRUE(ui::AlertPresenter::dismissCurrentWithoutButton());
  env_.fastForwardBy(1);
  // No button was tapped, yet the events carry index 1: the invitation is button 0 and cancel
  // follows it. The cancel callback runs before the three indexed ones.
  EXPECT_EQ((Strings{"cancel", "clicked 1", "willDismiss 1", "didDismiss 1"}), calls_);
}

}  // namespace
}  // namespace system_alert_wrappers_test
