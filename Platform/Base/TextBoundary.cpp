/*
 * Splits UTF-8 text into user-perceived characters and folds case and accents for searching, both
 * through ICU on a UTF-16 copy. Counting, range lookup and cutting rest on one ascending boundary
 * list that starts at 0 and ends at the text's UTF-16 length. Searching and comparing instead run
 * on folded copies of both sides. When ICU fails, both paths fall back to a simpler result rather
 * than report an error.
 */
#include "Platform/Base/TextBoundary.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>

#include "Platform/Base/Logging.h"

namespace base {

namespace {

// Creating a break iterator loads rule data; cloning a prototype is much cheaper. ICU break
// iterators are not thread-safe, so each call works on its own clone.
std::unique_ptr<icu::BreakIterator> newCharacterIterator() {
  // The lock covers both the one-time creation and the clone, since the prototype is shared by all
  // threads. A failed creation is remembered, so it is logged once and not retried.
  static std::mutex mutex;
  static icu::BreakIterator* prototype = nullptr;
  static bool failed = false;
  std::lock_guard<std::mutex> lock(mutex);
  if (!prototype && !failed) {
    UErrorCode status = U_ZERO_ERROR;
    prototype = icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status);
    if (U_FAILURE(status) || !prototype) {
      TLOG_ERROR("character break iterator unavailable: %s", u_errorName(status));
      delete prototype;
      prototype = nullptr;
      failed = true;
    }
  }
  return std::unique_ptr<icu::BreakIterator>(prototype ? prototype->clone() : nullptr);
}

// The result is never empty, and callers rely on that when they use back() or size() - 1.
std::vector<std::size_t> boundariesOf(const std::u16string& units) {
  std::vector<std::size_t> out{0};
  if (units.empty()) return out;
  auto it = newCharacterIterator();
  if (!it || units.size() > static_cast<std::size_t>(INT32_MAX)) {
    // Without ICU data, code points are the best boundaries left.
    for (std::size_t i = 1; i < units.size(); ++i) {
      // Skips only the offset between the halves of a surrogate pair: "a" plus an emoji has 3
      // units and gives {0, 1, 3}.
      if (!(units[i] >= 0xDC00 && units[i] <= 0xDFFF && units[i - 1] >= 0xD800 &&
            units[i - 1] <= 0xDBFF))
        out.push_back(i);
    }
    out.push_back(units.size());
    return out;
  }
  // This constructor aliases the buffer without copying, so `units` must stay alive and unchanged
  // while the iterator runs.
  const icu::UnicodeString text(false, reinterpret_cast<const UChar*>(units.data()),
                                static_cast<int32_t>(units.size()));
  it->setText(text);
  for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
    out.push_back(static_cast<std::size_t>(b));
  if (out.back() != units.size()) out.push_back(units.size());
  return out;
}

// Returns the units unfolded when they are too long or ICU fails. Decomposing and folding can
// lengthen text, while ICU lengths are int32_t.
std::u16string fold(std::string_view text) {
  const std::u16string units = utf8ToUtf16(text);
  if (units.empty() || units.size() > static_cast<std::size_t>(INT32_MAX / 4)) return units;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return units;
  const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(units.data()),
                                  static_cast<int32_t>(units.size()));
  // Decomposing comes first because "é" may be a single code point; only as "e" plus U+0301 does
  // it have a mark to drop.
  icu::UnicodeString decomposed = nfd->normalize(source, status);
  if (U_FAILURE(status)) return units;
  icu::UnicodeString stripped;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
    i += U16_LENGTH(c);
  }
  stripped.foldCase(U_FOLD_CASE_DEFAULT);
  icu::UnicodeString composed = nfc->normalize(stripped, status);
  if (U_FAILURE(status)) return units;
  return std::u16string(reinterpret_cast<const char16_t*>(composed.getBuffer()),
                        static_cast<std::size_t>(composed.length()));
}

}  // namespace

std::vector<std::size_t> graphemeBoundaries(std::string_view text) {
  return boundariesOf(utf8ToUtf16(text));
}

// Neighbouring boundaries form a range: "e", U+0301, "x" gives {0, 2, 3}, hence {0, 2} and {2, 1}.
std::vector<Utf16Range> composedCharacterRanges(std::string_view text) {
  const std::vector<std::size_t> b = graphemeBoundaries(text);
  std::vector<Utf16Range> out;
  out.reserve(b.size());
  for (std::size_t i = 1; i < b.size(); ++i) out.push_back({b[i - 1], b[i] - b[i - 1]});
  return out;
}

std::vector<std::string> composedCharacters(std::string_view text) {
  const std::u16string units = utf8ToUtf16(text);
  const std::vector<std::size_t> b = boundariesOf(units);
  std::vector<std::string> out;
  out.reserve(b.size());
  for (std::size_t i = 1; i < b.size(); ++i)
    out.push_back(utf16ToUtf8(std::u16string_view(units).substr(b[i - 1], b[i] - b[i - 1])));
  return out;
}

std::size_t composedCharacterCount(std::string_view text) {
  return graphemeBoundaries(text).size() - 1;
}

Utf16Range rangeOfComposedCharacterSequenceAtIndex(std::string_view text, std::size_t index) {
  const std::vector<std::size_t> b = graphemeBoundaries(text);
  // Also covers empty text, and guarantees that upper_bound finds a boundary above the index.
  if (index >= b.back()) return {};
  auto upper = std::upper_bound(b.begin(), b.end(), index);
  const std::size_t start = *(upper - 1);
  return {start, *upper - start};
}

std::string cutToUtf16Limit(std::string_view text, std::size_t limit) {
  const std::u16string units = utf8ToUtf16(text);
  // Even text that fits passes through UTF-16, so invalid UTF-8 comes back as U+FFFD.
  if (units.size() <= limit) return utf16ToUtf8(units);
  const std::vector<std::size_t> b = boundariesOf(units);
  // With boundaries {0, 2, 3} and limit 1, the end is 0: a first character that does not fit
  // leaves an empty string.
  auto upper = std::upper_bound(b.begin(), b.end(), limit);
  const std::size_t end = *(upper - 1);  // the boundary at or below the limit
  return utf16ToUtf8(std::u16string_view(units).substr(0, end));
}

// The dots come on top of `keep`, so a cut result can reach keep + 3 units.
std::string cutToUtf16LimitWithEllipsis(std::string_view text, std::size_t wholeLimit, std::size_t keep) {
  if (utf16Length(text) <= wholeLimit) return std::string(text);
  return cutToUtf16Limit(text, keep) + "...";
}

std::string foldCaseAndDiacritics(std::string_view text) { return utf16ToUtf8(fold(text)); }

bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view needle) {
  if (needle.empty()) return false;
  const std::u16string n = fold(needle);
  if (n.empty()) return false;  // a needle made only of marks matches nothing
  return fold(text).find(n) != std::u16string::npos;
}

// Orders by UTF-16 unit, not by a language's collation; "Café" and "cafe" give 0.
int compareIgnoringCaseAndDiacritics(std::string_view a, std::string_view b) {
  const int r = fold(a).compare(fold(b));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace base
