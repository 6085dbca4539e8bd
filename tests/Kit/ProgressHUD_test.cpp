// The progress overlay: covers its view while shown, fades in and out, and a hide whose fade
// is overtaken by a new show leaves the overlay up.
#include "Platform/Kit/ProgressHUD.h"

#include <gtest/gtest.h>

#include <memory>

#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace progress_hud_test {
namespace {

class ProgressHUDTest : public ::testing::Test {
 protected:
  base::test::TaskEnvironment env;
  std::shared_ptr<View> host = View::create(gfx::Rect(0, 0, 320, 548));
  std::shared_ptr<View> content = View::create(gfx::Rect(10, 10, 100, 100));
};

TEST_F(ProgressHUDTest, ShowsOverItsViewAndHidesAfterItsFade) {
  host->addSubview(content);
  auto hud = ProgressHUD::create(host);
  host->addSubview(View::create(gfx::Rect(0, 0, 5, 5)));  // added later, under the HUD once shown
  EXPECT_TRUE(hud->isHidden());
  EXPECT_EQ(hud->frame(), host->bounds());

  hud->show(true);
  EXPECT_FALSE(hud->isHidden());
  EXPECT_EQ(host->subviews().back().get(), hud.get()) << "on top of the content";
  EXPECT_EQ(host->hitTest(gfx::Point(50, 50)), hud.get())
      << "the content takes no touches";
  env.fastForwardBy(ProgressHUD::kFadeDuration);
  EXPECT_EQ(hud->alpha(), 1);
  const auto& square = hud->subviews().front();
  EXPECT_EQ(square->center(), gfx::Point(160, 274));
  auto spinner = std::dynamic_pointer_cast<ActivityIndicatorView>(square->subviews().front());
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(spinner->isAnimating());

  hud->hide(true);
  EXPECT_FALSE(hud->isHidden()) << "still fading";
  ASSERT_TRUE(env.runUntil([&] { return hud->isHidden(); }));
  EXPECT_FALSE(spinner->isAnimating());
}

TEST_F(ProgressHUDTest, AShowDuringTheFadeOutKeepsItUp) {
  auto hud = ProgressHUD::create(host);
  hud->show(false);
  hud->hide(true);
  hud->show(true);
  env.fastForwardBy(1);
  EXPECT_FALSE(hud->isHidden());
  EXPECT_TRUE(hud->isShowing());
  EXPECT_EQ(hud->alpha(), 1);
}

}  // namespace
}  // namespace progress_hud_test
}  // namespace ui
