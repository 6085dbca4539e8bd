#include "Platform/Base/DateFormatter.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace base {
namespace date_formatter_test {
namespace {

constexpr double kInstant = 1400000000.0;  // 2014-05-14 00:53:20 at UTC+8, a Wednesday

struct PatternCase {
  const char* pattern;
  const char* text;
};

// CTest runs every test with TZ=Asia/Shanghai; this pins it for direct runs too.
class DateFormatterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_.reset(icu::TimeZone::createDefault());
    std::unique_ptr<icu::TimeZone> shanghai(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    icu::TimeZone::setDefault(*shanghai);
  }
  void TearDown() override { icu::TimeZone::setDefault(*saved_); }

  static void useZone(const char* id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    icu::TimeZone::setDefault(*zone);
  }

 private:
  std::unique_ptr<icu::TimeZone> saved_;
};

TEST_F(DateFormatterTest, PatternTableAtShanghai) {
  const PatternCase cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2014-05-14 00:53:20"},
      {"yyyy-MM", "2014-05"},
      {"MM月dd日,EEE HH:mm", "05月14日,周三 00:53"},
      {"yyyy-MM-dd", "2014-05-14"},
      {"yyyy-MM-dd HH:mm", "2014-05-14 00:53"},
      {"MM-dd", "05-14"},
      {"HH:mm", "00:53"},
      {"yyyy.MM.dd", "2014.05.14"},
      {"yyyyMMddHHmmss", "20140514005320"},
      {"yyyy年M月dd日。", "2014年5月14日。"},
      {"yyyy-MM-dd  HH:mm", "2014-05-14  00:53"},
      {"MM-dd  HH:mm", "05-14  00:53"},
      {"MM/dd/yyyy hh:mm", "05/14/2014 12:53"},  // 12-hour clock, no marker
      {"MM-dd HH:mm", "05-14 00:53"},
      {"MM-dd hh:mm", "05-14 12:53"},
      {"MM月dd日 HH:mm", "05月14日 00:53"},
      {"yyyy年MM月dd日", "2014年05月14日"},
      {"a hh:mm", "上午 12:53"},
  };
  for (const auto& c : cases) {
    DateFormatter f(c.pattern);
    ASSERT_TRUE(f.isValid()) << c.pattern;
    EXPECT_EQ(f.stringFromDate(kInstant), c.text) << c.pattern;
    EXPECT_EQ(DateFormatter::cached(c.pattern)->stringFromDate(kInstant), c.text) << c.pattern;
  }
}

TEST_F(DateFormatterTest, PatternTableAtUtc) {
  useZone("UTC");
  const PatternCase cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2014-05-13 16:53:20"},
      {"MM月dd日,EEE HH:mm", "05月13日,周二 16:53"},
      {"MM/dd/yyyy hh:mm", "05/13/2014 04:53"},
      {"a hh:mm", "下午 04:53"},
      {"yyyyMMddHHmmss", "20140513165320"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateFormatter(c.pattern).stringFromDate(kInstant), c.text) << c.pattern;
    // A cached formatter made in another zone follows the device zone of the moment.
    EXPECT_EQ(DateFormatter::cached(c.pattern)->stringFromDate(kInstant), c.text) << c.pattern;
  }
}

TEST_F(DateFormatterTest, WeekdayNamesInChinese) {
  const double mondayMidnight = 1399824000.0;  // 2014-05-12 00:00 at UTC+8
  const char* const names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
  DateFormatter f("EEE");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f.stringFromDate(mondayMidnight + i * 86400.0), names[i]);
}

TEST_F(DateFormatterTest, ExplicitZoneAndAmPmSymbols) {
  DateFormatter f("yyyy-MM-dd");
  EXPECT_EQ(f.stringFromDate(0), "1970-01-01");  // birthday 0 east of UTC
  ASSERT_TRUE(f.setTimeZone("America/New_York"));
  EXPECT_EQ(f.stringFromDate(0), "1969-12-31");  // and west of it
  EXPECT_FALSE(f.setTimeZone("Mars/Olympus"));
  EXPECT_EQ(f.stringFromDate(0), "1969-12-31");  // unchanged
  ASSERT_TRUE(f.setTimeZone(""));
  EXPECT_EQ(f.stringFromDate(0), "1970-01-01");

  DateFormatter ampm("a h:mm");
  ampm.setAmSymbol("AM");
  ampm.setPmSymbol("PM");
  EXPECT_EQ(ampm.stringFromDate(kInstant), "AM 12:53");
  EXPECT_EQ(ampm.stringFromDate(kInstant + 12 * 3600), "PM 12:53");
  ampm.setAmSymbol("上午");
  ampm.setPmSymbol("下午");
  EXPECT_EQ(ampm.stringFromDate(kInstant + 14 * 3600), "下午 2:53");
}

