// Relative time texts and date formats in the device zone (the tests run in UTC+8).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Toolkit/DateExtends.h"

namespace date_extends_test {
namespace {

// An instant from a wall time in UTC+8.
double at(int y, int mo, int d, int h, int mi, int s = 0) {
  base::DateComponents c;
  c.year = y, c.month = mo, c.day = d, c.hour = h, c.minute = mi, c.second = s;
  // The components carry no zone, so the instant depends on the calendar's default one; every
  // expected text below holds only where that is UTC+8. The result is dereferenced unchecked, so
  // pass only wall times that exist.
  return *base::Calendar().dateFromComponents(c);
}

// Expected texts use the same lookup as the strings they name, so a case tests the choice of unit
// and the number, not the translation.
std::string text(const char* key) { return base::Bundle::localizedString(key); }

TEST(DateExtends, RelativeTextsByElapsedSeconds) {
  const double ref = at(2014, 5, 14, 12, 0);
  struct Case {
    double seconds;
    std::string expected;
  };
  // Each unit is tested on both sides of its limit, and counts round down: 119 s is 1 minute, 120
  // s is 2. From 86400 s on, the date itself is printed. The negative entry is a date one hour
  // after the reference, which reads as "just now".
  const std::vector<Case> cases = {
      {0, text("just now")},           {59, text("just now")},          {-3600, text("just now")},
      {60, "1 " + text("minute ago")}, {119, "1 " + text("minute ago")}, {120, "2 " + text("minute ago")},
      {3599, "59 " + text("minute ago")}, {3600, "1 " + text("hours ago")}, {7199, "1 " + text("hours ago")},
      {7200, "2 " + text("hours ago")},   {86399, "23 " + text("hours ago")}, {86400, "2014-05-13 12:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateExtends::prettyDateWithReference(ref - c.seconds, ref), c.expected) << c.seconds;
  }
  EXPECT_EQ(text("just now"), "刚刚");
  EXPECT_EQ(DateExtends::prettyDateWithReferenceMMDD(ref - 86400, ref), "05-13");
  // 90000 s is 25 hours, past the one-day limit, so the wall time 11:00 of the day before appears
  // instead of an hour count.
  EXPECT_EQ(DateExtends::prettyDateWithReferenceHHmm(ref - 90000, ref), "11:00");
  EXPECT_EQ(DateExtends::prettyDateWithReference(ref - 86400 * 3, ref, "yyyy.MM.dd"), "2014.05.11");
}

TEST(DateExtends, DayYearAndLeapDayEdges) {
  struct Case {
    const char* name;
    double date, reference;
    std::string expected;
  };
  // Elapsed seconds decide, not the calendar day: 23:59:30 to 00:00:10 is 40 s, hence "just now"
  // despite the new date. In the last case 07:59 is still 28 February in UTC, so formatting in the
  // wrong zone would show the wrong day.
  const std::vector<Case> cases = {
      {"past local midnight", at(2014, 5, 13, 23, 59, 30), at(2014, 5, 14, 0, 0, 10), text("just now")},
      {"yesterday evening", at(2014, 5, 13, 22, 0), at(2014, 5, 14, 1, 30), "3 " + text("hours ago")},
      {"new year's eve", at(2014, 12, 31, 23, 45), at(2015, 1, 1, 0, 30), "45 " + text("minute ago")},
      {"a day before new year", at(2014, 12, 31, 0, 30), at(2015, 1, 1, 0, 30), "2014-12-31 00:30"},
      {"into the leap day", at(2016, 2, 28, 23, 0), at(2016, 2, 29, 1, 0), "2 " + text("hours ago")},
      {"out of the leap day", at(2016, 2, 29, 23, 59), at(2016, 3, 1, 0, 1), "2 " + text("minute ago")},
      {"the leap day itself", at(2016, 2, 29, 8, 5), at(2016, 3, 1, 8, 5), "2016-02-29 08:05"},
      {"UTC midnight is 08:00 here", at(2016, 2, 29, 7, 59), at(2016, 3, 1, 8, 0), "2016-02-29 07:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateExtends::prettyDateWithReference(c.date, c.reference), c.expected) << c.name;
}

TEST(DateExtends, FieldsFormatsAndParsing) {
  const double date = at(2016, 2, 29, 23, 7, 9);
  EXPECT_EQ(DateExtends::getYear(date), 2016);
  EXPECT_EQ(DateExtends::getMonth(date), 2);
  EXPECT_EQ(DateExtends::getDay(date), 29);
  EXPECT_EQ(DateExtends::getHour(date), 23);
  EXPECT_EQ(DateExtends::getMinute(date), 7);
  // Weekdays count from Sunday as 1.
  EXPECT_EQ(DateExtends::dateComponents(date).weekday, 2) << "a Monday";

  // The string holds milliseconds since 1970. This instant is 16:53:20 UTC on 13 May, so the zone
  // moves it to the next day.
  EXPECT_EQ(DateExtends::parseDateWithFormat("yyyy.MM.dd", "1400000000000"), "2014.05.14");
  EXPECT_EQ(DateExtends::parseDateWithFormat("HH:mm", "1400000000000"), "00:53");
  // This overload takes seconds as a number, with the format second.
  EXPECT_EQ(DateExtends::parseDateWithFormat(date, "yyyy-MM-dd HH:mm:ss"), "2016-02-29 23:07:09");
  EXPECT_EQ(DateExtends::dateFromString("2016-02-29"), at(2016, 2, 29, 0, 0));
  EXPECT_EQ(DateExtends::dateFromString("not a date"), std::nullopt);
  EXPECT_EQ(base::DateFormatter::cached("yyyy"), base::DateFormatter::cached("yyyy")) << "one formatter per format";
}

TEST(DateExtends, TodayAndNowFollowTheClock) {
  base::test::TaskEnvironment env;
  const double now = base::Clock::now();
  const double midnight = base::Calendar().startOfDay(now);
  // Today runs from local midnight, included, to the next midnight, excluded.
  EXPECT_TRUE(DateExtends::isToday(midnight));
  EXPECT_TRUE(DateExtends::isToday(midnight + 86399));
  EXPECT_FALSE(DateExtends::isToday(midnight - 1));
  EXPECT_FALSE(DateExtends::isToday(midnight + 86400));
  // No reference is passed, so the age is measured against the clock; 30 s and 300 s leave room
  // for a little time to pass before the call.
  EXPECT_EQ(DateExtends::prettyDate(now - 30), text("just now"));
  EXPECT_EQ(DateExtends::prettyDate(now - 300), "5 " + text("minute ago"));
}

}  // namespace
}  // namespace date_extends_test
