/*
 * Checks an alert view from its measured layout to its events and its drawn picture. Most tests
 * build an alert through the fixture, with a recorder as delegate, and compare frames with sums of
 * margins, line heights and gaps. These sums hold because the fixture fixes the screen height and
 * installs a deterministic text measurer. Time moves only when a test advances the environment's
 * clock, so the fades and the order of events can be checked at exact moments. Keyboard tests post
 * the notifications themselves, and the last test swaps in the real font to look at pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/ViewController.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/Common/Views/TSAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace classic_alert_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::renderScreen;
using Strings = std::vector<std::string>;

// Writes the callbacks into one list of strings, so a single comparison checks which events came,
// with which button index and in which order. Tests clear the list to leave out the events of
// showing.
class Recorder : public TSAlertViewDelegate {
 public:
  void clickedButtonAtIndex(TSAlertView&, int i) override { add("clicked", i); }
  void alertViewCancel(TSAlertView&) override { calls.push_back("cancel"); }
  void willPresentAlertView(TSAlertView&) override { calls.push_back("willPresent"); }
  void didPresentAlertView(TSAlertView&) override { calls.push_back("didPresent"); }
  void willDismissWithButtonIndex(TSAlertView&, int i) override { add("willDismiss", i); }
  void didDismissWithButtonIndex(TSAlertView&, int i) override { add("didDismiss", i); }
  void add(const std::string& what, int i) { calls.push_back(what + " " + std::to_string(i)); }
  Strings calls;
};

// With the deterministic measurer: an 18-point title line is 22 high, a 16-point message line
// 19.5; the button artwork is 44 high; the alert is 284 wide (inner width 264).
constexpr double kTitleLine = 22;
// One line only. A message that wraps is higher, so exact sums with this value need a short text.
constexpr double kMessageLine = 19.5;
constexpr double kButton = 44;

class ClassicAlertTest : public ControlsTest {
 protected:
  // The height is set before the base SetUp and put back after the base TearDown, so the base
  // fixture runs wholly on a 480-point screen. The expected centres and the keyboard frames below
  // rest on that height.
  void SetUp() override {
    gfx::Screen::setHeight(480);
    ControlsTest::SetUp();
    recorder_ = std::make_shared<Recorder>();
  }
  // The keyboard is shared by the whole process; without the reset, a field focused in one test
  // could leave it visible for the next.
  void TearDown() override {
    ui::Keyboard::shared().resetForTesting();
    ControlsTest::TearDown();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }
  // An empty `cancel` adds no cancel button, so the buttons are then exactly `others`, counted
  // from 0.
  std::shared_ptr<TSAlertView> make(const std::string& title, const std::string& message,
                                    const std::string& cancel, const Strings& others) {
    return TSAlertView::create(title, message, recorder_, cancel, others);
  }
  // Shows the alert and lets the fade-in and the pulse finish.
  void showAndSettle(TSAlertView& alert) {
    alert.show();
    env_.fastForwardBy(1);
  }
  // The touch goes to the alert's own overlay window, so the alert has to be showing. `index`
  // counts the cancel button when there is one.
  void tapButton(TSAlertView& alert, int index) {
    ui::TouchDriver finger(alert.overlayWindow());
    ASSERT_TRUE(finger.tap(*alert.buttons()[static_cast<std::size_t>(index)]));
  }

  // A member, so it is in force before SetUp() runs and until the fixture is destroyed; any text
  // measured in between gets the fixed line heights.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Recorder> recorder_;
};

TEST_F(ClassicAlertTest, ButtonsStandSideBySideOnlyWhenThereAreExactlyTwo) {
  struct Case {
    int buttons;
    int layout;
    bool sideBySide;
  };
  // The last case differs from the first in the layout alone, which shows that the stacked layout
  // wins even with two buttons.
  for (const Case c : {Case{2, TSAlertView::kButtonLayoutNormal, true},
                       Case{1, TSAlertView::kButtonLayoutNormal, false},
                       Case{3, TSAlertView::kButtonLayoutNormal, false},
                       Case{2, TSAlertView::kButtonLayoutStacked, false}}) {
    SCOPED_TRACE(::testing::Message() << c.buttons << " buttons, layout " << c.layout);
    Strings others;
    for (int i = 0; i < c.buttons; ++i) others.push_back("B" + std::to_string(i));
    auto alert = make("标题", "", "", others);
    alert->setButtonLayout(c.layout);
    alert->sizeToFit();
    alert->layoutIfNeeded();
    // No message: the buttons follow the title; the height still counts three 5-point gaps.
    const double top = 16 + kTitleLine + 5;
    // Comes to 16 + 22 + 15 + 15 = 68. Two buttons side by side make the alert 112 high; three
    // stacked ones make it 68 + 132 + 10 = 210.
    const double chrome = 16 + kTitleLine + 5 + 5 + 5 + 15;
    const auto& b = alert->buttons();
    if (c.sideBySide) {
      // The inner width of 264 less a 10-point gap leaves 127 for each button, and the second
      // starts at 10 + 127 + 10 = 147.
      EXPECT_EQ(gfx::Rect(10, top, 127, kButton), b[0]->frame());
      EXPECT_EQ(gfx::Rect(147, top, 127, kButton), b[1]->frame());
      EXPECT_DOUBLE_EQ(chrome + kButton, alert->bounds().height());
    } else {
      for (int i = 0; i < c.buttons; ++i) {
        // Stacked buttons take the full inner width and follow at steps of 49 points: 43, 92, 141.
        EXPECT_EQ(gfx::Rect(10, top + i * (kButton + 5), 264, kButton),
                  b[static_cast<std::size_t>(i)]->frame());
      }
      EXPECT_DOUBLE_EQ(chrome + c.buttons * kButton + 5 * (c.buttons - 1), alert->bounds().height());
    }
  }
}

TEST_F(ClassicAlertTest, ButtonIndicesPutTheCancelButtonFirst) {
  auto withCancel = make("t", "m", "取消", {"一", "二"});
  EXPECT_EQ(0, withCancel->cancelButtonIndex());
  EXPECT_EQ(1, withCancel->firstOtherButtonIndex());
  EXPECT_EQ((Strings{"取消", "一", "二"}),
            (Strings{withCancel->buttonTitleAtIndex(0), withCancel->buttonTitleAtIndex(1),
                     withCancel->buttonTitleAtIndex(2)}));
  // An index outside the buttons, on either side, answers with an empty title.
  EXPECT_EQ("", withCancel->buttonTitleAtIndex(3));
  EXPECT_EQ("", withCancel->buttonTitleAtIndex(-1));
  withCancel->setCancelButtonIndex(5);  // out of range: ignored
  EXPECT_EQ(0, withCancel->cancelButtonIndex());

  auto noCancel = make("t", "m", "", {"一", "二"});
  // -1 stands for "no such button". Without a cancel button the others move up to index 0, so code
  // that handles taps must compare with these indices and not with fixed numbers.
  EXPECT_EQ(-1, noCancel->cancelButtonIndex());
  EXPECT_EQ(0, noCancel->firstOtherButtonIndex());
  auto none = make("t", "m", "", {});
  EXPECT_EQ(-1, none->firstOtherButtonIndex());
  EXPECT_EQ(0, none->numberOfButtons());
}

TEST_F(ClassicAlertTest, WidthAndMaxHeightKeepTheirFloorsAndFollowTheSuperview) {
  auto alert = make("t", "m", "", {});
  EXPECT_EQ(284, alert->width());
  EXPECT_EQ(358, alert->maxHeight());
  // Negative and too small values are raised to the floor of 284; a larger one, such as 300, is
  // taken as given.
  alert->setWidth(-3);
  EXPECT_EQ(284, alert->width());
  alert->setWidth(100);  // narrower than the background picture
  EXPECT_EQ(284, alert->width());
  alert->setWidth(300);
  EXPECT_EQ(300, alert->width());
  alert->setMaxHeight(50);  // lower than the background picture
  EXPECT_EQ(141, alert->maxHeight());

  // Being added to a view replaces both sizes with the superview's less 20: 300 gives 280 and 150
  // gives 130. Both lie below the floors of 284 and 141, so the floors do not hold here.
  auto holder = ui::View::create(gfx::Rect(0, 0, 300, 150));
  holder->addSubview(alert);
  EXPECT_EQ(280, alert->width());
  EXPECT_EQ(130, alert->maxHeight());

  // A frame is taken as it stands, without the floors.
  auto framed = TSAlertView::create(gfx::Rect(0, 0, 200, 100));
  EXPECT_EQ(200, framed->width());
  EXPECT_EQ(100, framed->maxHeight());
}

TEST_F(ClassicAlertTest, LongMessageSwitchesToTheScrollingTextViewAndStaysThere) {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "很长的消息内容。";
  auto alert = make("标题", longText, "好", {});
  alert->sizeToFit();
  alert->layoutIfNeeded();
  // The text is too high for a label, so the alert stops at its maximum height of 358 and the text
  // view takes the label's place.
  EXPECT_TRUE(alert->usesMessageTextView());
  EXPECT_EQ(358, alert->bounds().height());
  EXPECT_FALSE(alert->messageTextView().isHidden());
  EXPECT_TRUE(alert->messageLabel().isHidden());
  // The fixed parts add up to 112, which leaves 358 - 112 = 246 points for the text view to scroll
  // in.
  const double rest = 16 + kTitleLine + 5 + 5 + 5 + kButton + 15;
  EXPECT_EQ(gfx::Rect(10, 16 + kTitleLine + 5, 264, 358 - rest), alert->messageTextView().frame());

  // A short text would fit the label again; the check below shows that a new message and a new
  // layout do not bring it back.
  alert->setMessage("短");
  alert->sizeToFit();
  alert->layoutIfNeeded();
  EXPECT_TRUE(alert->usesMessageTextView());  // the switch is for good
}

TEST_F(ClassicAlertTest, WithoutTitleTheMessageStartsAtTheTopMarginButTheGapsStillCount) {
  auto alert = make("", "短消息", "好", {});
  alert->sizeToFit();
  alert->layoutIfNeeded();
  EXPECT_EQ(gfx::Rect(10, 16, 264, kMessageLine), alert->messageLabel().frame());
  // Adds up to 109.5. The gap after the missing title is counted in the height although the
  // message does not move down for it, so the button starts at 40.5.
  EXPECT_DOUBLE_EQ(16 + 0 + 5 + kMessageLine + 5 + 5 + kButton + 15, alert->bounds().height());
  EXPECT_DOUBLE_EQ(16 + kMessageLine + 5, alert->buttons()[0]->frame().minY());
}

TEST_F(ClassicAlertTest, CancelTapSendsItsEventsInOrderAndGivesTheKeyBack) {
  auto alert = make("标题", "消息", "取消", {"确定"});
  // Held weakly, so the test does not keep the window alive itself; its expiry at the end shows
  // that the dismissal let it go.
  std::weak_ptr<TSAlertOverlayWindow> overlay;
  alert->show();
  overlay = alert->overlayWindow();
  ASSERT_FALSE(overlay.expired());
  EXPECT_EQ(overlay.lock(), ui::Application::sharedApplication().keyWindow());
  EXPECT_EQ(ui::kWindowLevelAlert, overlay.lock()->windowLevel());
  // The overlay remembers the window it took the key status from, which is how the key can go back
  // there after the fade.
  EXPECT_EQ(window_, overlay.lock()->oldKeyWindow());
  EXPECT_EQ((Strings{"willPresent"}), recorder_->calls);
  // didPresent waits for the fade-in of 0.2 s and a further 1/15 s, about 0.267 s together; the
  // extra 0.001 carries the clock just past that point.
  env_.fastForwardBy(0.2 + 1.0 / 15 + 0.001);
  EXPECT_EQ((Strings{"willPresent", "didPresent"}), recorder_->calls);
  env_.fastForwardBy(1);
  EXPECT_TRUE(alert->transform().isIdentity());
  EXPECT_EQ(gfx::Screen::bounds().center(), alert->center());

  recorder_->calls.clear();
  // These three events arrive within the tap itself, before the clock moves; didDismiss waits for
  // the fade-out.
  tapButton(*alert, 0);
  EXPECT_EQ((Strings{"clicked 0", "cancel", "willDismiss 0"}), recorder_->calls);
  // If this were accepted, the list would gain a "willDismiss 1" and the count of three below
  // would fail.
  alert->dismissWithClickedButtonIndex(1, true);  // a second request while fading: ignored
  // Stops just short of the 0.2 s fade-out; the next step reaches 0.21 s, so didDismiss must fall
  // between the two.
  env_.fastForwardBy(0.19);
  EXPECT_EQ(3u, recorder_->calls.size());
  env_.fastForwardBy(0.02);
  EXPECT_EQ((Strings{"clicked 0", "cancel", "willDismiss 0", "didDismiss 0"}), recorder_->calls);
  EXPECT_EQ(window_, ui::Application::sharedApplication().keyWindow());
  EXPECT_FALSE(alert->isVisible());
  EXPECT_TRUE(overlay.expired());
  // One more second shows that the ignored request was dropped and not merely delayed.
  env_.fastForwardBy(1);
  EXPECT_EQ(4u, recorder_->calls.size());
}

TEST_F(ClassicAlertTest, OtherButtonAndUnanimatedDismissal) {
  auto alert = make("标题", "消息", "取消", {"确定"});
  showAndSettle(*alert);
  recorder_->calls.clear();
  tapButton(*alert, 1);
  env_.fastForwardBy(0.3);
  // A button other than the cancel one sends no "cancel" between the click and the dismissal.
  EXPECT_EQ((Strings{"clicked 1", "willDismiss 1", "didDismiss 1"}), recorder_->calls);

  recorder_->calls.clear();
  showAndSettle(*alert);  // the same alert can come again
  recorder_->calls.clear();
  // The index is passed on as given, though the alert has just two buttons. A dismissal from code
  // sends no "clicked", and without animation both events arrive before the call returns.
  alert->dismissWithClickedButtonIndex(7, false);
  EXPECT_EQ((Strings{"willDismiss 7", "didDismiss 7"}), recorder_->calls);
  EXPECT_FALSE(alert->overlayWindow());
}

TEST_F(ClassicAlertTest, InputStyleFocusesTheFieldAndResignsItOnDismissal) {
  auto alert = make("新建文件夹", "", "取消", {"确定"});
  alert->setStyle(TSAlertView::kStyleInput);
  showAndSettle(*alert);
  EXPECT_TRUE(alert->inputTextField().isFirstResponder());
  // Showing an alert of the input style focuses its field, which brings up the keyboard without a
  // tap.
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(alert->inputTextField().isHidden());
  EXPECT_EQ(gfx::Rect(10, 16 + kTitleLine + 5, 264, 31), alert->inputTextField().frame());
  tapButton(*alert, 1);
  // The focus goes at the tap, before the fade-out has advanced. The second that follows lets the
  // dismissal finish before the fixture is torn down.
  EXPECT_FALSE(alert->inputTextField().isFirstResponder());
  env_.fastForwardBy(1);
}

TEST_F(ClassicAlertTest, KeyboardShrinksAndRaisesTheAlert) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "消息消息消息消息消息消息消息。";
  auto alert = make("标题", text, "好", {});
  showAndSettle(*alert);
  // Guards the test's own premise: an alert no higher than 240 would fit above the keyboard and
  // nothing would need to shrink.
  ASSERT_GT(alert->frame().height(), 240);
  // Posts what a keyboard with its upper edge at `top` would announce, filling the screen from
  // there to 480. No field is focused, so the alert reacts to the notification alone.
  auto post = [](double top) {
    base::NotificationCenter::defaultCenter().post(
        ui::kKeyboardWillShowNotification, nullptr,
        base::Value::dictionary({{ui::kKeyboardFrameEndUserInfoKey,
                                  ui::Keyboard::valueFromFrame(gfx::Rect(0, top, 320, 480 - top))}}));
  };
  post(260);
  // The free height above the keyboard is 260; less 20 it gives the 240, and its middle gives the
  // centre at 130.
  EXPECT_EQ(240, alert->frame().height());
  EXPECT_EQ(130, alert->center().y);
  EXPECT_EQ(160, alert->center().x);

  // The hide notification carries no frame, so the alert has to find its place from the screen
  // again.
  base::NotificationCenter::defaultCenter().post(ui::kKeyboardWillHideNotification);
  EXPECT_EQ(gfx::Screen::bounds().center(), alert->center());
}

TEST_F(ClassicAlertTest, MessageHeightNeverGoesNegativeWhenTheKeyboardLeavesNoRoom) {
  auto alert = make("标题", "消息", "", {"一", "二", "三"});
  showAndSettle(*alert);
  const double rest = 16 + kTitleLine + 5 + 5 + 5 + (3 * kButton + 10) + 15;  // 212
  base::NotificationCenter::defaultCenter().post(
      ui::kKeyboardWillShowNotification, nullptr,
      base::Value::dictionary({{ui::kKeyboardFrameEndUserInfoKey,
                                ui::Keyboard::valueFromFrame(gfx::Rect(0, 100, 320, 380))}}));
  // With the keyboard at 100, taking off 20 would give 80, which is below the floor. Three stacked
  // buttons need more than 141 as well, so the alert grows past its maximum instead of squeezing
  // them.
  EXPECT_EQ(141, alert->maxHeight());  // the background picture's height is the floor
  EXPECT_EQ(0, alert->messageTextView().frame().height());
  EXPECT_EQ(rest, alert->frame().height());
  // The gaps above and below the message stay although it has no height: the first button starts
  // at 43 + 0 + 5 = 48.
  EXPECT_EQ(gfx::Rect(10, 16 + kTitleLine + 5 + 0 + 5, 264, kButton), alert->buttons()[0]->frame());
}

TEST_F(ClassicAlertTest, RendersOverADimmedScreen) {
  // Replaces the fixture's measurer until the end of this test, which is why no exact text height
  // is compared here.
  gfx::ScopedTextMeasurer realText(nullptr);  // the bundled font draws the glyphs
  auto alert = make("网络提示", "亲,网络超时,请等会再试!", "取消", {"确定"});
  showAndSettle(*alert);
  auto image = renderScreen("classic-alert");
  ASSERT_TRUE(image);
  // The corners are darkened by the shade (black at 0.7 at the rim), the middle much less.
  const auto corner = probe(*image, 2, 2);
  EXPECT_LT(corner.r, 110) << corner;
  const gfx::Rect box = alert->frame();
  // The alert is 284 wide on a 320-point screen and so starts at 18; x = 5 is still shade, level
  // with the alert's middle.
  const auto beside = probe(*image, 5, box.midY());
  EXPECT_GT(beside.r, corner.r) << beside;
  // White title ink on the dark artwork, inside the title's line.
  const gfx::Rect title = alert->convertRectToView(alert->titleLabel().frame(), nullptr);
  // The label's frame is in the alert's coordinates, so the alert converts it to the window's
  // before the picture is searched.
  EXPECT_TRUE(hasInk(*image, title, 255, 255, 255, 30));
  EXPECT_TRUE(hasInk(*image, alert->convertRectToView(alert->messageLabel().frame(), nullptr), 255,
                     255, 255, 30));
}

}  // namespace
}  // namespace classic_alert_test
