// The caught-ball pop-up (its texts, its button against a tap elsewhere) and the timeline's
// ball badge, with renders and pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Views/XiuQiuView.h"
#include "UI/Xiuqiu/Views/BollGettedView.h"
#include "UI/Xiuqiu/Views/BollGettedViewDelegate.h"
#include "tests/UI/ControlsTestSupport.h"

namespace xiuqiu_caught_test {
namespace {

using controls_test::probe;

// Counts the caught pop-up's callbacks and notes whether the pop-up was still up then.
class CatchListener : public BollGettedViewDelegate {
 public:
  void BollGetted() override {
    ++calls;
    shownWhenCalled = BaseAlertView::isShow();
  }
  int calls = 0;
  bool shownWhenCalled = true;
};

class XiuqiuCaughtTest : public controls_test::ControlsTest {
 protected:
  void TearDown() override {
    env_.fastForwardBy(2);  // let dismissals finish
    ControlsTest::TearDown();
  }
  gfx::Point onScreen(const ui::View& view, double x, double y) {
    return view.convertPointToView(gfx::Point(x, y), nullptr);
  }

  // The caught pop-up as the post detail raises it: 290 by 330, centred.
  std::shared_ptr<BollGettedView> presentCaught(int number, int credit, const std::string& thrower) {
    auto ball = base::make<DMPersonalSpace>();
    ball->name = thrower;
    auto popup = base::make<BollGettedView>(gfx::Rect(15, 60, 290, 330), number, credit, ball);
    popup->setM_delegate(listener_);
    popup->show();
    env_.fastForwardBy(0.5);
    return popup;
  }

  std::shared_ptr<CatchListener> listener_ = std::make_shared<CatchListener>();
};

TEST_F(XiuqiuCaughtTest, TheCaughtPopupReadsTheNumberAndCreditsAndOnlyItsButtonLeadsOn) {
  auto popup = presentCaught(27, 50, "小红");
  EXPECT_EQ(popup->numberLabel()->text(), "27");
  EXPECT_EQ(popup->tipsLabel()->text(), "获得50积分\r\n发牵手帖,牵手小红,得奖品");
  EXPECT_EQ(popup->doneBtn()->titleForState(ui::kControlStateNormal), "发牵手帖");
  // Taps on the picture, on the badge, on the text and on the background close it silently.
  const struct {
    const char* name;
    gfx::Point at;
  } elsewhere[] = {
      {"picture", onScreen(*popup, 40, 40)},
      {"badge", onScreen(*popup->numberLabel(), 30, 30)},
      {"text", onScreen(*popup->tipsLabel(), 145, 30)},
      {"background", gfx::Point(5, 5)},
  };
  popup->dismissView();
  env_.fastForwardBy(1);
  for (const auto& c : elsewhere) {
    SCOPED_TRACE(c.name);
    listener_->calls = 0;
    auto again = presentCaught(27, 50, "小红");
    driver_->tap(c.at);
    env_.fastForwardBy(1);
    EXPECT_FALSE(BaseAlertView::isShow());
    EXPECT_FALSE(again->window());
    EXPECT_EQ(listener_->calls, 0);
  }

  // The button: the pop-up is on its way out before the delegate hears, and hears once.
  listener_->calls = 0;
  popup = presentCaught(3, 0, "一个名字很长很长很长很长很长很长很长很长很长的抛球人");
  ASSERT_TRUE(driver_->tap(*popup->doneBtn()));
  driver_->tap(onScreen(*popup->doneBtn(), 60, 16));  // again, while it leaves
  EXPECT_EQ(listener_->calls, 1);
  EXPECT_FALSE(listener_->shownWhenCalled) << "dismissed first";
  env_.fastForwardBy(1);
  EXPECT_FALSE(popup->window());
  EXPECT_EQ(listener_->calls, 1);
}

TEST_F(XiuqiuCaughtTest, RendersTheCaughtPopup) {
  auto popup = presentCaught(27, 50, "一个名字很长很长很长很长很长很长很长很长很长的抛球人");
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("ball-caught");
  ASSERT_TRUE(image);
  const gfx::Point o = onScreen(*popup, 0, 0);
  EXPECT_TRUE(probe(*image, o.x + 20, o.y + 20).near(0xf7, 0xc7, 0xa8, 20)) << "the picture" << probe(*image, o.x + 20, o.y + 20);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(o.x + 50, o.y + 56, 76, 72), 0xd6, 0x30, 0x3a, 24)) << "the ball";
  // The badge: the brown disc at 0.7 over the picture, white digits on it, the corner cut round.
  const gfx::Point badge = onScreen(*popup->numberLabel(), 0, 0);
  const auto disc = probe(*image, badge.x + 30, badge.y + 5);
  EXPECT_LT(disc.r, 200) << disc;
  EXPECT_GT(disc.r, disc.b) << disc;
  EXPECT_TRUE(probe(*image, badge.x + 2, badge.y + 2).near(0xf3, 0xb7, 0xa4, 40)) << "round, not square";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(badge.x + 12, badge.y + 12, 36, 36), 255, 255, 255, 30));
  // The text on white, wrapping onto more lines within its block; the footer white with the button.
  const gfx::Point tips = onScreen(*popup->tipsLabel(), 0, 0);
  EXPECT_TRUE(probe(*image, tips.x + 3, tips.y + 3).near(255, 255, 255, 4));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(tips.x + 100, tips.y, 90, 20), 0, 0, 0, 80)) << "获得50积分";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(tips.x, tips.y + 40, 290, 20), 0, 0, 0, 80)) << "the name wraps";
  EXPECT_TRUE(probe(*image, o.x + 10, o.y + 320).near(255, 255, 255, 4)) << "the footer";
  const gfx::Point done = onScreen(*popup->doneBtn(), 0, 0);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(done.x + 30, done.y + 8, 60, 16), 255, 255, 255, 10));
  EXPECT_FALSE(probe(*image, done.x + 4, done.y + 16).near(255, 255, 255, 30)) << "the button's picture";
}

