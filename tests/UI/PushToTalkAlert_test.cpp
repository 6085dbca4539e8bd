/*
 * Puts an alert card through its life on a simulated clock: laid out, shown, closed by tap, time
 * limit or call, and drawn with an avatar. One shared delegate turns the alert's callbacks into
 * short strings, so comparing a single list checks both what was reported and in what order. The
 * alert's presence is watched in two places, the window and the class's static list, because
 * closing clears the window at once and the list one turn later. The loop therefore has to run
 * before the final events are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/TabrinAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace push_to_talk_alert_test {
namespace {

using controls_test::ControlsTest;
using Strings = std::vector<std::string>;

// Two of the entries also carry state sampled inside the callback, which would have changed by the
// time the test looks.
class Events : public TabrinAlertViewDelegate {
 public:
  void didSelectButtonAt(TabrinAlertView&, int index) override {
    events.push_back(base::format("button %d", index));
  }
  bool timeoutShowingTabrinAlertView(TabrinAlertView& alert) override {
    // "timeout shown" means the delegate was asked while the card was still up, before its answer
    // decided whether the card closes.
    events.push_back(alert.window() ? "timeout shown" : "timeout");
    return handlesTimeout;
  }
  void tabrinAlertViewDidDismiss(TabrinAlertView& alert) override {
    // "dismissed listed" would mean that the callback came before the static list dropped the
    // alert; the tests expect plain "dismissed", so removal has to come first.
    events.push_back(listed(alert) ? "dismissed listed" : "dismissed");
  }
  static bool listed(const TabrinAlertView& alert) {
    const auto& all = TabrinAlertView::tabrinAlertViews();
    return std::any_of(all.begin(), all.end(), [&](const auto& a) { return a.get() == &alert; });
  }
  Strings events;
  // The answer given to the time limit: true lets the alert close, false keeps it on screen.
  bool handlesTimeout = true;
};

class PushToTalkAlertTest : public ControlsTest {
 protected:
  // A test may end straight after a dismissal, as the render test does; moving the clock on lets
  // the pending removal from the static list happen before the base fixture goes.
  void TearDown() override {
    env_.fastForwardBy(1);
    ControlsTest::TearDown();
  }
  std::shared_ptr<TabrinAlertView> make(std::vector<std::string> buttons) {
    auto alert = TabrinAlertView::create("张三", "请求与您会话", std::move(buttons));
    alert->setDelegate(events_);
    return alert;
  }
  std::shared_ptr<Events> events_ = std::make_shared<Events>();
};

TEST_F(PushToTalkAlertTest, ButtonsAreSpreadEvenlyAcrossTheCard) {
  struct Case {
    std::vector<std::string> titles;
    std::vector<double> xs;
  };
  // The card is 264 wide, a button 87, and the gaps beside and between the buttons are equal: (264
  // - 87n) / (n + 1). One button gives 177 / 2 = 88.5; two give 90 / 3 = 30, then 30 + 87 + 30 =
  // 147; three give 3 / 4 = 0.75 with a step of 87.75.
  const Case cases[] = {
      {{}, {}},
      {{"OK"}, {88.5}},
      {{"接受", "拒绝"}, {30, 147}},
      {{"a", "b", "c"}, {0.75, 0.75 + 87.75, 0.75 + 2 * 87.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titles.size());
    auto alert = make(c.titles);
    ASSERT_EQ(c.xs.size(), alert->buttons().size());
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_DOUBLE_EQ(c.xs[i], alert->buttons()[i]->frame().minX());
      EXPECT_EQ(gfx::Size(87, 45), alert->buttons()[i]->frame().size);
      EXPECT_EQ(105, alert->buttons()[i]->frame().minY());
      EXPECT_EQ(static_cast<int>(i), alert->buttons()[i]->tag());
    }
  }
  EXPECT_EQ(gfx::Rect(28, 160, 264, 180), make({})->frame());
}

TEST_F(PushToTalkAlertTest, LooseTitlesStopAtTheFirstThatIsNotText) {
  auto alert = TabrinAlertView::createWithButtonTitles(
      "t", "m", {base::Value("接受"), base::Value("拒绝"), base::Value(3), base::Value("x")});
  // The number ends the reading instead of being passed over: skipping it would also take "x" and
  // give three buttons.
  EXPECT_EQ(2u, alert->buttons().size());
}

TEST_F(PushToTalkAlertTest, TapClosesAtOnceAndTheListLetsGoOneTurnLater) {
  auto alert = make({"接受", "拒绝"});
  alert->show();
  EXPECT_EQ(window_.get(), alert->backgroundView().superview());
  EXPECT_TRUE(Events::listed(*alert));
  alert->buttons()[1]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(Strings{"button 1"}, events_->events);
  EXPECT_EQ(nullptr, alert->window());
  EXPECT_EQ(nullptr, alert->backgroundView().superview());
  EXPECT_TRUE(Events::listed(*alert));  // until the next turn
  env_.runUntilIdle();
  EXPECT_FALSE(Events::listed(*alert));
  EXPECT_EQ((Strings{"button 1", "dismissed"}), events_->events);
}

TEST_F(PushToTalkAlertTest, TimeLimitClosesOnlyWhenTheDelegateHandlesIt) {
  auto alert = make({"接受", "拒绝"});
  alert->showWithLimitedTimeInterval(30);
  env_.fastForwardBy(29.9);
  EXPECT_NE(nullptr, alert->window());
  env_.fastForwardBy(0.2);
  EXPECT_EQ((Strings{"timeout shown", "dismissed"}), events_->events);
  EXPECT_EQ(nullptr, alert->window());

  events_->events.clear();
  events_->handlesTimeout = false;
  auto kept = make({"OK"});
  kept->showWithLimitedTimeInterval(30);
  env_.fastForwardBy(31);
  EXPECT_EQ(Strings{"timeout shown"}, events_->events);
  EXPECT_NE(nullptr, kept->window());
  // The limit has already run out and will not close this card, so it is closed by hand.
  kept->dismissAnimated(false);
  env_.runUntilIdle();
}

TEST_F(PushToTalkAlertTest, ClosingTwiceRemovesOnceAndReportsEachCall) {
  auto alert = make({"OK"});
  alert->showWithLimitedTimeInterval(30);
  alert->dismissAnimated(true);
  // The alert is already closed, yet this call still reports to the delegate, hence two
  // "dismissed" entries.
  alert->dismissAnimated(true);
  env_.fastForwardBy(40);  // the stopped limit never fires
  EXPECT_EQ((Strings{"dismissed", "dismissed"}), events_->events);
  EXPECT_TRUE(TabrinAlertView::tabrinAlertViews().empty());

  auto other = make({"OK"});
  other->show();
  other->dismissWithClickedButtonIndex(0, true);
  env_.runUntilIdle();
  // The log was not cleared, so the first two entries belong to the earlier alert. Closing by
  // button index reports the button before the dismissal, the same order as a tap.
  EXPECT_EQ((Strings{"dismissed", "dismissed", "button 0", "dismissed"}), events_->events);
}

TEST_F(PushToTalkAlertTest, RendersTheCardOverItsBackdrop) {
  gfx::ScopedTextMeasurer realText(nullptr);
  auto alert = make({"接受", "拒绝"});
  alert->show();
  auto image = controls_test::renderScreen("push-to-talk-alert");
  ASSERT_TRUE(image);
  // (5, 5) lies outside the card, which starts at (28, 160), so this samples the backdrop alone.
  EXPECT_TRUE(controls_test::probe(*image, 5, 5).near(128, 128, 128)) << controls_test::probe(*image, 5, 5);
  const gfx::Rect button = alert->buttons()[0]->convertRectToView(alert->buttons()[0]->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, button, 255, 255, 255, 30));  // the white title
  alert->dismissAnimated(false);
}

TEST_F(PushToTalkAlertTest, ThePictureIsThePeersAvatarOrTheDefaultOneNeverAnEmptySlot) {
  // Aims downloads at the local machine so that the server picture fails to load and the default
  // avatar has to take its place.
  base::Settings::set("download_host", base::Value("http://127.0.0.1:1"));
  const std::string own = env_.appRoot() + "/Documents/peer-avatar.png";
  base::FileUtil::createDirectory(env_.appRoot() + "/Documents");
  ASSERT_TRUE(controls_test::swatch(60, 60, gfx::Color::fromRGB255(200, 40, 160))->writePng(own));
  const struct {
    const char* name;
    std::string avatar;
    bool peersOwn;  // the picture named shows; else the default avatar
  } cases[] = {
      {"no avatar", "", false},
      {"the default's own file", base::Bundle::pathForResource(TabrinAlertView::kDefaultAvatar, "png").value_or(""), false},
      {"a server picture that cannot be had", "/files/avatar_20002.jpg", false},
      {"a picture of the app's own", own, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto alert = make({"OK"});
    alert->setAvatar(c.avatar);
    alert->show();
    env_.runUntilIdle();
    auto image = controls_test::renderScreen("push-to-talk-avatar");
    ASSERT_TRUE(image);
    const gfx::Rect slot = alert->imageView().convertRectToView(alert->imageView().bounds(), nullptr);
    const controls_test::Rgba middle = controls_test::probe(*image, slot.midX(), slot.midY());
    EXPECT_FALSE(middle.near(0, 255, 0, 40)) << "no bare green slot: " << middle;
    if (c.peersOwn) {
      EXPECT_TRUE(middle.near(200, 40, 160, 16)) << middle;
    } else {
      EXPECT_TRUE(controls_test::showsPictureAt(*image, TabrinAlertView::kDefaultAvatar, slot, slot.midX(), slot.midY()))
          << middle;
      // A second point, near the left edge, guards against a chance match at the centre.
      EXPECT_TRUE(controls_test::showsPictureAt(*image, TabrinAlertView::kDefaultAvatar, slot, slot.minX() + 4,
                                                slot.minY() + 30));
    }
    alert->dismissAnimated(false);
    env_.runUntilIdle();
  }
  base::Settings::reset();
}

}  // namespace
}  // namespace push_to_talk_alert_test