TEST_F(DateFormatterTest, ParsingRoundTripsAndRejectsBadText) {
  const char* patterns[] = {"yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss", "yyyy年M月dd日。"};
  for (const char* p : patterns) {
    DateFormatter f(p);
    const std::string text = f.stringFromDate(kInstant);
    const auto parsed = f.dateFromString(text);
    ASSERT_TRUE(parsed.has_value()) << p;
    // Patterns without seconds lose them; the day must survive in every case.
    EXPECT_EQ(f.stringFromDate(*parsed), text) << p;
  }
  EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString("2014-05-14 00:53:20"),
            kInstant);
  EXPECT_EQ(DateFormatter("yyyy-MM-dd").dateFromString("1970-01-01"), -8 * 3600.0);

  DateFormatter day("yyyy-MM-dd");
  const char* bad[] = {"", "abc", "2014-13-01", "2014-02-30", "2014-05-14x", "2014/05/14",
                       "2014-05"};
  for (const char* text : bad) EXPECT_FALSE(day.dateFromString(text).has_value()) << text;
}

TEST_F(DateFormatterTest, MillisecondHelpers) {
  EXPECT_EQ(DateFormatter::millisecondsFromLocalString("2014-05-14 00:53:20"), 1400000000000LL);
  EXPECT_EQ(DateFormatter::millisecondsFromLocalString("2014-05-14"), std::nullopt);
  EXPECT_EQ(DateFormatter::localStringFromMilliseconds(1400000000000LL), "2014-05-14 00:53:20");
  useZone("UTC");
  EXPECT_EQ(DateFormatter::millisecondsFromLocalString("2014-05-13 16:53:20"), 1400000000000LL);
}

TEST_F(DateFormatterTest, InvalidPatternAndInstants) {
  // ICU takes an unterminated quote as running to the end of the pattern.
  DateFormatter quoted("yyyy-'MM");
  EXPECT_EQ(quoted.stringFromDate(kInstant), "2014-MM");
  DateFormatter f("yyyy");
  EXPECT_EQ(f.stringFromDate(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(f.stringFromDate(std::numeric_limits<double>::infinity()), "");
}

// A formatter of date fields only answers a run of instants in one local day or month from
// what it formatted last: every text must still be what a fresh formatter gives, across month
// and day ends, a zone whose summer time begins at midnight, a quarter-hour zone, a pattern
// with a time field and a change of the device zone in the middle of a run.
TEST_F(DateFormatterTest, RunsOfInstantsFormatAsFreshOnes) {
  struct RunCase {
    const char* zone;
    const char* pattern;
    double first;  // seconds since 1970
    double step;
  };
  const RunCase cases[] = {
      {"Asia/Shanghai", "yyyy-MM", 1398873600.0 - 7200, 97.0},        // across 2014-05-01 00:00
      {"Asia/Shanghai", "MM月dd日", 1400083200.0 - 3000, 31.0},        // across a midnight
      {"America/Sao_Paulo", "yyyy-MM-dd", 1541300400.0 - 5400, 61.0},  // 2018-11-04 00:00 skipped
      {"Asia/Kathmandu", "yyyy-MM", 1398882600.0 - 4000, 53.0},        // +05:45, a month's end
      {"Asia/Shanghai", "yyyy-MM HH", 1398873600.0 - 7200, 97.0},      // an hour field: no span
      {"Asia/Shanghai", "YYYY", 1419696000.0 - 86400 * 3, 3600.0},     // week-based year in late December
  };
  for (const auto& c : cases) {
    useZone(c.zone);
    DateFormatter run(c.pattern);
    for (int i = 0; i < 200; ++i) {
      const double at = c.first + c.step * i;
      ASSERT_EQ(run.stringFromDate(at), DateFormatter(c.pattern).stringFromDate(at))
          << c.zone << " " << c.pattern << " at " << at;
    }
  }
  // The device zone changes between two instants of one Shanghai month.
  useZone("Asia/Shanghai");
  DateFormatter month("yyyy-MM-dd");
  for (int i = 0; i < 4; ++i) month.stringFromDate(1398873600.0 + i);
  EXPECT_EQ(month.stringFromDate(1398873600.0 + 5), "2014-05-01");
  useZone("UTC");
  EXPECT_EQ(month.stringFromDate(1398873600.0 + 6), "2014-04-30");
}

TEST_F(DateFormatterTest, SharedFormatterIsSafeAcrossThreads) {
  auto f = DateFormatter::cached("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(f.get(), DateFormatter::cached("yyyy-MM-dd HH:mm:ss").get());
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        const double at = kInstant + t * 86400.0 + i;
        const auto back = f->dateFromString(f->stringFromDate(at));
        if (!back || *back != at) ++wrong[static_cast<std::size_t>(t)];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int w : wrong) EXPECT_EQ(w, 0);
}

}  // namespace
}  // namespace date_formatter_test
}  // namespace base
