// The week chooser in both modes, driven by a finger on the shown alert: the marks and the set
// button it opens with for a week list, the set buttons, taps, drags and double taps on the
// grid, touches beside the 5 × 5, what "确定" hands back, the body heights, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "UI/ClassList/Views/ChooseWeeksAlert.h"
#include "UI/ClassList/Views/TouchLabel.h"
#include "UI/ClassList/Views/WeekChooseView.h"
#include "UI/Common/Views/TabrinButton.h"
#include "tests/UI/ControlsTestSupport.h"

namespace week_chooser_test {
namespace {

// Keeps the two callbacks apart: a single week arrives as a number, a choice of several as a list.
// Both vectors grow over all alerts shown in one test, so later checks see the earlier answers
// too.
class Receiver : public ChooseWeeksAlertDelegete {
 public:
  void confirmButton(int week) override { weeks.push_back(week); }
  void confirmButtonEvent(const std::string& list) override { lists.push_back(list); }
  std::vector<int> weeks;
  std::vector<std::string> lists;
};

// Builds the list form the chooser uses, with a comma before, between and after the numbers.
// weekList(3, 2) gives ",3,5," and so on up to "25,". An empty choice is written ",,", which this
// function does not produce.
std::string weekList(int first, int step) {
  std::string list = ",";
  for (int w = first; w <= 25; w += step) list += std::to_string(w) + ",";
  return list;
}
const std::string kAll = weekList(1, 1);
const std::string kOdd = weekList(1, 2);
// Ends at 24, as the next step would pass week 25.
const std::string kEven = weekList(2, 2);

// Shows one alert at a time in the test window and moves the clock by hand, so animations and tap
// delays end at known points.
class WeekChooserTest : public controls_test::ControlsTest {
 protected:
  // An alert the test has already closed has no superview and is not dismissed again. The clock
  // then runs on to let a dismissal finish before the alert is released and the base class cleans
  // up.
  void TearDown() override {
    if (alert_ && alert_->superview()) alert_->dismissView();
    env_.fastForwardBy(5);
    alert_.reset();
    ControlsTest::TearDown();
  }
  // Title and receiver are set before the alert is shown. The half second and the layout pass come
  // before any touch, because the tests work out touch points from the grid's position. A former
  // alert is let go here, so tests close it first.
  void present(std::shared_ptr<ChooseWeeksAlert> alert) {
    alert_ = std::move(alert);
    alert_->setTitle(ChooseWeeksAlert::kTitle);
    alert_->setConfirmDelegete(receiver_);
    alert_->show();
    env_.fastForwardBy(0.5);
    window_->layoutIfNeeded();
  }
  // No value and an empty choice are different: std::nullopt opens with every week marked, ",,"
  // with none.
  void several(std::optional<std::string> list) {
    present(ChooseWeeksAlert::createWithWeeksStr(window_->bounds(), std::move(list)));
  }
  void single(const std::string& week) { present(ChooseWeeksAlert::createWithCurrentWeek(window_->bounds(), week)); }

  WeekChooseView& grid() { return *alert_->weeksChooseView(); }
  // A point of the grid in window coordinates.
  gfx::Point at(double x, double y) { return grid().convertPointToView(gfx::Point(x, y), nullptr); }
  // Cells are 55 wide and 30 high, five to a row, and weeks count from 1. Week 12 has n = 11, so
  // column 1 and row 2, which gives the point (83, 75).
  gfx::Point centreOf(int week) {
    const int n = week - 1;
    return at(55 * (n % 5) + 28, 30 * (n / 5) + 15);
  }
  // The second that passes after the tap keeps two calls in a row from counting as a double tap,
  // whose second tap would be ignored.
  void tapWeek(int week) {
    driver_->tap(centreOf(week));
    env_.fastForwardBy(1);
  }
  // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
  void tapButton(TabrinButton* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(driver_->tap(*button));
    env_.fastForwardBy(1);
  }
  // Uses 0 for "no set button selected", which works as long as no set button has the tag 0.
  int selectedTag() { return alert_->selectedButton() ? alert_->selectedButton()->tag() : 0; }
  // One flag per set button in display order: odd weeks, even weeks, all weeks.
  std::vector<bool> enabled() {
    std::vector<bool> out;
    for (const auto& b : alert_->setButtons()) out.push_back(b->isEnabled());
    return out;
  }

