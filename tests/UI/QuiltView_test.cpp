// The waterfall view: rows placed into columns, cells realised only inside the visible window
// while it scrolls, reuse pools, the footer under the content, and taps in and out of a cell's
// bottom band.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/IndexPath.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace quilt_view_test {
namespace {

using controls_test::ControlsTest;

// Serves as data source and delegate at once. Cells are dequeued before new ones are made, so the
// view's pool is put to use, and made counts the times it had nothing to give.
class Feed : public TMQuiltViewDataSource, public TMQuiltViewDelegate {
 public:
  std::int32_t quiltViewNumberOfCells(TMQuiltView&) override {
    return static_cast<std::int32_t>(heights.size());
  }
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quilt,
                                                   const ui::IndexPath& path) override {
    auto cell = quilt.dequeueReusableCellWithReuseIdentifier("tile");
    if (!cell) {
      cell = base::make<TMQuiltViewCell>("tile");
      ++made;
    }
    // A reused cell still has the tag of its former row, so the tag is set on both paths; the
    // scrolling test reads it back as the row number.
    cell->setTag(static_cast<int>(path.row));
    return cell;
  }
  std::int32_t quiltViewNumberOfColumns(TMQuiltView&) override { return columns; }
  double heightForCellAtIndexPath(TMQuiltView&, const ui::IndexPath& path) override {
    return heights[path.row];
  }
  void didSelectCellAtIndexPath(TMQuiltView&, const ui::IndexPath& p) override {
    calls.push_back("did " + std::to_string(p.row));
  }
  void didSelectSpecialCellAtIndexPath(TMQuiltView&, const ui::IndexPath& p) override {
    calls.push_back("did special " + std::to_string(p.row));
  }
  void willSelectCellAtIndexPath(TMQuiltView&, const ui::IndexPath& p) override {
    calls.push_back("will " + std::to_string(p.row));
  }
  void willSelectSpecialCellAtIndexPath(TMQuiltView&, const ui::IndexPath& p) override {
    calls.push_back("will special " + std::to_string(p.row));
  }
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView&) override { ++loadMore; }

  std::vector<double> heights;
  std::int32_t columns = 2;
  int made = 0;
  int loadMore = 0;
  std::vector<std::string> calls;
};

class QuiltViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    feed_ = std::make_shared<Feed>();
    quilt_ = TMQuiltView::create(gfx::Rect(0, 0, 320, 460));
    quilt_->setDataSource(feed_);
    quilt_->setDelegate(feed_);
    quilt_->setM_delegate(feed_);
    window_->addSubview(quilt_);
  }
  // The heights have to be in place before reloadData, and the layout is forced so that frames can
  // be read as soon as this returns.
  void show(std::vector<double> heights) {
    feed_->heights = std::move(heights);
    quilt_->reloadData();
    quilt_->layoutIfNeeded();
  }
  // A row without a realised cell gives the null rectangle, so comparing it with a real frame
  // fails instead of crashing.
  gfx::Rect frameOfRow(std::size_t row) {
    auto cell = quilt_->cellAtIndexPath(ui::IndexPath::forRow(row, 0));
    return cell ? cell->frame() : gfx::Rect::null();
  }

  std::shared_ptr<Feed> feed_;
  std::shared_ptr<TMQuiltView> quilt_;
};

