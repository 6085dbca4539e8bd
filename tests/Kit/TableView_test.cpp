/*
 * Tests TableView and its cells: row geometry, cell reuse, selection, row updates, swipe to
 * delete, scrolling, cell layout, accessory views and the section index bar. Source keeps the rows
 * as strings and counts the table's calls, so a test can tell a new cell from a reused one. Tests
 * fill and attach it through load(); later edits must change the source first and then tell the
 * table, which reloads when the two disagree. Touches go through a TouchDriver in window
 * coordinates, and animations finish once the clock is moved on. The index bar tests have their
 * own source and build their window themselves.
 */
#include "Platform/Kit/TableView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Renderer.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace table_view_test {
namespace {

// A cell that counts its returns from the reuse pool and records the editing states it is moved
// to. Source creates all its cells as this type, which is what makes the static casts in the tests
// valid.
class CountingCell : public TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  void prepareForReuse() override {
    // The base class does its own reset first; the count is only added to it.
    TableViewCell::prepareForReuse();
    ++reuses;
  }
  void willTransitionToState(unsigned state) override { states.push_back(state); }
  int reuses = 0;
  std::vector<unsigned> states;
};

// Rows are strings per section; the source counts its calls and edits itself on delete.
class Source : public TableViewDataSource, public TableViewDelegate {
 public:
  std::size_t numberOfSectionsInTableView(TableView&) override { return rows.size(); }
  std::size_t numberOfRowsInSection(TableView&, std::size_t s) override { return rows[s].size(); }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& p) override {
    // cellCalls counts requests and created counts new cells, so the gap between them is what the
    // reuse pool supplied.
    ++cellCalls;
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) {
      cell = base::make<CountingCell>(TableViewCellStyle::Default, "row");
      ++created;
    }
    // Set on every request, because a cell from the pool still shows the row it had before.
    cell->textLabel()->setText(rows[p.section][p.row]);
    return cell;
  }
  std::string titleForHeaderInSection(TableView&, std::size_t s) override {
    // Sections past the end of titles have no title. Tests that leave titles empty therefore count
    // on row heights alone, such as 100 rows of 44 making 4400.
    return s < titles.size() ? titles[s] : std::string();
  }
  // Every row can be edited; the swipe to delete needs this before it shows its button.
  bool canEditRowAtIndexPath(TableView&, const IndexPath&) override { return true; }
  void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, const IndexPath& p) override {
    if (style != TableViewCellEditingStyle::Delete) return;
    commits.push_back(p);
    // The row leaves the source before the table hears of it, so the count the table then asks for
    // matches the update.
    rows[p.section].erase(rows[p.section].begin() + static_cast<long>(p.row));
    table.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::Fade);
  }
  double heightForRowAtIndexPath(TableView&, const IndexPath&) override {
    ++heightCalls;
    // A negative height leaves the choice to the table, whose rows then come out 44 points high.
    // The call is still counted.
    return -1;
  }
  std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& p) override {
    // No index path means that the row may not be selected; the earlier selection then stays as it
    // was.
    if (p.row == refuseRow) return std::nullopt;
    return p;
  }
  void didSelectRowAtIndexPath(TableView&, const IndexPath& p) override { log.push_back("select " + p.description()); }
  void didDeselectRowAtIndexPath(TableView&, const IndexPath& p) override { log.push_back("deselect " + p.description()); }

  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> titles;
  int cellCalls = 0;
  int created = 0;
  int heightCalls = 0;
  // Past any row used here, so nothing is refused until a test sets it.
  std::size_t refuseRow = 999;
  std::vector<IndexPath> commits;
  std::vector<std::string> log;
};

