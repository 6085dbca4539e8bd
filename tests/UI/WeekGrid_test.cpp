/*
 * Checks a timetable view by giving it courses or touches and then comparing exact frames, colours
 * and cell tags. Courses are dictionaries made by one helper; drawing an array replaces the tiles
 * of the previous one, so several cases can share a grid. Touches are given in a view's own
 * coordinates and converted to the window's, and a recorder set as the delegate notes what they
 * cause. The picking tests use the same view created with its second argument false, where taps
 * mark a vertical run of cells instead of opening courses.
 */
#include "Platform/Graphics/TextMeasurer.h"
// The timetable grid: where tiles go and which overlapping courses are left out, the palette,
// taps on tiles and on the empty grid, the class numbers following the scroll, the weekend
// strip, and the picking layer's marking rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/ClassList/Views/ClassListView.h"
#include "UI/ClassList/Views/CourseButton.h"
#include "UI/ClassList/Views/TouchLabel.h"
#include "tests/UI/ControlsTestSupport.h"

namespace week_grid_test {
namespace {

using base::Value;

// All values go in as strings. Days run from 1 for Sunday to 7 for Saturday, and classes count
// from 0 with both ends included, so course("A", 2, 0, 1) is Monday's first two classes.
Value course(const std::string& name, int day, int from, int to) {
  return Value::dictionary({{"_course_course_name", Value(name)},
                            {"_course_weekday", Value(std::to_string(day))},
                            {"_course_start_classes", Value(std::to_string(from))},
                            {"_course_end_classes", Value(std::to_string(to))}});
}

// Notes the course name for a tile tap and only counts taps on the empty grid, so a test can tell
// which of the two a touch caused.
struct Recorder : courseButtonDelegete {
  std::vector<std::string> pushed;
  int emptyTaps = 0;
  void pushToController(CourseButton& button) override { pushed.push_back(button.course()["_course_course_name"].stringValue()); }
  void gesturePushController() override { ++emptyTaps; }
};

class WeekGridTest : public controls_test::ControlsTest {
 protected:
  // The true asks for the grid that shows courses. The recorder is also held by the fixture, so it
  // stays alive as long as the grid may call it.
  void SetUp() override {
    ControlsTest::SetUp();
    grid_ = ClassListView::create(gfx::Rect(0, 0, 320, 420), true);
    window_->addSubview(grid_);
    recorder_ = std::make_shared<Recorder>();
    grid_->setDelegete(recorder_);
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& tile : grid_->courseButtons()) out.push_back(tile->currentTitle());
    return out;
  }
  // Returns the first tile with this title, or null. The pointer owns nothing and drawing replaces
  // the tiles, so look the tile up again after each drawing.
  CourseButton* tile(const std::string& name) const {
    for (const auto& t : grid_->courseButtons())
      if (t->currentTitle() == name) return t.get();
    return nullptr;
  }
  // Takes a point in the view's own coordinates, which keeps the callers independent of header,
  // margins and scroll position.
  void tapAt(const ui::View& view, const gfx::Point& local) {
    driver_->tap(view.convertPointToView(local, nullptr));
    env_.runUntilIdle();
  }
  // The labels of the weekend strip, by text.
  std::vector<std::string> stripLabels() const {
    std::vector<std::string> out;
    // Looks at direct children only, so the title labels inside the tiles do not count as strip
    // labels.
    for (const auto& v : grid_->listView()->subviews())
      if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) out.push_back(label->text());
    return out;
  }

  std::shared_ptr<ClassListView> grid_;
  std::shared_ptr<Recorder> recorder_;
};

