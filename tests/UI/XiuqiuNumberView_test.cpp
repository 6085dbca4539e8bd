// The lucky-number draw: the number rolling on the mock clock with a seeded random source,
// what "确定" hands over, which taps close the pop-up, and a render with pixel probes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Xiuqiu/Models/XiuqiuLuckyNumber.h"
#include "UI/Xiuqiu/Views/XiuqiuNumberView.h"
#include "UI/Xiuqiu/Views/XiuqiuNumberViewDelegate.h"
#include "tests/UI/ControlsTestSupport.h"

namespace xiuqiu_number_view_test {
namespace {

using controls_test::probe;

// Keeps each delivered number in order instead of just the latest, so a test can tell no delivery,
// one delivery and a repeated one apart.
class NumberTaker : public XiuqiuNumberViewDelegate {
 public:
  void getMyXiuQiuNumber(int number) override { numbers.push_back(number); }
  std::vector<int> numbers;
};

class XiuqiuNumberViewTest : public controls_test::ControlsTest {
 protected:
  // Advancing the mock clock by this much moves the roll on by one interval, which lets a test
  // sample the number step by step.
  static constexpr double kTick = XiuqiuNumberView::kTickInterval;

  void TearDown() override {
    env_.fastForwardBy(2);  // let dismissals finish
    // The source is set through a free function, not on a view, so a generator seeded by one test
    // would otherwise still be in place for the next.
    xiuqiu::setRandomSource(nullptr);
    ControlsTest::TearDown();
  }
  // The draw's source: a fixed generator, so every run sees the same numbers.
  void seed(std::uint32_t value) {
    // Held by shared pointer so the engine outlives this call, and copies of the lambda advance
    // one sequence instead of each restarting it.
    auto engine = std::make_shared<std::mt19937>(value);
    xiuqiu::setRandomSource([engine] { return static_cast<std::uint32_t>((*engine)()); });
  }
  // A draw pop-up 260 wide and a little taller than its picture, shown as the ball editor shows it.
  std::shared_ptr<XiuqiuNumberView> presentDraw(int begin, int end) {
    auto view = base::make<XiuqiuNumberView>(gfx::Rect(30, 60, 260, 360), begin, end);
    // The fixture owns the taker, so it stays alive for the whole test however the view refers to
    // it.
    view->setM_delegate(taker_);
    view->show();
    env_.fastForwardBy(0.5);
    return view;
  }
  // Parses the label itself, sign included ("-3" gives -3); text that is not a number would throw
  // and fail the test.
  static int shown(const XiuqiuNumberView& view) { return std::stoi(view.numberLabel()->text()); }
  // Converts from the view's own coordinates to those used both for taps and for reading pixels of
  // the rendered image.
  gfx::Point onScreen(const ui::View& view, double x, double y) {
    return view.convertPointToView(gfx::Point(x, y), nullptr);
  }