// Each text holds the row's original index, so after scrolling or deleting, the text tells which
// row has moved to a position.
std::vector<std::string> numbered(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("row " + std::to_string(i));
  return out;
}

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = Window::create();
    table_ = TableView::create(gfx::Rect(0, 0, 320, 440));
    window_->addSubview(table_);
    driver_ = std::make_unique<TouchDriver>(window_);
  }
  // Attaches the source in both roles and then reloads once. The exact call counts in the first
  // test depend on that single reload doing all the asking, so another reload here would break
  // them.
  void load(std::vector<std::vector<std::string>> rows) {
    source_->rows = std::move(rows);
    table_->setDataSource(source_);
    table_->setDelegate(source_);
    table_->reloadData();
  }
  std::string textAt(const IndexPath& p) {
    auto cell = table_->cellForRowAtIndexPath(p);
    return cell ? cell->textLabel()->text() : "<none>";
  }
  // The centre of a row in window coordinates.
  gfx::Point rowCenter(const IndexPath& p) {
    // The result follows the scroll offset, so a row has to be on screen for a touch at this point
    // to reach it.
    gfx::Rect r = table_->convertRectToView(table_->rectForRowAtIndexPath(p), nullptr);
    return {r.midX(), r.midY()};
  }

  base::test::TaskEnvironment env_;
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Window> window_;
  std::shared_ptr<TableView> table_;
  std::shared_ptr<Source> source_ = std::make_shared<Source>();
  std::unique_ptr<TouchDriver> driver_;
};

TEST_F(TableViewTest, HeightsComeFirstAndOnlyVisibleRowsGetCells) {
  load({numbered(100)});
  // Every row's height is asked for, as the content size of 100 * 44 = 4400 depends on them all,
  // while cells are made only for the ten rows in view.
  EXPECT_EQ(100, source_->heightCalls);
  EXPECT_EQ(10, source_->cellCalls);  // 440 / 44
  EXPECT_EQ(gfx::Size(320, 4400), table_->contentSize());
  EXPECT_EQ(10u, table_->visibleCells().size());
  EXPECT_EQ(IndexPath(0, 9), table_->indexPathsForVisibleRows().back());
  // Row 10 starts at 440, exactly at the lower edge, and so is not visible.
  EXPECT_EQ(nullptr, table_->cellForRowAtIndexPath(IndexPath(0, 10)));
}

TEST_F(TableViewTest, ScrollingRecyclesCellsThroughTheReusePool) {
  load({numbered(100)});
  // Puts row 50 at the top, at 2200. None of the first ten rows remains in view, so all ten cells
  // go back to the pool and come out again.
  table_->setContentOffset({0, 44 * 50});
  EXPECT_EQ("row 50", textAt(IndexPath(0, 50)));
  EXPECT_EQ("<none>", textAt(IndexPath(0, 0)));
  EXPECT_EQ(10, source_->created) << "every new row reused a cell that scrolled out";
  int reuses = 0;
  for (auto& c : table_->visibleCells()) reuses += static_cast<CountingCell&>(*c).reuses;
  // Ten cells were each reused once; the sum would be lower if any of them had been replaced by a
  // new one.
  EXPECT_EQ(10, reuses);
  // A drag through the driver realises rows on every offset change too.
  driver_->drag({160, 400}, {160, 100}, 0.3, 0.2);
  // The drag adds 300 points, which gives 2500. Row 57 starts at 57 * 44 = 2508, inside the view.
  EXPECT_EQ("row 57", textAt(IndexPath(0, 57)));
  // At an offset that is not a multiple of 44, eleven rows show at least in part, so one more cell
  // may be needed.
  EXPECT_LE(source_->created, 11);
}

// The cell of the input being edited is not recycled while it is out of sight (a keyboard
// coming up shrinks tables under it): recycling would take the input off the window, and so end
// the editing. Once editing ends the cell goes the usual way.
TEST_F(TableViewTest, TheCellOfTheInputBeingEditedStaysWhileScrolledOutOfSight) {
  load({numbered(100)});
  const IndexPath row(0, 2);
  auto cell = table_->cellForRowAtIndexPath(row);
  ASSERT_TRUE(cell);
  auto field = TextField::create(gfx::Rect(10, 5, 200, 30));
  // The field sits inside the cell of row 2, so it stays on the window only as long as that cell
  // does.
  cell->contentView().addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());

  // Row 2 covers 88 to 132, far above the new offset of 2200; without the exception for editing,
  // its cell would go to the pool.
  table_->setContentOffset({0, 44 * 50});
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(window_.get(), field->window());
  table_->setContentOffset({0, 0});
  // Comparing the pointers matters: a fresh cell for the same row would not contain the field.
  EXPECT_EQ(cell, table_->cellForRowAtIndexPath(row)) << "the same cell, not a new one";
  EXPECT_TRUE(field->isFirstResponder());

  table_->setContentOffset({0, 44 * 50});
  ASSERT_TRUE(field->resignFirstResponder());
  // Editing ended while the cell was out of sight. This further scroll by one row gives the table
  // the occasion to let it go.
  table_->setContentOffset({0, 44 * 51});
  EXPECT_EQ(nullptr, table_->cellForRowAtIndexPath(row));
  // The local pointer keeps the cell alive, so its missing superview can be checked.
  EXPECT_EQ(nullptr, cell->superview());
}

