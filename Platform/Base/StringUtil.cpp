#include "Platform/Base/StringUtil.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <climits>

#include "Platform/Base/Value.h"

namespace base {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `i` and advances past it. An invalid sequence advances past its
// maximal subpart (at least one byte) and sets `valid` to false.
char32_t decodeUtf8(std::string_view s, std::size_t& i, bool& valid) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  valid = true;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int need;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t cp;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    ++i;
    valid = false;
    return kReplacement;
  }
  std::size_t k = i + 1;
  for (int n = 0; n < need; ++n, ++k) {
    if (k >= s.size()) {
      i = k;
      valid = false;
      return kReplacement;
    }
    const unsigned char b = byte(k);
    const unsigned char min = n == 0 ? lo : 0x80;
    const unsigned char max = n == 0 ? hi : 0xBF;
    if (b < min || b > max) {
      i = k;  // the offending byte starts the next sequence
      valid = false;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i = k;
  return cp;
}

void appendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// Moves an index that points at the low half of a surrogate pair back to the pair's start.
std::size_t snapBack(const std::u16string& u, std::size_t index) {
  if (index > 0 && index < u.size() && isLowSurrogate(u[index]) && isHighSurrogate(u[index - 1]))
    return index - 1;
  return index;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isZs(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

template <class Pred>
std::string trimWith(std::string_view text, Pred pred) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    bool valid;
    char32_t c = decodeUtf8(text, next, valid);
    if (!valid || !pred(c)) break;
    begin = next;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Step back to the start of the last code point.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
           end - start < 4) {
      --start;
    }
    std::size_t next = start;
    bool valid;
    char32_t c = decodeUtf8(text, next, valid);
    if (!valid || next != end || !pred(c)) break;
    end = start;
  }
  return std::string(text.substr(begin, end - begin));
}

using CaseMapper = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string mapCase(std::string_view text, CaseMapper mapper) {
  const std::u16string src = utf8ToUtf16(text);
  if (src.empty()) return std::string();
  if (src.size() > static_cast<std::size_t>(INT32_MAX / 4)) return std::string(text);
  std::u16string dst(src.size() + 8, u'\0');
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = mapper(reinterpret_cast<UChar*>(dst.data()), static_cast<int32_t>(dst.size()),
                     reinterpret_cast<const UChar*>(src.data()), static_cast<int32_t>(src.size()),
                     "", &err);
  if (err == U_BUFFER_OVERFLOW_ERROR) {
    dst.assign(static_cast<std::size_t>(n), u'\0');
    err = U_ZERO_ERROR;
    n = mapper(reinterpret_cast<UChar*>(dst.data()), static_cast<int32_t>(dst.size()),
               reinterpret_cast<const UChar*>(src.data()), static_cast<int32_t>(src.size()), "",
               &err);
  }
  if (U_FAILURE(err)) return std::string(text);
  dst.resize(static_cast<std::size_t>(n));
  return utf16ToUtf8(dst);
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Collapses runs of "/" and drops a trailing "/" (the root stays "/").
std::string standardizeSlashes(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

template <class T>
std::optional<T> scanInteger(std::string_view text, T minValue, T maxValue) {
  // White space and newlines are skipped before and after, as NSScanner does by default.
  std::string trimmed = trimWhitespaceAndNewlines(text);
  std::string_view s = trimmed;
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (i >= s.size()) return std::nullopt;
  using U = unsigned long long;
  const U limit = negative ? static_cast<U>(maxValue) + 1 : static_cast<U>(maxValue);
  U value = 0;
  bool saturated = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (saturated) continue;
    const U digit = static_cast<U>(c - '0');
    if (value > (limit - digit) / 10) {
      saturated = true;
      value = limit;
    } else {
      value = value * 10 + digit;
    }
  }
  if (negative) {
    if (value == static_cast<U>(maxValue) + 1) return minValue;
    return static_cast<T>(-static_cast<T>(value));
  }
  return static_cast<T>(value);
}

}  // namespace

// ---- Encoding ------------------------------------------------------------------------------

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    bool valid;
    appendUtf16(out, decodeUtf8(text, i, valid));
  }
  return out;
}

void appendCodePoint(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                          (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      appendCodePoint(out, cp);
      ++i;
    } else {
      appendCodePoint(out, u);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    bool valid;
    decodeUtf8(text, i, valid);
    if (!valid) return false;
  }
  return true;
}

std::string sanitizeUtf8(std::string_view text) {
  if (isValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t i = 0;
  while (i < text.size()) {
    bool valid;
    appendCodePoint(out, decodeUtf8(text, i, valid));
  }
  return out;
}

// ---- UTF-16 counting, indexing and cutting ---------------------------------------------------

std::size_t utf16Length(std::string_view text) {
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    bool valid;
    n += decodeUtf8(text, i, valid) >= 0x10000 ? 2 : 1;
  }
  return n;
}

