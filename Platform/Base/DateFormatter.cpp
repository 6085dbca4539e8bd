/*
 * Formats and parses dates through one ICU SimpleDateFormat per object, held in Impl beside a
 * small cache of the last text. A format call takes the object's lock, brings the zone up to date
 * with syncZone, then asks textOf, which answers from the cache or runs ICU. Parsing takes the
 * same lock and zone step but bypasses the cache. A pattern that ICU refuses leaves a null format,
 * which later operations test before use. Code that changes the zone must also call forgetSpan, or
 * a text from the old zone could be returned.
 */
#include "Platform/Base/DateFormatter.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <unordered_map>

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"

namespace base {

namespace {

icu::UnicodeString toUnicode(std::string_view text) {
  const std::u16string units = utf8ToUtf16(text);
  // ICU counts lengths in int32_t, so a longer text becomes an empty string rather than a wrapped
  // length.
  if (units.size() > static_cast<std::size_t>(INT32_MAX)) return icu::UnicodeString();
  return icu::UnicodeString(reinterpret_cast<const UChar*>(units.data()),
                            static_cast<int32_t>(units.size()));
}

std::string toUtf8(const icu::UnicodeString& s) {
  return utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(s.getBuffer()),
                                         static_cast<std::size_t>(s.length())));
}

// The calendar unit within which a pattern's text cannot change: a pattern of date fields only
// ("yyyy-MM", "MM月dd日") gives one text for a whole local month or day.
enum class TextSpan { None, Day, Month };

// Starts at the widest span and narrows it: a day field lowers it to Day for good, and a letter in
// neither list ends the scan with None. "yyyy-MM" stays Month, "MM月dd日" ends as Day, and
// "yyyy-MM-dd HH:mm" stops at the H with None.
TextSpan textSpanOf(std::string_view pattern) {
  static constexpr std::string_view kMonthLevel = "GyuUrQqML";
  static constexpr std::string_view kDayLevel = "YwWdDFgEec";  // Y: the week-based year
  TextSpan span = TextSpan::Month;
  bool quoted = false;
  for (const char c : pattern) {
    // Quoted letters are literal text, not fields. A doubled '' flips the flag twice and so
    // changes nothing.
    if (c == '\'') quoted = !quoted;
    if (quoted || !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
    if (kDayLevel.find(c) != std::string_view::npos) {
      span = TextSpan::Day;
    } else if (kMonthLevel.find(c) == std::string_view::npos) {
      return TextSpan::None;
    }
  }
  return span;
}

}  // namespace

struct DateFormatter::Impl {
  std::unique_ptr<icu::SimpleDateFormat> format;
  bool explicitZone = false;
  TextSpan span = TextSpan::None;
  // The last text formatted and the local day or month around its instant, [from, to) in ICU
  // milliseconds: a list of posts formats the month of each, mostly the same one. `repeated`:
  // the last two calls gave one text, so working out the span is likely to pay.
  std::string lastText;
  // Equal bounds mean that no span is held; textOf tests from < to before it trusts lastText.
  UDate from = 0, to = 0;
  bool repeated = false;

  // Follows the device zone unless a zone was set, so a formatter made before a zone change
  // still formats in the zone of the moment.
  void syncZone() {
    if (explicitZone) return;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    // Replacing the zone only when it differs keeps the cached span alive between calls.
    // adoptTimeZone takes ownership, hence the release().
    if (zone && *zone != format->getTimeZone()) {
      format->adoptTimeZone(zone.release());
      forgetSpan();
    }
  }
  void forgetSpan() {
    lastText.clear();
    from = to = 0;
    repeated = false;
  }

  std::string formatted(UDate date) const {
    icu::UnicodeString out;
    format->format(date, out);
    return toUtf8(out);
  }

  // With "yyyy-MM" and four dates in one month, the first call stores the text, the second sets
  // `repeated`, the third calls noteSpan, and the fourth returns lastText without running ICU. A
  // different text drops the span and starts the count again.
  std::string textOf(UDate date) {
    if (span == TextSpan::None) return formatted(date);
    if (from < to && date >= from && date < to) return lastText;
    std::string text = formatted(date);
    const bool again = !lastText.empty() && text == lastText;
    from = to = 0;
    if (again && repeated) noteSpan(date, text);
    repeated = again;
    lastText = text;
    return text;
  }

  // The local day or month of `date`, kept only when its first and last instants format as
  // `text` does (a zone whose change skips the midnight is left uncached).
  void noteSpan(UDate date, const std::string& text) {
    // Works on a clone, because setting fields on the formatter's own calendar would disturb its
    // state.
    std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
    if (!calendar) return;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(date, status);
    // Going to the 1st before adding a month also avoids a clamped day: any date in February 2024
    // gives February 1 to March 1, both at local midnight.
    if (span == TextSpan::Month) calendar->set(UCAL_DATE, 1);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate start = calendar->getTime(status);
    calendar->add(span == TextSpan::Month ? UCAL_MONTH : UCAL_DATE, 1, status);
    const UDate end = calendar->getTime(status);
    // ICU calls do nothing once status holds a failure, so one check covers all the steps above.
    if (U_FAILURE(status) || !(start <= date && date < end)) return;
    // `end` is exclusive, so end - 1 is the last millisecond of the span.
    if (formatted(start) != text || formatted(end - 1) != text) return;
    from = start;
    to = end;
  }
};


