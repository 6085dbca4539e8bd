// Text helpers over UTF-8 std::string, with UTF-16 semantics wherever the system counts
// "characters": lengths, indexes and ranges are UTF-16 code units, so an emoji outside the
// BMP counts 2 and CJK counts 1.
//
// Safety rules shared by every function here:
//   - nothing reads outside its input; indexes and lengths are clamped;
//   - a cut never leaves a lone surrogate: an index that falls inside a surrogate pair snaps
//     back to the start of the pair, so substringToIndex(s, i) + substringFromIndex(s, i) == s;
//   - invalid UTF-8 becomes U+FFFD on the way in, lone surrogates become U+FFFD on the way out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class Value;

// "Not found", like NSNotFound.
inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// A range of UTF-16 units. `location` is kNotFound when nothing was found.
struct Utf16Range {
  std::size_t location = kNotFound;
  std::size_t length = 0;

  bool found() const { return location != kNotFound; }
  std::size_t end() const { return location + length; }
  bool operator==(const Utf16Range& o) const {
    return location == o.location && length == o.length;
  }
};

// ---- Encoding ------------------------------------------------------------------------------

// The halves of a UTF-16 surrogate pair.
constexpr bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-8 -> UTF-16. Each maximal invalid subsequence becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
// UTF-16 -> UTF-8. Surrogate pairs are joined; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
// The same text with invalid sequences replaced by U+FFFD (unchanged when already valid).
std::string sanitizeUtf8(std::string_view text);
// Appends the UTF-8 form of one code point (surrogates and out-of-range values give U+FFFD).
void appendCodePoint(std::string& out, char32_t codePoint);

// ---- UTF-16 counting, indexing and cutting ---------------------------------------------------

std::size_t utf16Length(std::string_view text);
// The UTF-16 unit at `index`, or 0 when out of range.
char16_t utf16CharacterAt(std::string_view text, std::size_t index);
// Units [from, from + length), clamped to the text; both ends snap back out of a pair.
std::string utf16Substring(std::string_view text, std::size_t from, std::size_t length);
std::string utf16Substring(std::string_view text, Utf16Range range);
std::string substringToIndex(std::string_view text, std::size_t index);
std::string substringFromIndex(std::string_view text, std::size_t index);

// ---- Searching ------------------------------------------------------------------------------

enum StringSearchOptions : unsigned {
  kCaseInsensitiveSearch = 1u << 0,  // ASCII letters only, like URLs and file markers need
  kBackwardsSearch = 1u << 1,        // the last occurrence
  kAnchoredSearch = 1u << 2,         // only at the start (or, backwards, at the end)
};

// First (or last) occurrence of `needle` as a UTF-16 range. An empty needle is never found.
Utf16Range rangeOfString(std::string_view text, std::string_view needle, unsigned options = 0);

// Foundation's hasPrefix:/hasSuffix:: an empty prefix or suffix gives false.
bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);
// ASCII case-insensitive variants (file extensions, "http://" detection).
bool hasPrefixIgnoringAsciiCase(std::string_view text, std::string_view prefix);
bool hasSuffixIgnoringAsciiCase(std::string_view text, std::string_view suffix);
// Plain containment; an empty needle gives false.
bool containsString(std::string_view text, std::string_view needle);
// Lower-cases both sides (full Unicode) and then tests containment; an empty needle gives false.
bool containsStringIgnoringCase(std::string_view text, std::string_view needle);

// -1, 0 or 1, in UTF-16 unit order (NSString compare:).
int compare(std::string_view a, std::string_view b);
// -1, 0 or 1 after Unicode case folding (caseInsensitiveCompare:).
int caseInsensitiveCompare(std::string_view a, std::string_view b);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// ---- Case -----------------------------------------------------------------------------------

// Full Unicode case mapping in the root locale ("ß" upper-cases to "SS").
std::string lowercase(std::string_view text);
std::string uppercase(std::string_view text);
std::string asciiLowercase(std::string_view text);
std::string asciiUppercase(std::string_view text);

// ---- White space ----------------------------------------------------------------------------

// Unicode Zs plus U+0009 (NSCharacterSet whitespaceCharacterSet).
bool isWhitespace(char32_t c);
// Zs plus U+0009..U+000D, U+0085, U+2028, U+2029 (whitespaceAndNewlineCharacterSet).
// Both sets include U+00A0 and U+3000.
bool isWhitespaceOrNewline(char32_t c);
std::string trimWhitespace(std::string_view text);
std::string trimWhitespaceAndNewlines(std::string_view text);
// True when the text holds an ASCII space, a control character or DEL: such a link or request
// target is refused rather than handed on.
bool hasAsciiSpaceOrControl(std::string_view text);
// ASCII space, tab, CR and LF off both ends (header values, protocol fields).
std::string_view trimAsciiSpace(std::string_view text);
// Empty, or only white space and newlines.
bool isBlank(std::string_view text);

// ---- Split, join, replace -------------------------------------------------------------------

// componentsSeparatedByString:: empty pieces are kept ("a,,b" -> "a", "", "b"); an empty
// separator or a text without it gives the whole text as the only piece ("" gives {""}).
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
// An empty target leaves the text unchanged.
std::string replaceFirst(std::string_view text, std::string_view target,
                         std::string_view replacement);
std::string replaceAll(std::string_view text, std::string_view target,
                       std::string_view replacement);

// ---- Numbers --------------------------------------------------------------------------------

// NSScanner scanInt: followed by isAtEnd: optional white space (and newlines) around, an
// optional sign, ASCII digits, nothing else. Overflow saturates and still succeeds.
std::optional<int> scanInt(std::string_view text);
std::optional<long long> scanLongLong(std::string_view text);
bool isPureInt(std::string_view text);
// Exactly `count` ASCII digits, nothing else (mobile numbers, verification codes).
bool isAsciiDigits(std::string_view text, std::size_t count);
// One or more ASCII digits, nothing else (no sign, no space).
bool isAsciiDigits(std::string_view text);

// ---- Paths (NSString path additions) --------------------------------------------------------

// "/tmp/scratch.tiff" -> "scratch.tiff"; "/tmp/" -> "tmp"; "/" -> "/".
std::string lastPathComponent(std::string_view path);
// "a/b.tiff" -> "tiff"; "" when there is none ("a.b/c", ".profile", "name.").
std::string pathExtension(std::string_view path);
// "a/b.tiff" -> "a/b"; "/tmp/" -> "/tmp"; unchanged when there is no extension.
std::string stringByDeletingPathExtension(std::string_view path);
// "/tmp/scratch.tiff" -> "/tmp"; "/tmp" -> "/"; "scratch" -> "".
std::string stringByDeletingLastPathComponent(std::string_view path);
// Exactly one "/" between the parts; runs of "/" collapse; a trailing "/" is dropped.
std::string stringByAppendingPathComponent(std::string_view path, std::string_view component);
// "/tmp/scratch" -> "/", "tmp", "scratch"; a trailing "/" gives a last "/" component.
std::vector<std::string> pathComponents(std::string_view path);

// ---- Templates ------------------------------------------------------------------------------

// Replaces "{name}" with the text of `values[name]` (a dictionary Value). A name that is not
// in the dictionary keeps its braces.
std::string fillTemplate(std::string_view text, const Value& values);

}  // namespace base
