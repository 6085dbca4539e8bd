// base::format: the Objective-C format grammar over typed arguments.
//
// Each directive is parsed completely first, then checked against the argument that it would
// consume. Only when the argument's kind fits is it handed to snprintf, and then always
// through a directive that this file builds itself with a fixed C type (long long, unsigned
// long long or double), so a caller's format can never make snprintf read the wrong type.
//
// Choices where the C library leaves things open:
//   - Integers are sized as printf would on a 64-bit ABI: no modifier keeps the low 32 bits
//     (signed for %d/%i, unsigned for %u/%x/%X/%o), "h" the low 16 bits, "hh" the low 8 bits,
//     "l", "ll", "q", "j", "z", "t" the full 64 bits. So "%d" of 5 000 000 000 prints the low
//     32 bits as a signed int (705032704), "%u" of -1 prints 4294967295.
//   - Numbers convert between integer and floating directives: "%f" of 3 is "3.000000",
//     "%d" of 2.9 is "2" (truncated toward zero, saturating), as intValue would.
//   - A Value converts with intValue (no modifier, h, hh), longLongValue (l, ll, ...) or
//     doubleValue; "%@" of any argument prints its text form.
//   - Widths and precisions of "%s" and "%@" count bytes, like printf. A precision never cuts
//     a UTF-8 sequence: the cut snaps back to the start of the character.
//   - Widths and precisions are clamped to 4096.
//   - "%c" prints the low 8 bits; 0x80..0xFF are taken as Latin-1 and written in UTF-8.
//     "%C" prints one UTF-16 unit; a lone surrogate becomes U+FFFD. A zero unit prints nothing.
//   - "%p" prints "0x" and the address in lower-case hex ("0x0" for null).
//   - Positional arguments "%2$@" are supported; "%n" is never honoured.
//   - An unknown directive, a missing argument, or an argument whose kind does not fit the
//     directive (text to "%d", a number to "%s") is written out as it stands.
#include "Platform/Base/Format.h"

#include "Platform/Base/StringUtil.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace base {

namespace {

constexpr int kMaxWidth = 4096;


std::int64_t saturatingFromDouble(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

// snprintf with a format built by this file; T is one of long long, unsigned long long,
// double, matching the conversion the caller put at the end of `spec`.
template <class T>
void appendPrintf(std::string& out, const std::string& spec, T value) {
  char small[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.append(small, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
#pragma GCC diagnostic pop
  out.append(big.data(), static_cast<std::size_t>(n));
}

// Pads `text` with blanks to `width` bytes, on the left unless `left`.
void appendPadded(std::string& out, std::string_view text, int width, bool left) {
  std::size_t pad = width > 0 && static_cast<std::size_t>(width) > text.size()
                        ? static_cast<std::size_t>(width) - text.size()
                        : 0;
  if (!left) out.append(pad, ' ');
  out.append(text);
  if (left) out.append(pad, ' ');
}

// The longest prefix of `text` of at most `limit` bytes that does not split a UTF-8 sequence.
std::string_view utf8Prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

enum class Length { None, HH, H, L, LL, BigL };

struct Directive {
  bool left = false, plus = false, space = false, zero = false, alt = false;
  int width = -1;           // -1: none
  int precision = -1;       // -1: none
  bool widthStar = false;
  bool precisionStar = false;
  int position = -1;        // 0-based positional argument, or -1
  Length length = Length::None;
  char conv = 0;
};

bool isIntegerKind(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Unsigned:
    case FormatArg::Kind::Double:
    case FormatArg::Kind::Value:
      return true;
    default:
      return false;
  }
}

// The flags C defines for the conversion; "#" on %d is undefined in C, so it is dropped there.
std::string flagsOf(const Directive& d, bool allowSign, bool allowAlt) {
  std::string s = "%";
  if (d.left) s += '-';
  if (allowSign && d.plus) s += '+';
  if (allowSign && d.space) s += ' ';
  if (d.zero) s += '0';
  if (allowAlt && d.alt) s += '#';
  if (d.width >= 0) s += std::to_string(d.width);
  if (d.precision >= 0) {
    s += '.';
    s += std::to_string(d.precision);
  }
  return s;
}

}  // namespace

std::int64_t FormatArg::asSigned() const {
  switch (kind_) {
    case Kind::Signed:
      return i_;
    case Kind::Unsigned:
      return static_cast<std::int64_t>(u_);
    case Kind::Double:
      return saturatingFromDouble(d_);
    case Kind::Value:
      return value_.integerValue();
    case Kind::Text:
      return Value(*text_).integerValue();
    case Kind::CText:
      return c_ ? Value(c_).integerValue() : 0;
    case Kind::Pointer:
      return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p_));
  }
  return 0;
}

std::uint64_t FormatArg::asUnsigned() const {
  if (kind_ == Kind::Unsigned) return u_;
  return static_cast<std::uint64_t>(asSigned());
}

