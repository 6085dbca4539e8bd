// The guide pages: six pictures side by side; reaching the last one closes the guide once,
// by popping a pushed guide or by fading out a guide laid over another screen.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "UI/Settings/TabrinGuideViewController.h"
#include "tests/UI/ControlsTestSupport.h"

namespace guide_pages_test {
namespace {

class GuidePagesTest : public controls_test::ControlsTest {
 protected:
  // Takes fractional pages, so a test can stop between two pictures: 4.51 pages of 320 points is
  // an offset of 1443.2. Running until idle handles pending work without moving the clock on.
  void scrollTo(double pages) {
    guide->scrollVew()->setContentOffset(gfx::Point(pages * TabrinGuideViewController::kPageWidth, 0));
    env_.runUntilIdle();
  }
  std::shared_ptr<TabrinGuideViewController> guide = base::make<TabrinGuideViewController>();
};

TEST_F(GuidePagesTest, APushedGuidePopsOnceHalfWayToTheLastPicture) {
  auto below = base::make<ui::ViewController>();
  auto nav = base::make<ui::NavigationController>(below);
  window_->setRootViewController(nav);
  nav->pushViewController(guide, false);
  env_.fastForwardBy(1);
  // Checked while the guide is on top, so that the later check of the bar coming back has
  // something to undo.
  EXPECT_TRUE(nav->isNavigationBarHidden());

  const auto& pages = guide->scrollVew()->subviews();
  ASSERT_EQ(guide->imgePages().size(), 6u);
  int pictures = 0;
  // Other subviews of the pager are passed over, and an image view without a loaded picture does
  // not count, so a picture that fails to load leaves the total below six.
  for (const auto& page : pages)
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(page); image && image->image()) ++pictures;
  EXPECT_EQ(pictures, 6);
  EXPECT_EQ(guide->scrollVew()->contentSize(), gfx::Size(6 * 320, 480));

  // The offsets stay on the open side: -0.2 is a pull past the first picture, and 4.49 is still
  // nearer to index 4 than to 5, the last of six.
  for (double at : {-0.2, 1.0, 4.0, 4.49}) {
    scrollTo(at);
    EXPECT_FALSE(guide->isClosed()) << at;
  }
  scrollTo(4.51);
  EXPECT_TRUE(guide->isClosed());
  scrollTo(5.0);  // the pager settling sends more events
  env_.fastForwardBy(1);
  EXPECT_EQ(nav->viewControllers().size(), 1u) << "popped once, back to the screen below";
  EXPECT_FALSE(nav->isNavigationBarHidden()) << "the bar comes back";

  auto image = controls_test::render(*below->view(), "guide-closed");
  EXPECT_TRUE(image);
}

TEST_F(GuidePagesTest, AFirstUseGuideZoomsOutAndLeavesTheScreenBelow) {
  auto below = base::make<ui::ViewController>();
  window_->setRootViewController(below);
  guide->setIsFirstUse(true);
  // Added straight to the other screen's view, with no navigation controller, so closing has to
  // take the view away itself.
  below->view()->addSubview(guide->view());
  env_.runUntilIdle();
  auto first = controls_test::renderScreen("guide-first-page");
  ASSERT_TRUE(first);
  const gfx::Rect page(0, 0, TabrinGuideViewController::kPageWidth, TabrinGuideViewController::kPageHeight);
  for (const gfx::Point& p : {gfx::Point(160, 100), gfx::Point(20, 20), gfx::Point(300, 180)}) {
    EXPECT_TRUE(controls_test::showsPictureAt(*first, "nav_1.jpg", page, p.x, p.y))
        << "the first picture covers the screen at " << p.x << "," << p.y;
  }
  scrollTo(5);
  EXPECT_TRUE(guide->isClosed());
  env_.fastForwardBy(TabrinGuideViewController::kFadeDuration / 2);
  EXPECT_EQ(guide->view()->superview(), below->view().get()) << "still fading";
  // Half a fade has already passed, so this brings the total to one and a half durations, past the
  // end.
  env_.fastForwardBy(TabrinGuideViewController::kFadeDuration);
  EXPECT_EQ(guide->view()->superview(), nullptr);
  EXPECT_EQ(guide->view()->transform(), gfx::AffineTransform::makeScale(2, 2));
}

}  // namespace
}  // namespace guide_pages_test