// A tile's frame follows from its course: x = 50 * (day - 2) + 31, y = 30 * from + 2, width 47 and
// height 30 per class minus 3. Monday's classes 0 to 1 therefore give (31, 2, 47, 57). Since end
// classes are included, a course starting in the class where the drawn one ends overlaps it.
TEST_F(WeekGridTest, TilesGoUnderTheirClassesAndOverlapsAreLeftOut) {
  EXPECT_EQ(grid_->listView()->frame().origin.y, 30) << "the course layer starts under the weekday header";
  // The width is the 30 points of class numbers plus five weekday columns of 50.
  EXPECT_EQ(grid_->scrollView()->contentSize(), gfx::Size(280, 391));
  struct Case {
    const char* what;
    std::vector<Value> rows;
    std::vector<std::pair<std::string, gfx::Rect>> drawn;
  };
  const std::vector<Case> cases = {
      {"Monday, classes 0 to 1", {course("A", 2, 0, 1)}, {{"A", gfx::Rect(31, 2, 47, 57)}}},
      {"Friday, the last class", {course("A", 6, 11, 11)}, {{"A", gfx::Rect(231, 332, 47, 27)}}},
      {"same start: the earlier row wins", {course("A", 3, 2, 3), course("B", 3, 2, 5)}, {{"A", gfx::Rect(81, 62, 47, 57)}}},
      {"start at the previous end: dropped", {course("A", 2, 0, 2), course("B", 2, 2, 3)}, {{"A", gfx::Rect(31, 2, 47, 87)}}},
      {"start inside the previous run: dropped, and the next is measured against the drawn one",
       {course("A", 2, 0, 4), course("B", 2, 3, 6), course("C", 2, 5, 5)},
       {{"A", gfx::Rect(31, 2, 47, 147)}, {"C", gfx::Rect(31, 152, 47, 27)}}},
      {"start right after the end: drawn", {course("A", 2, 0, 2), course("B", 2, 3, 3)},
       {{"A", gfx::Rect(31, 2, 47, 87)}, {"B", gfx::Rect(31, 92, 47, 27)}}},
      {"another day is not an overlap", {course("A", 2, 0, 2), course("B", 3, 1, 1)},
       {{"A", gfx::Rect(31, 2, 47, 87)}, {"B", gfx::Rect(81, 32, 47, 27)}}},
      {"no such weekday: drawn nowhere, hides nothing", {course("X", 0, 0, 3), course("A", 2, 1, 1), course("Y", 9, 1, 1)},
       {{"A", gfx::Rect(31, 32, 47, 27)}}},
      {"classes outside the rows: drawn nowhere", {course("X", 2, 12, 13), course("Y", 4, 3, 1)}, {}},
  };
  // One grid serves all cases, so each drawing must also remove the tiles of the one before. Size
  // is asserted first because the loop indexes the expected tiles.
  for (const auto& c : cases) {
    grid_->showCourseButtonWithArray(Value::array(c.rows));
    const auto tiles = grid_->courseButtons();
    ASSERT_EQ(tiles.size(), c.drawn.size()) << c.what;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_EQ(tiles[i]->currentTitle(), c.drawn[i].first) << c.what;
      EXPECT_EQ(tiles[i]->frame(), c.drawn[i].second) << c.what;
      EXPECT_EQ(tiles[i]->superview(), grid_->listView()) << c.what;
    }
  }
  // A null value is taken as an empty week and clears the tiles instead of keeping the last
  // drawing.
  grid_->showCourseButtonWithArray(Value());
  EXPECT_TRUE(grid_->courseButtons().empty());
  // Five columns need 6 lines and twelve rows need 13, and no tile is left among the children.
  EXPECT_EQ(grid_->listView()->subviews().size(), 6u + 13u) << "grid lines only";
}

// Five courses for four colours, so the last tile starts the palette again.
TEST_F(WeekGridTest, TilesTakeThePaletteInTurnAndDarkenWhilePressed) {
  const auto& normal = ClassListView::baseColors();
  const auto& pressed = ClassListView::pressedColors();
  ASSERT_EQ(normal[0], gfx::Color::fromRGB255(186, 81, 122));
  const Value week = Value::array({course("一", 2, 0, 1), course("二", 3, 0, 1), course("三", 4, 2, 3), course("四", 5, 0, 0),
                                   course("五", 6, 4, 5)});
  // The second drawing must give the same colours. If the count went on from the first one, its
  // first tile would take the second colour.
  for (int drawing = 0; drawing < 2; ++drawing) {
    grid_->showCourseButtonWithArray(week);
    const auto tiles = grid_->courseButtons();
    ASSERT_EQ(tiles.size(), 5u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_EQ(tiles[i]->backgroundColor(), normal[i % 4]) << "drawing " << drawing << ", tile " << i;
      EXPECT_EQ(tiles[i]->backgroundColorForState(ui::kControlStateHighlighted), pressed[i % 4]) << i;
    }
  }
  CourseButton* first = tile("一");
  ASSERT_TRUE(first);
  // The finger is put down without being lifted, since the pressed colour shows only in between.
  driver_->touchDown({first->convertPointToView(gfx::Point(20, 20), nullptr)});
  EXPECT_EQ(first->backgroundColor(), pressed[0]) << "pressed";
  driver_->touchUp();
  EXPECT_EQ(first->backgroundColor(), normal[0]) << "let go";
}

