/*
 * Tests the collection view at two levels: the flow layout alone, as a calculation from counts and
 * sizes to frames, and a live view in a window with a data source, recycled cells and simulated
 * taps. One Source object answers as data source and delegate, and tests change its counts before
 * telling the view. Cells count how often they are made and reused, which shows whether scrolling
 * recycles them. The window must exist before the touch driver, and the class must be registered
 * before the first layout asks for cells.
 */
#include "Platform/Kit/CollectionView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace collection_view_test {
namespace {

// The static count covers every cell constructed since the fixture last set it to 0, while reuses
// belongs to a single cell.
class CountingCell : public CollectionViewCell {
 public:
  CountingCell() {
    button = Button::create();
    button->setFrame(gfx::Rect(0, 0, 10, 10));
    contentView().addSubview(button);
    ++made;
  }
  void prepareForReuse() override {
    // The base class does its own preparation first; the count is added after it.
    CollectionViewCell::prepareForReuse();
    ++reuses;
  }
  static inline int made = 0;
  int reuses = 0;
  std::size_t item = 0;
  std::shared_ptr<Button> button;
};

class Source : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  std::size_t numberOfSectionsInCollectionView(CollectionView&) override { return counts.size(); }
  std::size_t numberOfItemsInSection(CollectionView&, std::size_t s) override { return counts[s]; }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, const IndexPath& p) override {
    // The cast is unchecked. It holds because make() registers "item" as CountingCell, so a test
    // using another class needs its own source.
    auto cell = std::static_pointer_cast<CountingCell>(view.dequeueReusableCellWithReuseIdentifier("item", p));
    // A recycled cell still carries the number of the item it showed before, so this must be set
    // each time.
    cell->item = p.row;
    return cell;
  }
  bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override { return p.row != refused; }
  // Items are recorded by row with the sign as the direction. Row 0 would look the same both ways,
  // so the tests tap other rows.
  void didSelectItemAtIndexPath(CollectionView&, const IndexPath& p) override { events.push_back(+static_cast<int>(p.row)); }
  void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& p) override { events.push_back(-static_cast<int>(p.row)); }

  // One entry per section, so a single 10 is one section of ten items.
  std::vector<std::size_t> counts{10};
  // Beyond the ten items, so nothing is refused unless a test sets it.
  std::size_t refused = 99;
  std::vector<int> events;  // +item selected, -item deselected
};

class CollectionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::resetForTesting();
    window_ = Window::create();
    window_->makeKeyAndVisible();
    driver_ = std::make_unique<TouchDriver>(window_);
    // The count is static and would otherwise carry over from the test before.
    CountingCell::made = 0;
  }
  void TearDown() override {
    // The driver was made from the window, so it goes first, and both go before the application is
    // reset.
    driver_.reset();
    window_.reset();
    Application::resetForTesting();
  }
  // Registers the cell class and sets the source before the layout runs, because the layout is
  // what asks the source for cells. The view is laid out on return, so tests can look at its cells
  // directly.
  std::shared_ptr<CollectionView> make(const gfx::Rect& frame, const CollectionViewFlowLayout& layout) {
    auto view = CollectionView::create(frame, layout);
    view->registerClass<CountingCell>("item");
    view->setDataSource(source_);
    view->setCollectionDelegate(source_);
    window_->addSubview(view);
    view->layoutIfNeeded();
    return view;
  }

  base::test::TaskEnvironment env_;
  std::shared_ptr<Window> window_;
  std::unique_ptr<TouchDriver> driver_;
  std::shared_ptr<Source> source_ = std::make_shared<Source>();
};

