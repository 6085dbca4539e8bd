// Date helpers every screen shares: calendar fields, relative time texts ("just now", minutes or
// hours ago, else a formatted date) and formatting through one cache of formatters. Dates are
// seconds since 1970; calendar fields and formats use the device's zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Calendar.h"

class DateExtends {
 public:
  DateExtends() = delete;

  static base::DateComponents dateComponents(double date);
  static int getDay(double date);
  static int getMonth(double date);
  static int getYear(double date);
  static int getHour(double date);
  static int getMinute(double date);

  // Against the reference: under 60 s (or in the future) "just now"; under an hour the minutes
  // ("1" below 120 s); under a day the hours; a day or more the date in the format.
  static std::string prettyDateWithReference(double date, double reference,
                                             std::string_view format = "yyyy-MM-dd HH:mm");
  static std::string prettyDateWithReferenceMMDD(double date, double reference);
  static std::string prettyDateWithReferenceHHmm(double date, double reference);
  // Against the current time.
  static std::string prettyDate(double date);

  // The date formatted with the cached formatter of the format.
  static std::string parseDateWithFormat(double date, std::string_view format);
  // A time given as decimal milliseconds since 1970, formatted the same way.
  static std::string parseDateWithFormat(std::string_view format, std::string_view millis);
  // A "yyyy-MM-dd" text as a date; nullopt when it does not parse.
  static std::optional<double> dateFromString(std::string_view text);
  // From midnight of the current day (Gregorian) up to, not including, 86400 s later.
  static bool isToday(double date);
};