  std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
  std::shared_ptr<ChooseWeeksAlert> alert_;
};

// Each row is opened, checked and confirmed. Marks decide the selected button, so a list equal to
// a set selects that set's button and any other list selects none.
TEST_F(WeekChooserTest, AWeekListOpensWithItsMarksAndTheMatchingSetButton) {
  const struct {
    const char* name;
    std::optional<std::string> list;
    std::string marked;
    int selected;  // 0: none
  } cases[] = {
      {"no list", std::nullopt, kAll, ChooseWeeksAlert::kAllWeeksTag},
      {"odd", kOdd, kOdd, ChooseWeeksAlert::kOddWeeksTag},
      {"even", kEven, kEven, ChooseWeeksAlert::kEvenWeeksTag},
      {"all", kAll, kAll, ChooseWeeksAlert::kAllWeeksTag},
      {"two weeks", ",1,2,", ",1,2,", 0},
      {"no week", ",,", ",,", 0},
      {"names no cell", ",0,26,3,", ",3,", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    several(c.list);
    ASSERT_EQ(alert_->setButtons().size(), 3u);
    EXPECT_EQ(grid().getWeekNum(), c.marked);
    EXPECT_EQ(selectedTag(), c.selected);
    // The selected button is the disabled one. With 0 expected no tag matches, so all three must
    // be enabled.
    for (const auto& b : alert_->setButtons()) EXPECT_EQ(b->isEnabled(), b->tag() != c.selected) << b->tag();
    tapButton(alert_->confirmWeeksButton());
    ASSERT_FALSE(receiver_->lists.empty());
    // What comes back is built from the marks, not from the input: no list returns all 25 weeks,
    // and ",0,26,3," returns ",3,". Only the last entry is compared, since the receiver keeps
    // those of the earlier rows.
    EXPECT_EQ(receiver_->lists.back(), c.marked);
    EXPECT_FALSE(alert_->superview()) << "the alert closed";
  }
  EXPECT_TRUE(receiver_->weeks.empty());
}

TEST_F(WeekChooserTest, SetButtonsTapsAndDragsChangeTheMarksAndTheSelectedButton) {
  several(",1,2,");
  // A set button replaces the marks instead of adding to them: week 2 was marked at the start and
  // is gone from the result.
  tapButton(alert_->setButtons()[0].get());
  EXPECT_EQ(grid().getWeekNum(), kOdd);
  EXPECT_EQ(selectedTag(), ChooseWeeksAlert::kOddWeeksTag);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true}));
  tapButton(alert_->setButtons()[1].get());
  EXPECT_EQ(grid().getWeekNum(), kEven);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true}));
  // Back to the odd weeks, the starting point for the single taps that follow.
  tapButton(alert_->setButtons()[0].get());

  // Week 2 added to the odd weeks: no set describes it.
  tapWeek(2);
  EXPECT_TRUE(grid().isWeekMarked(2));
  EXPECT_EQ(selectedTag(), 0);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
  // Taking it away again reports the odd weeks.
  tapWeek(2);
  EXPECT_EQ(selectedTag(), ChooseWeeksAlert::kOddWeeksTag);

  // Everything unmarked: two commas.
  for (int w = 1; w <= 25; w += 2) tapWeek(w);
  // The odd weeks were each tapped once, and a tap on a marked cell clears it, so nothing is left.
  EXPECT_EQ(grid().getWeekNum(), ",,");
  tapButton(alert_->confirmWeeksButton());
  EXPECT_EQ(receiver_->lists, (std::vector<std::string>{",,"}));
}

// The drag runs from week 1 to 5 and back in one touch. On the way out each cell is marked once;
// on the way back 4, 3, 2 and 1 are entered again and cleared. Week 5 is not entered a second
// time, so it keeps its mark.
TEST_F(WeekChooserTest, ADragTogglesEachCellItEntersOncePerEntry) {
  several(",,");
  driver_->touchDown({centreOf(1)});
  for (int w = 1; w <= 5; ++w) {
    driver_->touchMove({centreOf(w)});
    // Three points to the side is still the same cell, so this move must not toggle it back.
    driver_->touchMove({gfx::Point(centreOf(w).x + 3, centreOf(w).y)});  // resting in the cell
  }
  EXPECT_EQ(grid().getWeekNum(), ",1,2,3,4,5,");
  for (int w = 4; w >= 1; --w) driver_->touchMove({centreOf(w)});
  driver_->touchUp();
  env_.fastForwardBy(1);
  EXPECT_EQ(grid().getWeekNum(), ",5,");
  // A new touch may toggle the cell the last one ended on.
  tapWeek(1);
  tapWeek(1);
  EXPECT_EQ(grid().getWeekNum(), ",5,");
}

TEST_F(WeekChooserTest, TouchesBesideTheGridAndSecondTapsOfADoubleTapChangeNothing) {
  several(",,");
  // The cells end at x = 275 and y = 150. The points lie just past the right edge, just past the
  // bottom and past both; 150.5 is still within the grid view's own height of 151.
  const gfx::Point beside[] = {at(277, 10), at(10, 150.5), at(277, 150.5)};
  for (const auto& p : beside) {
    driver_->tap(p);
    env_.fastForwardBy(1);
  }
  EXPECT_EQ(grid().getWeekNum(), ",,");
  driver_->doubleTap(centreOf(3));
  env_.fastForwardBy(1);
  EXPECT_EQ(grid().getWeekNum(), ",3,") << "only the first tap toggles";
}