TEST_F(WeekGridTest, TapsReachTheDelegate) {
  grid_->showCourseButtonWithArray(Value::array({course("高数", 2, 0, 1), course("英语", 4, 3, 4)}));
  auto* empty = grid_->listView();
  // This point is in Wednesday's column, in the row of class 8, well below the tile for classes 3
  // to 4.
  tapAt(*empty, gfx::Point(160, 250));
  EXPECT_EQ(recorder_->emptyTaps, 0) << "no empty-grid taps before the host asks for them";
  tapAt(*tile("英语"), gfx::Point(20, 20));
  EXPECT_EQ(recorder_->pushed, std::vector<std::string>{"英语"});

  // Taps on the empty grid are reported only from here on, while tile taps worked before.
  grid_->addCourseGesture();
  tapAt(*empty, gfx::Point(160, 250));
  EXPECT_EQ(recorder_->emptyTaps, 1);
  tapAt(*tile("高数"), gfx::Point(20, 20));
  EXPECT_EQ(recorder_->pushed, (std::vector<std::string>{"英语", "高数"}));
  EXPECT_EQ(recorder_->emptyTaps, 1) << "a tile tap is not an empty-grid tap";
}

// The column is 12 rows of 30 high. At offset 40 its top is at 30 - 40 = -10 in the grid's
// coordinates, and scrolling back to 0 must return it to 30.
TEST_F(WeekGridTest, TheClassNumbersFollowTheVerticalScroll) {
  auto* column = grid_->classNumView();
  EXPECT_EQ(column->frame(), gfx::Rect(0, 30, 30, 360));
  // Checked before the index 11 is used below.
  ASSERT_EQ(column->subviews().size(), 12u);
  EXPECT_EQ(column->subviews()[11]->frame(), gfx::Rect(0, 330, 30, 31));
  // Where the column shows on the grid: it moves with the rows it names.
  for (double offset : {40.0, 0.0}) {
    grid_->scrollView()->setContentOffset(gfx::Point(0, offset));
    EXPECT_EQ(column->convertRectToView(column->bounds(), grid_.get()), gfx::Rect(0, 30 - offset, 30, 360)) << offset;
  }
}

// Weekend courses have no column, so they are laid out five to a line and their class times do not
// affect the position. The sixth Saturday course wraps to a second line. Lines are 45 points
// apart, at 368, 413 and 458, and Sunday comes after Saturday although its course is first in the
// array.
TEST_F(WeekGridTest, WeekendCoursesGoToTheStripUnderTheGrid) {
  std::vector<Value> rows = {course("周日课", 1, 0, 1), course("高数", 2, 0, 1)};
  for (int i = 0; i < 6; ++i) rows.push_back(course("周六" + std::to_string(i), 7, 2 * i, 2 * i + 1));
  grid_->showCourseButtonWithArray(Value::array(rows));
  ASSERT_EQ(grid_->courseButtons().size(), 8u);
  EXPECT_EQ(stripLabels(), (std::vector<std::string>{"周六", "周日"}));
  // Saturday: two lines (five, then one), then Sunday's line, under the twelve rows.
  const std::vector<std::pair<std::string, gfx::Rect>> expected = {
      {"周六0", gfx::Rect(31, 368, 47, 42)}, {"周六4", gfx::Rect(231, 368, 47, 42)},
      {"周六5", gfx::Rect(31, 413, 47, 42)}, {"周日课", gfx::Rect(31, 458, 47, 42)}};
  for (const auto& [name, frame] : expected) {
    ASSERT_TRUE(tile(name)) << name;
    EXPECT_EQ(tile(name)->frame(), frame) << name;
  }
  for (const auto& t : grid_->courseButtons()) {
    EXPECT_GE(t->frame().minX(), 31) << "never under the class-number column";
    EXPECT_LE(t->frame().maxX(), 280) << "never off the right edge";
  }
  // Three strip lines of 45 are added here: two for Saturday and one for Sunday.
  EXPECT_EQ(grid_->scrollView()->contentSize().height, 30 + 366 + 3 * 45 + 4);
  // The list view has to reach down to the end of the content, where the last strip line lies and
  // is tapped below.
  EXPECT_GE(grid_->listView()->frame().maxY(), grid_->scrollView()->contentSize().height);

  // The grid is 420 high and the content 535, so the strip's last line must be scrolled into view
  // before a tap can land on it.
  grid_->scrollView()->setContentOffset(grid_->scrollView()->maxContentOffset());
  tapAt(*tile("周日课"), gfx::Point(20, 20));
  tapAt(*tile("周六5"), gfx::Point(20, 20));
  EXPECT_EQ(recorder_->pushed, (std::vector<std::string>{"周日课", "周六5"}));

  // A week without weekend courses must also take back the labels and the extra height.
  grid_->showCourseButtonWithArray(Value::array({course("高数", 2, 0, 1)}));
  EXPECT_TRUE(stripLabels().empty());
  EXPECT_EQ(grid_->scrollView()->contentSize().height, 391) << "the strip goes with its courses";
}