char16_t utf16CharacterAt(std::string_view text, std::size_t index) {
  const std::u16string u = utf8ToUtf16(text);
  return index < u.size() ? u[index] : u'\0';
}

std::string utf16Substring(std::string_view text, std::size_t from, std::size_t length) {
  const std::u16string u = utf8ToUtf16(text);
  const std::size_t start = std::min(from, u.size());
  const std::size_t rawEnd = start + std::min(length, u.size() - start);
  const std::size_t begin = snapBack(u, start);
  const std::size_t end = std::max(begin, snapBack(u, rawEnd));
  return utf16ToUtf8(std::u16string_view(u).substr(begin, end - begin));
}

std::string utf16Substring(std::string_view text, Utf16Range range) {
  if (!range.found()) return std::string();
  return utf16Substring(text, range.location, range.length);
}

std::string substringToIndex(std::string_view text, std::size_t index) {
  return utf16Substring(text, 0, index);
}

std::string substringFromIndex(std::string_view text, std::size_t index) {
  return utf16Substring(text, index, kNotFound);
}

// ---- Searching ------------------------------------------------------------------------------

Utf16Range rangeOfString(std::string_view text, std::string_view needle, unsigned options) {
  if (needle.empty() || text.empty()) return {};
  const std::u16string hay = utf8ToUtf16(text);
  const std::u16string pin = utf8ToUtf16(needle);
  if (pin.size() > hay.size()) return {};
  const bool fold = options & kCaseInsensitiveSearch;
  auto eq = [fold](char16_t a, char16_t b) {
    if (a == b) return true;
    if (!fold || a > 0x7F || b > 0x7F) return false;
    return asciiLower(static_cast<char>(a)) == asciiLower(static_cast<char>(b));
  };
  auto matchesAt = [&](std::size_t pos) {
    for (std::size_t k = 0; k < pin.size(); ++k)
      if (!eq(hay[pos + k], pin[k])) return false;
    return true;
  };
  const std::size_t last = hay.size() - pin.size();
  if (options & kBackwardsSearch) {
    if (options & kAnchoredSearch)
      return matchesAt(last) ? Utf16Range{last, pin.size()} : Utf16Range{};
    for (std::size_t pos = last + 1; pos-- > 0;)
      if (matchesAt(pos)) return {pos, pin.size()};
    return {};
  }
  if (options & kAnchoredSearch) return matchesAt(0) ? Utf16Range{0, pin.size()} : Utf16Range{};
  for (std::size_t pos = 0; pos <= last; ++pos)
    if (matchesAt(pos)) return {pos, pin.size()};
  return {};
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

bool hasSuffix(std::string_view text, std::string_view suffix) {
  return !suffix.empty() && text.size() >= suffix.size() &&
         text.substr(text.size() - suffix.size()) == suffix;
}

bool hasPrefixIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.size() >= prefix.size() &&
         equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool hasSuffixIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
  return !suffix.empty() && text.size() >= suffix.size() &&
         equalsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

bool containsString(std::string_view text, std::string_view needle) {
  return !needle.empty() && text.find(needle) != std::string_view::npos;
}

bool containsStringIgnoringCase(std::string_view text, std::string_view needle) {
  if (needle.empty()) return false;
  return lowercase(text).find(lowercase(needle)) != std::string::npos;
}

int compare(std::string_view a, std::string_view b) {
  const std::u16string ua = utf8ToUtf16(a);
  const std::u16string ub = utf8ToUtf16(b);
  return sign(ua.compare(ub));
}

int caseInsensitiveCompare(std::string_view a, std::string_view b) {
  const std::u16string ua = utf8ToUtf16(a);
  const std::u16string ub = utf8ToUtf16(b);
  if (ua.size() > INT32_MAX || ub.size() > INT32_MAX) return compare(a, b);
  UErrorCode err = U_ZERO_ERROR;
  const int r = u_strCaseCompare(reinterpret_cast<const UChar*>(ua.data()),
                                 static_cast<int32_t>(ua.size()),
                                 reinterpret_cast<const UChar*>(ub.data()),
                                 static_cast<int32_t>(ub.size()),
                                 U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER, &err);
  if (U_FAILURE(err)) return compare(a, b);
  return sign(r);
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// ---- Case -----------------------------------------------------------------------------------

std::string lowercase(std::string_view text) { return mapCase(text, &u_strToLower); }
std::string uppercase(std::string_view text) { return mapCase(text, &u_strToUpper); }

std::string asciiLowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiLower(c);
  return out;
}

bool hasAsciiSpaceOrControl(std::string_view text) {
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

std::string asciiUppercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiUpper(c);
  return out;
}

// ---- White space ----------------------------------------------------------------------------

bool isWhitespace(char32_t c) { return c == 0x09 || isZs(c); }

bool isWhitespaceOrNewline(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029 || isZs(c);
}

std::string trimWhitespace(std::string_view text) { return trimWith(text, &isWhitespace); }

std::string trimWhitespaceAndNewlines(std::string_view text) {
  return trimWith(text, &isWhitespaceOrNewline);
}

std::string_view trimAsciiSpace(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool isBlank(std::string_view text) { return trimWhitespaceAndNewlines(text).empty(); }

// ---- Split, join, replace -------------------------------------------------------------------

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out.append(separator);
    out.append(pieces[i]);
  }
  return out;
}

