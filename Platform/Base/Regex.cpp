/*
 * Wraps ICU regular expressions for UTF-8 callers. The constructor compiles the pattern once; each
 * query then converts its text to UTF-16, makes a matcher of its own from the compiled pattern,
 * and turns results back into UTF-8. Match positions count UTF-16 units, not bytes of the text
 * passed in. A pattern that fails to compile leaves an object that can still be called: queries
 * find nothing and replacements return the text as it was. cached shares compiled objects between
 * callers.
 */
#include "Platform/Base/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <climits>
#include <mutex>
#include <unordered_map>

#include "Platform/Base/Logging.h"

namespace base {

namespace {

// ICU lengths are int32_t, so longer text sets ok to false. Callers must test ok before using the
// result, because the empty string returned then would be matched like real empty text.
icu::UnicodeString toUnicode(std::string_view text, bool& ok) {
  std::u16string units = utf8ToUtf16(text);
  ok = units.size() <= static_cast<std::size_t>(INT32_MAX);
  if (!ok) return icu::UnicodeString();
  return icu::UnicodeString(reinterpret_cast<const UChar*>(units.data()),
                            static_cast<int32_t>(units.size()));
}

// start and end are UTF-16 offsets into s, end exclusive. In "é1" the digit starts at 1, although
// it is the third byte in UTF-8.
std::string toUtf8(const icu::UnicodeString& s, int32_t start, int32_t end) {
  if (start < 0 || end < start) return std::string();
  return utf16ToUtf8(
      std::u16string_view(reinterpret_cast<const char16_t*>(s.getBuffer()) + start,
                          static_cast<std::size_t>(end - start)));
}

// Copies the matcher's present match, so it is valid only after a successful find. Index 0 is the
// whole match and the groups follow. For "(a)|(b)" on "b", group 1 took no part and starts at -1,
// so it gets a default range and empty text, while group 2 still sits at index 2 with start 0 and
// length 1.
Regex::Match currentMatch(icu::RegexMatcher& m, const icu::UnicodeString& subject) {
  Regex::Match match;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t groups = m.groupCount();
  match.groups.reserve(static_cast<std::size_t>(groups) + 1);
  match.texts.reserve(static_cast<std::size_t>(groups) + 1);
  for (int32_t g = 0; g <= groups; ++g) {
    // ICU calls return without working when status already holds a failure, so a leftover error
    // would blank the groups after it.
    status = U_ZERO_ERROR;
    const int32_t start = m.start(g, status);
    const int32_t end = m.end(g, status);
    if (U_FAILURE(status) || start < 0) {
      match.groups.push_back(Utf16Range{});
      match.texts.emplace_back();
      continue;
    }
    match.groups.push_back(Utf16Range{static_cast<std::size_t>(start),
                                      static_cast<std::size_t>(end - start)});
    match.texts.push_back(toUtf8(subject, start, end));
  }
  return match;
}

}  // namespace

struct Regex::Impl {
  // Null marks an invalid pattern; isValid tests exactly this, and queries must check it before
  // they dereference the pointer.
  std::unique_ptr<icu::RegexPattern> compiled;
};

Regex::Regex(std::string_view pattern, unsigned options)
    : pattern_(pattern), options_(options), impl_(std::make_unique<Impl>()) {
  uint32_t flags = 0;
  if (options & kCaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
  if (options & kDotAll) flags |= UREGEX_DOTALL;
  if (options & kMultiline) flags |= UREGEX_MULTILINE;
  bool ok;
  const icu::UnicodeString source = toUnicode(pattern, ok);
  UParseError parseError{};
  UErrorCode status = U_ZERO_ERROR;
  if (ok) {
    impl_->compiled.reset(icu::RegexPattern::compile(source, flags, parseError, status));
  }
  if (!ok || U_FAILURE(status)) {
    impl_->compiled.reset();
    TLOG_WARN("invalid regular expression %@: %s at offset %d", pattern_, u_errorName(status),
              parseError.offset);
  }
}

Regex::~Regex() = default;

std::shared_ptr<const Regex> Regex::cached(std::string_view pattern, unsigned options) {
  static std::mutex mutex;
  // Allocated once and never destroyed, so the cache stays usable while other static objects are
  // torn down at exit.
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<const Regex>>();
  // The options lead the key because the same pattern compiles differently under other flags.
  // Their decimal digits hold no slash, so the first '/' ends them: options 1 with pattern "2/x"
  // gives "1/2/x".
  std::string key = std::to_string(options);
  key.push_back('/');
  key.append(pattern);
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  // Patterns are written in code, so the set is small; the bound only guards against a
  // caller that builds patterns from data.
  if (cache->size() >= 512) cache->clear();
  // Compiling under the lock means that threads asking for the same key share one object. Invalid
  // patterns are stored too, so their warning is not repeated on every call. Callers hold shared
  // pointers, so clearing the cache leaves their objects alive.
  auto regex = std::make_shared<const Regex>(pattern, options);
  cache->emplace(std::move(key), regex);
  return regex;
}

bool Regex::isValid() const { return impl_->compiled != nullptr; }

std::size_t Regex::numberOfCaptureGroups() const {
  if (!isValid()) return 0;
  UErrorCode status = U_ZERO_ERROR;
  // The group count belongs to the pattern, so this matcher needs no subject.
  std::unique_ptr<icu::RegexMatcher> m(impl_->compiled->matcher(status));
  if (U_FAILURE(status)) return 0;
  return static_cast<std::size_t>(m->groupCount());
}

bool Regex::matches(std::string_view text) const {
  if (!isValid()) return false;
  bool ok;
  const icu::UnicodeString subject = toUnicode(text, ok);
  if (!ok) return false;
  UErrorCode status = U_ZERO_ERROR;
  // The matcher refers to subject without copying it. Here and in the methods below, subject is
  // declared first so that it outlives the matcher.
  std::unique_ptr<icu::RegexMatcher> m(impl_->compiled->matcher(subject, status));
  if (U_FAILURE(status)) return false;
  // The whole text has to match, unlike with find: pattern "b" fails here on "abc", while
  // firstMatch finds it at 1.
  const bool result = m->matches(status);
  return U_SUCCESS(status) && result;
}

std::optional<Regex::Match> Regex::firstMatch(std::string_view text) const {
  if (!isValid()) return std::nullopt;
  bool ok;
  const icu::UnicodeString subject = toUnicode(text, ok);
  if (!ok) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(impl_->compiled->matcher(subject, status));
  if (U_FAILURE(status)) return std::nullopt;
  if (!m->find(status) || U_FAILURE(status)) return std::nullopt;
  return currentMatch(*m, subject);
}

std::vector<Regex::Match> Regex::allMatches(std::string_view text) const {
  std::vector<Match> out;
  if (!isValid()) return out;
  bool ok;
  const icu::UnicodeString subject = toUnicode(text, ok);
  if (!ok) return out;
  UErrorCode status = U_ZERO_ERROR;
  // Each find goes on after the previous match, so matches do not overlap: "aa" on "aaaaa" gives
  // matches at 0 and 2.
  std::unique_ptr<icu::RegexMatcher> m(impl_->compiled->matcher(subject, status));
  if (U_FAILURE(status)) return out;
  while (m->find(status) && U_SUCCESS(status)) out.push_back(currentMatch(*m, subject));
  return out;
}

std::size_t Regex::numberOfMatches(std::string_view text) const {
  if (!isValid()) return 0;
  bool ok;
  const icu::UnicodeString subject = toUnicode(text, ok);
  if (!ok) return 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(impl_->compiled->matcher(subject, status));
  if (U_FAILURE(status)) return 0;
  // Walks the same matches as allMatches but skips building their ranges and texts.
  std::size_t n = 0;
  while (m->find(status) && U_SUCCESS(status)) ++n;
  return n;
}

std::string Regex::replace(std::string_view text, std::string_view replacementTemplate,
                           bool all) const {
  if (!isValid()) return std::string(text);
  bool ok1, ok2;
  const icu::UnicodeString subject = toUnicode(text, ok1);
  const icu::UnicodeString replacement = toUnicode(replacementTemplate, ok2);
  if (!ok1 || !ok2) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(impl_->compiled->matcher(subject, status));
  if (U_FAILURE(status)) return std::string(text);
  // In the template, $n inserts group n and a backslash makes the next character literal: pattern
  // "(a)(b)" with "$2$1" turns "xab" into "xba". A reference to a group the pattern lacks sets a
  // failure status, and the caller gets the original text back.
  icu::UnicodeString result =
      all ? m->replaceAll(replacement, status) : m->replaceFirst(replacement, status);
  if (U_FAILURE(status)) {
    TLOG_WARN("regular expression %@: bad template %@ (%s)", pattern_,
              std::string(replacementTemplate), u_errorName(status));
    return std::string(text);
  }
  return toUtf8(result, 0, result.length());
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacementTemplate) const {
  return replace(text, replacementTemplate, true);
}

std::string Regex::replaceFirst(std::string_view text,
                                std::string_view replacementTemplate) const {
  return replace(text, replacementTemplate, false);
}

std::string Regex::escapedTemplate(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // These two characters are special in a replacement template, so "$5" becomes "\$5" and is
    // inserted literally instead of naming group 5.
    if (c == '$' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string Regex::escapedPattern(std::string_view text) {
  // \Q...\E quotes everything except a literal "\E", which is split out.
  std::string out = "\\Q";
  std::size_t i = 0;
  for (;;) {
    const std::size_t at = text.find("\\E", i);
    if (at == std::string_view::npos) break;
    out.append(text.substr(i, at - i));
    // Ends the quoting, matches a backslash and an E, then starts quoting again. The text a\Eb
    // comes out as \Qa\E\\E\Qb\E.
    out.append("\\E\\\\E\\Q");
    i = at + 2;
  }
  out.append(text.substr(i));
  out.append("\\E");
  return out;
}

}  // namespace base
