// The start-time and duration sheet: the rows and the label it opens on for the time handed in
// (off the grid, beside the wheels, past midnight), what Done hands back with and without a
// turn of the wheels, Cancel, the row texts, and a render of the sheet at 08:00 for 95 minutes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PickerView.h"
#include "Platform/Kit/TouchDriver.h"
#include "UI/ClassList/Views/CourseActionSheet.h"
#include "tests/UI/ControlsTestSupport.h"

namespace course_time_picker_test {
namespace {

// Times are in milliseconds, and starts count from midnight: 8 * kHour is 28800000.
constexpr double kMinute = 60000;
constexpr double kHour = 60 * kMinute;

// Compared exactly, without a tolerance: the values are whole milliseconds, which a double holds
// precisely.
struct Pick {
  double start, end, length;
  bool operator==(const Pick& o) const { return start == o.start && end == o.end && length == o.length; }
};
// Lets gtest print the numbers when a comparison of picks fails.
std::ostream& operator<<(std::ostream& out, const Pick& p) {
  return out << "{" << p.start << ", " << p.end << ", " << p.length << "}";
}

class Receiver : public courseActionSheetDelegete {
 public:
  // Appends rather than overwrites, so a confirm that comes twice, or not at all, shows in the
  // size of picks.
  void confirm(double start, double end, double length) override { picks.push_back({start, end, length}); }
  std::vector<Pick> picks;
};

class CourseTimePickerTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The presenter's state is static. It is reset before and after each test so that a sheet left
    // up by a failed one can't be taken for the current alert.
    ui::AlertPresenter::resetForTesting();
  }
  void TearDown() override {
    sheet_.reset();
    ui::AlertPresenter::resetForTesting();
    ControlsTest::TearDown();
  }
  // Runs the clock until the sheet has finished appearing, so taps land on it. The next open()
  // replaces sheet_, so don't use the returned reference after that.
  CourseActionSheet& open(double start, double length) {
    sheet_ = CourseActionSheet::create("\n\n\n\n\n\n\n\n\n\n\n\n\n", {}, "", "", {}, start, length);
    sheet_->setActionSheetDelegete(receiver_);
    sheet_->showInView(window_.get());
    env_.fastForwardUntilNoTasksRemain(60);
    return *sheet_;
  }
  // Sends a real touch through the alert window, then lets the sheet finish closing. A failed
  // ASSERT leaves only this helper, not the calling test.
  void tap(ui::Button* item) {
    ASSERT_TRUE(item);
    ui::TouchDriver finger(ui::AlertPresenter::alertWindow());
    ASSERT_TRUE(finger.tap(*item));
    env_.fastForwardUntilNoTasksRemain(60);
  }
  bool shown() { return ui::AlertPresenter::currentAlert() == sheet_; }

  std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
  std::shared_ptr<CourseActionSheet> sheet_;
};

TEST_F(CourseTimePickerTest, OpensOnTheTimeHandedInAndDoneGivesWhatTheWheelsShow) {
  const struct {
    const char* name;
    double start, length;
    // Rows are 5 minutes apart, from 06:00 and from 30 minutes: 08:00 is 120 / 5 = row 24, and 95
    // minutes is (95 - 30) / 5 = row 13. Fractions are cut towards zero, so 08:03 stays on row 24
    // and 05:57 lands on row 0. One value beside its wheel, such as 22:05 at row 193, sends both
    // wheels to row 0.
    int startRow, lastRow;
    // Shows the time as handed in, even off the grid, as long as it fits the wheels. Hours run on
    // past midnight: 22:00 plus 6 hours reads 28:00.
    const char* label;
    // Done reports the rows, not the label: opened at 08:03, it gives back 08:00.
    double doneStart, doneLength;
  } cases[] = {
      {"no time", 0, 0, 0, 0, "06:00 - 06:30", 6 * kHour, 30 * kMinute},
      {"no length", 8 * kHour, 0, 0, 0, "06:00 - 06:30", 6 * kHour, 30 * kMinute},
      {"08:00 for 95 min", 8 * kHour, 95 * kMinute, 24, 13, "08:00 - 09:35", 8 * kHour, 95 * kMinute},
      {"off the grid", 8 * kHour + 3 * kMinute, 95 * kMinute, 24, 13, "08:03 - 09:38", 8 * kHour, 95 * kMinute},
      {"past midnight", 22 * kHour, 6 * kHour, 192, 66, "22:00 - 28:00", 22 * kHour, 6 * kHour},
      {"just before 06:00", 6 * kHour - 3 * kMinute, 95 * kMinute, 0, 13, "05:57 - 07:32", 6 * kHour, 95 * kMinute},
      {"just under 30 min", 8 * kHour, 27 * kMinute, 24, 0, "08:00 - 08:27", 8 * kHour, 30 * kMinute},
      // Beside the wheels: the first rows, and Done agrees with them.
      {"05:55", 6 * kHour - 5 * kMinute, 95 * kMinute, 0, 0, "06:00 - 06:30", 6 * kHour, 30 * kMinute},
      {"22:05", 22 * kHour + 5 * kMinute, 95 * kMinute, 0, 0, "06:00 - 06:30", 6 * kHour, 30 * kMinute},
      {"25 min", 8 * kHour, 25 * kMinute, 0, 0, "06:00 - 06:30", 6 * kHour, 30 * kMinute},
      {"6 h 5 min", 8 * kHour, 6 * kHour + 5 * kMinute, 0, 0, "06:00 - 06:30", 6 * kHour, 30 * kMinute},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& sheet = open(c.start, c.length);
    EXPECT_EQ(sheet.startRow(), c.startRow);
    EXPECT_EQ(sheet.lastRow(), c.lastRow);
    EXPECT_EQ(sheet.beginTimePiker().selectedRowInComponent(0), c.startRow);
    EXPECT_EQ(sheet.beginTimePiker().selectedRowInComponent(1), c.lastRow);
    EXPECT_EQ(sheet.titleLabel().text(), c.label);
    // Emptied for each case, so the comparison below also proves that Done reported exactly once.
    receiver_->picks.clear();
    tap(sheet.toolbarDoneItem());
    EXPECT_EQ(receiver_->picks, (std::vector<Pick>{{c.doneStart, c.doneStart + c.doneLength, c.doneLength}}));
    EXPECT_FALSE(shown());
  }
}

