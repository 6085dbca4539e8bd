#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace social_function_view_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

// Counts how often the bar asks to be laid out again.
class CountingBar : public SocialFunctionView {
 public:
  using SocialFunctionView::SocialFunctionView;
  void relayout() override { ++relayouts; }
  int relayouts = 0;
};

std::vector<ui::Button*> buttonsOf(const SocialFunctionView& bar) {
  return {bar.loveBtn(), bar.commentBtn(), bar.shareBtn()};
}

class SocialFunctionViewTest : public ControlsTest {};

// Three equal buttons 10 apart and 10 in from both ends, each with its count on its right
// half; the titles leave room for the count.
TEST_F(SocialFunctionViewTest, ButtonsShareTheWidthWithTheirCounts) {
  struct Case {
    double width;
    std::vector<double> xs;
    double buttonWidth;
  };
  for (const Case& c : std::vector<Case>{{320, {10, 113.333333, 216.666667}, 93.333333},
                                         {300, {10, 106.666667, 203.333333}, 86.666667},
                                         {160, {10, 60, 110}, 40}}) {
    auto bar = SocialFunctionView::create(gfx::Rect(0, 0, c.width, 36));
    EXPECT_FALSE(bar->clipsToBounds());
    EXPECT_TRUE(bar->layoutFlag());
    const auto buttons = buttonsOf(*bar);
    const std::vector<std::string> titles = {"喜欢", "评论", "分享"};
    const std::vector<ui::Label*> counts = {bar->commendationCountLabel(), bar->commentCountLabel(),
                                            bar->shareCountLabel()};
    for (std::size_t i = 0; i < 3; ++i) {
      const gfx::Rect f = buttons[i]->frame();
      EXPECT_NEAR(f.minX(), c.xs[i], 1e-4) << c.width << " #" << i;
      EXPECT_EQ(f.minY(), 4);
      EXPECT_NEAR(f.size.width, c.buttonWidth, 1e-4) << c.width << " #" << i;
      EXPECT_EQ(f.size.height, 30);
      EXPECT_EQ(buttons[i]->titleForState(ui::kControlStateNormal), titles[i]);
      EXPECT_EQ(buttons[i]->titleEdgeInsets(), gfx::EdgeInsets(0, 0, 0, 24));
      EXPECT_EQ(counts[i]->superview(), buttons[i]);
      const gfx::Rect l = counts[i]->frame();
      EXPECT_NEAR(l.minX(), c.buttonWidth / 2 + 4, 1e-4);
      EXPECT_NEAR(l.size.width, c.buttonWidth / 2 - 4, 1e-4);
      EXPECT_EQ(l.size.height, 30);
    }
    EXPECT_NEAR(bar->shareBtn()->frame().maxX(), c.width - 10, 1e-4);
  }
}

// A bar nobody has filled yet shows 0 everywhere, never sample numbers.
TEST_F(SocialFunctionViewTest, NewBarShowsZeroUntilSet) {
  auto bar = SocialFunctionView::create(gfx::Rect(0, 0, 320, 36));
  EXPECT_EQ(bar->commendationCountLabel()->text(), "0");
  EXPECT_EQ(bar->commentCountLabel()->text(), "0");
  EXPECT_EQ(bar->shareCountLabel()->text(), "0");
  EXPECT_EQ(bar->getCommendationCount(), 0);
  EXPECT_EQ(bar->getCommentCount(), 0);
  EXPECT_EQ(bar->getShareCount(), 0);
}

// Single setters write the number as it is (no clamping) and relayout while layoutFlag is on;
// the three-count setter writes all at once without a relayout; getters read the labels back.
TEST_F(SocialFunctionViewTest, CountsRoundTripAndRelayoutOnlyForSingleSetters) {
  auto bar = base::make<CountingBar>(gfx::Rect(0, 0, 320, 36));
  bar->setShareCount(7, 12, 3);
  EXPECT_EQ(bar->relayouts, 0);
  EXPECT_EQ(bar->getShareCount(), 7);
  EXPECT_EQ(bar->getCommentCount(), 12);
  EXPECT_EQ(bar->getCommendationCount(), 3);
  EXPECT_EQ(bar->commentCountLabel()->text(), "12");

  struct Case {
    void (SocialFunctionView::*set)(int);
    int (SocialFunctionView::*get)() const;
    ui::Label* label;
    int value;
  };
  for (const Case& c : std::vector<Case>{
           {&SocialFunctionView::setcommendationCount, &SocialFunctionView::getCommendationCount,
            bar->commendationCountLabel(), 4},
           {&SocialFunctionView::setCommentCount, &SocialFunctionView::getCommentCount,
            bar->commentCountLabel(), -1},
           {&SocialFunctionView::setShareCount, &SocialFunctionView::getShareCount,
            bar->shareCountLabel(), 1024}}) {
    const int before = bar->relayouts;
    ((*bar).*c.set)(c.value);
    EXPECT_EQ(((*bar).*c.get)(), c.value);
    EXPECT_EQ(c.label->text(), std::to_string(c.value));
    EXPECT_EQ(bar->relayouts, before + 1) << c.value;
  }

  bar->setLayoutFlag(false);
  bar->setCommentCount(5);
  EXPECT_EQ(bar->getCommentCount(), 5);
  EXPECT_EQ(bar->relayouts, 3);

  // A label the page wrote something else into counts as 0, a leading number as itself.
  bar->commentCountLabel()->setText("abc");
  EXPECT_EQ(bar->getCommentCount(), 0);
  bar->commentCountLabel()->setText("8人");
  EXPECT_EQ(bar->getCommentCount(), 8);
}

