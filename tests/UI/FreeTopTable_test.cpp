#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "Platform/Kit/ImageView.h"
#include "UI/Common/Controllers/FreeTopTableViewController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/PhasedDashView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace free_top_table_test {
namespace {

using controls_test::swatch;
using framework_test::FrameworkTest;

class PictureTop : public FreeTopTableViewController {
 public:
  std::shared_ptr<gfx::Image> headerBackgroundImage() override {
    return swatch(640, 300, gfx::Color::fromRGB255(10, 100, 200));
  }
  double heightOfContentHeader() override { return 40; }
  void configureContentHeader(ui::View& view) override { headerArea = view.frame(); }
  gfx::Rect headerArea;
};

// A page whose picture runs up under the status bar (the contest's players, say).
class PictureUnderTheStatusBar : public PictureTop {
 public:
  bool isFreeTopStyle() const override { return true; }
};

using FreeTopTest = FrameworkTest;

TEST_F(FreeTopTest, DefaultsGiveABarHeaderAndAnEmptyTable) {
  auto screen = base::make<FreeTopTableViewController>();
  show(screen);
  auto* table = screen->loadMoreTableView().get();
  ASSERT_NE(nullptr, table);
  // The board view is 320 x 460 under the status bar.
  EXPECT_EQ(gfx::Rect(0, 0, 320, 441), table->frame());
  EXPECT_EQ(gfx::Rect(), screen->topBgView()->frame());
  auto* header = dynamic_cast<TabrinScrollableContainer*>(table->tableHeaderView());
  ASSERT_NE(nullptr, header);
  // The bar pinned on the screen 5 points under the status bar, in front of the table, over
  // the band that hides what scrolls under it; the header keeps its room.
  EXPECT_EQ(screen->tabrinNavigationBar()->superview(), screen->view().get());
  EXPECT_EQ(gfx::Rect(3, 25, 315.5, 55.5), screen->tabrinNavigationBar()->frame());
  // In front of everything but the linkers that hang from it.
  const auto& front = screen->view()->subviews();
  const auto bar = std::find(front.begin(), front.end(), screen->tabrinNavigationBar());
  ASSERT_NE(bar, front.end());
  for (auto it = bar + 1; it != front.end(); ++it) EXPECT_TRUE(std::dynamic_pointer_cast<ui::ImageView>(*it)) << "a linker";
  ASSERT_TRUE(screen->pinnedBarBand());
  EXPECT_EQ(gfx::Rect(0, 0, 320, 80.5), screen->pinnedBarBand()->frame());
  // Bar 80.5 deep, then the panel's top strip of 12 points.
  EXPECT_EQ(80.5 + 12, header->frame().height());
  EXPECT_EQ(0u, table->numberOfRowsInSection(0));
  EXPECT_NE(nullptr, dynamic_cast<PhasedDashView*>(table->paddingFooter().get()));
  // The bottom card: top margin 427, 28 high, its top left open.
  auto* card = dynamic_cast<TabrinContentView*>(screen->mainScrollView()->subviews().back().get());
  ASSERT_NE(nullptr, card);
  EXPECT_EQ(gfx::Rect(5, 427, 310, 28), card->frame());
  EXPECT_TRUE(card->openTop());
}

TEST_F(FreeTopTest, HeaderPictureFollowsTheRowsUpButNotDown) {
  auto screen = base::make<PictureTop>();
  show(screen);
  EXPECT_EQ(gfx::Rect(0, 0, 320, 150), screen->topBgView()->frame());
  EXPECT_EQ(gfx::Rect(0, 0, 310, 40), screen->headerArea);
  EXPECT_EQ(80.5 + 12 + 40, screen->loadMoreTableView()->tableHeaderView()->frame().height());
  struct Case {
    double offset;
    double y;
  };
  for (const Case& c : {Case{30, -30}, Case{-50, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.offset);
    screen->loadMoreTableView()->setContentOffset(gfx::Point(0, c.offset));
    EXPECT_EQ(c.y, screen->topBgView()->frame().minY());
  }
}

// Under the status bar's own band of the app (20 points) the pinned band is the status band
// down to the bar's top, not the header picture: that showed there as a strip between the two.
TEST_F(FreeTopTest, TheStatusBandReachesDownToThePinnedBarOverThePicture) {
  auto screen = base::make<PictureUnderTheStatusBar>();
  show(screen);
  auto image = controls_test::render(*window_, "free-top-pinned-band");
  ASSERT_TRUE(image);
  const gfx::Rect bar = screen->tabrinNavigationBar()->frame();
  for (const double y : {2.0, 19.0, 21.0, bar.minY() - 1}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(controls_test::probe(*image, 160, y).near(38, 38, 38, 4)) << controls_test::probe(*image, 160, y);
  }
  // Below the bar the picture lies where it lies at rest.
  EXPECT_TRUE(controls_test::probe(*image, 1, bar.maxY() + 5).near(10, 100, 200, 8));
}

}  // namespace
}  // namespace free_top_table_test