TEST_F(CourseTimePickerTest, TurningTheWheelsMovesTheLabelAndCancelReportsNothing) {
  auto& sheet = open(0, 0);
  sheet.beginTimePiker().step(0, 24);
  sheet.beginTimePiker().step(1, 13);
  EXPECT_EQ(sheet.titleLabel().text(), "08:00 - 09:35");
  tap(sheet.toolbarDoneItem());
  // 08:00, 09:35 and 95 minutes in milliseconds: 480, 575 and 95 times 60000.
  EXPECT_EQ(receiver_->picks, (std::vector<Pick>{{28800000, 34500000, 5700000}}));

  auto& again = open(8 * kHour, 95 * kMinute);
  // Steps count from the row the wheel is on: 24 + 168 = 192 and 13 + 53 = 66, the last row of
  // each wheel.
  again.beginTimePiker().step(0, 168);
  again.beginTimePiker().step(1, 53);
  EXPECT_EQ(again.titleLabel().text(), "22:00 - 28:00");
  tap(again.toolbarCancelItem());
  EXPECT_FALSE(shown());
  // Still only the pick from the first sheet; Cancel added none.
  EXPECT_EQ(receiver_->picks.size(), 1u);
}

TEST_F(CourseTimePickerTest, RowsReadAsTimesAndLengths) {
  auto& sheet = open(0, 0);
  auto& wheels = sheet.beginTimePiker();
  EXPECT_EQ(wheels.numberOfComponents(), 2);
  // 06:00 to 22:00 is 960 minutes, so 192 steps and 193 rows with both ends. The lengths run from
  // 30 to 360 minutes: 66 steps, 67 rows.
  EXPECT_EQ(wheels.numberOfRowsInComponent(0), 193);
  EXPECT_EQ(wheels.numberOfRowsInComponent(1), 67);
  const std::pair<int, const char*> starts[] = {{0, "06:00"}, {1, "06:05"}, {12, "07:00"}, {192, "22:00"}};
  // The lengths below cover the changes of wording: row 5 is 30 + 25 = 55 minutes, row 6 is a full
  // hour and drops the minutes, and row 65 is 355 minutes with both parts.
  for (const auto& [row, text] : starts) EXPECT_EQ(sheet.titleForRow(wheels, row, 0), text) << row;
  const std::pair<int, const char*> lengths[] = {{0, "30分钟"}, {5, "55分钟"},   {6, "1小时"},
                                                 {7, "1小时5分钟"}, {65, "5小时55分钟"}, {66, "6小时"}};
  for (const auto& [row, text] : lengths) EXPECT_EQ(sheet.titleForRow(wheels, row, 1), text) << row;
}

TEST_F(CourseTimePickerTest, RendersTheSheetAtEightForNinetyFiveMinutes) {
  auto& sheet = open(8 * kHour, 95 * kMinute);
  auto image = controls_test::renderScreen("course-time-picker");
  ASSERT_TRUE(image);
  // Converted to window coordinates, to match the rendered screen that is searched for the red
  // text below.
  const gfx::Rect label = sheet.titleLabel().convertRectToView(sheet.titleLabel().bounds(), nullptr);
  EXPECT_GT(label.width(), 100);
  const gfx::Rect wheels = sheet.beginTimePiker().convertRectToView(sheet.beginTimePiker().bounds(), nullptr);
  EXPECT_LE(wheels.maxY(), gfx::Screen::height()) << "the wheels stay on screen";
  EXPECT_TRUE(controls_test::hasInk(*image, label, 255, 110, 110, 50)) << "the red span";
}

}  // namespace
}  // namespace course_time_picker_test