// The owner changes the titles; the bar keeps what it was given, and the ball-toss form
// toggles back to the normal comment button.
TEST_F(SocialFunctionViewTest, KeepsOwnersTitlesAndTogglesTheBallTossForm) {
  auto bar = SocialFunctionView::create(gfx::Rect(0, 0, 320, 36));
  bar->loveBtn()->setTitle("已喜欢", ui::kControlStateNormal);
  bar->shareBtn()->setTitle("已分享", ui::kControlStateNormal);
  bar->setShareCount(1, 2, 3);
  bar->setcommendationCount(4);
  EXPECT_EQ(bar->loveBtn()->titleForState(ui::kControlStateNormal), "已喜欢");
  EXPECT_EQ(bar->shareBtn()->titleForState(ui::kControlStateNormal), "已分享");

  bar->setViewForBoll(true);
  EXPECT_EQ(bar->commentBtn()->titleForState(ui::kControlStateNormal), "抢绣球");
  EXPECT_EQ(bar->commentCountLabel()->alpha(), 0);
  EXPECT_EQ(bar->commentBtn()->titleEdgeInsets(), gfx::EdgeInsets(0, 0, 0, 0));
  bar->setViewForBoll(false);
  EXPECT_EQ(bar->commentBtn()->titleForState(ui::kControlStateNormal), "评论");
  EXPECT_EQ(bar->commentCountLabel()->alpha(), 1);
  EXPECT_EQ(bar->commentBtn()->titleEdgeInsets(), gfx::EdgeInsets(0, 0, 0, 24));
  EXPECT_EQ(bar->loveBtn()->titleForState(ui::kControlStateNormal), "已喜欢");
}

// As a user sees it: a pink like button and two cyan ones on a clear ground, white titles on
// the left and white counts on the right of each.
TEST_F(SocialFunctionViewTest, RendersThreeButtonsWithTheirCounts) {
  auto ground = ui::View::create(gfx::Rect(0, 0, 320, 36));
  ground->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 245));
  auto bar = SocialFunctionView::create(gfx::Rect(0, 0, 320, 36));
  bar->setShareCount(5, 128, 37);
  bar->loveBtn()->setTitle("已喜欢", ui::kControlStateNormal);
  ground->addSubview(bar);
  window_->addSubview(ground);
  ground->layoutIfNeeded();
  bar->loveBtn()->layoutIfNeeded();
  auto image = render(*ground, "social-function-bar");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 160, 1).near(245, 245, 245)) << probe(*image, 160, 1);
  EXPECT_TRUE(probe(*image, 111.5, 20).near(245, 245, 245)) << probe(*image, 111.5, 20);
  for (ui::Button* button : buttonsOf(*bar)) {
    const gfx::Rect f = button->frame();
    const bool like = button == bar->loveBtn();
    const auto edge = probe(*image, f.minX() + 8, f.midY() + 10);
    EXPECT_TRUE(like ? edge.near(179, 89, 108, 20) : edge.near(14, 124, 140, 20)) << edge;
    EXPECT_TRUE(hasInk(*image, gfx::Rect(f.minX() + 4, f.minY() + 8, f.size.width / 2 - 4, 14),
                       255, 255, 255, 30))
        << "title of button at " << f.minX();
    EXPECT_TRUE(hasInk(*image, gfx::Rect(f.midX() + 6, f.minY() + 8, f.size.width / 2 - 10, 14),
                       255, 255, 255, 30))
        << "count of button at " << f.minX();
  }
}

}  // namespace
}  // namespace social_function_view_test
