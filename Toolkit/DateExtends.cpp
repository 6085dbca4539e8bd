/*
 * Turns seconds since 1970 into fields and texts through one shared calendar and the formatters
 * cached per format. The relative texts all come from prettyDateWithReference(), which goes by
 * seconds elapsed and not by calendar days: 23:00 seen from 01:00 the next day still counts as 2
 * hours. isToday() goes by the calendar day instead.
 */
#include "Toolkit/DateExtends.h"

#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"

namespace {

const base::Calendar& calendar() {
  static const auto* c = new base::Calendar();  // the device zone, read at each call
  return *c;
}

std::string relative(int count, const char* key) {
  return base::format("%d %@", count, base::Bundle::localizedString(key));
}

}  // namespace

base::DateComponents DateExtends::dateComponents(double date) { return calendar().components(date); }
int DateExtends::getDay(double date) { return dateComponents(date).day; }
int DateExtends::getMonth(double date) { return dateComponents(date).month; }
int DateExtends::getYear(double date) { return dateComponents(date).year; }
int DateExtends::getHour(double date) { return dateComponents(date).hour; }
int DateExtends::getMinute(double date) { return dateComponents(date).minute; }

std::string DateExtends::prettyDateWithReference(double date, double reference, std::string_view format) {
  const double t = reference - date;
  // A date after the reference makes t negative and its floor below zero, so it passes this test
  // and ends at "just now".
  if (std::floor(t / 86400) > 0) return parseDateWithFormat(date, format);
  if (t < 60) return base::Bundle::localizedString("just now");
  if (t < 120) return relative(1, "minute ago");
  // 150 s gives floor(2.5) = 2. The tests run from short to long, so each one needs only its upper
  // bound.
  if (t < 3600) return relative(static_cast<int>(std::floor(t / 60)), "minute ago");
  if (t < 7200) return relative(1, "hours ago");
  if (t < 86400) return relative(static_cast<int>(std::floor(t / 3600)), "hours ago");
  return parseDateWithFormat(date, format);
}

// The format shows only from a full day on; below that the text is the same relative one.
std::string DateExtends::prettyDateWithReferenceMMDD(double date, double reference) {
  return prettyDateWithReference(date, reference, "MM-dd");
}

std::string DateExtends::prettyDateWithReferenceHHmm(double date, double reference) {
  return prettyDateWithReference(date, reference, "HH:mm");
}

std::string DateExtends::prettyDate(double date) { return prettyDateWithReference(date, base::Clock::now()); }

std::string DateExtends::parseDateWithFormat(double date, std::string_view format) {
  return base::DateFormatter::cached(format)->stringFromDate(date);
}

std::string DateExtends::parseDateWithFormat(std::string_view format, std::string_view millis) {
  // "1500" becomes 1.5 s. Both parameters are string views with the format first, so swapped
  // arguments still compile.
  return parseDateWithFormat(base::Value(std::string(millis)).doubleValue() / 1000.0, format);
}

std::optional<double> DateExtends::dateFromString(std::string_view text) {
  return base::DateFormatter::cached("yyyy-MM-dd")->dateFromString(text);
}

bool DateExtends::isToday(double date) { return calendar().isToday(date, base::Clock::now()); }