TEST_F(QuiltViewTest, RowsGoToTheShortestColumnAsInTheWorkedExample) {
  show({200, 150, 100});
  // Two columns: 15 + 146 + 3 = 164. Row 2 joins column 1 because 150 is less than 200, and starts
  // at 8 + 150 + 12 = 170. With 12 points added per row the columns hold 212 and 274, and 274 + 6
  // gives the content height of 280.
  EXPECT_EQ(gfx::Rect(15, 8, 146, 200), frameOfRow(0));
  EXPECT_EQ(gfx::Rect(164, 8, 146, 150), frameOfRow(1));
  EXPECT_EQ(gfx::Rect(164, 170, 146, 100), frameOfRow(2));
  EXPECT_EQ(280, quilt_->contentSize().height);
  // Content shorter than the view: the footer sits at the view's bottom edge.
  EXPECT_EQ(460, quilt_->loadMoreView()->frame().minY());

  // Equal columns go to column 0; 100.2 is not below the held 100 of 100.5.
  show({100.5 - 12, 100.2 - 12, 10});
  // Comparing the two sums directly would give 164, as 100.2 is less than 100.5.
  EXPECT_EQ(15, frameOfRow(2).minX());

  // Three columns on 320 points.
  feed_->columns = 3;
  show({50, 50, 50});
  // Neighbours stay 3 points apart: 15 + 94.333 + 3 = 112.333, and the same step again gives
  // 209.667.
  EXPECT_NEAR(94.333, frameOfRow(0).width(), 0.001);
  EXPECT_NEAR(15, frameOfRow(0).minX(), 0.001);
  EXPECT_NEAR(112.333, frameOfRow(1).minX(), 0.001);
  EXPECT_NEAR(209.667, frameOfRow(2).minX(), 0.001);
}

TEST_F(QuiltViewTest, HeightsAreCutToTheScreenAndNegativeOnesCountAsZero) {
  const double tallest = gfx::Screen::height() - 20;
  // Taken as it is, the -30 would pull the next row up to 8 - 30 + 12 = -10.
  show({tallest + 50, -30, 40});
  EXPECT_EQ(tallest, frameOfRow(0).height());
  EXPECT_EQ(0, frameOfRow(1).height());
  // The zero-height row still takes its 12 points, so row 2 follows it in column 1.
  EXPECT_EQ(gfx::Rect(164, 8 + 12, 146, 40), frameOfRow(2));
  // No rows: the header area plus the bottom margin.
  quilt_->setContentHeaderHeight(100);
  show({});
  EXPECT_EQ(106, quilt_->contentSize().height);
  EXPECT_TRUE(quilt_->visibleCells().empty());
}

TEST_F(QuiltViewTest, ScrollingFiftyTilesRealisesExactlyTheCellsInTheWindow) {
  std::vector<double> heights;
  // Heights lie between 120 and 229 points and do not repeat within the fifty rows, because 37 and
  // 110 share no factor; a cell left with another row's height would show up.
  for (int i = 0; i < 50; ++i) heights.push_back(120 + (i * 37) % 110);
  show(heights);
  const double content = quilt_->contentSize().height;
  ASSERT_GT(content, 460 * 4);
  // Scrolls to y, then compares both ways: realised cells must meet the window, and rows that meet
  // the window must have their cell. A failed ASSERT leaves this lambda only, so the sweep goes on
  // with the next offset.
  auto check = [&](double y) {
    SCOPED_TRACE(y);
    quilt_->setContentOffset(gfx::Point(0, y));
    quilt_->layoutIfNeeded();
    const auto visible = quilt_->visibleCells();
    ASSERT_FALSE(visible.empty());
    std::set<int> rows;
    for (const auto& cell : visible) {
      rows.insert(cell->tag());
      EXPECT_TRUE(TMQuiltView::isRectPartiallyInScrollView(cell->frame(), *quilt_))
          << "row " << cell->tag() << " outside the window";
      EXPECT_EQ(cell.get(), quilt_->cellAtIndexPath(ui::IndexPath::forRow(cell->tag(), 0)).get());
    }
    EXPECT_EQ(rows.size(), visible.size()) << "one cell per row";
    // Every row that meets the window is shown, in the frame its column gives it.
    for (std::int32_t c = 0; c < 2; ++c) {
      for (std::int32_t i = 0; i < quilt_->numberOfCellsInColumn(c); ++i) {
        const gfx::Rect frame = quilt_->rectForCellAtIndex(i, c);
        // i counts within the column; the index path turns it into the feed's row number.
        const auto row = quilt_->indexPathsByColumn()[c][i].row;
        if (!TMQuiltView::isRectPartiallyInScrollView(frame, *quilt_)) continue;
        EXPECT_EQ(frame, frameOfRow(row)) << "row " << row;
      }
    }
    EXPECT_LE(quilt_->reusableViewsWithReuseIdentifier("tile").size(), TMQuiltView::kPoolLimit);
    EXPECT_EQ(content, quilt_->loadMoreView()->frame().minY()) << "the footer sits below";
  };
  // The way back uses another step, so it stops at other offsets, and cells come in at the top
  // edge instead of the bottom.
  for (double y = 0; y <= content - 460; y += 37) check(y);
  for (double y = content - 460; y >= 0; y -= 53) check(y);
  // Without the pool, fifty rows would need at least fifty cells.
  EXPECT_LE(feed_->made, 20) << "cells are reused";
}

