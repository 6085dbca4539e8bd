/*
 * Runs alerts and action sheets through the shared AlertPresenter and checks button numbering,
 * delegate order, queueing and text fields. A Recorder listens as delegate for both kinds of panel
 * and writes each call it keeps as a string, so a test can compare a whole sequence at once.
 * Showing a panel hands it to the presenter, taps and dismissals go through the presenter or the
 * panel, and the test environment's clock is moved by hand to let animations end. The presenter
 * and the application are process-wide state, so they are reset around every test.
 */
#include "Platform/Kit/AlertView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace alert_view_test {
namespace {

using Strings = std::vector<std::string>;

// One object serves as delegate for both panel kinds. Sheet calls carry the prefix "sheet", so an
// event from the wrong kind of panel cannot pass for the expected one.
class Recorder : public AlertViewDelegate, public ActionSheetDelegate {
 public:
  void clickedButtonAtIndex(AlertView&, int i) override { add("clicked", i); }
  void willPresentAlertView(AlertView&) override { calls.push_back("willPresent"); }
  void didPresentAlertView(AlertView&) override { calls.push_back("didPresent"); }
  void willDismissWithButtonIndex(AlertView&, int i) override { add("willDismiss", i); }
  void didDismissWithButtonIndex(AlertView&, int i) override { add("didDismiss", i); }
  void clickedButtonAtIndex(ActionSheet&, int i) override { add("sheet clicked", i); }
  // Left silent on purpose of the interface: sheet sequences in these tests hold the click and the
  // final dismissal, without this step between them.
  void willDismissWithButtonIndex(ActionSheet&, int) override {}
  void didDismissWithButtonIndex(ActionSheet&, int i) override { add("sheet didDismiss", i); }
  void add(const std::string& what, int i) { calls.push_back(what + " " + std::to_string(i)); }
  Strings calls;
};

class AlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::resetForTesting();
    AlertPresenter::resetForTesting();
  }
  // Runs before the members are destroyed, so the task environment and the recorder still exist
  // while the presenter lets go of its panels.
  void TearDown() override {
    AlertPresenter::resetForTesting();
    Application::resetForTesting();
  }
  base::test::TaskEnvironment env;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Reads the titles by index, so comparing the result checks both which buttons exist and the
// number each one answers to.
Strings titles(const ModalPanel& p) {
  Strings out;
  for (int i = 0; i < p.numberOfButtons(); ++i) out.push_back(p.buttonTitleAtIndex(i));
  return out;
}

TEST_F(AlertTest, ButtonIndicesAsThePhoneNumbersThem) {
  struct AlertCase {
    const char* cancel;
    Strings others;
    Strings order;
    // -1 means there is no such button. An empty cancel title adds no button, so in the second
    // case the first other button moves up to index 0.
    int cancelIndex, firstOther;
  } alerts[] = {
      {"忽略", {"保存", "继续修改"}, {"忽略", "保存", "继续修改"}, 0, 1},
      {"", {"确定"}, {"确定"}, -1, 0},
      {"取消", {}, {"取消"}, 0, -1},
  };
  for (const auto& c : alerts) {
    auto a = AlertView::create("t", "m", {}, c.cancel, c.others);
    EXPECT_EQ(c.order, titles(*a));
    EXPECT_EQ(c.cancelIndex, a->cancelButtonIndex());
    EXPECT_EQ(c.firstOther, a->firstOtherButtonIndex());
  }
  // A sheet numbers its destructive button first, then the others, and cancel last. With two
  // others, cancel is therefore 3 when there is a destructive button and 2 when there is none.
  struct SheetCase {
    const char* cancel;
    const char* destructive;
    Strings others;
    Strings order;
    int cancelIndex, destructiveIndex, firstOther;
  } sheets[] = {
      {"取消", "删除", {"转发", "复制"}, {"删除", "转发", "复制", "取消"}, 3, 0, 1},
      {"取消", "", {"拍照", "从相册选择"}, {"拍照", "从相册选择", "取消"}, 2, -1, 0},
      {"", "删除", {}, {"删除"}, -1, 0, -1},
  };
  for (const auto& c : sheets) {
    auto s = ActionSheet::create("", {}, c.cancel, c.destructive, c.others);
    EXPECT_EQ(c.order, titles(*s));
    EXPECT_EQ(c.cancelIndex, s->cancelButtonIndex());
    EXPECT_EQ(c.destructiveIndex, s->destructiveButtonIndex());
    EXPECT_EQ(c.firstOther, s->firstOtherButtonIndex());
  }
}

TEST_F(AlertTest, DelegateHearsTheWholeSequenceAndTheAlertKeepsItselfAlive) {
  // A weak pointer watches the alert without keeping it alive, so once the block below ends,
  // whatever still holds the alert is not this test.
  std::weak_ptr<AlertView> weak;
  {
    auto alert = AlertView::create("提示", "确定要退出吗?", recorder, "取消", {"确定"});
    alert->setTag(42);
    alert->show();
    weak = alert;
  }
  ASSERT_FALSE(weak.expired());  // shown: kept by the presenter
  EXPECT_EQ(weak.lock(), AlertPresenter::currentAlert());
  ASSERT_TRUE(AlertPresenter::alertWindow());
  EXPECT_EQ(kWindowLevelAlert, AlertPresenter::alertWindow()->windowLevel());
  EXPECT_EQ(AlertPresenter::alertWindow(), Application::sharedApplication().windows().back());
  // The idle run starts the pending work, and moving the clock by the animation's length lets
  // didPresent arrive before the tap.
  env.runUntilIdle();
  env.fastForwardBy(ModalPanel::kAnimationDuration);
  EXPECT_TRUE(AlertPresenter::tapAlertButton("确定"));
  // The tap reports the click and the coming dismissal at once. didDismiss is missing here because
  // the dismissal animation has not had any time yet.
  EXPECT_EQ((Strings{"willPresent", "didPresent", "clicked 1", "willDismiss 1"}), recorder->calls);
  env.fastForwardBy(1);
  EXPECT_EQ("didDismiss 1", recorder->calls.back());
  EXPECT_EQ(nullptr, AlertPresenter::currentAlert());
  // After the dismissal the presenter drops its reference, which was the last one, so the alert is
  // destroyed.
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(AlertPresenter::tapAlertButton(0));  // nothing shown
}

