/*
 * Swipes rows of a TableView through a TableRowSwipeRecognizer: a pan to the left slides the row,
 * and a release fifty points or more from the start commits it. Owner is data source, table
 * delegate and swipe delegate in one. It is asked first whether the row can be edited and then
 * whether the swipe may begin; on commit it removes the row from its own list before telling the
 * table. Tests read the slide from the cells' transforms, and also cover refusals, the spring back
 * and vertical pans, which must still scroll.
 */
#include "Platform/Kit/TableRowSwipeRecognizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace table_row_swipe_test {
namespace {

// Owns the rows; deletes a committed row as a list owner would.
class Owner : public TableViewDataSource, public TableViewDelegate, public TableRowSwipeDelegate {
 public:
  std::size_t numberOfRowsInSection(TableView&, std::size_t) override { return rows.size(); }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) cell = base::make<TableViewCell>(TableViewCellStyle::Default, "row");
    cell->textLabel()->setText(rows[p.row]);
    return cell;
  }
  bool rowSwipeCanEditRow(TableView&, const IndexPath& p) override {
    // Both questions are noted before they are answered, so a test can check their order and that
    // a refusal to edit stops the second one.
    asked.push_back("edit " + std::to_string(p.row));
    return p.row != lockedRow;
  }
  bool rowSwipeShouldBegin(TableView&, const IndexPath& p) override {
    asked.push_back("begin " + std::to_string(p.row));
    return p.row != busyRow;
  }
  void rowSwipeDidCommit(TableView& table, const IndexPath& p) override {
    // The name is saved first, since the erase below moves another row to this index.
    commits.push_back(rows[p.row]);
    // The list must shrink before the table is told: the table checks its updates against
    // numberOfRowsInSection, and the counts have to agree.
    rows.erase(rows.begin() + static_cast<long>(p.row));
    table.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::Left);
  }

  std::vector<std::string> rows;
  // 999 is past the 30 rows, so by default no row is refused.
  std::size_t lockedRow = 999;
  std::size_t busyRow = 999;
  std::vector<std::string> asked;
  std::vector<std::string> commits;
};

class TableRowSwipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = Window::create();
    table_ = TableView::create(gfx::Rect(0, 0, 320, 440));
    window_->addSubview(table_);
    for (int i = 0; i < 30; ++i) owner_->rows.push_back("row " + std::to_string(i));
    table_->setDataSource(owner_);
    table_->setDelegate(owner_);
    table_->reloadData();
    recognizer_ = TableRowSwipeRecognizer::enableOn(*table_, owner_);
    driver_ = std::make_unique<TouchDriver>(window_);
  }
  gfx::Point rowCenter(std::size_t row) {
    // A null target converts to window coordinates, which is what the driver's touches use.
    gfx::Rect r = table_->convertRectToView(table_->rectForRowAtIndexPath(IndexPath(0, row)), nullptr);
    return {r.midX(), r.midY()};
  }
  double slideOf(std::size_t row) {
    auto cell = table_->cellForRowAtIndexPath(IndexPath(0, row));
    // Negative values mean a slide to the left. A row without a cell gives -9999, which matches no
    // expected slide, so a missing cell fails the check instead of passing as 0.
    return cell ? cell->transform().tx : -9999;
  }

  base::test::TaskEnvironment env_;
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Window> window_;
  std::shared_ptr<TableView> table_;
  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
  std::shared_ptr<TableRowSwipeRecognizer> recognizer_;
  std::unique_ptr<TouchDriver> driver_;
};