TEST_F(TableViewTest, IndexPathsForPointsFollowHeadersAndSections) {
  auto header = View::create(gfx::Rect(0, 0, 320, 100));
  table_->setTableHeaderView(header);
  // Set before load(), since the headers take up room in the layout that the reload computes.
  source_->titles = {"A", "B"};
  load({numbered(2), numbered(3)});
  struct Case {
    gfx::Point p;
    std::optional<IndexPath> expected;
  };
  // Header 100; section A header 22, rows at 122, 166; section B header at 210, rows from 232.
  const std::vector<Case> cases = {
      {{10, 50}, std::nullopt},          {{10, 110}, std::nullopt},
      {{10, 122}, IndexPath(0, 0)},      {{10, 209}, IndexPath(0, 1)},
      {{10, 220}, std::nullopt},         {{10, 232 + 44 * 2 + 1}, IndexPath(1, 2)},
      {{10, 1000}, std::nullopt},        {{-1, 130}, std::nullopt},
  };
  // A row owns its top edge but not its bottom one: 122 is the first point of row 0, and 209 is
  // still row 1, which ends at 210. 232 + 88 + 1 = 321 falls just inside the third row of section
  // B. Headers, the space below the content and a negative x belong to no row.
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, table_->indexPathForRowAtPoint(c.p)) << c.p.y;
  }
  // 100 for the table header, 22 for the header of A and 2 * 44 for its rows make 210.
  EXPECT_EQ(gfx::Rect(0, 210, 320, 22), table_->rectForHeaderInSection(1));
  auto cell = table_->cellForRowAtIndexPath(IndexPath(1, 1));
  ASSERT_NE(nullptr, cell);
  // The lookup from cell to index path has to give back the path that led to the cell.
  EXPECT_EQ(IndexPath(1, 1), table_->indexPathForCell(cell.get()));
}

TEST_F(TableViewTest, TapsSelectRowsAndADragDoesNot) {
  load({numbered(20)});
  driver_->tap(rowCenter(IndexPath(0, 2)));
  driver_->tap(rowCenter(IndexPath(0, 3)));
  // Without multiple selection a new choice replaces the old one, and the delegate hears of the
  // deselection before the new selection.
  EXPECT_EQ((std::vector<std::string>{"select {0, 2}", "deselect {0, 2}", "select {0, 3}"}), source_->log);
  EXPECT_TRUE(table_->cellForRowAtIndexPath(IndexPath(0, 3))->isSelected());
  EXPECT_FALSE(table_->cellForRowAtIndexPath(IndexPath(0, 2))->isSelected());

  source_->log.clear();
  source_->refuseRow = 4;
  driver_->tap(rowCenter(IndexPath(0, 4)));
  EXPECT_TRUE(source_->log.empty());
  // The refused tap left row 3 selected instead of clearing the selection.
  EXPECT_EQ(IndexPath(0, 3), table_->indexPathForSelectedRow());

  // The drag starts on row 5, at y = 242, and goes up to 20. Such a touch becomes a scroll and so
  // must not select the row it began on.
  driver_->drag(rowCenter(IndexPath(0, 5)), {160, 20}, 0.3, 0.2);
  EXPECT_TRUE(source_->log.empty());
  EXPECT_FALSE(table_->cellForRowAtIndexPath(IndexPath(0, 6))->isHighlighted());

  // Clears the selection directly; only taps are reported to the delegate.
  table_->deselectRowAtIndexPath(IndexPath(0, 3), true);
  EXPECT_FALSE(table_->indexPathForSelectedRow());
  EXPECT_TRUE(source_->log.empty()) << "changes from code tell no delegate";
}