TEST_F(CollectionViewTest, FlowLayoutsPlaceItemsLineByLine) {
  struct Case {
    const char* name;
    CollectionViewScrollDirection direction;
    gfx::Size view;
    std::vector<std::size_t> counts;
    gfx::EdgeInsets inset;
    std::vector<gfx::Rect> expected;  // of every item in order
    gfx::Size content;
  } cases[] = {
      // Four 75-point items and 4 points between them fill a 320-point row after 4 of inset.
      {"grid", CollectionViewScrollDirection::Vertical, {320, 400}, {5}, {4, 4, 4, 4},
       {{4, 4, 75, 75}, {83, 4, 75, 75}, {162, 4, 75, 75}, {241, 4, 75, 75}, {4, 83, 75, 75}},
       {320, 162}},
      // The strip: one row, items side by side with no line spacing.
      {"strip", CollectionViewScrollDirection::Horizontal, {320, 80}, {3}, {},
       {{0, 0, 75, 75}, {75, 0, 75, 75}, {150, 0, 75, 75}}, {225, 80}},
      // A view narrower than an item still puts one item on each line; sections follow.
      {"narrow", CollectionViewScrollDirection::Vertical, {50, 100}, {1, 1}, {},
       {{0, 0, 75, 75}, {0, 75, 75, 75}}, {75, 150}},
      {"empty", CollectionViewScrollDirection::Vertical, {320, 100}, {0}, {}, {}, {320, 0}},
  };
  for (const auto& c : cases) {
    CollectionViewFlowLayout layout;
    layout.scrollDirection = c.direction;
    layout.itemSize = {75, 75};
    layout.minimumInteritemSpacing = 4;
    // Line spacing separates rows in a vertical layout and columns in a horizontal one, so it has
    // to be 0 for the strip's items to touch.
    layout.minimumLineSpacing = c.direction == CollectionViewScrollDirection::Vertical ? 4 : 0;
    if (std::string(c.name) == "narrow") layout.minimumLineSpacing = 0;
    layout.sectionInset = c.inset;
    auto result = layout.layout(c.counts, c.view);
    std::vector<gfx::Rect> all;
    // Frames come back grouped by section. Joining them lets a case with two sections be compared
    // with one plain list.
    for (const auto& section : result.frames) all.insert(all.end(), section.begin(), section.end());
    EXPECT_EQ(c.expected, all) << c.name;
    EXPECT_EQ(c.content, result.contentSize) << c.name;
  }
}

// Items sized to share the width ((width - gaps) / columns) make a grid of exactly that many
// columns, whatever rounding error the division leaves.
TEST_F(CollectionViewTest, ItemsSizedAsAShareOfTheWidthMakeExactlyThatManyColumns) {
  struct Case {
    double width;
    int columns;
  } cases[] = {{200, 3}, {300, 3}, {381, 3}, {393, 3}, {320, 4}, {301, 7}};
  for (const auto& c : cases) {
    CollectionViewFlowLayout layout;
    layout.minimumInteritemSpacing = 5;
    layout.minimumLineSpacing = 5;
    // For 200 points and 3 columns this is (200 - 10) / 3 = 63.33..., which has no exact binary
    // value. Three items and two gaps may then add up to slightly more than 200, and a strict
    // comparison would push the third item to the next line.
    layout.itemSize = {(c.width - 5 * (c.columns - 1)) / c.columns, 40};
    // One item more than the columns, so the last one must open the second row, at 40 + 5 = 45.
    const auto result = layout.layout({static_cast<std::size_t>(c.columns) + 1}, {c.width, 400});
    const auto& frames = result.frames.at(0);
    EXPECT_EQ(frames[c.columns - 1].minY(), 0) << c.width << "/" << c.columns << ": the last column";
    EXPECT_NEAR(frames[c.columns - 1].maxX(), c.width, 1e-6) << c.width << "/" << c.columns;
    EXPECT_EQ(frames[c.columns].minX(), 0) << c.width << "/" << c.columns << ": the next row";
    EXPECT_EQ(frames[c.columns].minY(), 45) << c.width << "/" << c.columns;
  }
}

