// The date picker's two modes: the date mode's columns, and the date-and-time wheel (day, hour
// and minute columns, "今天" for the current day) whose arrows and drags move the date with one
// value-changed event per move, keep the seconds, stop at the minimum and the maximum, and
// never send an event for what code sets.
#include "Platform/Kit/DatePicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PickerView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace date_picker_test {
namespace {

using Field = DatePicker::Field;

// Local time of a day and a clock reading.
double at(int year, int month, int day, int hour, int minute, int second = 0) {
  base::DateComponents c;
  c.year = year;
  c.month = month;
  c.day = day;
  c.hour = hour;
  c.minute = minute;
  c.second = second;
  return *base::Calendar().dateFromComponents(c);
}

class DatePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::resetForTesting();
    window = Window::create();
    window->setBackgroundColor(gfx::Color::white());
    window->makeKeyAndVisible();
    driver = std::make_unique<TouchDriver>(window);
    picker = DatePicker::create();
    window->addSubview(picker);
    picker->addTarget(window, [this](Control&) { ++events; }, kControlEventValueChanged);
  }
  void TearDown() override {
    driver.reset();
    picker.reset();
    window.reset();
    Application::resetForTesting();
  }
  std::string wheelText(int component) {
    PickerView* wheel = picker->wheel();
    auto label = std::dynamic_pointer_cast<Label>(wheel->viewForRow(wheel->selectedRowInComponent(component), component));
    return label ? label->text() : "(none)";
  }

  base::test::TaskEnvironment env;
  std::shared_ptr<Window> window;
  std::unique_ptr<TouchDriver> driver;
  std::shared_ptr<DatePicker> picker;
  int events = 0;
};

TEST_F(DatePickerTest, DateModeShowsTheDayAndStopsAtItsBounds) {
  EXPECT_EQ(picker->datePickerMode(), DatePicker::Mode::Date);
  EXPECT_FALSE(picker->wheel());
  picker->setDate(at(2014, 5, 20, 8, 30));
  EXPECT_EQ(picker->textOf(Field::Year), "2014");
  EXPECT_EQ(picker->textOf(Field::Month), "5月");
  EXPECT_EQ(picker->textOf(Field::Day), "20日");
  picker->setMinimumDate(at(2014, 5, 19, 0, 0));
  EXPECT_EQ(events, 0) << "bounds and setDate send nothing";
  picker->step(Field::Day, -1);
  EXPECT_EQ(picker->date(), at(2014, 5, 19, 8, 30)) << "the time of day is kept";
  picker->step(Field::Month, -1);
  EXPECT_EQ(picker->date(), at(2014, 5, 19, 0, 0)) << "a move past the minimum stops at it";
  EXPECT_EQ(events, 2);
  picker->step(Field::Day, -1);
  EXPECT_EQ(events, 2) << "at the minimum a move back changes nothing and says nothing";
  picker->setDate(at(2013, 1, 1, 0, 0));
  EXPECT_EQ(picker->date(), at(2014, 5, 19, 0, 0)) << "setDate shows the minimum instead";
}

