#include "Platform/Base/Calendar.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <memory>

namespace base {
namespace calendar_test {
namespace {

constexpr double kInstant = 1400000000.0;       // Wed 2014-05-14 00:53:20 at UTC+8
constexpr double kMidnight = 1399996800.0;      // 2014-05-14 00:00:00 at UTC+8

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_.reset(icu::TimeZone::createDefault());
    useZone("Asia/Shanghai");
  }
  void TearDown() override { icu::TimeZone::setDefault(*saved_); }
  static void useZone(const char* id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    icu::TimeZone::setDefault(*zone);
  }

  Calendar calendar_;

 private:
  std::unique_ptr<icu::TimeZone> saved_;
};

TEST_F(CalendarTest, ComponentsInTheDeviceZone) {
  DateComponents c = calendar_.components(kInstant);
  EXPECT_EQ(c.year, 2014);
  EXPECT_EQ(c.month, 5);
  EXPECT_EQ(c.day, 14);
  EXPECT_EQ(c.hour, 0);
  EXPECT_EQ(c.minute, 53);
  EXPECT_EQ(c.second, 20);
  EXPECT_EQ(c.weekday, 4);  // Wednesday, 1 = Sunday
  EXPECT_EQ(c.dayOfYear, 134);
  EXPECT_EQ(c.month * 100 + c.day, 514);  // the star-sign key

  useZone("UTC");
  c = calendar_.components(kInstant);
  EXPECT_EQ(c.day, 13);
  EXPECT_EQ(c.hour, 16);
  EXPECT_EQ(c.weekday, 3);

  EXPECT_EQ(calendar_.components(0).year, 1970);
  ASSERT_TRUE(calendar_.setTimeZone("America/New_York"));
  EXPECT_EQ(calendar_.components(0).year, 1969);
  EXPECT_EQ(calendar_.components(0).day, 31);
  EXPECT_FALSE(calendar_.setTimeZone("Nowhere/Zone"));
  EXPECT_EQ(calendar_.components(0).day, 31);
}

TEST_F(CalendarTest, WeekRulesOfTheLocale) {
  // zh_CN in ICU's data: weeks start on Monday and week 1 holds January 1.
  EXPECT_EQ(calendar_.firstWeekday(), 2);
  EXPECT_EQ(calendar_.minimumDaysInFirstWeek(), 1);
  EXPECT_EQ(calendar_.components(kInstant).weekOfYear, 20);
  // Sun 2013-12-29 is in week 52, Mon 2013-12-30 already in week 1 of 2014.
  EXPECT_EQ(calendar_.components(*calendar_.dateFromComponents({2013, 12, 29})).weekOfYear, 52);
  EXPECT_EQ(calendar_.components(*calendar_.dateFromComponents({2013, 12, 30})).weekOfYear, 1);
}

TEST_F(CalendarTest, InstantFromComponents) {
  EXPECT_EQ(calendar_.dateFromComponents({2014, 5, 14, 0, 53, 20}), kInstant);
  EXPECT_EQ(calendar_.dateFromComponents({2014, 5, 14}), kMidnight);
  // Fields roll over like the phone's calendar.
  EXPECT_EQ(calendar_.dateFromComponents({2013, 17, 14}), kMidnight);
  EXPECT_EQ(calendar_.dateFromComponents({2014, 5, 13, 24}), kMidnight);
  useZone("UTC");
  EXPECT_EQ(calendar_.dateFromComponents({2014, 5, 13, 16, 53, 20}), kInstant);
}

TEST_F(CalendarTest, DaysAndToday) {
  EXPECT_EQ(calendar_.startOfDay(kInstant), kMidnight);
  EXPECT_EQ(calendar_.startOfDay(kMidnight), kMidnight);
  EXPECT_EQ(calendar_.startOfDay(kMidnight - 1), kMidnight - 86400);

  EXPECT_TRUE(calendar_.isSameDay(kMidnight, kMidnight + 86399));
  EXPECT_FALSE(calendar_.isSameDay(kMidnight - 1, kMidnight));

  struct Case {
    double date;
    bool today;
  };
  const Case cases[] = {{kMidnight, true},          {kMidnight + 86399.9, true},
                        {kMidnight + 86400, false}, {kMidnight - 0.001, false},
                        {kInstant, true}};
  for (const auto& c : cases) EXPECT_EQ(calendar_.isToday(c.date, kInstant + 3600), c.today);

  EXPECT_EQ(calendar_.daysBetween(kInstant, kInstant), 0);
  EXPECT_EQ(calendar_.daysBetween(kMidnight - 1, kMidnight), 1);  // one second, two days
  EXPECT_EQ(calendar_.daysBetween(kInstant, kInstant + 10 * 86400), 10);
  EXPECT_EQ(calendar_.daysBetween(kInstant, kInstant - 366 * 86400), -366);
}

TEST_F(CalendarTest, BadInstantsGiveEmptyComponents) {
  const DateComponents c = calendar_.components(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(c.year, 0);
  EXPECT_EQ(c.month, 0);
}

}  // namespace
}  // namespace calendar_test
}  // namespace base
