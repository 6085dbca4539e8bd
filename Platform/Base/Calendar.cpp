/*
 * Converts between instants in seconds and calendar fields through one ICU GregorianCalendar, and
 * answers day questions on top of that. components() and dateFromComponents() are the two
 * conversions; the day methods are built from them and touch no ICU state themselves. The ICU
 * object is mutated by conversions in both directions, so it is used under the mutex, and both
 * conversions call syncZone() first. The mutex is not recursive: a method that calls another
 * public method must not hold it.
 */
#include "Platform/Base/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <string>

#include "Platform/Base/Logging.h"

namespace base {

struct Calendar::Impl {
  std::unique_ptr<icu::GregorianCalendar> calendar;
  bool explicitZone = false;

  // The caller holds the mutex. The zone is replaced only when it differs from the current one,
  // and adoptTimeZone() takes ownership, hence release().
  void syncZone() {
    if (explicitZone || !calendar) return;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    if (zone && *zone != calendar->getTimeZone()) calendar->adoptTimeZone(zone.release());
  }
};

Calendar::Calendar() : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->calendar = std::make_unique<icu::GregorianCalendar>(icu::Locale("zh_CN"), status);
  // Without a calendar the object stays usable: components() gives zeros, dateFromComponents()
  // nullopt, setTimeZone() false.
  if (U_FAILURE(status)) {
    TLOG_ERROR("calendar creation failed: %s", u_errorName(status));
    impl_->calendar.reset();
    return;
  }
  // A strict calendar would report an error for month 13 or day 32 instead of rolling over.
  impl_->calendar->setLenient(true);
}

Calendar::~Calendar() = default;

bool Calendar::setTimeZone(std::string_view zoneId) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!impl_->calendar) return false;
  if (zoneId.empty()) {
    // The old zone stays in the calendar until the next conversion runs syncZone().
    impl_->explicitZone = false;
    return true;
  }
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
      icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.data(),
                                                    static_cast<int32_t>(zoneId.size())))));
  // ICU answers an unrecognised id with its "unknown" zone rather than null, so both are tested
  // before the calendar is changed.
  if (!zone || *zone == icu::TimeZone::getUnknown()) {
    TLOG_WARN("unknown time zone %@", std::string(zoneId));
    return false;
  }
  impl_->calendar->adoptTimeZone(zone.release());
  impl_->explicitZone = true;
  return true;
}

DateComponents Calendar::components(double secondsSince1970) const {
  DateComponents c;
  if (!std::isfinite(secondsSince1970)) return c;
  std::lock_guard<std::mutex> lock(mutex_);
  auto* cal = impl_->calendar.get();
  if (!cal) return c;
  impl_->syncZone();
  // ICU calls do nothing once the status holds a failure, so one check after the last get() covers
  // the whole run.
  UErrorCode status = U_ZERO_ERROR;
  cal->setTime(secondsSince1970 * 1000.0, status);
  c.year = cal->get(UCAL_EXTENDED_YEAR, status);
  // ICU months start at 0: January is 0 there and 1 here.
  c.month = cal->get(UCAL_MONTH, status) + 1;
  c.day = cal->get(UCAL_DAY_OF_MONTH, status);
  c.hour = cal->get(UCAL_HOUR_OF_DAY, status);
  c.minute = cal->get(UCAL_MINUTE, status);
  c.second = cal->get(UCAL_SECOND, status);
  c.millisecond = cal->get(UCAL_MILLISECOND, status);
  c.weekday = cal->get(UCAL_DAY_OF_WEEK, status);
  c.weekOfYear = cal->get(UCAL_WEEK_OF_YEAR, status);
  c.dayOfYear = cal->get(UCAL_DAY_OF_YEAR, status);
  if (U_FAILURE(status)) return DateComponents{};
  return c;
}

std::optional<double> Calendar::dateFromComponents(const DateComponents& c) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* cal = impl_->calendar.get();
  if (!cal) return std::nullopt;
  impl_->syncZone();
  // Drops the fields left by the previous conversion; a stale weekday or week number could
  // otherwise influence the date.
  cal->clear();
  cal->set(UCAL_EXTENDED_YEAR, c.year);
  cal->set(UCAL_MONTH, c.month - 1);
  cal->set(UCAL_DAY_OF_MONTH, c.day);
  cal->set(UCAL_HOUR_OF_DAY, c.hour);
  cal->set(UCAL_MINUTE, c.minute);
  cal->set(UCAL_SECOND, c.second);
  cal->set(UCAL_MILLISECOND, c.millisecond);
  UErrorCode status = U_ZERO_ERROR;
  const UDate date = cal->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return date / 1000.0;
}

// Only the date fields are copied, so the time fields stay 0. When no instant can be made, the
// input comes back unchanged.
double Calendar::startOfDay(double secondsSince1970) const {
  const DateComponents c = components(secondsSince1970);
  DateComponents midnight;
  midnight.year = c.year;
  midnight.month = c.month;
  midnight.day = c.day;
  return dateFromComponents(midnight).value_or(secondsSince1970);
}

// Compares fields, not distance: 23:59 and 00:01 are two minutes apart but on different days.
bool Calendar::isSameDay(double a, double b) const {
  const DateComponents ca = components(a);
  const DateComponents cb = components(b);
  return ca.year == cb.year && ca.month == cb.month && ca.day == cb.day;
}

bool Calendar::isToday(double date, double now) const {
  const double midnight = startOfDay(now);
  return date >= midnight && date < midnight + 86400.0;
}

int Calendar::daysBetween(double from, double to) const {
  // Count whole days between the local dates, independent of the zone's offset changes:
  // compare the dates as if they were UTC midnights.
  const DateComponents a = components(from);
  const DateComponents b = components(to);
  // Days since 1970-01-01. Years are counted from March, so the leap day falls at the end of a
  // year, and 400-year eras have 146097 days. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306,
  // doe 135080, and 584388 + 135080 - 719468 = 0.
  auto daysFromCivil = [](long long y, long long m, long long d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
  };
  return static_cast<int>(daysFromCivil(b.year, b.month, b.day) -
                          daysFromCivil(a.year, a.month, a.day));
}

int Calendar::firstWeekday() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // 1 is Sunday, the answer when the calendar could not be created.
  return impl_->calendar ? static_cast<int>(impl_->calendar->getFirstDayOfWeek()) : 1;
}

int Calendar::minimumDaysInFirstWeek() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return impl_->calendar ? impl_->calendar->getMinimalDaysInFirstWeek() : 1;
}

}  // namespace base