TEST_F(XiuqiuCaughtTest, TheBadgeShowsTheBallAndTheNumberOnlyWhenAsked) {
  auto shows = [](const XiuQiuView& badge) { return badge.numberBackground().alpha() > 0.5; };
  // Made without a number: the ball alone.
  auto badge = XiuQiuView::create(gfx::Rect(1, 0, 40, 40));
  EXPECT_FALSE(shows(*badge));
  EXPECT_EQ(badge->ballView().frame(), gfx::Rect(1, 0, 40, 40));
  EXPECT_EQ(badge->numberBackground().frame(), gfx::Rect(7, 10, 20, 20)) << "centred at (17, 20) on the ball";
  EXPECT_EQ(badge->numberBackground().superview(), &badge->ballView());
  EXPECT_EQ(XiuQiuView::create(gfx::Rect(0, 0, 40, 40), "12")->numberLabel().text(), "12");
  EXPECT_TRUE(shows(*XiuQiuView::create(gfx::Rect(0, 0, 40, 40), "12")));

  const struct {
    const char* name;
    std::vector<const char*> steps;  // a number to load, or "hide" / "show"
    bool shown;
    const char* text;
  } cases[] = {
      {"loaded", {"27"}, true, "27"},
      {"hidden keeps the text", {"27", "hide"}, false, "27"},
      {"shown again: the old number", {"27", "hide", "show"}, true, "27"},
      {"loaded after hiding", {"27", "hide", "31"}, true, "31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = XiuQiuView::create(gfx::Rect(1, 0, 40, 40));
    for (const std::string step : c.steps) {
      if (step == "hide") b->isHindeNumber(true);
      else if (step == "show") b->isHindeNumber(false);
      else b->loadData(step);
    }
    EXPECT_EQ(shows(*b), c.shown);
    EXPECT_EQ(b->numberLabel().text(), c.text);
  }

  // On screen: the ball without a disc, then with the number on the disc.
  badge->loadData("27");
  auto image = controls_test::render(*badge, "ball-badge");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(9, 12, 16, 16), 255, 255, 255, 20)) << "the white number";
}

}  // namespace
}  // namespace xiuqiu_caught_test
