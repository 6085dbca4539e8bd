/*
 * Moves the times inside fixture texts so that the sample data looks fresh when the server starts.
 * mirror() walks a folder and passes each JSON text it copies to shift(), which scans it once and
 * decides at each run of digits whether it is a time and which rule moves it. Text that matches no
 * rule is copied as it stands. Sample and reminder times move by a fixed distance; season times go
 * through moveSeason(), by whole days on the local wall clock. Both distances are set in the
 * constructor.
 */
#include "tools/demo-server/SampleTimes.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "Platform/Base/FileUtil.h"

namespace demo {

namespace {

// 2013-01-01 and 2015-01-01, UTC: the years the sample data is written in.
constexpr long long kFirstSampleSecond = 1356998400LL;
constexpr long long kLastSampleSecond = 1420070400LL;

// 2029-01-01 and 2031-01-01, UTC: the years of the activities' season.
constexpr long long kFirstSeasonSecond = 1861920000LL;
constexpr long long kLastSeasonSecond = 1924992000LL;

bool inSeasonYears(long long seconds) { return seconds >= kFirstSeasonSecond && seconds < kLastSeasonSecond; }

// 2017-01-01 and 2018-01-01, UTC: the year the second account's reminders are written in.
constexpr long long kFirstRemindersSecond = 1483228800LL;
constexpr long long kLastRemindersSecond = 1514764800LL;

bool inRemindersYear(long long seconds) { return seconds >= kFirstRemindersSecond && seconds < kLastRemindersSecond; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool inSampleYears(long long seconds) { return seconds >= kFirstSampleSecond && seconds < kLastSampleSecond; }

long long digitsValue(std::string_view digits) {
  long long value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The key whose value starts at `at`: `"time": "` or `"time":` before it, else "".
std::string_view keyBefore(std::string_view text, std::size_t at) {
  // Walks backwards from the value: an optional quote, spaces, the colon, spaces, then the key
  // between its quotes. For "time": "1400000000" it stops just after the key's opening quote and
  // returns time; a value with no colon before it, as in an array, gives an empty key.
  std::size_t i = at;
  if (i > 0 && text[i - 1] == '"') --i;
  while (i > 0 && text[i - 1] == ' ') --i;
  if (i == 0 || text[i - 1] != ':') return {};
  --i;
  while (i > 0 && text[i - 1] == ' ') --i;
  if (i == 0 || text[i - 1] != '"') return {};
  const std::size_t end = --i;
  while (i > 0 && text[i - 1] != '"') --i;
  return text.substr(i, end - i);
}

// "YYYY-MM-DD hh:mm:ss" at `at` of a sample year, as seconds (UTC arithmetic); -1 otherwise.
long long dateTimeAt(std::string_view text, std::size_t at) {
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() - at < kShape.size()) return -1;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] == 'd' ? !isDigit(text[at + i]) : text[at + i] != kShape[i]) return -1;
  }
  if (at + kShape.size() < text.size() && isDigit(text[at + kShape.size()])) return -1;
  std::tm when{};
  when.tm_year = static_cast<int>(digitsValue(text.substr(at, 4))) - 1900;
  when.tm_mon = static_cast<int>(digitsValue(text.substr(at + 5, 2))) - 1;
  when.tm_mday = static_cast<int>(digitsValue(text.substr(at + 8, 2)));
  when.tm_hour = static_cast<int>(digitsValue(text.substr(at + 11, 2)));
  when.tm_min = static_cast<int>(digitsValue(text.substr(at + 14, 2)));
  when.tm_sec = static_cast<int>(digitsValue(text.substr(at + 17, 2)));
  const long long seconds = static_cast<long long>(timegm(&when));
  return inSampleYears(seconds) ? seconds : -1;
}

// The fixtures write the season's times as China's clock shows them.
constexpr long long kChinaOffsetSeconds = 8 * 3600;
constexpr long long kDaySeconds = 86400;

// The wall clock of `seconds` in the local zone (the device's: the demo runs beside the app), as
// seconds of UTC arithmetic.
long long localWallClock(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<long long>(timegm(&local));
}