TEST_F(TableViewTest, MultipleSelectionTogglesRows) {
  table_->setAllowsMultipleSelection(true);
  load({numbered(5)});
  // The second tap on row 1 takes it out again, and choosing row 3 in between does not affect row
  // 1.
  for (int r : {1, 3, 1}) driver_->tap(rowCenter(IndexPath(0, r)));
  EXPECT_EQ((std::vector<std::string>{"select {0, 1}", "select {0, 3}", "deselect {0, 1}"}), source_->log);
  EXPECT_EQ(std::vector<IndexPath>{IndexPath(0, 3)}, table_->indexPathsForSelectedRows());
}

TEST_F(TableViewTest, DeleteAndInsertFadeOnTheClock) {
  load({numbered(5)});
  auto doomed = table_->cellForRowAtIndexPath(IndexPath(0, 1));
  auto third = table_->cellForRowAtIndexPath(IndexPath(0, 2));
  // The source reaches its final state first: "new", "row 0", "row 2", "row 3", "row 4". The table
  // is then told how it got there.
  source_->rows[0].erase(source_->rows[0].begin() + 1);
  source_->rows[0].insert(source_->rows[0].begin(), "new");
  // Grouping the two matters: the delete alone would leave the table expecting four rows while the
  // source already has five. The deleted index counts in the old order and the inserted one in the
  // new order.
  table_->beginUpdates();
  table_->deleteRowsAtIndexPaths({IndexPath(0, 1)}, TableViewRowAnimation::Fade);
  table_->insertRowsAtIndexPaths({IndexPath(0, 0)}, TableViewRowAnimation::Fade);
  table_->endUpdates();
  // Model first: the fading row is gone from the table's answers but still on screen.
  EXPECT_EQ("new", textAt(IndexPath(0, 0)));
  // One row above it went and one came, so the old third row keeps both its index and its cell.
  EXPECT_EQ(third, table_->cellForRowAtIndexPath(IndexPath(0, 2)));
  EXPECT_EQ(gfx::Rect(0, 88, 320, 44), third->frame());
  EXPECT_EQ(table_.get(), doomed->superview());
  // The alpha reads as its final value at once, although the fade has yet to run on the clock.
  EXPECT_DOUBLE_EQ(0, doomed->alpha());
  env_.fastForwardBy(TableView::kUpdateAnimationDuration);
  // The fading cell is taken off the table when the animation ends, not when the update is made.
  EXPECT_EQ(nullptr, doomed->superview());
  EXPECT_EQ(5u, table_->visibleCells().size());
  EXPECT_EQ(gfx::Size(320, 220), table_->contentSize());
}

TEST_F(TableViewTest, UpdatesThatDisagreeWithTheDataSourceReload) {
  load({numbered(5)});
  int before = source_->cellCalls;
  // The data source still has five rows: the delete is a lie.
  table_->deleteRowsAtIndexPaths({IndexPath(0, 1)}, TableViewRowAnimation::Fade);
  EXPECT_EQ(5u, table_->numberOfRowsInSection(0));
  // Five more requests, one for each visible row, show that the table reloaded instead of trusting
  // the update.
  EXPECT_EQ(before + 5, source_->cellCalls);
  // There is no section 7; the table has to survive the wrong index and still report its one
  // section.
  table_->deleteSections({7}, TableViewRowAnimation::None);
  EXPECT_EQ(1u, table_->numberOfSections());
}

// A form keeps one cell per row and hands the same cell back when a row is reloaded: the cell
// stays shown, with or without the animation.
class KeptCellsSource : public Source {
 public:
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& p) override {
    // Keyed by row alone, which is enough because the test loads a single section. Indexing
    // creates an empty entry on first use, which the next line fills.
    auto& cell = kept[p.row];
    if (!cell) cell = base::make<TableViewCell>(TableViewCellStyle::Default, "kept");
    cell->textLabel()->setText(rows[p.section][p.row]);
    // The cell does not come from the table's pool, so a reload receives the very cell that is
    // already on display.
    return cell;
  }
  std::map<std::size_t, std::shared_ptr<TableViewCell>> kept;
};