TEST_F(QuiltViewTest, TapsInTheBottomBandAreSpecialSelections) {
  show({200, 150});
  // Row 0 spans y 8 to 208: its band is the lowest 45 points.
  driver_->tap(gfx::Point(40, 208 - 44));
  // The band begins at y 163: the tap at 164 falls inside it, this one at 162 just above it.
  driver_->tap(gfx::Point(40, 208 - 46));
  // x 316 is past column 1, which ends at 164 + 146 = 310.
  driver_->tap(gfx::Point(316, 100));  // between no cells
  EXPECT_EQ((std::vector<std::string>{"will special 0", "did special 0", "will 0", "did 0"}),
            feed_->calls);
  // The last tap, which hit nothing, has not cleared the selection.
  EXPECT_TRUE(quilt_->cellAtIndexPath(ui::IndexPath::forRow(0, 0))->selected());
}

TEST_F(QuiltViewTest, LoadMoreAndTheHeaderOffset) {
  show({200, 150, 100});
  quilt_->loadMoreTableFooterDidTriggerLoadMore(*quilt_->loadMoreView());
  EXPECT_EQ(1, feed_->loadMore);
  EXPECT_TRUE(quilt_->pullTableIsLoadingMore());
  quilt_->setPullTableIsLoadingMore(false);
  EXPECT_FALSE(quilt_->pullTableIsLoadingMore());
  // Ending again, while not loading, leaves the footer alone.
  quilt_->setContentInset(gfx::EdgeInsets(0, 0, 9, 0));
  quilt_->setPullTableIsLoadingMore(false);
  EXPECT_EQ(9, quilt_->contentInset().bottom);
  quilt_->setContentInset(gfx::EdgeInsets());

  // The offset moves the whole layout down: 8 + 30 = 38 for the first row and 280 + 30 = 310 for
  // the content.
  quilt_->relayoutWithOffsetY(30);
  EXPECT_EQ(gfx::Rect(15, 38, 146, 200), frameOfRow(0));
  EXPECT_EQ(310, quilt_->contentSize().height);
  EXPECT_EQ(30, quilt_->topMargin());
  EXPECT_EQ(30, quilt_->cellOffsetY());
  quilt_->reloadData();
  quilt_->layoutIfNeeded();
  // 170 + 30 = 200: the offset survives a reload.
  EXPECT_EQ(gfx::Rect(164, 200, 146, 100), frameOfRow(2));
  // A dequeue without an identifier draws from the default pool.
  auto plain = base::make<TMQuiltViewCell>(TMQuiltView::kDefaultReusableIdentifier);
  // The pool comes back by reference, so the cell pushed here is the one the next dequeue finds.
  quilt_->reusableViewsWithReuseIdentifier("").push_back(plain);
  EXPECT_EQ(plain, quilt_->dequeueReusableCellWithReuseIdentifier());
}

}  // namespace
}  // namespace quilt_view_test