// Colours go by position in the array, counted through weekdays and weekend alike: index 6 takes
// the third colour, index 7 the fourth and index 4 the first again.
TEST_F(WeekGridTest, RendersAWeekWithItsWeekendStrip) {
  grid_->showCourseButtonWithArray(Value::array({course("大学英语", 2, 0, 1), course("高等数学", 3, 2, 4), course("线性代数", 4, 0, 1),
                                                  course("大学物理", 5, 5, 6), course("体育", 6, 2, 3),
                                                  course("计算机基础", 6, 7, 8), course("摄影选修", 7, 0, 1),
                                                  course("社团活动", 1, 3, 4)}));
  // Scrolled to the end so that the strip is part of the picture.
  grid_->scrollView()->setContentOffset(grid_->scrollView()->maxContentOffset());
  auto image = controls_test::render(*grid_, "week-grid");
  ASSERT_TRUE(image);
  // Yields the tile's whole rectangle in the grid's coordinates, not its middle point. The image
  // shows the grid alone, so window coordinates would not fit it.
  auto centre = [&](CourseButton& t) { return t.convertRectToView(t.bounds(), grid_.get()); };
  const gfx::Rect saturday = centre(*tile("摄影选修"));
  EXPECT_TRUE(controls_test::probe(*image, saturday.minX() + 3, saturday.minY() + 3).near(93, 127, 27)) << "the seventh tile is green";
  const gfx::Rect sunday = centre(*tile("社团活动"));
  EXPECT_TRUE(controls_test::probe(*image, sunday.minX() + 3, sunday.minY() + 3).near(156, 100, 0)) << "the eighth tile is amber";
  const gfx::Rect pinkAgain = centre(*tile("体育"));
  EXPECT_TRUE(controls_test::probe(*image, pinkAgain.minX() + 3, pinkAgain.minY() + 3).near(186, 81, 122)) << "the fifth is pink";
}

// ---- picking ----

class PickingTest : public WeekGridTest {
 protected:
  // Calls the set-up of ControlsTest directly and passes over WeekGridTest's, which would put a
  // course grid in the window. There is no recorder here, so recorder_ stays null. The gesture
  // must be added for taps to mark cells.
  void SetUp() override {
    ControlsTest::SetUp();
    grid_ = ClassListView::create(gfx::Rect(0, 0, 320, 420), false);
    window_->addSubview(grid_);
    grid_->addGestureToClassListView();
  }
  // Rows run from 0 to 11 and columns from 0 to 4. The cell hit has the tag 5 * row + column + 1,
  // so row 2, column 0 is 11 and row 11, column 4 is 60.
  void tapCell(int row, int column) { tapAt(*grid_->labelContentView(), gfx::Point(50 * column + 25, 30 * row + 15)); }
};