TEST_F(TableViewTest, AReloadedRowWhoseSourceKeepsItsCellStillShowsIt) {
  // Has to happen before load(), which is what attaches source_ to the table.
  source_ = std::make_shared<KeptCellsSource>();
  load({numbered(3)});
  // With the fade, the outgoing and the incoming cell are the same object, so clearing away the
  // old one must not remove the new one or leave it transparent.
  for (auto animation : {TableViewRowAnimation::None, TableViewRowAnimation::Fade}) {
    SCOPED_TRACE(static_cast<int>(animation));
    auto first = table_->cellForRowAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(first);
    source_->rows[0][0] = "changed";
    table_->reloadRowsAtIndexPaths({IndexPath(0, 0), IndexPath(0, 2)}, animation);
    // Runs past the end of the animation, where a late removal of the cell would show up.
    env_.fastForwardBy(1.0);
    EXPECT_EQ(table_->cellForRowAtIndexPath(IndexPath(0, 0)), first);
    EXPECT_EQ(first->superview(), table_.get());
    EXPECT_EQ(first->alpha(), 1);
    EXPECT_EQ(textAt(IndexPath(0, 0)), "changed");
    ASSERT_TRUE(table_->cellForRowAtIndexPath(IndexPath(0, 2)));
    EXPECT_EQ(table_->cellForRowAtIndexPath(IndexPath(0, 2))->superview(), table_.get());
  }
}

TEST_F(TableViewTest, SwipeToDeleteShowsTheButtonAndCommits) {
  load({numbered(5)});
  auto cell = std::static_pointer_cast<CountingCell>(table_->cellForRowAtIndexPath(IndexPath(0, 1)));
  gfx::Point c = rowCenter(IndexPath(0, 1));
  // Goes 150 points to the left, from x = 260 to 110, along the middle of the row.
  driver_->swipe({c.x + 100, c.y}, {c.x - 50, c.y});
  ASSERT_EQ(IndexPath(0, 1), table_->indexPathShowingDeleteConfirmation());
  ASSERT_TRUE(cell->showingDeleteConfirmation());
  // Exactly one entry: the cell moved straight to the state with the button.
  EXPECT_EQ(std::vector<unsigned>{kTableViewCellStateShowingDeleteConfirmationMask}, cell->states);
  EXPECT_TRUE(source_->log.empty()) << "a swipe selects nothing";

  // A touch elsewhere only hides it.
  driver_->tap(rowCenter(IndexPath(0, 3)));
  EXPECT_FALSE(cell->showingDeleteConfirmation());
  // The tap that puts the button away is used up by doing so and does not also select row 3.
  EXPECT_TRUE(source_->log.empty());

  driver_->swipe({c.x + 100, c.y}, {c.x - 50, c.y});
  ASSERT_NE(nullptr, cell->deleteConfirmationButton());
  EXPECT_EQ("Delete", cell->deleteConfirmationButton()->currentTitle());
  ASSERT_TRUE(driver_->tap(*cell->deleteConfirmationButton()));
  // Pressing the button leads to commitEditingStyle, where Source removes the row and tells the
  // table.
  EXPECT_EQ(std::vector<IndexPath>{IndexPath(0, 1)}, source_->commits);
  env_.fastForwardBy(1);
  EXPECT_EQ(4u, table_->numberOfRowsInSection(0));
  // "row 2" has moved up into the place of the deleted row.
  EXPECT_EQ("row 2", textAt(IndexPath(0, 1)));
  // A sample of the screen after the delete, for people to look at.
  EXPECT_TRUE(Renderer::renderToPng(*window_, env_.appRoot() + "/table-after-delete.png"));
}

TEST_F(TableViewTest, ScrollToRowPositions) {
  load({numbered(100)});
  struct Case {
    TableViewScrollPosition position;
    std::size_t row;
    double expectedY;
  };
  // Row 20 starts at 20 * 44 = 880. Middle brings its centre, 902, to the middle of the 440-point
  // view, which gives 682; Bottom aligns its lower edge, 924, which gives 484. Row 99 would ask
  // for 4356, beyond the last possible offset of 3960.
  const std::vector<Case> cases = {
      {TableViewScrollPosition::Top, 20, 880},
      {TableViewScrollPosition::Middle, 20, 880 + 22 - 220},
      {TableViewScrollPosition::Bottom, 20, 880 + 44 - 440},
      {TableViewScrollPosition::Top, 99, 4400 - 440},  // clamped to the end
      {TableViewScrollPosition::Top, 0, 0},
  };
  for (const auto& c : cases) {
    table_->scrollToRowAtIndexPath(IndexPath(0, c.row), c.position, false);
    EXPECT_DOUBLE_EQ(c.expectedY, table_->contentOffset().y) << c.row;
    // The cell must be there right after the jump, without the clock moving.
    EXPECT_NE(nullptr, table_->cellForRowAtIndexPath(IndexPath(0, c.row)));
  }
  table_->scrollToRowAtIndexPath(IndexPath(0, 50), TableViewScrollPosition::Top, true);
  env_.fastForwardBy(1);
  // The animated scroll ends on the same offset as a direct one would, 50 * 44.
  EXPECT_DOUBLE_EQ(2200, table_->contentOffset().y);
}