// In this mode a tap moves the mark instead of toggling it: week 7 tapped again stays marked, and
// week 12 takes its place.
TEST_F(WeekChooserTest, SingleWeekModeKeepsOneMarkAndHandsBackItsNumber) {
  single("7");
  EXPECT_TRUE(alert_->setButtons().empty());
  EXPECT_EQ(grid().getWeekNum(), ",7,");
  tapButton(alert_->confirmWeeksButton());
  EXPECT_EQ(receiver_->weeks, (std::vector<int>{7}));

  single("7");
  tapWeek(7);
  EXPECT_EQ(grid().getWeekNum(), ",7,");
  tapWeek(12);
  EXPECT_EQ(grid().getWeekNum(), ",12,");
  // A drag does not move the mark in this mode.
  driver_->drag(centreOf(12), centreOf(14), 0.5);
  env_.fastForwardBy(1);
  EXPECT_EQ(grid().getWeekNum(), ",12,");
  tapButton(alert_->confirmWeeksButton());
  // The 7 comes from the first alert and the 12 from the second, as the receiver is shared.
  EXPECT_EQ(receiver_->weeks, (std::vector<int>{7, 12}));

  // "取消" hands nothing back.
  single("3");
  tapButton(alert_->cancelWeeksButton());
  EXPECT_FALSE(alert_->superview());
  // Still the two earlier answers, so cancelling added none.
  EXPECT_EQ(receiver_->weeks.size(), 2u);
  EXPECT_TRUE(receiver_->lists.empty());
}

// Each button row takes 45 points: 8 above, 29 for the button and 8 below. The mode for several
// weeks has one row more, which moves the bottom row from 160 to 205 and the height from 205 to
// 250.
TEST_F(WeekChooserTest, TheBodyIsLaidOutInRowsUnderTheGrid) {
  const struct {
    bool singleWeek;
    double height;
    double bottomRowTop;
  } cases[] = {{true, 205, 160}, {false, 250, 205}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    if (c.singleWeek) single("7"); else several(kOdd);
    const double width = alert_->contentView().bounds().width();
    EXPECT_EQ(alert_->contentView().frame().height(), c.height);
    EXPECT_EQ(grid().frame(), gfx::Rect(0, 0, width, 151));
    // The 60 points are a margin of 20 on each side and a gap of 20 between the two buttons, so
    // the second one starts at 40 + half.
    const double half = (width - 60) / 2;
    EXPECT_EQ(alert_->cancelWeeksButton()->frame(), gfx::Rect(20, c.bottomRowTop + 8, half, 29));
    EXPECT_EQ(alert_->confirmWeeksButton()->frame(), gfx::Rect(40 + half, c.bottomRowTop + 8, half, 29));
    EXPECT_EQ(alert_->confirmWeeksButton()->tag(), ChooseWeeksAlert::kConfirmTag);
    if (!c.singleWeek) {
      // Here the 60 points are two margins of 20 and two gaps of 10 between three buttons.
      const double third = (width - 60) / 3;
      for (int i = 0; i < 3; ++i) {
        const gfx::Rect f = alert_->setButtons()[i]->frame();
        // Compared with a tolerance, because dividing the width by three need not give an exact
        // double.
        EXPECT_NEAR(f.minX(), 20 + i * (third + 10), 1e-9);
        EXPECT_NEAR(f.width(), third, 1e-9);
        EXPECT_EQ(f.minY(), 168);
        EXPECT_EQ(f.height(), 29);
      }
    }
    // A later layout keeps what the user changed.
    tapWeek(c.singleWeek ? 9 : 1);
    alert_->setNeedsLayout();
    window_->layoutIfNeeded();
    // Week 1 was taken from the odd weeks by the tap, so the list starts at 3. A layout that set
    // up the grid again would bring back 7 or the full odd list.
    EXPECT_EQ(grid().getWeekNum(), c.singleWeek ? ",9," : weekList(3, 2));
    tapButton(alert_->cancelWeeksButton());
  }
}

TEST_F(WeekChooserTest, RendersTheOddWeeks) {
  several(kOdd);
  auto image = controls_test::renderScreen("course-weeks-chooser");
  ASSERT_TRUE(image);
  // The selected "单周" shows its green background.
  const gfx::Rect odd = alert_->setButtons()[0]->convertRectToView(alert_->setButtons()[0]->bounds(), nullptr);
  // The probe takes window coordinates, hence the conversion with a null target. Four points in
  // from the corner lies on the button's background.
  EXPECT_TRUE(controls_test::probe(*image, odd.minX() + 4, odd.minY() + 4).near(0, 135, 0));
  const gfx::Rect even = alert_->setButtons()[1]->convertRectToView(alert_->setButtons()[1]->bounds(), nullptr);
  EXPECT_TRUE(controls_test::probe(*image, even.minX() + 4, even.minY() + 4).near(255, 255, 255));
  // Week 1 marked, week 2 not.
  const gfx::Point one = centreOf(1);
  const gfx::Point two = centreOf(2);
  // Off the centre, where the number is drawn, but still inside the cell, which reaches 27.5
  // points sideways and 15 up and down.
  EXPECT_TRUE(controls_test::probe(*image, one.x + 12, one.y + 8).near(0, 135, 0));
  EXPECT_FALSE(controls_test::probe(*image, two.x + 12, two.y + 8).near(0, 135, 0));
}

}  // namespace
}  // namespace week_chooser_test
