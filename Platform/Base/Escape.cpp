/*
 * Turns text into forms that can stand in URLs, markup or script literals, and decodes the URL and
 * markup forms back. Most percent-escaping variants differ only in the set of bytes they pass to
 * percentEscape, and the percent-decoding ones share one loop steered by two flags. URL and markup
 * code works on bytes, while the script escaper goes through UTF-16 because its escapes name
 * 16-bit units. Nothing is kept between calls; the tables are constant.
 */
#include "Platform/Base/Escape.h"

#include <cstdint>
#include <cstdio>

#include "Platform/Base/StringUtil.h"

namespace base {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Plain range tests, unlike std::isalnum, do not depend on the C locale; bytes from 0x80 up never
// count as alphanumeric.
bool isAsciiAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Returns -1 for a non-digit, so callers must test the result before using it. Both cases of a-f
// are accepted whatever the base.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The parameter is unsigned so that the shift yields 0 to 15; a negative char would index before
// the table. 0xE9 gives "%E9".
void appendEscaped(std::string& out, unsigned char c) {
  out.push_back('%');
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0x0F]);
}

// Decodes escapes; returns false (strict mode) at the first malformed one.
bool decodePercent(std::string_view text, bool plusIsBlank, bool strict, std::string& out) {
  // An escape shrinks three bytes to one and nothing grows, so the input size is enough room.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsBlank) {
      out.push_back(' ');
    } else if (c == '%') {
      // A digit position past the end counts as a bad digit, so "%4" at the end of the text takes
      // the malformed path without reading out of bounds.
      const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
      const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
      if (hi < 0 || lo < 0) {
        if (strict) return false;
        // Only the "%" is emitted and the scan resumes at the very next byte, so an escape right
        // behind a stray "%" still decodes: "%%41" gives "%A".
        out.push_back('%');
        continue;
      }
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

struct NamedEntity {
  std::string_view name;
  char32_t codePoint;
};

// The entities that server texts and notices actually carry; names are case-sensitive.
constexpr NamedEntity kEntities[] = {
    {"amp", 0x26},     {"lt", 0x3C},      {"gt", 0x3E},      {"quot", 0x22},
    {"apos", 0x27},    {"nbsp", 0xA0},    {"iexcl", 0xA1},   {"cent", 0xA2},
    {"pound", 0xA3},   {"curren", 0xA4},  {"yen", 0xA5},     {"brvbar", 0xA6},
    {"sect", 0xA7},    {"uml", 0xA8},     {"copy", 0xA9},    {"ordf", 0xAA},
    {"laquo", 0xAB},   {"not", 0xAC},     {"shy", 0xAD},     {"reg", 0xAE},
    {"macr", 0xAF},    {"deg", 0xB0},     {"plusmn", 0xB1},  {"sup2", 0xB2},
    {"sup3", 0xB3},    {"acute", 0xB4},   {"micro", 0xB5},   {"para", 0xB6},
    {"middot", 0xB7},  {"cedil", 0xB8},   {"sup1", 0xB9},    {"ordm", 0xBA},
    {"raquo", 0xBB},   {"frac14", 0xBC},  {"frac12", 0xBD},  {"frac34", 0xBE},
    {"iquest", 0xBF},  {"times", 0xD7},   {"divide", 0xF7},  {"ensp", 0x2002},
    {"emsp", 0x2003},  {"thinsp", 0x2009}, {"zwnj", 0x200C}, {"zwj", 0x200D},
    {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E},
    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022}, {"hellip", 0x2026},
    {"permil", 0x2030}, {"prime", 0x2032}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A},
    {"euro", 0x20AC},  {"trade", 0x2122}, {"larr", 0x2190},  {"uarr", 0x2191},
    {"rarr", 0x2192},  {"darr", 0x2193},  {"harr", 0x2194},  {"hearts", 0x2665},
};