TEST_F(TableViewTest, CellStylesLayOutTheirLabels) {
  auto value1 = TableViewCell::create(TableViewCellStyle::Value1, "v");
  value1->setFrame(gfx::Rect(0, 0, 320, 44));
  value1->textLabel()->setText("Name");
  value1->detailTextLabel()->setText("Detail");
  value1->setAccessoryType(TableViewCellAccessoryType::Checkmark);
  // The labels get their frames during layout, so this has to come before reading them.
  value1->layoutIfNeeded();
  gfx::Rect detail = value1->detailTextLabel()->frame();
  EXPECT_DOUBLE_EQ(15, value1->textLabel()->frame().x());
  EXPECT_LT(detail.maxX(), 320 - 15) << "the accessory takes room on the right";
  EXPECT_GT(detail.x(), value1->textLabel()->frame().x());

  auto subtitle = TableViewCell::create(TableViewCellStyle::Subtitle, "s");
  subtitle->textLabel()->setText("Title");
  subtitle->detailTextLabel()->setText("Sub");
  subtitle->layoutIfNeeded();
  // The two lines touch: the detail begins exactly where the title ends.
  EXPECT_DOUBLE_EQ(subtitle->textLabel()->frame().maxY(), subtitle->detailTextLabel()->frame().y());
  // The Default style has no detail label, so code that uses one must allow for null.
  EXPECT_EQ(nullptr, TableViewCell::create(TableViewCellStyle::Default, "d")->detailTextLabel());
  EXPECT_EQ(gfx::Color::clear(), subtitle->backgroundColor());
}

// One switch shared by the rows of a setting moves to whichever cell shows it last; the cell it
// left must not take it from there, neither when given another accessory nor when laid out.
TEST(TableViewCellAccessoryTest, AViewMovedToAnotherCellStaysThere) {
  auto shared = View::create(gfx::Rect(0, 0, 51, 31));
  auto first = TableViewCell::create(TableViewCellStyle::Default, "a");
  auto second = TableViewCell::create(TableViewCellStyle::Default, "a");
  for (auto* cell : {first.get(), second.get()}) cell->setFrame(gfx::Rect(0, 0, 320, 44));
  first->setAccessoryView(shared);
  // A view has one superview, so this takes it away from the first cell, which was given it just
  // before.
  second->setAccessoryView(shared);
  ASSERT_EQ(second.get(), shared->superview());
  second->layoutIfNeeded();
  // Kept as the reference: whatever the first cell does next must not change this frame.
  const gfx::Rect placed = shared->frame();

  // The cell it left is laid out while editing (which would hide its own accessory) ...
  first->setEditing(true, false);
  // Layout is the step in which a cell places or hides its accessory, so a stale claim on the
  // shared view would show here.
  first->layoutIfNeeded();
  EXPECT_FALSE(shared->isHidden());
  EXPECT_EQ(placed, shared->frame());
  // ... and then given no accessory, or another one.
  first->setAccessoryView(nullptr);
  // Clearing an accessory normally takes the view off its cell. The first cell may do that only
  // with a view it still holds, and this one now belongs to the second.
  EXPECT_EQ(second.get(), shared->superview());
  first->setAccessoryView(View::create(gfx::Rect(0, 0, 10, 10)));
  EXPECT_EQ(second.get(), shared->superview());
  EXPECT_EQ(shared.get(), second->accessoryView());

  // The cell that holds it still takes it out when it changes its own accessory.
  second->setAccessoryView(nullptr);
  // The same call on the rightful holder does remove the view, so the protection above does not
  // leave accessories behind.
  EXPECT_EQ(nullptr, shared->superview());
}

}  // namespace
}  // namespace table_view_test
}  // namespace ui