TEST_F(AlertTest, AlertsQueueOneAtATimeAndCodeDismissSkipsClicked) {
  auto first = AlertView::create("1", "", recorder, "", {"好"});
  // The second alert has no delegate, so everything the recorder hears in this test comes from the
  // first.
  auto second = AlertView::create("2", "", {}, "", {"好"});
  first->show();
  second->show();
  EXPECT_EQ(first, AlertPresenter::currentAlert());
  EXPECT_EQ(1u, AlertPresenter::queuedCount());
  // With false for the animation the dismissal completes inside this call, and the next alert in
  // the queue is already current when it returns.
  first->dismissWithClickedButtonIndex(0, false);
  // No clock time has passed since show(), so didPresent never came, and a dismissal by code
  // reports no click.
  EXPECT_EQ((Strings{"willPresent", "willDismiss 0", "didDismiss 0"}), recorder->calls);
  EXPECT_EQ(second, AlertPresenter::currentAlert());
  // A queued alert dismissed by code just leaves the queue.
  auto third = AlertView::create("3", "", {}, "", {"好"});
  third->show();
  // The third alert was still waiting behind the second, so even an animated dismissal removes it
  // without moving the clock.
  third->dismissWithClickedButtonIndex(0, true);
  EXPECT_EQ(0u, AlertPresenter::queuedCount());
  // A real tap on the panel's button goes the same way as the driver.
  ASSERT_EQ(1u, second->buttons().size());
  second->buttons()[0]->sendActionsForControlEvents(kControlEventTouchUpInside);
  env.fastForwardBy(1);
  EXPECT_EQ(nullptr, AlertPresenter::currentAlert());
}

TEST_F(AlertTest, DismissWithoutAButtonNeverPicksTheDestructiveOne) {
  // Sheet whose only non-destructive choice is cancel: Escape means cancel.
  auto sheet = ActionSheet::create("", recorder, "取消", "删除", {});
  sheet->showInView(nullptr);
  // The sheet numbers the destructive button 0 and cancel 1. Dismissing without a button is
  // treated as a tap on cancel, so the delegate hears a click with index 1.
  EXPECT_TRUE(AlertPresenter::dismissCurrentWithoutButton());
  env.fastForwardBy(1);
  EXPECT_EQ((Strings{"sheet clicked 1", "sheet didDismiss 1"}), recorder->calls);
  // A sheet whose cancel slot holds the destructive action: no button at all.
  recorder->calls.clear();
  auto risky = ActionSheet::create("", recorder, "", "删除", {});
  // Makes the cancel index point at the destructive button, which is the sheet's only one.
  // Choosing cancel here would carry out the deletion.
  risky->setCancelButtonIndex(0);
  risky->show();
  AlertPresenter::dismissCurrentWithoutButton();
  env.fastForwardBy(1);
  // -1 stands for no button, and no click is reported, so a delegate that acts on clicks does
  // nothing.
  EXPECT_EQ((Strings{"sheet didDismiss -1"}), recorder->calls);
}

TEST_F(AlertTest, TextInputStylesProvideTheirFields) {
  struct Case {
    AlertViewStyle style;
    int fields;
    bool secondSecure;
  } cases[] = {
      {AlertViewStyle::Default, 0, false},
      {AlertViewStyle::PlainTextInput, 1, false},
      {AlertViewStyle::SecureTextInput, 1, false},
      {AlertViewStyle::LoginAndPasswordInput, 2, true},
  };
  for (const auto& c : cases) {
    auto a = AlertView::create("", "", {}, "取消", {"确定"});
    a->setAlertViewStyle(c.style);
    for (int i = 0; i < c.fields; ++i) EXPECT_TRUE(a->textFieldAtIndex(i));
    // The index just past the last field gives null. For the default style this is index 0, which
    // shows that it has no fields.
    EXPECT_EQ(nullptr, a->textFieldAtIndex(c.fields));
    if (c.style == AlertViewStyle::SecureTextInput) {
      EXPECT_TRUE(a->textFieldAtIndex(0)->isSecureTextEntry());
    }
    if (c.secondSecure) {
      // In the login style only the second field hides what is typed; the first, for the name,
      // stays readable.
      EXPECT_FALSE(a->textFieldAtIndex(0)->isSecureTextEntry());
      EXPECT_TRUE(a->textFieldAtIndex(1)->isSecureTextEntry());
    }
  }
  // The fields are on the shown alert, and what is typed is read back in the delegate.
  auto a = AlertView::create("改名", "", recorder, "取消", {"确定"});
  a->setAlertViewStyle(AlertViewStyle::PlainTextInput);
  a->show();
  EXPECT_TRUE(a->textFieldAtIndex(0)->isDescendantOfView(a.get()));
  a->textFieldAtIndex(0)->setText("新名字");
  // Cancel has index 0, so 1 is the confirming button. The local pointer keeps the alert, and with
  // it the field, available for the read that follows.
  AlertPresenter::tapAlertButton(1);
  EXPECT_EQ("新名字", a->textFieldAtIndex(0)->text());
}

}  // namespace
}  // namespace alert_view_test
}  // namespace ui