double FormatArg::asDouble() const {
  switch (kind_) {
    case Kind::Signed:
      return static_cast<double>(i_);
    case Kind::Unsigned:
      return static_cast<double>(u_);
    case Kind::Double:
      return d_;
    case Kind::Value:
      return value_.doubleValue();
    case Kind::Text:
      return Value(*text_).doubleValue();
    case Kind::CText:
      return c_ ? Value(c_).doubleValue() : 0.0;
    case Kind::Pointer:
      return 0.0;
  }
  return 0.0;
}

std::string FormatArg::asText() const {
  switch (kind_) {
    case Kind::Signed:
      return std::to_string(i_);
    case Kind::Unsigned:
      return std::to_string(u_);
    case Kind::Double:
      return Value(d_).description();
    case Kind::Text:
      return *text_;
    case Kind::CText:
      return c_ ? std::string(c_) : std::string("(null)");
    case Kind::Value:
      return value_.description();
    case Kind::Pointer: {
      if (!p_) return "(null)";
      std::string s;
      appendPrintf(s, "0x%llx",
                   static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p_)));
      return s;
    }
  }
  return std::string();
}

std::string formatArgs(std::string_view fmt, const FormatArg* args, std::size_t count) {
  std::string out;
  out.reserve(fmt.size() + 16 * count);
  std::size_t next = 0;  // next sequential argument
  std::size_t i = 0;
  const std::size_t n = fmt.size();

  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto readNumber = [&](std::size_t& j) {
    long long v = 0;
    while (j < n && isDigit(fmt[j])) {
      if (v < 1000000) v = v * 10 + (fmt[j] - '0');
      ++j;
    }
    return v;
  };

  while (i < n) {
    std::size_t pct = fmt.find('%', i);
    if (pct == std::string_view::npos) {
      out.append(fmt.substr(i));
      break;
    }
    out.append(fmt.substr(i, pct - i));
    std::size_t j = pct + 1;
    if (j < n && fmt[j] == '%') {
      out.push_back('%');
      i = j + 1;
      continue;
    }

    Directive d;
    // Positional argument "%2$".
    if (j < n && isDigit(fmt[j]) && fmt[j] != '0') {
      std::size_t k = j;
      long long pos = readNumber(k);
      if (k < n && fmt[k] == '$' && pos > 0) {
        d.position = static_cast<int>(pos - 1);
        j = k + 1;
      }
    }
    // Flags.
    for (; j < n; ++j) {
      char c = fmt[j];
      if (c == '-') d.left = true;
      else if (c == '+') d.plus = true;
      else if (c == ' ') d.space = true;
      else if (c == '0') d.zero = true;
      else if (c == '#') d.alt = true;
      else if (c == '\'') continue;  // grouping: the C locale has none
      else break;
    }
    // Width.
    if (j < n && fmt[j] == '*') {
      d.widthStar = true;
      ++j;
    } else if (j < n && isDigit(fmt[j])) {
      d.width = static_cast<int>(std::min<long long>(readNumber(j), kMaxWidth));
    }
    // Precision.
    if (j < n && fmt[j] == '.') {
      ++j;
      if (j < n && fmt[j] == '*') {
        d.precisionStar = true;
        ++j;
      } else {
        d.precision = static_cast<int>(std::min<long long>(readNumber(j), kMaxWidth));
      }
    }
    // Length modifier.
    if (j < n) {
      char c = fmt[j];
      if (c == 'h') {
        ++j;
        d.length = Length::H;
        if (j < n && fmt[j] == 'h') {
          ++j;
          d.length = Length::HH;
        }
      } else if (c == 'l') {
        ++j;
        d.length = Length::L;
        if (j < n && fmt[j] == 'l') {
          ++j;
          d.length = Length::LL;
        }
      } else if (c == 'q' || c == 'j' || c == 'z' || c == 't') {
        ++j;
        d.length = Length::LL;
      } else if (c == 'L') {
        ++j;
        d.length = Length::BigL;
      }
    }
    if (j >= n) {
      // A directive cut off by the end of the format: written as it stands.
      out.append(fmt.substr(pct));
      break;
    }
    d.conv = fmt[j];
    const std::string_view asWritten = fmt.substr(pct, j - pct + 1);
    i = j + 1;

    // Legacy upper-case synonyms of the long integer directives.
    if (d.conv == 'D' || d.conv == 'U' || d.conv == 'O') {
      d.conv = static_cast<char>(d.conv - 'A' + 'a');
      d.length = Length::L;
    }

    static constexpr std::string_view kKnown = "@diuxXocCsSpfFeEgGaA";
    if (kKnown.find(d.conv) == std::string_view::npos || d.conv == 'S') {
      out.append(asWritten);  // unknown directive: no argument consumed
      continue;
    }

    // Arguments: stars first, then the value.
    bool fits = true;
    auto take = [&](std::size_t index) -> const FormatArg* {
      return index < count ? &args[index] : nullptr;
    };
    if (d.widthStar) {
      const FormatArg* a = take(next++);
      if (!a || !isIntegerKind(*a)) {
        fits = false;
      } else {
        long long w = static_cast<int>(static_cast<std::uint32_t>(a->asSigned()));
        if (w < 0) {
          d.left = true;
          w = -w;
        }
        d.width = static_cast<int>(std::min<long long>(w, kMaxWidth));
      }
    }
    if (d.precisionStar) {
      const FormatArg* a = take(next++);
      if (!a || !isIntegerKind(*a)) {
        fits = false;
      } else {
        long long p = static_cast<int>(static_cast<std::uint32_t>(a->asSigned()));
        d.precision = p < 0 ? -1 : static_cast<int>(std::min<long long>(p, kMaxWidth));
      }
    }
    const FormatArg* arg = d.position >= 0 ? take(static_cast<std::size_t>(d.position))
                                           : take(next++);
    if (!arg || !fits) {
      out.append(asWritten);
      continue;
    }

    const FormatArg::Kind kind = arg->kind();
    const bool numeric = kind == FormatArg::Kind::Signed || kind == FormatArg::Kind::Unsigned ||
                         kind == FormatArg::Kind::Double || kind == FormatArg::Kind::Value;

    switch (d.conv) {
      case '@': {
        std::string text = arg->asText();
        std::string_view shown = text;
        if (d.precision >= 0) shown = utf8Prefix(shown, static_cast<std::size_t>(d.precision));
        appendPadded(out, shown, d.width, d.left);
        break;
      }
      case 's': {
        if (kind != FormatArg::Kind::Text && kind != FormatArg::Kind::CText &&
            kind != FormatArg::Kind::Value) {
          out.append(asWritten);
          break;
        }
        std::string text = arg->asText();
        std::string_view shown = text;
        if (d.precision >= 0) shown = utf8Prefix(shown, static_cast<std::size_t>(d.precision));
        appendPadded(out, shown, d.width, d.left);
        break;
      }
      case 'p': {
        if (kind != FormatArg::Kind::Pointer) {
          out.append(asWritten);
          break;
        }
        const void* p = arg->asPointer();
        std::string text = "0x";
        appendPrintf(text, "%llx",
                     static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
        appendPadded(out, text, d.width, d.left);
        break;
      }
      case 'c':
      case 'C': {
        if (!numeric || kind == FormatArg::Kind::Double) {
          out.append(asWritten);
          break;
        }
        std::int64_t v = arg->asSigned();
        std::string text;
        if (d.conv == 'c' && d.length != Length::L) {
          std::uint32_t b = static_cast<std::uint8_t>(v);
          if (b) appendCodePoint(text, b);
        } else {
          std::uint32_t u = static_cast<std::uint16_t>(v);
          if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
          if (u) appendCodePoint(text, u);
        }
        appendPadded(out, text, d.width, d.left);
        break;
      }
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        if (!numeric) {
          out.append(asWritten);
          break;
        }
        std::int64_t raw;
        if (kind == FormatArg::Kind::Value && d.length != Length::L && d.length != Length::LL) {
          // intValue: 32-bit, saturating.
          raw = arg->asSigned();
          if (raw > std::numeric_limits<std::int32_t>::max())
            raw = std::numeric_limits<std::int32_t>::max();
          if (raw < std::numeric_limits<std::int32_t>::min())
            raw = std::numeric_limits<std::int32_t>::min();
        } else {
          raw = arg->asSigned();
        }
        const std::uint64_t bits = static_cast<std::uint64_t>(raw);
        const bool isSigned = d.conv == 'd' || d.conv == 'i';
        std::string spec = flagsOf(d, isSigned, !isSigned && d.conv != 'u');
        if (isSigned) {
          long long v;
          switch (d.length) {
            case Length::HH: v = static_cast<std::int8_t>(bits & 0xFF); break;
            case Length::H: v = static_cast<std::int16_t>(bits & 0xFFFF); break;
            case Length::L:
            case Length::LL: v = raw; break;
            default: v = static_cast<std::int32_t>(bits & 0xFFFFFFFFu); break;
          }
          spec += "lld";
          appendPrintf(out, spec, v);
        } else {
          unsigned long long v;
          switch (d.length) {
            case Length::HH: v = bits & 0xFF; break;
            case Length::H: v = bits & 0xFFFF; break;
            case Length::L:
            case Length::LL: v = bits; break;
            default: v = bits & 0xFFFFFFFFu; break;
          }
          spec += "ll";
          spec += d.conv;
          appendPrintf(out, spec, v);
        }
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        if (!numeric) {
          out.append(asWritten);
          break;
        }
        std::string spec = flagsOf(d, true, true);
        spec += d.conv;
        appendPrintf(out, spec, arg->asDouble());
        break;
      }
      default:
        out.append(asWritten);
        break;
    }
  }
  return out;
}

}  // namespace base
