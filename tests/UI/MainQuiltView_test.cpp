// The home quilt: the cover's frames inside the content, the header area the cells start
// under, the tip strip sliding in and out (once per change, animated or not), and the bare
// quilt screen with no cells; renders with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/IndexPath.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/MainBlackBoardView.h"
#include "UI/Main/View/TMQuiltView/MainQuiltView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewController.h"
#include "tests/UI/ControlsTestSupport.h"

namespace main_quilt_view_test {
namespace {

// Feeds the quilt from one list of heights: its size is the number of cells, and a path's row is
// the index into it. The quilt must therefore be reloaded after a change to the list, before it
// asks for heights again.
class Tiles : public TMQuiltViewDataSource, public TMQuiltViewDelegate {
 public:
  std::int32_t quiltViewNumberOfCells(TMQuiltView&) override { return static_cast<std::int32_t>(heights.size()); }
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quilt, const ui::IndexPath& path) override {
    // The identifier asked for here must be the one a new cell is made with, or no cell would ever
    // be found for reuse. Color and tag are set on reused cells too, since the tag still holds the
    // earlier row.
    auto cell = quilt.dequeueReusableCellWithReuseIdentifier("tile");
    if (!cell) cell = base::make<TMQuiltViewCell>("tile");
    cell->setBackgroundColor(gfx::Color::fromRGB255(0x3b, 0x7d, 0xd8));
    cell->setTag(static_cast<int>(path.row));
    return cell;
  }
  double heightForCellAtIndexPath(TMQuiltView&, const ui::IndexPath& path) override { return heights[path.row]; }
  std::vector<double> heights{120, 90, 100, 140};
};

class MainQuiltViewTest : public controls_test::ControlsTest {
 protected:
  // Returns a quilt that is already loaded and laid out, so tests can read frames at once. The
  // fixture keeps tiles_ alive for as long as the quilt may ask it for cells.
  std::shared_ptr<MainQuiltView> makeQuilt(double width = 320) {
    auto quilt = MainQuiltView::create(gfx::Rect(0, 0, width, 460));
    quilt->setDataSource(tiles_);
    quilt->setDelegate(tiles_);
    quilt->setM_delegate(tiles_);
    window_->addSubview(quilt);
    quilt->reloadData();
    quilt->layoutIfNeeded();
    return quilt;
  }
  // A missing cell gives -1, which no expected top equals, so it fails the comparison instead of
  // crashing the test.
  static double cellTop(MainQuiltView& quilt, std::size_t row) {
    auto cell = quilt.cellAtIndexPath(ui::IndexPath(0, row));
    return cell ? cell->frame().minY() : -1;
  }
  std::shared_ptr<Tiles> tiles_ = std::make_shared<Tiles>();
};

TEST_F(MainQuiltViewTest, CoverFramesAndTheHeaderTheCellsStartUnder) {
  struct Case {
    double width;
    gfx::Rect board, grid;
  };
  // The board takes the full width and the grid keeps 16 on either side: 375 - 32 = 343. The
  // heights do not depend on the width.
  for (const Case& c : {Case{320, {0, 0, 320, 110}, {16, 120, 288, 220}},
                        Case{375, {0, 0, 375, 110}, {16, 120, 343, 220}}}) {
    SCOPED_TRACE(c.width);
    auto quilt = makeQuilt(c.width);
    ASSERT_TRUE(quilt->blackBoardView() && quilt->quickLaunchView());
    EXPECT_EQ(quilt->blackBoardView()->frame(), c.board);
    EXPECT_EQ(quilt->quickLaunchView()->frame(), c.grid);
    EXPECT_EQ(quilt->blackBoardView()->superview(), quilt.get());
    EXPECT_EQ(quilt->topMargin(), 114);
    // The header area ends where the grid does, 120 + 220 = 340.
    EXPECT_EQ(quilt->contentHeaderHeight(), 340);
    EXPECT_EQ(quilt->cellOffsetY(), 0);
    EXPECT_FALSE(quilt->isShowingTopTip());
    // The first cell of each column 8 under the header area.
    EXPECT_EQ(cellTop(*quilt, 0), 348);
    EXPECT_EQ(cellTop(*quilt, 1), 348);
    // The next case adds a quilt of its own to the same window.
    quilt->removeFromSuperview();
  }
}

TEST_F(MainQuiltViewTest, TheTipStripPushesTheCoverAndTheCellsDownOncePerChange) {
  struct Step {
    bool show;
    bool animated;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // How far cover and cells end up below their normal place. It also stands for the expected
    // state, since a strip that shows always gives a shift above 0.
    double offset;
    // The strip's final alpha, or -1 where the strip was never shown and is not asked for.
    double alpha;
  };
  const Case cases[] = {
      {"shown", {{true, false}}, 30, 1},
      {"shown twice", {{true, false}, {true, false}}, 30, 1},
      {"shown then hidden", {{true, false}, {false, false}}, 0, 0},
      {"hidden, never shown", {{false, false}}, 0, -1},
      {"shown animated", {{true, true}}, 30, 1},
      {"shown then hidden, animated", {{true, true}, {false, true}}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto quilt = makeQuilt();
    // Taken before the first step, so that the growth of the content can be compared with the
    // shift alone.
    const double content = quilt->contentSize().height;
    for (const auto& step : c.steps) {
      quilt->showTopTipView(step.show, step.animated);
      // Gives an animated step time to finish before the next one starts or the frames are read.
      env_.fastForwardBy(1);
    }
    const double dy = c.offset;
    EXPECT_EQ(quilt->isShowingTopTip(), dy > 0);
    // The shift is kept apart from topMargin, which stays 114 below. Showing the strip twice must
    // leave 30 here, not 60, and hiding one that was never shown must leave 0, not -30.
    EXPECT_EQ(quilt->cellOffsetY(), dy);
    EXPECT_EQ(quilt->blackBoardView()->frame().minY(), dy);
    EXPECT_EQ(quilt->quickLaunchView()->frame().minY(), 120 + dy);
    EXPECT_EQ(cellTop(*quilt, 0), 348 + dy);
    EXPECT_EQ(quilt->contentSize().height, content + dy);
    EXPECT_EQ(quilt->topMargin(), 114);
    if (c.alpha >= 0) {
      EXPECT_EQ(quilt->topTipView().alpha(), c.alpha);
      EXPECT_EQ(quilt->topTipView().frame(), gfx::Rect(0, 0, 320, 30));
      EXPECT_EQ(quilt->subviews().front().get(), &quilt->topTipView());  // behind everything
    }
    // A new layout pass keeps the cells where the shift put them.
    quilt->setNeedsLayout();
    quilt->layoutIfNeeded();
    EXPECT_EQ(cellTop(*quilt, 0), 348 + dy);
    quilt->removeFromSuperview();
  }
}

TEST_F(MainQuiltViewTest, TheBareScreenShowsTheCoverAndNoCells) {
  auto screen = base::make<TMQuiltViewController>();
  screen->loadViewIfNeeded();
  auto quilt = screen->quiltView();
  ASSERT_TRUE(quilt);
  const gfx::Rect bounds = gfx::Screen::bounds();
  EXPECT_EQ(screen->view()->frame(), gfx::Rect(0, 0, bounds.width(), bounds.height() - 20));
  EXPECT_EQ(quilt->frame(), gfx::Rect(0, 0, bounds.width(), bounds.height() - 20));
  window_->setRootViewController(screen);
  window_->layoutIfNeeded();
  // Lets work queued by the screen's appearance run first, so the zero cells below are the settled
  // state and not just an early one.
  env_.runUntilIdle();
  EXPECT_EQ(quilt->numberOfCells(), 0);
  EXPECT_EQ(quilt->numberOfColumns(), 2);
  EXPECT_TRUE(quilt->visibleCells().empty());
  // The width is a fixed 320 here, while the frames above follow the screen's bounds, so this test
  // needs a screen 320 wide.
  EXPECT_EQ(quilt->blackBoardView()->frame(), gfx::Rect(0, 0, 320, 110));
  EXPECT_FALSE(screen->automaticallyAdjustsScrollViewInsets());
  // Sets the loading state by hand, as no pull takes place; loadMoreDataToTable has to end it even
  // though there is nothing to load.
  quilt->setPullTableIsLoadingMore(true);
  screen->loadMoreDataToTable();
  EXPECT_FALSE(quilt->pullTableIsLoadingMore());
  // The screen must let go of its quilt here. The local pointer still holds the view, so the check
  // is on the screen's own reference.
  screen->viewDidUnload();
  EXPECT_FALSE(screen->quiltView());
  window_->setRootViewController(nullptr);
}

TEST_F(MainQuiltViewTest, RendersTheCoverTheTipAndTheCells) {
  auto quilt = makeQuilt();
  quilt->setBackgroundColor(gfx::Color::white());
  // Shown without animation, so the image has the strip in its final place with no need to run the
  // clock.
  quilt->showTopTipView(true, false);
  // At offset 0 a point in the content is the same point in the image, which lets the cell's frame
  // be used for the probe below without conversion.
  quilt->setContentOffset(gfx::Point(0, 0), false);
  quilt->layoutIfNeeded();
  auto image = controls_test::render(*quilt, "main_quilt");
  ASSERT_TRUE(image);
  // The green strip at the top, the cells' blue under the header area.
  EXPECT_TRUE(controls_test::probe(*image, 2, 15).near(0, 255, 0, 40)) << controls_test::probe(*image, 2, 15);
  const auto cell = quilt->cellAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  const gfx::Point c = cell->frame().center();
  EXPECT_TRUE(controls_test::probe(*image, c.x, c.y).near(0x3b, 0x7d, 0xd8)) << controls_test::probe(*image, c.x, c.y);
  // The usual first top of 348 plus the strip's 30.
  EXPECT_EQ(cell->frame().minY(), 378);
}

}  // namespace
}  // namespace main_quilt_view_test
