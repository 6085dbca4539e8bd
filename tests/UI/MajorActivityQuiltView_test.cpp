// The activity wall's own layout pass: two columns always, ties to the left by whole points,
// heights as the delegate gives them (no cap, negatives kept), and the card behind the cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "UI/Activity/Views/MajorActivityQuiltView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace major_activity_quilt_view_test {
namespace {

using controls_test::ControlsTest;

class Wall : public TMQuiltViewDataSource, public TMQuiltViewDelegate {
 public:
  std::int32_t quiltViewNumberOfCells(TMQuiltView&) override {
    return static_cast<std::int32_t>(heights.size());
  }
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quilt,
                                                   const ui::IndexPath& path) override {
    auto cell = quilt.dequeueReusableCellWithReuseIdentifier("tile");
    if (!cell) cell = base::make<TMQuiltViewCell>("tile");
    cell->setTag(static_cast<int>(path.row));
    return cell;
  }
  std::int32_t quiltViewNumberOfColumns(TMQuiltView&) override { return columns; }
  double heightForCellAtIndexPath(TMQuiltView&, const ui::IndexPath& path) override {
    ++asked;
    return heights[path.row];
  }
  std::vector<double> heights;
  std::int32_t columns = 2;
  int asked = 0;
};

struct Case {
  const char* name;
  double header;
  double bgStart;
  std::int32_t delegateColumns;
  std::vector<double> heights;
  // Expected rows of column 0 and 1, their stored tops, and the content height.
  std::vector<std::size_t> column0;
  std::vector<std::size_t> column1;
  std::vector<double> tops0;
  std::vector<double> tops1;
  double contentHeight;
};

const Case kCases[] = {
    {"no cells", 100.7, 50, 2, {}, {}, {}, {}, {}, 106},
    {"equal heights alternate", 200, 200, 2, {50, 50, 50, 50}, {0, 2}, {1, 3},
     {214, 270}, {214, 270}, 318},
    {"shorter column first", 0, 0, 2, {200, 50, 50}, {0}, {1, 2}, {14}, {14, 70}, 212},
    // 10.4 + 6 against 10.9 + 6: both 16 whole, so the left column keeps the next cell.
    {"fractions tie to the left", 0, 0, 2, {10.4, 10.9, 5}, {0, 2}, {1}, {14, 30}, {14}, 33},
    {"three asked, two given", 0, 0, 3, {30, 30, 30}, {0, 2}, {1}, {14, 50}, {14}, 78},
    // No cap on a height, and a negative one pulls the next cell of its column up.
    {"tall and negative heights", 0, 0, 2, {2000, -20, 10}, {0}, {1, 2}, {14}, {14, 0}, 2012},
};

class MajorActivityQuiltViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    wall_ = std::make_shared<Wall>();
    quilt_ = MajorActivityQuiltView::create(gfx::Rect(0, 0, 360, 460));
    quilt_->setDataSource(wall_);
    quilt_->setDelegate(wall_);
    window_->addSubview(quilt_);
  }
  std::shared_ptr<Wall> wall_;
  std::shared_ptr<MajorActivityQuiltView> quilt_;
};

TEST_F(MajorActivityQuiltViewTest, LayoutPassPlacesCellsAndSizesTheCard) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    wall_->heights = c.heights;
    wall_->columns = c.delegateColumns;
    wall_->asked = 0;
    quilt_->setContentHeaderHeight(c.header);
    quilt_->setContentBgViewStartY(c.bgStart);
    quilt_->reloadData();
    quilt_->layoutIfNeeded();

    ASSERT_EQ(2u, quilt_->indexPathsByColumn().size());
    auto rows = [&](std::size_t column) {
      std::vector<std::size_t> out;
      for (const auto& p : quilt_->indexPathsByColumn()[column]) out.push_back(p.row);
      return out;
    };
    EXPECT_EQ(c.column0, rows(0));
    EXPECT_EQ(c.column1, rows(1));
    EXPECT_EQ(c.tops0, quilt_->cellTopByColumn()[0]);
    EXPECT_EQ(c.tops1, quilt_->cellTopByColumn()[1]);
    EXPECT_EQ(c.heights, quilt_->heightArray());
    EXPECT_EQ(static_cast<int>(c.heights.size()), wall_->asked) << "one question per cell";
    EXPECT_EQ(c.contentHeight, quilt_->contentSize().height);
    // The card: x 4, 312 wide whatever the view's width, ending 8 below the tallest column.
    const gfx::Rect card = quilt_->backGroundView()->frame();
    EXPECT_EQ(4, card.minX());
    EXPECT_EQ(312, card.width());
    EXPECT_EQ(c.bgStart, card.minY());
    EXPECT_EQ(c.contentHeight + 2, card.maxY());
  }
}

TEST_F(MajorActivityQuiltViewTest, CellFramesFollowTheStoredTops) {
  wall_->heights = {120, 80, 60};
  quilt_->setContentHeaderHeight(300);
  quilt_->reloadData();
  quilt_->layoutIfNeeded();
  const double cellWidth = (360 - 28) / 2.0;
  auto frame = [&](std::size_t row) {
    auto cell = quilt_->cellAtIndexPath(ui::IndexPath::forRow(row, 0));
    return cell ? cell->frame() : gfx::Rect::null();
  };
  // A column's first cell begins 8 below the header; cells of a column are 6 apart.
  EXPECT_EQ(gfx::Rect(15, 308, cellWidth, 120), frame(0));
  EXPECT_EQ(gfx::Rect(15 + cellWidth + 3, 308, cellWidth, 80), frame(1));
  EXPECT_EQ(gfx::Rect(15 + cellWidth + 3, 308 + 80 + 6, cellWidth, 60), frame(2));
}

}  // namespace
}  // namespace major_activity_quilt_view_test
