#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ViewAnimation.h"
#include "Platform/Kit/ViewController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/FloatingTip/FloatingTipData.h"
#include "UI/Common/Views/TipsView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace floating_tip_test {
namespace {

using controls_test::ControlsTest;
using Strings = std::vector<std::string>;

// Gives a label per notice (none for the payload "skip") and records taps.
class Owner : public FloatingTipDelegate {
 public:
  std::shared_ptr<ui::View> contentForFloatingTip(FloatingTip&, const FloatingTipData& data) override {
    asked.push_back(data.content().stringValue());
    if (data.content().stringValue() == "skip") return nullptr;
    auto label = ui::Label::create();
    label->setText(data.content().stringValue());
    return label;
  }
  void didSelectWithTipData(FloatingTip&, const FloatingTipData& data) override {
    tapped.push_back(data.content().stringValue());
  }
  Strings asked;
  Strings tapped;
};

class FloatingTipTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    owner_ = std::make_shared<Owner>();
    tip_ = base::make<FloatingTip>();
    tip_->setDelegate(owner_);
    tip_->setEnabled(true);
  }
  void TearDown() override {
    tip_.reset();
    ControlsTest::TearDown();
  }
  void offer(const std::string& text) { tip_->showTipData(FloatingTipData::create(1, base::Value(text))); }
  std::string onScreen() const {
    return tip_->isShowing() ? tip_->currentTipData()->content().stringValue() : std::string();
  }
  gfx::Rect stripFrame() const { return tip_->floatingView().frame(); }

  std::shared_ptr<Owner> owner_;
  std::shared_ptr<FloatingTip> tip_;
};

TEST_F(FloatingTipTest, NoticesSlideInStayAndSlideOutOneAfterAnother) {
  EXPECT_EQ(window_.get(), tip_->floatingView().superview());
  EXPECT_EQ(gfx::Rect(640, 20, 320, 44), stripFrame());
  offer("一");
  offer("二");
  offer("三");
  EXPECT_EQ("一", onScreen());
  EXPECT_EQ(FloatingTip::kSlidingIn, tip_->floatingStatus());
  EXPECT_EQ(gfx::Rect(0, 20, 320, 44), stripFrame());  // the model is at its end at once
  EXPECT_EQ(gfx::Rect(5, 5, 310, 34), tip_->currentTipContentView()->frame());
  env_.fastForwardBy(2.001);
  EXPECT_EQ(FloatingTip::kShown, tip_->floatingStatus());
  env_.fastForwardBy(4);  // 6.001: sliding out
  EXPECT_EQ(FloatingTip::kSlidingOut, tip_->floatingStatus());
  EXPECT_EQ(gfx::Rect(640, 20, 320, 44), stripFrame());
  EXPECT_EQ("一", onScreen());
  env_.fastForwardBy(2);  // 8.001: the next one
  EXPECT_EQ("二", onScreen());
  env_.fastForwardBy(8);
  EXPECT_EQ("三", onScreen());
  env_.fastForwardBy(8);
  EXPECT_EQ("", onScreen());
  EXPECT_EQ(FloatingTip::kIdle, tip_->floatingStatus());
  EXPECT_EQ((Strings{"一", "二", "三"}), owner_->asked);
}

TEST_F(FloatingTipTest, DisabledTipDropsNoticesButLetsTheVisibleOneFinish) {
  offer("一");
  offer("二");
  tip_->setEnabled(false);
  EXPECT_FALSE(tip_->floatingView().isUserInteractionEnabled());
  offer("三");  // dropped
  EXPECT_EQ("一", onScreen());
  env_.fastForwardBy(8.1);
  EXPECT_EQ("", onScreen());
  tip_->setEnabled(true);
  env_.fastForwardBy(10);
  EXPECT_EQ((Strings{"一"}), owner_->asked);
}

TEST_F(FloatingTipTest, NoticeWithoutContentIsDroppedAndTheRestWaitForTheNextOffer) {
  offer("一");
  offer("skip");
  offer("二");
  env_.fastForwardBy(8.1);  // "一" has left; "skip" gives nothing to show
  EXPECT_EQ("", onScreen());
  env_.fastForwardBy(10);
  EXPECT_EQ((Strings{"一", "skip"}), owner_->asked);  // "二" waits
  offer("三");
  EXPECT_EQ("二", onScreen());
}

TEST_F(FloatingTipTest, TapReportsTheNoticeAndSendsTheStripAway) {
  offer("一");
  env_.fastForwardBy(3);  // shown
  ui::TouchDriver finger(window_);
  ASSERT_TRUE(finger.tap(tip_->floatingView()));
  EXPECT_EQ((Strings{"一"}), owner_->tapped);
  EXPECT_EQ(FloatingTip::kSlidingOut, tip_->floatingStatus());
  env_.fastForwardBy(2);
  EXPECT_EQ(FloatingTip::kIdle, tip_->floatingStatus());
  // The cancelled automatic slide-out does not hit the next notice early.
  offer("二");
  env_.fastForwardBy(5.9);
  EXPECT_EQ(FloatingTip::kShown, tip_->floatingStatus());
}