TEST_F(TableRowSwipeTest, OnlyAMoveOfFiftyPointsToTheLeftCommits) {
  struct Case {
    double dx;
    bool commits;
  };
  // The limit is inclusive: -49 falls short and -50 commits. Moves to the right do not commit,
  // however long. The cases share one table, which goes from 30 rows to 28.
  const Case cases[] = {{-49, false}, {-50, true}, {-140, true}, {49, false}, {120, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    owner_->commits.clear();
    std::size_t before = owner_->rows.size();
    // Read afresh on each pass because a commit shifts the rows: once "row 2" is deleted, the -140
    // case finds "row 3" at this index.
    std::string swiped = owner_->rows[2];
    gfx::Point p = rowCenter(2);
    // Leftward drags start at 250 and rightward ones at 60, which keeps every path inside the
    // 320-point width.
    double startX = c.dx < 0 ? 250 : 60;
    driver_->drag({startX, p.y}, {startX + c.dx, p.y}, 0.3, 0.1);
    env_.fastForwardBy(1);
    if (c.commits) {
      EXPECT_EQ(std::vector<std::string>{swiped}, owner_->commits);
      EXPECT_EQ(before - 1, owner_->rows.size());
      EXPECT_EQ(before - 1, table_->numberOfRowsInSection(0));
    } else {
      EXPECT_TRUE(owner_->commits.empty());
      EXPECT_EQ(before, table_->numberOfRowsInSection(0));
    }
    // Every visible row is back in place once the animations are over.
    for (const auto& cell : table_->visibleCells()) EXPECT_EQ(0, cell->transform().tx);
    EXPECT_EQ(0, table_->contentOffset().y) << "a sideways pan does not scroll";
  }
}

TEST_F(TableRowSwipeTest, TheRowFollowsTheFingerAndSpringsBack) {
  gfx::Point p = rowCenter(1);
  driver_->touchDown({{250, p.y}});
  // The two moves add up to 40 points, enough to slide the row but too few to commit it.
  driver_->touchMove({{230, p.y}});
  driver_->touchMove({{210, p.y}});
  EXPECT_EQ(IndexPath(0, 1), recognizer_->swipingRow());
  EXPECT_EQ(-40, slideOf(1));
  EXPECT_EQ(0, slideOf(0)) << "only the row under the finger moves";
  // The slid row shows the table's background on its right.
  window_->setBackgroundColor(gfx::Color::white());
  // Red under white cells, so whatever the slide uncovers stands out in the picture.
  table_->setBackgroundColor(gfx::Color::fromRGB255(200, 40, 40));
  for (const auto& cell : table_->visibleCells()) cell->setBackgroundColor(gfx::Color::white());
  auto image = Renderer::renderToImage(*window_, 2);
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->writePng(std::string(::testing::TempDir()) + "table-row-swipe.png"));
  const gfx::Rect row1 = table_->convertRectToView(table_->rectForRowAtIndexPath(IndexPath(0, 1)), nullptr);
  auto pixel = [&](double x, double y) {
    // The image has two pixels per point; the mask drops alpha so that the colour alone is
    // compared.
    return image->pixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)) & 0xffffff;
  };
  // A row moved left by 40 ends at 280, so x = 300 shows the table's red (200, 40, 40) while x =
  // 250 is still on the row.
  EXPECT_EQ(0xc82828u, pixel(300, row1.midY())) << "uncovered by the slid row";
  EXPECT_EQ(0xffffffu, pixel(300, row1.midY() + 44)) << "the next row stays";
  EXPECT_EQ(0xffffffu, pixel(250, row1.midY()));
  driver_->touchUp();
  // The extra 0.1 s takes the clock past the end of the spring back; the row would otherwise still
  // be moving.
  env_.fastForwardBy(TableRowSwipeRecognizer::kRowAnimationDuration + 0.1);
  EXPECT_EQ(0, slideOf(1));
  EXPECT_FALSE(recognizer_->swipingRow());
  EXPECT_TRUE(owner_->commits.empty());
}

TEST_F(TableRowSwipeTest, TheOwnerMayRefuseARow) {
  struct Case {
    const char* what;
    std::size_t lockedRow;
    std::size_t busyRow;
    std::vector<std::string> asked;
  };
  // The first case ends at the first question, so "begin 3" is missing; the second passes it and
  // is refused at the next.
  const Case cases[] = {
      {"not editable", 3, 999, {"edit 3"}},
      {"may not begin", 999, 3, {"edit 3", "begin 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner_->lockedRow = c.lockedRow;
    owner_->busyRow = c.busyRow;
    owner_->asked.clear();
    gfx::Point p = rowCenter(3);
    driver_->touchDown({{250, p.y}});
    driver_->touchMove({{235, p.y}});
    driver_->touchMove({{200, p.y}});
    EXPECT_EQ(0, slideOf(3)) << "a refused row does not move";
    // The finger ends 100 points to the left, twice what a commit needs, so it is the refusal and
    // not the distance that keeps the row.
    driver_->touchMove({{150, p.y}});
    driver_->touchUp();
    env_.fastForwardBy(1);
    // Three moves, yet each question appears once: the answer holds for the whole gesture.
    EXPECT_EQ(c.asked, owner_->asked);
    EXPECT_TRUE(owner_->commits.empty());
    EXPECT_EQ(30u, table_->numberOfRowsInSection(0));
  }
  // The other rows still swipe.
  owner_->asked.clear();
  // The locks on row 3 remain set, so this also shows that they concern that row alone.
  gfx::Point p = rowCenter(4);
  driver_->drag({250, p.y}, {150, p.y}, 0.3, 0.1);
  EXPECT_EQ(std::vector<std::string>{"row 4"}, owner_->commits);
}

TEST_F(TableRowSwipeTest, VerticalPansStillScroll) {
  gfx::Point p = rowCenter(6);
  // Mostly downward with a little sideways drift, then straight up.
  driver_->drag({200, p.y}, {170, p.y - 200}, 0.4, 0.2);
  env_.fastForwardBy(1);
  // The finger goes up 200 points and only 30 to the left, so the pan belongs to the table. The
  // bound leaves some slack below the full 200.
  EXPECT_GT(table_->contentOffset().y, 150);
  EXPECT_TRUE(owner_->asked.empty()) << "an upward pan never asks the owner";
  EXPECT_TRUE(owner_->commits.empty());
  for (const auto& cell : table_->visibleCells()) EXPECT_EQ(0, cell->transform().tx);
}

}  // namespace
}  // namespace table_row_swipe_test
}  // namespace ui
