// Date formatting and parsing with TR35 patterns ("yyyy-MM-dd HH:mm", "MM月dd日,EEE HH:mm"),
// on ICU. An instant is a double of seconds since 1970.
//
// The locale is zh_CN unless given ("EEE" prints 周一..周日, "hh" is the 12-hour clock with no
// marker unless the pattern has "a"). The time zone is the device's zone (ICU's default zone,
// which follows TZ) read at each call, unless one is set.
//
// A formatter may be shared between threads: format and parse run under its own lock, because
// the ICU formatter underneath is not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace base {

class DateFormatter {
 public:
  explicit DateFormatter(std::string_view pattern, std::string_view locale = "zh_CN");
  ~DateFormatter();
  DateFormatter(const DateFormatter&) = delete;
  DateFormatter& operator=(const DateFormatter&) = delete;

  // One shared zh_CN formatter per pattern, in the device zone. Callers must not change its
  // zone or symbols; make an own formatter for that.
  static std::shared_ptr<DateFormatter> cached(std::string_view pattern);

  // False when ICU refused the pattern; such a formatter formats "" and parses nothing.
  bool isValid() const;
  const std::string& pattern() const { return pattern_; }

  // An Olson id ("UTC", "Asia/Shanghai"); "" returns to the device zone. An unknown id is
  // logged and leaves the zone unchanged; returns whether the id was accepted.
  bool setTimeZone(std::string_view zoneId);
  void setAmSymbol(std::string_view symbol);
  void setPmSymbol(std::string_view symbol);

  // "" for an invalid formatter or a non-finite instant.
  std::string stringFromDate(double secondsSince1970) const;
  // The whole text must match the pattern (non-lenient: no month 13, no trailing text).
  std::optional<double> dateFromString(std::string_view text) const;

  // "yyyy-MM-dd HH:mm:ss" in the device zone <-> milliseconds since 1970.
  static std::optional<std::int64_t> millisecondsFromLocalString(std::string_view text);
  static std::string localStringFromMilliseconds(std::int64_t milliseconds);

 private:
  struct Impl;
  void setAmPm(int index, std::string_view symbol);

  std::string pattern_;
  std::unique_ptr<Impl> impl_;
  mutable std::mutex mutex_;
};

}  // namespace base