std::string replaceFirst(std::string_view text, std::string_view target,
                         std::string_view replacement) {
  std::string out(text);
  if (target.empty()) return out;
  const std::size_t at = out.find(target);
  if (at != std::string::npos) out.replace(at, target.size(), replacement);
  return out;
}

std::string replaceAll(std::string_view text, std::string_view target,
                       std::string_view replacement) {
  if (target.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(target, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(replacement);
    start = at + target.size();
  }
  out.append(text.substr(start));
  return out;
}

// ---- Numbers --------------------------------------------------------------------------------

std::optional<int> scanInt(std::string_view text) {
  return scanInteger<int>(text, INT_MIN, INT_MAX);
}

std::optional<long long> scanLongLong(std::string_view text) {
  return scanInteger<long long>(text, LLONG_MIN, LLONG_MAX);
}

bool isPureInt(std::string_view text) { return scanInt(text).has_value(); }

bool isAsciiDigits(std::string_view text, std::size_t count) {
  return text.size() == count && (count == 0 || isAsciiDigits(text));
}

bool isAsciiDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- Paths ----------------------------------------------------------------------------------

std::string lastPathComponent(std::string_view path) {
  const std::string p = standardizeSlashes(path);
  if (p == "/") return p;
  const std::size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string pathExtension(std::string_view path) {
  const std::string last = lastPathComponent(path);
  const std::size_t dot = last.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == last.size()) return std::string();
  return last.substr(dot + 1);
}

std::string stringByDeletingPathExtension(std::string_view path) {
  std::string p = standardizeSlashes(path);
  const std::string ext = pathExtension(p);
  if (ext.empty()) return p;
  p.resize(p.size() - ext.size() - 1);
  return p;
}

std::string stringByDeletingLastPathComponent(std::string_view path) {
  const std::string p = standardizeSlashes(path);
  if (p == "/") return p;
  const std::size_t slash = p.rfind('/');
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

std::string stringByAppendingPathComponent(std::string_view path, std::string_view component) {
  if (component.empty()) return standardizeSlashes(path);
  if (path.empty()) return standardizeSlashes(component);
  std::string joined(path);
  joined.push_back('/');
  joined.append(component);
  return standardizeSlashes(joined);
}

std::vector<std::string> pathComponents(std::string_view path) {
  std::vector<std::string> parts;
  if (path.empty()) return parts;
  std::size_t i = 0;
  if (path[0] == '/') {
    parts.emplace_back("/");
    while (i < path.size() && path[i] == '/') ++i;
  }
  while (i < path.size()) {
    const std::size_t slash = path.find('/', i);
    if (slash == std::string_view::npos) {
      parts.emplace_back(path.substr(i));
      break;
    }
    parts.emplace_back(path.substr(i, slash - i));
    i = slash;
    while (i < path.size() && path[i] == '/') ++i;
    if (i == path.size()) parts.emplace_back("/");
  }
  return parts;
}

// ---- Templates ------------------------------------------------------------------------------

std::string fillTemplate(std::string_view text, const Value& values) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    // A "{" inside the name starts a new candidate: "{{a}" keeps the first brace.
    const std::size_t inner = text.find('{', open + 1);
    if (inner != std::string_view::npos && inner < close) {
      out.append(text.substr(i, inner - i));
      i = inner;
      continue;
    }
    out.append(text.substr(i, open - i));
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const Value v = values.isDictionary() ? values[name] : Value();
    if (v.isNil()) {
      out.append(text.substr(open, close - open + 1));
    } else if (v.isString() || v.isNumber()) {
      out.append(v.stringValue());
    } else {
      out.append(v.description());
    }
    i = close + 1;
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace base