TEST_F(CollectionViewTest, OnlyItemsInTheBoundsHaveCellsAndScrolledOutCellsAreReused) {
  source_->counts = {40};
  CollectionViewFlowLayout layout;
  layout.scrollDirection = CollectionViewScrollDirection::Horizontal;
  layout.itemSize = {60, 50};
  layout.minimumLineSpacing = 0;
  auto view = make(gfx::Rect(0, 0, 300, 50), layout);
  // 300 / 60 = 5 items fit exactly. The sixth begins right at the edge and gets no cell.
  EXPECT_EQ(5u, view->visibleCells().size());
  EXPECT_EQ(5, CountingCell::made);
  // 600 / 60 = 10, so the first visible item is 10 and none of the earlier ones remain in view.
  view->setContentOffset({600, 0});
  // Items 10 to 14 show, in cells that items 0 to 4 gave back: nothing new was made.
  auto paths = view->indexPathsForVisibleItems();
  // Sorted so that the check on the first path does not depend on the order in which the view
  // lists its visible items.
  std::sort(paths.begin(), paths.end());
  ASSERT_EQ(5u, paths.size());
  EXPECT_EQ(IndexPath(0, 10), paths.front());
  EXPECT_EQ(5, CountingCell::made);
  auto cell = std::static_pointer_cast<CountingCell>(view->cellForItemAtIndexPath(IndexPath(0, 12)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(12u, cell->item);
  EXPECT_EQ(1, cell->reuses);
  // Item 12 lies at 12 x 60 = 720 in content coordinates, which scrolling does not change.
  EXPECT_EQ(gfx::Rect(720, 0, 60, 50), cell->frame());
  // An item out of view has no cell, so callers must be ready for null here.
  EXPECT_FALSE(view->cellForItemAtIndexPath(IndexPath(0, 0)));
  // The point is in content coordinates too: 790 falls between 780 and 840, which is item 13.
  EXPECT_EQ(IndexPath(0, 13), view->indexPathForItemAtPoint({790, 20}));
  // An unknown identifier gives no cell.
  EXPECT_FALSE(view->dequeueReusableCellWithReuseIdentifier("nothing", IndexPath(0, 0)));
}

TEST_F(CollectionViewTest, TapsSelectAsTheSelectionModeSaysAndSelectionFollowsDeletes) {
  CollectionViewFlowLayout layout;
  layout.itemSize = {50, 50};
  layout.minimumInteritemSpacing = 0;
  layout.minimumLineSpacing = 0;
  source_->refused = 3;
  auto view = make(gfx::Rect(0, 0, 300, 200), layout);
  // Six 50-point items fill a 300-point row, so the ten items take two rows and are all visible.
  // The view sits at the window's origin and is not scrolled, so these centres also serve as
  // window points for the driver.
  auto centre = [&](std::size_t item) { return view->frameForItemAtIndexPath(IndexPath(0, item))->center(); };

  driver_->tap(centre(1));
  driver_->tap(centre(2));
  driver_->tap(centre(3));  // refused by the delegate
  // In single selection the old item is deselected before the new one is reported. The refused tap
  // changes nothing, so item 2 stays selected.
  EXPECT_EQ((std::vector<int>{1, -1, 2}), source_->events);
  EXPECT_EQ(std::vector<IndexPath>{IndexPath(0, 2)}, view->indexPathsForSelectedItems());
  EXPECT_TRUE(view->cellForItemAtIndexPath(IndexPath(0, 2))->isSelected());
  EXPECT_FALSE(view->cellForItemAtIndexPath(IndexPath(0, 1))->isSelected());

  // A button inside a cell keeps its tap.
  auto cell = std::static_pointer_cast<CountingCell>(view->cellForItemAtIndexPath(IndexPath(0, 5)));
  int pressed = 0;
  cell->button->addTarget({}, [&pressed](Control&) { ++pressed; }, kControlEventTouchUpInside);
  // The button covers the cell's 10-point corner. Its tap reaches the button's target, and the
  // event count below stays at 3 because the cell is not selected as well.
  EXPECT_TRUE(driver_->tap(*cell->button));
  EXPECT_EQ(1, pressed);
  EXPECT_EQ(3u, source_->events.size());

  source_->events.clear();
  // Switching to multiple selection keeps item 2 selected, which is why it appears in the list
  // below beside item 6.
  view->setAllowsMultipleSelection(true);
  driver_->tap(centre(4));
  driver_->tap(centre(6));
  driver_->tap(centre(4));  // a second tap unmarks
  EXPECT_EQ((std::vector<int>{4, 6, -4}), source_->events);
  EXPECT_EQ((std::vector<IndexPath>{IndexPath(0, 2), IndexPath(0, 6)}), view->indexPathsForSelectedItems());

  // Deleting item 2 drops its selection and moves item 6's down to 5.
  source_->counts = {9};
  view->deleteItemsAtIndexPaths({IndexPath(0, 2)});
  EXPECT_EQ(std::vector<IndexPath>{IndexPath(0, 5)}, view->indexPathsForSelectedItems());
  EXPECT_TRUE(view->cellForItemAtIndexPath(IndexPath(0, 5))->isSelected());
  // A reload keeps what is still in range.
  source_->counts = {4};
  view->reloadData();
  EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
  EXPECT_EQ(4u, view->visibleCells().size());
}

}  // namespace
}  // namespace collection_view_test
}  // namespace ui
