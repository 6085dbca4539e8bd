// The Gregorian calendar in the device's time zone (ICU's default zone, following TZ, read at
// each call) unless a zone is set. Instants are doubles of seconds since 1970.
//
// Week rules are those of zh_CN in ICU's data: the week starts on Monday (firstWeekday() == 2)
// and the first week of a year is the one holding at least one day of it
// (minimumDaysInFirstWeek() == 1). Weekdays count 1 = Sunday .. 7 = Saturday whatever the first
// weekday is.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace base {

struct DateComponents {
  int year = 0;
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 0;     // 1 = Sunday .. 7 = Saturday (filled by components(), ignored on input)
  int weekOfYear = 0;  // filled by components(), ignored on input
  int dayOfYear = 0;   // 1..366, filled by components(), ignored on input
};

class Calendar {
 public:
  Calendar();
  ~Calendar();
  Calendar(const Calendar&) = delete;
  Calendar& operator=(const Calendar&) = delete;

  // An Olson id; "" returns to the device zone. Returns false (zone unchanged) when unknown.
  bool setTimeZone(std::string_view zoneId);

  DateComponents components(double secondsSince1970) const;
  // Year, month, day, hour, minute, second, millisecond; out-of-range fields roll over
  // (month 13 is January of the next year), as the phone's calendar does. Nothing when the
  // fields cannot make an instant.
  std::optional<double> dateFromComponents(const DateComponents& components) const;

  // Local midnight of the day holding the instant.
  double startOfDay(double secondsSince1970) const;
  bool isSameDay(double a, double b) const;
  // `date` lies in [midnight of `now`'s day, that midnight + 86 400 s).
  bool isToday(double date, double now) const;
  // Calendar days from the day of `from` to the day of `to` (negative when `to` is earlier).
  int daysBetween(double from, double to) const;

  int firstWeekday() const;
  int minimumDaysInFirstWeek() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  mutable std::mutex mutex_;
};

}  // namespace base