namespace ui {
namespace table_view_index_test {
namespace {

// Sections of 10 rows (44 points each, 440 a section); the index names every other section
// by letter plus a "#" that leads to the last.
class IndexedSource : public TableViewDataSource {
 public:
  std::size_t numberOfSectionsInTableView(TableView&) override { return 6; }
  std::size_t numberOfRowsInSection(TableView&, std::size_t) override { return 10; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath&) override {
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    // The cells carry no text, since the test looks only at offsets and titles.
    return cell ? cell : base::make<TableViewCell>(TableViewCellStyle::Default, "row");
  }
  std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return titles; }
  std::size_t sectionForSectionIndexTitle(TableView&, const std::string& title, std::size_t index) override {
    asked.push_back(title);
    // Maps "A", "C" and "E" to sections 0, 2 and 4. "#" breaks the pattern and leads to 5, the
    // last section, so a table that used the title's position directly would scroll to the wrong
    // place.
    return title == "#" ? 5 : index * 2;
  }
  std::vector<std::string> titles = {"A", "C", "E", "#"};
  std::vector<std::string> asked;
};

// Builds its own environment, measurer and window in the same order as the fixtures. The
// environment comes first and so goes last, after the table and the driver.
TEST(TableViewIndexTest, TouchingATitleBringsItsSectionToTheTopAndTracks) {
  base::test::TaskEnvironment env;
  gfx::ScopedTextMeasurer measurer{std::make_shared<gfx::FakeTextMeasurer>()};
  auto window = Window::create();
  auto table = TableView::create(gfx::Rect(0, 0, 320, 400));
  window->addSubview(table);
  TouchDriver driver(window);
  auto source = std::make_shared<IndexedSource>();
  table->setSectionIndexTrackingBackgroundColor(gfx::Color::fromRGB255(228, 227, 224));
  table->setDataSource(source);
  table->reloadData();

  // The table keeps the titles it got during the reload, so they are available only after that.
  ASSERT_EQ(table->sectionIndexTitles(), source->titles);
  TableViewIndexBar* bar = table->sectionIndexBar();
  ASSERT_NE(nullptr, bar);
  struct Case {
    std::size_t title;
    double expectedY;
  };
  // Section tops are 440 apart.
  const Case cases[] = {{1, 880}, {2, 1760}, {3, 5 * 440}, {0, 0}};
  // Title 1 leads to section 2 at 880, title 2 to section 4 at 1760 and title 3 to section 5 at
  // 2200. That last offset is still below the maximum of 2640 - 400 = 2240, so nothing is clamped.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Converted again on each pass, because the bar belongs to a table that has scrolled since and
    // must have kept its place in the window.
    const gfx::Rect r = bar->convertRectToView(bar->bounds(), nullptr);
    const double step = r.height() / 4;
    EXPECT_DOUBLE_EQ(320 - TableViewIndexBar::kWidth, r.x()) << "the bar stays on the visible right edge";
    // The four titles share the bar's height equally, and the added half puts the tap in the
    // middle of a title's share.
    driver.tap(gfx::Point(r.midX(), r.y() + step * (static_cast<double>(c.title) + 0.5)));
    EXPECT_DOUBLE_EQ(c.expectedY, table->contentOffset().y);
    EXPECT_EQ(source->asked.back(), source->titles[c.title]);
    EXPECT_FALSE(bar->isTracking());
  }

  // The bar shows its tracking background while a finger is on it.
  const gfx::Rect r = bar->convertRectToView(bar->bounds(), nullptr);
  driver.touchDown({gfx::Point(r.midX(), r.maxY() - 5)});
  EXPECT_TRUE(bar->isTracking());
  EXPECT_EQ(bar->backgroundColor(), gfx::Color::fromRGB255(228, 227, 224));
  // The section is asked for as soon as the finger lands, before it is lifted. Five points above
  // the lower end is within the last title's share.
  EXPECT_EQ(source->asked.back(), "#");
  driver.touchUp();
  EXPECT_FALSE(bar->isTracking());

  // No titles: no bar.
  source->titles.clear();
  // Changing the source has no effect by itself; the reload asks for the titles again and drops
  // the bar. The plain pointer to the bar is not used after this.
  table->reloadData();
  EXPECT_EQ(nullptr, table->sectionIndexBar());
  EXPECT_TRUE(table->sectionIndexTitles().empty());
}

}  // namespace
}  // namespace table_view_index_test
}  // namespace ui