DateFormatter::DateFormatter(std::string_view pattern, std::string_view locale)
    : pattern_(pattern), impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  // The view need not end in a null character, so a temporary string supplies one for ICU.
  const icu::Locale loc(std::string(locale).c_str());
  impl_->format = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), loc, status);
  if (U_FAILURE(status)) {
    TLOG_WARN("invalid date pattern %@: %s", pattern_, u_errorName(status));
    impl_->format.reset();
    return;
  }
  impl_->format->setLenient(false);
  impl_->span = textSpanOf(pattern);
}

DateFormatter::~DateFormatter() = default;

// The lock is held while a formatter is built, so two threads asking for a new pattern get the
// same object. Refused patterns are kept as well, and entries are never removed.
std::shared_ptr<DateFormatter> DateFormatter::cached(std::string_view pattern) {
  static std::mutex mutex;
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<DateFormatter>>();
  std::lock_guard<std::mutex> lock(mutex);
  const std::string key(pattern);
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  auto formatter = std::make_shared<DateFormatter>(pattern);
  cache->emplace(key, formatter);
  return formatter;
}

bool DateFormatter::isValid() const { return impl_->format != nullptr; }

bool DateFormatter::setTimeZone(std::string_view zoneId) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!impl_->format) return false;
  if (zoneId.empty()) {
    // The old zone stays in the format until the next call, when syncZone swaps it and forgets the
    // span if the device zone differs.
    impl_->explicitZone = false;
    return true;
  }
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toUnicode(zoneId)));
  // ICU answers an unrecognised id with its "unknown" zone, not with null, so both are tested.
  if (!zone || *zone == icu::TimeZone::getUnknown()) {
    TLOG_WARN("unknown time zone %@", std::string(zoneId));
    return false;
  }
  impl_->format->adoptTimeZone(zone.release());
  impl_->explicitZone = true;
  impl_->forgetSpan();
  return true;
}

// `index` must be 0 (AM) or 1 (PM), as it is used unchecked. ICU replaces both strings together,
// so the current pair is copied first to keep the other one.
void DateFormatter::setAmPm(int index, std::string_view symbol) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!impl_->format) return;
  icu::DateFormatSymbols symbols(*impl_->format->getDateFormatSymbols());
  int32_t count = 0;
  const icu::UnicodeString* current = symbols.getAmPmStrings(count);
  icu::UnicodeString strings[2];
  for (int i = 0; i < 2 && i < count; ++i) strings[i] = current[i];
  strings[index] = toUnicode(symbol);
  symbols.setAmPmStrings(strings, 2);
  impl_->format->setDateFormatSymbols(symbols);
  impl_->forgetSpan();
}

void DateFormatter::setAmSymbol(std::string_view symbol) { setAmPm(0, symbol); }
void DateFormatter::setPmSymbol(std::string_view symbol) { setAmPm(1, symbol); }

std::string DateFormatter::stringFromDate(double secondsSince1970) const {
  if (!std::isfinite(secondsSince1970)) return std::string();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!impl_->format) return std::string();
  // Although the method is const, this and textOf change the state behind impl_, so formatting
  // needs the lock too.
  impl_->syncZone();
  return impl_->textOf(static_cast<UDate>(secondsSince1970 * 1000.0));
}

std::optional<double> DateFormatter::dateFromString(std::string_view text) const {
  const icu::UnicodeString source = toUnicode(text);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!impl_->format || source.isEmpty()) return std::nullopt;
  impl_->syncZone();
  icu::ParsePosition pos(0);
  const UDate date = impl_->format->parse(source, pos);
  // ICU may stop early and still succeed: with "yyyy-MM-dd", "2024-01-02x" parses up to index 10
  // of 11 and is refused here.
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != source.length()) return std::nullopt;
  return date / 1000.0;
}

std::optional<std::int64_t> DateFormatter::millisecondsFromLocalString(std::string_view text) {
  const auto seconds = cached("yyyy-MM-dd HH:mm:ss")->dateFromString(text);
  if (!seconds) return std::nullopt;
  // Rounds instead of truncating, so a product just below a whole millisecond does not lose one.
  return static_cast<std::int64_t>(std::llround(*seconds * 1000.0));
}

std::string DateFormatter::localStringFromMilliseconds(std::int64_t milliseconds) {
  return cached("yyyy-MM-dd HH:mm:ss")->stringFromDate(static_cast<double>(milliseconds) / 1000.0);
}

}  // namespace base