// The instant the local zone shows the wall clock `wall` (seconds of UTC arithmetic) at.
long long fromLocalWallClock(long long wall) {
  const std::time_t t = static_cast<std::time_t>(wall);
  std::tm fields{};
  gmtime_r(&t, &fields);
  // gmtime_r has set this to 0 (no summer time); -1 lets mktime find out for the date itself, else
  // summer times would come out an hour off.
  fields.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&fields));
}

}  // namespace

long long SampleTimes::seasonDays() const {
  // The constructor calls this while it is still setting members, so offsetMillis_ must stay
  // declared before seasonDays_.
  const long long nowWall = localWallClock((kSampleNow + offsetMillis_) / 1000);
  const long long seasonWall = kSeasonNow / 1000 + kChinaOffsetSeconds;
  const long long apart = nowWall - seasonWall;
  // Rounds towards minus infinity, so the season's moment never lands after the start's wall
  // clock: -1 second apart gives -1 day, where plain division would give 0, and exactly -86400
  // gives -1 too.
  return apart >= 0 ? apart / kDaySeconds : -((-apart + kDaySeconds - 1) / kDaySeconds);
}

long long SampleTimes::moveSeason(long long millis) const {
  const long long wall = millis / 1000 + kChinaOffsetSeconds + seasonDays_ * kDaySeconds;
  return fromLocalWallClock(wall) * 1000 + millis % 1000;
}

std::string SampleTimes::shift(std::string_view text) const {
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isDigit(text[i]) || (i > 0 && isDigit(text[i - 1]))) {
      out += text[i++];
      continue;
    }
    if (const long long seconds = dateTimeAt(text, i); seconds >= 0) {
      std::time_t moved = static_cast<std::time_t>(seconds + offsetMillis_ / 1000);
      std::tm when{};
      gmtime_r(&moved, &when);
      char buffer[32];
      std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &when);
      out += buffer;
      i += 19;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end])) ++end;
    const std::string_view digits = text.substr(i, end - i);
    // Only runs of these two lengths are turned into a number, which keeps longer ones from
    // overflowing.
    const long long value = digits.size() == 13 || digits.size() == 10 ? digitsValue(digits) : -1;
    if (digits.size() == 13 && inSampleYears(value / 1000)) {
      out += std::to_string(value + offsetMillis_);
    } else if (digits.size() == 13 && inSeasonYears(value / 1000)) {
      out += std::to_string(moveSeason(value));
    } else if (digits.size() == 13 && inRemindersYear(value / 1000)) {
      // offsetMillis_ is measured from kSampleNow, so adding both gives the server's start: a
      // reminder written at kRemindersNow gets exactly the start.
      out += std::to_string(value - kRemindersNow + kSampleNow + offsetMillis_);
    } else if (digits.size() == 10 && inSampleYears(value) && keyBefore(text, i) == "time") {
      // Ten digits are taken as seconds only under the key "time"; any other ten-digit number in
      // that range must stay. The value 1400000000 is 1000 seconds before kSampleNow and so comes
      // out about 1000 seconds before the start.
      out += std::to_string(value + offsetMillis_ / 1000);
    } else {
      out += digits;
    }
    i = end;
  }
  return out;
}

bool SampleTimes::mirror(const std::string& from, const std::string& to, std::string* error) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The folder `to` is deleted with all it holds, so it must not be or contain `from`; links in an
  // older copy are removed without touching their targets.
  fs::remove_all(to, ec);
  fs::create_directories(to, ec);
  if (ec) {
    *error = to + ": " + ec.message();
    return false;
  }
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    const fs::path target = fs::path(to) / entry.path().filename();
    const bool folder = entry.is_directory();
    if (folder && entry.path().filename() != "files") {
      if (!mirror(entry.path().string(), target.string(), error)) return false;
    } else if (!folder && entry.path().extension() == ".json") {
      const auto text = base::FileUtil::readText(entry.path().string());
      if (!text || !base::FileUtil::writeFile(target.string(), shift(*text), false)) {
        *error = entry.path().string() + ": cannot be copied";
        return false;
      }
    } else {
      // A relative link target would be looked up from the copy's folder, hence the absolute path.
      fs::create_symlink(fs::absolute(entry.path()), target, ec);
      if (ec) {
        *error = target.string() + ": " + ec.message();
        return false;
      }
    }
  }
  // If `from` cannot be opened, the loop runs zero times and ec still holds the reason.
  if (ec) *error = from + ": " + ec.message();
  return !ec;
}

}  // namespace demo