// The strip lies over the title bar below it: the bar's buttons take their taps while it
// shows; the rest of the strip is the notice's.
TEST_F(FloatingTipTest, TheBarsButtonsUnderTheStripTakeTheirTaps) {
  auto bar = ui::View::create(gfx::Rect(0, 20, window_->bounds().width(), 44));
  int menuTaps = 0;
  auto menu = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(6, 7, 40, 30));
  menu->addTarget({}, [&](ui::Control&) { ++menuTaps; }, ui::kControlEventTouchUpInside);
  bar->addSubview(menu);
  auto title = ui::Label::create(gfx::Rect(100, 10, 120, 24));
  title->setText("首页");
  bar->addSubview(title);
  window_->addSubview(bar);
  offer("一");
  env_.fastForwardBy(3);  // shown, over the bar
  ASSERT_EQ(FloatingTip::kShown, tip_->floatingStatus());
  ui::TouchDriver finger(window_);
  finger.tap(gfx::Point(26, 42));
  EXPECT_EQ(1, menuTaps) << "the menu button's tap";
  EXPECT_TRUE(owner_->tapped.empty());
  EXPECT_EQ(FloatingTip::kShown, tip_->floatingStatus());
  finger.tap(gfx::Point(160, 42));
  EXPECT_EQ((Strings{"一"}), owner_->tapped) << "over the title the tap is the notice's";
  EXPECT_EQ(1, menuTaps);
  bar->removeFromSuperview();
}

TEST_F(FloatingTipTest, TapDuringTheSlideInTurnsTheStripBack) {
  offer("一");
  env_.fastForwardBy(1);
  ui::TouchDriver finger(window_);
  ASSERT_TRUE(finger.tap(tip_->floatingView()));
  EXPECT_EQ((Strings{"一"}), owner_->tapped);
  EXPECT_EQ(FloatingTip::kSlidingOut, tip_->floatingStatus());
  env_.fastForwardBy(2.1);
  EXPECT_EQ(FloatingTip::kIdle, tip_->floatingStatus());
  EXPECT_EQ("", onScreen());
}

// The strip lies over the title bar of the screen it came on: a push or a pop of the app's
// navigation sends it away at once (the back item of the next screen is free), untapped, and
// the next notice then comes as usual.
TEST_F(FloatingTipTest, MovingToAnotherScreenSendsTheStripAway) {
  auto nav = TabrinNavigationController::create(base::make<ui::ViewController>());
  window_->setRootViewController(nav);
  struct Step {
    const char* what;
    std::function<void()> move;
  };
  const Step steps[] = {
      {"a push", [&] { nav->pushViewController(base::make<ui::ViewController>(), false); }},
      {"a pop", [&] { nav->popViewControllerAnimated(false); }},
      {"a custom transition's push", [&] { nav->systemPushViewController(base::make<ui::ViewController>(), false); }},
      {"a pop to the root", [&] { nav->popToRootViewControllerAnimated(false); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    offer("一");
    env_.fastForwardBy(2.5);  // shown, over the bar
    ASSERT_EQ(FloatingTip::kShown, tip_->floatingStatus());
    step.move();
    EXPECT_EQ(FloatingTip::kSlidingOut, tip_->floatingStatus());
    EXPECT_TRUE(owner_->tapped.empty()) << "leaving is no tap";
    env_.fastForwardBy(2.1);
    EXPECT_EQ("", onScreen());
    EXPECT_EQ(FloatingTip::kIdle, tip_->floatingStatus());
  }
  // A move with no strip up changes nothing; the automatic slide-out of a later notice keeps
  // its own time.
  nav->pushViewController(base::make<ui::ViewController>(), false);
  offer("二");
  env_.fastForwardBy(5.9);
  EXPECT_EQ(FloatingTip::kShown, tip_->floatingStatus());
  window_->setRootViewController(nullptr);
}

TEST_F(FloatingTipTest, TipsViewRisesFromTheBottomEdgeAndLeaves) {
  auto holder = ui::View::create(gfx::Rect(0, 0, 320, 400));
  window_->addSubview(holder);
  auto tips = TipsView::create();
  tips->setTipsStr("已收藏");
  holder->addSubview(tips);
  TipsView::tipsViewUpAnimation(tips, holder->frame());
  EXPECT_EQ(gfx::Rect(0, 362, 320, 38), tips->frame());
  EXPECT_DOUBLE_EQ(400, ui::presentationFrame(*tips).minY());
  env_.fastForwardBy(0.35);
  EXPECT_GT(ui::presentationFrame(*tips).minY(), 362);
  EXPECT_LT(ui::presentationFrame(*tips).minY(), 400);
  env_.fastForwardBy(0.4);  // 0.75 s: up, pausing before it goes down
  EXPECT_EQ(holder.get(), tips->superview());
  env_.fastForwardBy(0.7);  // 1.45 s: going down
  EXPECT_EQ(holder.get(), tips->superview());
  env_.fastForwardBy(0.06);
  EXPECT_EQ(nullptr, tips->superview());
  EXPECT_EQ(gfx::Rect(0, 400, 320, 38), tips->frame());
  EXPECT_EQ("已收藏", tips->textLb().text());
}

}  // namespace
}  // namespace floating_tip_test