  std::shared_ptr<NumberTaker> taker_ = std::make_shared<NumberTaker>();
};

TEST_F(XiuqiuNumberViewTest, ASeededDrawStaysInItsRangeAndConfirmDeliversTheShownNumberOnce) {
  // The ranges cover wide spans, a single value (7..7), one crossing zero, where the label needs a
  // minus sign, and an inverted one.
  const struct {
    int begin, end;
    bool delivers;  // a range the caller should never give (begin above end) delivers nothing
  } cases[] = {{1, 100, true}, {5, 60, true}, {7, 7, true}, {-3, 3, true}, {9, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(base::format("%d..%d", c.begin, c.end));
    // Reseeding per case keeps each sequence independent of how many draws the earlier cases used.
    seed(63);
    taker_->numbers.clear();
    auto view = presentDraw(c.begin, c.end);
    ASSERT_TRUE(BaseAlertView::isShow());
    EXPECT_TRUE(view->isLoading());
    EXPECT_FALSE(view->doneBtn()->isEnabled()) << "nothing to deliver while rolling";
    EXPECT_EQ(view->tipsLabel()->text(), XiuqiuNumberView::kRollingTip);
    std::vector<int> seen;
    for (int i = 0; i < 120; ++i) {
      env_.fastForwardBy(kTick);
      seen.push_back(shown(*view));
    }
    // For the inverted range the rolling numbers are left unchecked, since no value can satisfy
    // both bounds.
    if (c.delivers) {
      for (int n : seen) ASSERT_TRUE(n >= c.begin && n <= c.end) << n;
      // Narrow ranges are skipped: 7..7 can show just one value, while 1..100 (span 99) and 5..60
      // (span 55) must show at least six different ones.
      if (c.end - c.begin >= 10) {
        EXPECT_GT(std::set<int>(seen.begin(), seen.end()).size(), 5u) << "it rolls";
      }
    }
    // The ball stops the roll on the number showing; time no longer changes it.
    ASSERT_TRUE(driver_->tap(*view->ballButton()));
    // Saved before the clock moves again, because the tip, the later label and the delivered
    // number are all compared with it.
    const std::string stopped = view->numberLabel()->text();
    EXPECT_FALSE(view->isLoading());
    EXPECT_FALSE(view->isRolling());
    EXPECT_TRUE(view->doneBtn()->isEnabled());
    EXPECT_EQ(view->tipsLabel()->text(), "恭喜你! 你获得了你的幸运数" + stopped + "!");
    env_.fastForwardBy(1);
    EXPECT_EQ(view->numberLabel()->text(), stopped);

    ASSERT_TRUE(driver_->tap(*view->doneBtn()));
    // Confirm is enabled here too, yet the tap neither delivers nor closes. The case must dismiss
    // the pop-up itself, or it would still be up when the next case presents its own.
    if (!c.delivers) {
      EXPECT_TRUE(taker_->numbers.empty());
      EXPECT_TRUE(BaseAlertView::isShow()) << "the pop-up stays";
      view->dismissView();
      env_.fastForwardBy(1);
      continue;
    }
    // Comparing whole vectors checks the count and the value together.
    ASSERT_EQ(taker_->numbers, std::vector<int>{std::stoi(stopped)});
    // Already false before the clock advances, whereas the view leaves its window later, as
    // checked after the next second.
    EXPECT_FALSE(BaseAlertView::isShow());
    // The result is not asserted, because the tap may hit nothing by now; what matters is that the
    // count below stays at one.
    driver_->tap(onScreen(*view->doneBtn(), 10, 10));  // during the dismissal
    env_.fastForwardBy(1);
    EXPECT_FALSE(view->window()) << "gone";
    EXPECT_EQ(taker_->numbers.size(), 1u) << "once";
  }
}

TEST_F(XiuqiuNumberViewTest, TheBallStopsAndRestartsTheRollAndOnlyABackgroundTapClosesIt) {
  seed(7);
  auto unshown = base::make<XiuqiuNumberView>(gfx::Rect(30, 60, 260, 360), 1, 100);
  EXPECT_EQ(unshown->numberLabel()->text(), "0") << "before the first tick";
  EXPECT_TRUE(unshown->isRolling()) << "rolling before it shows";
  env_.fastForwardBy(kTick);
  // The range starts at 1, so no draw can give "0" and this check does not depend on luck.
  EXPECT_NE(unshown->numberLabel()->text(), "0");
  // Both views draw from the same seeded source, so this one is dropped before the next is built.
  unshown.reset();
  auto view = presentDraw(1, 100);
  ASSERT_TRUE(driver_->tap(*view->ballButton()));
  ASSERT_TRUE(view->doneBtn()->isEnabled());
  ASSERT_TRUE(driver_->tap(*view->ballButton()));
  EXPECT_TRUE(view->isLoading());
  EXPECT_TRUE(view->isRolling());
  EXPECT_FALSE(view->doneBtn()->isEnabled());
  EXPECT_EQ(view->tipsLabel()->text(), XiuqiuNumberView::kRollingTip);
  const std::string before = view->numberLabel()->text();
  env_.fastForwardBy(0.5);
  // Two draws from 1..100 could coincide; the fixed seed makes the outcome the same on every run.
  EXPECT_NE(view->numberLabel()->text(), before) << "rolling again";

  // Taps on the picture, on the tip line and on the pop-up's own area below the picture keep it.
  const double pictureBottom = view->mainImage()->frame().maxY();
  // The last point is halfway between the picture's bottom edge and the view's own, so it needs
  // the view to be taller than its picture.
  for (const gfx::Point p : {onScreen(*view, 20, 20), onScreen(*view->tipsLabel(), 10, 10),
                             onScreen(*view, 130, (pictureBottom + view->bounds().height()) / 2)}) {
    SCOPED_TRACE(base::format("%g,%g", p.x, p.y));
    driver_->tap(p);
    env_.fastForwardBy(0.5);
    EXPECT_TRUE(BaseAlertView::isShow());
    // A stray tap must not stop the roll either; only the ball does that.
    EXPECT_TRUE(view->isRolling());
  }
  // The background closes it, stops the roll and delivers nothing.
  driver_->tap(gfx::Point(5, 5));
  env_.fastForwardBy(1);
  EXPECT_FALSE(BaseAlertView::isShow());
  EXPECT_FALSE(view->window());
  EXPECT_FALSE(view->isRolling());
  EXPECT_TRUE(taker_->numbers.empty());
}

TEST_F(XiuqiuNumberViewTest, RendersTheLuckyNumberOnTheBall) {
  // With a constant source every draw is the same, so the result does not depend on which tick the
  // tap lands on.
  xiuqiu::setRandomSource([] { return 26u; });  // 27 within 1..100
  auto view = presentDraw(1, 100);
  env_.fastForwardBy(kTick * 2);
  ASSERT_TRUE(driver_->tap(*view->ballButton()));
  ASSERT_EQ(view->numberLabel()->text(), "27");
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("ball-lucky-number");
  ASSERT_TRUE(image);
  // Probes are offsets from each view's converted origin, so they follow the pop-up if it moves
  // but depend on the layout inside it.
  const gfx::Point label = onScreen(*view->numberLabel(), 0, 0);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(label.x + 10, label.y + 15, 60, 50), 255, 255, 255, 10))
      << "the white number";
  // This pixel sits 13 below the label's top, just above the area searched for digits, which
  // starts at 15, so the digits should not cover it.
  EXPECT_TRUE(probe(*image, label.x + 40, label.y + 13).near(0x96, 0x22, 0x29, 24))
      << "the ball's deep middle the number lies on" << probe(*image, label.x + 40, label.y + 13);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(label.x - 20, label.y - 20, 120, 120), 0xd6, 0x30, 0x3a, 24))
      << "the ball's red round it";
  const gfx::Point tip = onScreen(*view->tipsLabel(), 0, 0);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(tip.x + 30, tip.y + 5, 200, 20), 0, 0, 0, 60)) << "the dark tip";
  const gfx::Point done = onScreen(*view->doneBtn(), 0, 0);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(done.x + 40, done.y + 8, 40, 16), 255, 255, 255, 10))
      << "确定 in white";
  // Four in from the left edge keeps clear of the title, which is searched for from 40 onwards.
  EXPECT_FALSE(probe(*image, done.x + 4, done.y + 16).near(255, 255, 255, 10)) << "on the button's picture";
  EXPECT_FALSE(probe(*image, 5, 5).near(255, 255, 255, 10)) << "the dimmed background";
}

}  // namespace
}  // namespace xiuqiu_number_view_test