// Zero and the surrogate range are refused, so "&#0;" and "&#xD800;" stay in the text as written.
bool isValidScalar(std::uint32_t cp) {
  return cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Decodes the entity that starts at text[amp] ('&'). On success appends it and returns the
// index after ';'; otherwise returns 0.
std::size_t decodeEntity(std::string_view text, std::size_t amp, std::string& out) {
  // Zero can stand for failure because a successful result is at least amp + 3. Turning down "&;"
  // also guarantees that body[0] exists below.
  const std::size_t semi = text.find(';', amp + 1);
  // Entities are short; a far ";" means this "&" is plain text.
  if (semi == std::string_view::npos || semi - amp > 12 || semi == amp + 1) return 0;
  const std::string_view body = text.substr(amp + 1, semi - amp - 1);
  if (body[0] == '#') {
    std::string_view digits = body.substr(1);
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
      base = 16;
      digits = digits.substr(1);
    }
    if (digits.empty()) return 0;
    std::uint32_t cp = 0;
    for (char c : digits) {
      const int v = hexValue(c);
      // The second test is for decimal references: hexValue takes the "a" of "&#3a;" as 10, which
      // is no digit in base 10.
      if (v < 0 || v >= base) return 0;
      cp = cp * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(v);
      // Testing after each digit keeps cp at 0x10FFFF or less before the next multiplication, so
      // it cannot wrap around in 32 bits and pass as a small code point.
      if (cp > 0x10FFFF) return 0;
    }
    if (!isValidScalar(cp)) return 0;
    appendCodePoint(out, cp);
    return semi + 1;
  }
  for (const auto& e : kEntities) {
    if (e.name == body) {
      appendCodePoint(out, e.codePoint);
      return semi + 1;
    }
  }
  return 0;
}

}  // namespace

std::string percentEscape(std::string_view text, std::string_view keep) {
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up are escaped even if `keep` holds them, so a multi-byte character is never
    // left half escaped.
    if (isAsciiAlnum(c) || (c < 0x80 && keep.find(ch) != std::string_view::npos)) {
      out.push_back(ch);
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

std::string escapeQueryComponent(std::string_view text) { return percentEscape(text, "-._~"); }

// A literal "+" must become "%2B" here, since unescapeForm reads "+" as a blank: "a b+c" gives
// "a+b%2Bc" and decodes back to the same text.
std::string escapeFormComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == ' ') {
      out.push_back('+');
    } else if (isAsciiAlnum(c) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out.push_back(ch);
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

std::string escapePath(std::string_view text) { return percentEscape(text, "-._~/"); }

std::string escapeUrlLegal(std::string_view text) {
  return percentEscape(text, "-._~:/?#@!$&'()*+,;=");
}

std::string unescapePercent(std::string_view text) {
  std::string out;
  decodePercent(text, false, false, out);
  return out;
}

std::string unescapeForm(std::string_view text) {
  std::string out;
  decodePercent(text, true, false, out);
  return out;
}

std::optional<std::string> unescapePercentStrict(std::string_view text) {
  std::string out;
  // UTF-8 is checked after decoding because well-formed escapes can still spell bad bytes: "%C3"
  // alone decodes to an unfinished sequence and gives nothing.
  if (!decodePercent(text, false, true, out) || !isValidUtf8(out)) return std::nullopt;
  return out;
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (const std::size_t skip = xmlIllegalLengthAt(text, i)) {
          // The loop's own ++i covers one byte, so only skip - 1 are added; the break leaves the
          // switch before the push_back.
          i += skip - 1;
          break;
        }
        out.push_back(c);
    }
  }
  return out;
}

// `at` must be below text.size(), as the first byte is read unchecked.
std::size_t xmlIllegalLengthAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char c = byte(at);
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? 0 : 1;
  // U+FFFE is EF BF BE and U+FFFF is EF BF BF; masking the lowest bit of the last byte matches
  // both at once.
  if (c == 0xEF && at + 2 < text.size() && byte(at + 1) == 0xBF && (byte(at + 2) & 0xFE) == 0xBE) return 3;
  return 0;
}

// One pass only: decoded output is never scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
std::string unescapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(i, amp - i));
    const std::size_t after = decodeEntity(text, amp, out);
    if (after) {
      i = after;
    } else {
      out.push_back('&');
      i = amp + 1;
    }
  }
  out.append(text.substr(i));
  return out;
}

std::string escapeJavaScriptString(std::string_view text) {
  const std::u16string units = utf8ToUtf16(text);
  std::string out;
  out.reserve(text.size() + 8);
  char buf[8];
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    switch (u) {
      case u'\\': out += "\\\\"; continue;
      case u'"': out += "\\\""; continue;
      case u'\'': out += "\\'"; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      case u'\t': out += "\\t"; continue;
      case u'\b': out += "\\b"; continue;
      case u'\f': out += "\\f"; continue;
      default: break;
    }
    // U+2028 and U+2029 ended a line inside string literals before ECMAScript 2019, so they are
    // escaped along with the controls.
    if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029 || u == u'<' || u == u'>' ||
        u == u'&') {
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
      out += buf;
    } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size()) {
      // Both halves of a surrogate pair must be converted together, since neither is a character
      // by itself; the extra ++i steps over the second half.
      out += utf16ToUtf8(std::u16string_view(units).substr(i, 2));
      ++i;
    } else {
      out += utf16ToUtf8(std::u16string_view(&units[i], 1));
    }
  }
  return out;
}

}  // namespace base
