// demo::SampleTimes: the sample data dated from the server's start. The fixtures are written as
// of one afternoon (kSampleNow); a server that serves them from a copy made here shows every
// sample time as far before its start as it was before that afternoon, so the newest posts are
// minutes old, not years. A time is what the fixtures write as one:
//
//   milliseconds since 1970, 13 digits of 2013 or 2014 (quoted or not, also inside a JSON text)
//   seconds since 1970 of a "time", 10 digits of 2013 or 2014
//   "YYYY-MM-DD hh:mm:ss" of 2013 or 2014 (a news item's "addtime")
//
// The activities and contests are written as of a later season, by China's clock: milliseconds
// of 2029 or 2030 (13 digits) are moved by whole days, so that kSeasonNow falls on the start's
// day (its last such time of day at or before the start) and every time keeps its time of day
// on the device's clock, which the activities' pages name ("8:30 小组赛开始"): a running
// activity is running at the start, an upcoming one days ahead, as when they were written. The second
// account's reminders are written as of an autumn: milliseconds of 2017 are moved so that
// kRemindersNow falls on the start, the newest minutes old, the others weeks back.
//
// Everything else of a file stays as it is, byte for byte.
//
//   SampleTimes times(nowMillis);
//   times.mirror(fixtures, copy, &error);   // then serve `copy`
#pragma once

#include <string>
#include <string_view>

namespace demo {

class SampleTimes {
 public:
  // The sample data's "now": 2014-05-13 17:10 UTC (01:10 of the 14th in China, as the app
  // shows it), just after its newest post.
  static constexpr long long kSampleNow = 1400001000000LL;
  // The activities' and contests' "now": 2029-12-28 00:00 UTC.
  static constexpr long long kSeasonNow = 1893110400000LL;
  // The second account's reminders' "now": 2017-09-12 03:00 UTC, twenty minutes after the newest.
  static constexpr long long kRemindersNow = 1505185200000LL;

  explicit SampleTimes(long long nowMillis) : offsetMillis_(nowMillis - kSampleNow), seasonDays_(seasonDays()) {}

  long long offsetMillis() const { return offsetMillis_; }
  // One file's text with its times moved.
  std::string shift(std::string_view text) const;
  // A time of the season, moved.
  long long moveSeason(long long millis) const;
  // Makes `to` (emptied first) a copy of the folder `from`: each ".json" file shifted, each other
  // file and the "files" folder (the download host's, served as they are) linked. False with
  // `error` set when the copy cannot be made.
  bool mirror(const std::string& from, const std::string& to, std::string* error) const;

 private:
  // The whole days the season moves by.
  long long seasonDays() const;

  long long offsetMillis_;
  long long seasonDays_;
};

}  // namespace demo