TEST_F(DatePickerTest, DateAndTimeWheelShowsDayHourAndMinute) {
  const double now = base::Clock::now();
  picker->setDatePickerMode(DatePicker::Mode::DateAndTime);
  ASSERT_TRUE(picker->wheel());
  picker->setDate(now);
  EXPECT_EQ(picker->wheel()->numberOfComponents(), 3);
  EXPECT_EQ(picker->wheel()->componentFrame(0).width(), DatePicker::kDayColumnWidth);
  EXPECT_EQ(wheelText(0), "今天");
  EXPECT_EQ(picker->wheel()->numberOfRowsInComponent(0), 2 * DatePicker::kDaysAround + 1);
  EXPECT_EQ(picker->wheel()->numberOfRowsInComponent(1), 24);
  EXPECT_EQ(picker->wheel()->numberOfRowsInComponent(2), 60);

  // 2014-05-20 was a Tuesday.
  picker->setDate(at(2014, 5, 20, 8, 5, 42));
  const struct {
    int component;
    std::string text;
  } shown[] = {{0, "5月20日 周二"}, {1, "08"}, {2, "05"}};
  for (const auto& s : shown) EXPECT_EQ(wheelText(s.component), s.text) << s.component;
  EXPECT_EQ(picker->textOf(Field::Day), "5月20日 周二");
  EXPECT_EQ(picker->textOf(Field::Hour), "08");
  EXPECT_EQ(picker->textOf(Field::Minute), "05");
  EXPECT_EQ(events, 0);

  // Each column's arrows, by a finger; the seconds stay.
  const struct {
    Field field;
    bool forward;
    double expected;
  } moves[] = {
      {Field::Minute, true, at(2014, 5, 20, 8, 6, 42)},
      {Field::Hour, false, at(2014, 5, 20, 7, 6, 42)},
      {Field::Day, true, at(2014, 5, 21, 7, 6, 42)},
  };
  int expectedEvents = 0;
  for (const auto& m : moves) {
    ASSERT_TRUE(driver->tap(picker->arrow(m.field, m.forward)));
    EXPECT_EQ(picker->date(), m.expected) << static_cast<int>(m.field);
    EXPECT_EQ(events, ++expectedEvents);
  }
  EXPECT_EQ(wheelText(0), "5月21日 周三");
  // The day column crosses months: 21 May + 11 days is 1 June.
  picker->step(Field::Day, 11);
  EXPECT_EQ(picker->date(), at(2014, 6, 1, 7, 6, 42));
}

TEST_F(DatePickerTest, DateAndTimeWheelStopsAtItsMinimum) {
  picker->setDatePickerMode(DatePicker::Mode::DateAndTime);
  const double opened = at(2014, 5, 20, 23, 59, 30);
  picker->setDate(opened);
  picker->setMinimumDate(opened + 60);
  EXPECT_EQ(picker->date(), opened + 60) << "the minimum is shown, on the next day";
  EXPECT_EQ(wheelText(0), "5月21日 周三");
  EXPECT_EQ(wheelText(1), "00");
  EXPECT_EQ(wheelText(2), "00");
  EXPECT_EQ(picker->wheel()->selectedRowInComponent(0), 0) << "the wheel begins at the minimum's day";
  EXPECT_EQ(events, 0);

  // Forward an hour and three minutes, then a later minimum: a move back past it springs back
  // to it on the wheel, and a move that only meets it again says nothing.
  picker->step(Field::Hour, 1);
  picker->step(Field::Minute, 3);
  EXPECT_EQ(picker->date(), at(2014, 5, 21, 1, 3, 30));
  EXPECT_EQ(events, 2);
  picker->setMinimumDate(at(2014, 5, 21, 0, 7, 30));
  EXPECT_EQ(picker->date(), at(2014, 5, 21, 1, 3, 30)) << "a date after the minimum stays";
  picker->step(Field::Hour, -1);
  EXPECT_EQ(picker->date(), at(2014, 5, 21, 0, 7, 30));
  EXPECT_EQ(wheelText(1), "00");
  EXPECT_EQ(wheelText(2), "07");
  EXPECT_EQ(events, 3);
  picker->step(Field::Minute, -1);
  EXPECT_EQ(picker->date(), at(2014, 5, 21, 0, 7, 30));
  EXPECT_EQ(wheelText(2), "07") << "the wheel springs back";
  EXPECT_EQ(events, 3);

  // A maximum bounds the other way and ends the day column.
  picker->setMaximumDate(at(2014, 5, 23, 12, 0));
  EXPECT_EQ(picker->wheel()->numberOfRowsInComponent(0), 3);
  picker->step(Field::Day, 5);
  EXPECT_EQ(picker->date(), at(2014, 5, 23, 0, 7, 30)) << "the day column ends at the maximum's day";
  picker->step(Field::Hour, 23);
  EXPECT_EQ(picker->date(), at(2014, 5, 23, 12, 0)) << "stops at the maximum";
}

}  // namespace
}  // namespace date_picker_test
}  // namespace ui