// One step down a column adds 5 to the tag. The marks must stay one unbroken run: a tap next to
// either end extends it, a tap on an end shortens it, and other taps change nothing, since they
// would split the run or leave a gap.
TEST_F(PickingTest, TapsGrowAndShrinkOneRunInOneColumn) {
  ASSERT_EQ(grid_->labelContentView()->frame(), gfx::Rect(30, 30, 250, 360));
  ASSERT_TRUE(grid_->cellWithTag(60));
  EXPECT_EQ(grid_->cellWithTag(60)->frame(), gfx::Rect(200, 330, 50, 30));
  struct Tap {
    const char* what;
    int row, column;
    int begin, end;
  };
  // The taps build on each other, so a row cannot be moved or removed alone. After the third the
  // run is 6 to 16; tapping both ends leaves 11, and tapping that clears it to -1 for begin and
  // end.
  const Tap taps[] = {
      {"first mark", 2, 0, 11, 11},
      {"the cell below", 3, 0, 11, 16},
      {"the cell above", 1, 0, 6, 16},
      {"two rows below the run", 5, 0, 6, 16},
      {"another column", 2, 1, 6, 16},
      {"inside the run", 2, 0, 6, 16},
      {"the first cell: the run starts a row lower", 1, 0, 11, 16},
      {"the last cell: the run ends a row higher", 3, 0, 11, 11},
      {"the only cell: nothing marked", 2, 0, -1, -1},
      {"a fresh start elsewhere", 11, 4, 60, 60},
      {"above it", 10, 4, 55, 60},
  };
  for (const auto& t : taps) {
    tapCell(t.row, t.column);
    EXPECT_EQ(grid_->getBenginIndex(), t.begin) << t.what;
    EXPECT_EQ(grid_->getEndIndex(), t.end) << t.what;
  }
  // Counts over all 60 cells, so a mark left behind by an earlier run would show up.
  int marked = 0;
  for (int tag = 1; tag <= 60; ++tag) marked += grid_->cellWithTag(tag)->isShowBackColor() ? 1 : 0;
  EXPECT_EQ(marked, 2);
  // A marked cell shows its class counted from 1: tag 55 is in row 10 and reads "11".
  EXPECT_EQ(grid_->cellWithTag(55)->text(), "11");
  EXPECT_EQ(grid_->cellWithTag(55)->backgroundColor(), ClassListView::markedOrange());
  // Taking a mark away must clear the text as well as the colour.
  EXPECT_EQ(grid_->cellWithTag(11)->text(), "") << "unmarked again";
  EXPECT_EQ(grid_->cellWithTag(11)->backgroundColor(), gfx::Color::clear());
}

// The run is given by weekday and classes instead of taps. Day 4 is column 2, so classes 2 to 3
// become tags 13 and 18 with the texts "3" and "4". A day without a column leaves both indexes at
// -1.
TEST_F(PickingTest, AGivenRunIsMarked) {
  struct Case {
    int day, from, to;
    int begin, end;
    std::vector<std::pair<int, std::string>> cells;
  };
  const Case cases[] = {
      {4, 2, 3, 13, 18, {{13, "3"}, {18, "4"}}},
      {6, 0, 0, 5, 5, {{5, "1"}}},
      {0, 2, 3, -1, -1, {}},
      {7, 0, 1, -1, -1, {}},  // Saturday has no column
      {1, 0, 1, -1, -1, {}},
  };
  for (const auto& c : cases) {
    // A new grid for each case, so no mark carries over. It is not put in the window, as no touch
    // is sent.
    grid_ = ClassListView::create(gfx::Rect(0, 0, 320, 420), false);
    grid_->addGestureToClassListView();
    grid_->showChooseWithWeekDay(c.day, c.from, c.to);
    EXPECT_EQ(grid_->getBenginIndex(), c.begin) << c.day;
    EXPECT_EQ(grid_->getEndIndex(), c.end) << c.day;
    int marked = 0;
    for (int tag = 1; tag <= 60; ++tag) marked += grid_->cellWithTag(tag)->isShowBackColor() ? 1 : 0;
    // The count matters beside the texts: it shows that no cell outside the listed ones is marked.
    EXPECT_EQ(marked, static_cast<int>(c.cells.size())) << c.day;
    for (const auto& [tag, text] : c.cells) EXPECT_EQ(grid_->cellWithTag(tag)->text(), text) << c.day;
  }
}

TEST_F(WeekGridTest, ALongCourseNameWrapsOnItsTile) {
  grid_->showCourseButtonWithArray(Value::array({course("高等数学", 3, 2, 4)}));
  auto t = tile("高等数学");
  // The title label gets its frame during layout, so this has to come before its size is read.
  t->layoutIfNeeded();
  // One character in the label's own font gives the height of a line, so the test does not depend
  // on the font in use.
  const double oneLine = gfx::TextMeasurer::current().sizeOfText("高", t->titleLabel()->font()).height;
  // One and a half lines lies between one line and two, which leaves room for small differences in
  // line spacing.
  EXPECT_GT(t->titleLabel()->frame().height(), 1.5 * oneLine) << "four characters do not fit 47 points on one line";
  EXPECT_LE(t->titleLabel()->frame().width(), t->bounds().width());
}

}  // namespace
}  // namespace week_grid_test
