/*
 * Implements the shared text helpers, many of them as thin calls into the base library or
 * FullPinyin. The emoji check, the path helper, the HTML converter and the device names carry
 * their own logic here. containsEmoji() splits a text into composed characters and accepts one
 * that passes either of two tests, a fixed-range one and one on Unicode properties. The functions
 * keep no state between calls; the model table is constant.
 */
#include "Toolkit/StringExtends.h"

#include <unicode/uchar.h>

#include <array>
#include <utility>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/Escape.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Regex.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Screen.h"
#include "Toolkit/FullPinyin.h"

namespace {

// The first range is wide and takes in arrows, mathematical operators and circled digits too, so a
// plain U+2192 arrow counts as an emoji.
bool inSingleUnitEmojiSet(char16_t c) {
  if ((c >= 0x2100 && c <= 0x27FF) || (c >= 0x2B05 && c <= 0x2B07) || (c >= 0x2934 && c <= 0x2935) ||
      (c >= 0x3297 && c <= 0x3299)) {
    return true;
  }
  switch (c) {
    case 0x00A9: case 0x00AE: case 0x303D: case 0x3030: case 0x2B55: case 0x2B1C: case 0x2B1B:
    case 0x2B50:
      return true;
    default:
      return false;
  }
}

// The narrow rules of the original check: a supplementary character from U+1D000 to U+1F77F,
// a keycap right after its base, or one unit from the symbol ranges.
bool isClassicEmoji(const std::u16string& seq) {
  if (seq.empty()) return false;
  if (base::isHighSurrogate(seq[0])) {
    if (seq.size() < 2) return false;
    // Joins the surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    const char32_t cp = 0x10000 + ((static_cast<char32_t>(seq[0]) - 0xD800) << 10) + (seq[1] - 0xDC00);
    return cp >= 0x1D000 && cp <= 0x1F77F;
  }
  // With more than one unit only a keycap directly after its base passes. A sequence with U+FE0F
  // in second place fails here and is left to isUnicodeEmoji().
  if (seq.size() >= 2) return seq[1] == 0x20E3;
  return inSingleUnitEmojiSet(seq[0]);
}

// What the narrow rules miss and the Unicode emoji list holds: pictographs past U+1F77F
// (U+1F900 on), symbols shown as emoji with the presentation selector U+FE0F, keycaps written
// with that selector, and pictographs such as U+203C outside the old ranges.
bool isUnicodeEmoji(const std::string& seq) {
  const std::u16string units = base::utf8ToUtf16(seq);
  std::u32string cps;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    // A high surrogate at the end of the text has no partner and is kept as a code point of its
    // own.
    if (base::isHighSurrogate(units[i]) && i + 1 < units.size()) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    cps.push_back(cp);
  }
  if (cps.empty()) return false;
  const auto first = static_cast<UChar32>(cps[0]);
  if (u_hasBinaryProperty(first, UCHAR_EXTENDED_PICTOGRAPHIC) ||
      u_hasBinaryProperty(first, UCHAR_EMOJI_PRESENTATION) ||
      u_hasBinaryProperty(first, UCHAR_REGIONAL_INDICATOR)) {
    return true;
  }
  // Digits, # and * carry the Emoji property as well, so the first code point alone does not
  // decide. "5" is refused, while "5" followed by U+FE0F or U+20E3 is accepted.
  if (!u_hasBinaryProperty(first, UCHAR_EMOJI)) return false;
  for (std::size_t i = 1; i < cps.size(); ++i) {
    if (cps[i] == 0xFE0F || cps[i] == 0x20E3) return true;
  }
  return false;
}

// The array size must equal the number of rows: a spare entry would hold a null identifier, which
// the comparison in platformString() cannot take.
const std::array<std::pair<const char*, const char*>, 31> kPlatformNames = {{
    {"iPhone1,1", "iPhone 2G"},         {"iPhone1,2", "iPhone 3G"},
    {"iPhone2,1", "iPhone 3GS"},        {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},          {"iPhone3,3", "iPhone 4 (CDMA)"},
    {"iPhone4,1", "iPhone 4S"},         {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5 (GSM+CDMA)"}, {"iPod1,1", "iPod Touch (1 Gen)"},
    {"iPod2,1", "iPod Touch (2 Gen)"},  {"iPod3,1", "iPod Touch (3 Gen)"},
    {"iPod4,1", "iPod Touch (4 Gen)"},  {"iPod5,1", "iPod Touch (5 Gen)"},
    {"iPad1,1", "iPad"},                {"iPad1,2", "iPad 3G"},
    {"iPad2,1", "iPad 2 (WiFi)"},       {"iPad2,2", "iPad 2"},
    {"iPad2,3", "iPad 2 (CDMA)"},       {"iPad2,4", "iPad 2"},
    {"iPad2,5", "iPad Mini (WiFi)"},    {"iPad2,6", "iPad Mini"},
    {"iPad2,7", "iPad Mini (GSM+CDMA)"}, {"iPad3,1", "iPad 3 (WiFi)"},
    {"iPad3,2", "iPad 3 (GSM+CDMA)"},   {"iPad3,3", "iPad 3"},
    {"iPad3,4", "iPad 4 (WiFi)"},       {"iPad3,5", "iPad 4"},
    {"iPad3,6", "iPad 4 (GSM+CDMA)"},   {"i386", "Simulator"},
    {"x86_64", "Simulator"},
}};

}  // namespace

bool StringExtends::isEmpty(std::string_view s) { return base::isBlank(s); }

bool StringExtends::containsString(std::string_view s, std::string_view other) {
  return base::containsStringIgnoringCase(s, other);
}

std::string StringExtends::substringFrom(std::string_view s, std::size_t from, std::size_t to) {
  // The lengths are unsigned, so `to` below `from` would wrap to a huge count without this test.
  // From 2 to 5 gives three units.
  return to <= from ? std::string() : base::utf16Substring(s, from, to - from);
}

std::string StringExtends::stringWithMaxLength(std::string_view s, std::size_t n) {
  return base::cutToUtf16Limit(s, n);
}

std::string StringExtends::lowercaseFirstCharacter(std::string_view s) {
  // The range is measured in UTF-16 units, but the rest of the text is cut by the UTF-8 byte size
  // of that first character. For "Éa" it is one unit and two bytes, so the rest starts at byte 2.
  const std::string first = base::utf16Substring(s, 0, base::rangeOfComposedCharacterSequenceAtIndex(s, 0).length);
  return base::lowercase(first) + std::string(s.substr(first.size()));
}

std::string StringExtends::uppercaseFirstCharacter(std::string_view s) {
  const std::string first = base::utf16Substring(s, 0, base::rangeOfComposedCharacterSequenceAtIndex(s, 0).length);
  // The cut uses the size of the unchanged character, so a capital of another byte length does not
  // shift the rest.
  return base::uppercase(first) + std::string(s.substr(first.size()));
}

std::string StringExtends::urlencode(std::string_view s) { return base::escapeFormComponent(s); }

std::string StringExtends::stringByDeletingFirstPathComponent(std::string_view s) {
  // States: the leading character, the slashes after it, the first component, the slashes after
  // the first component. The answer starts at the slash before the second component.
  enum { kLeading, kLeadingSlashes, kFirst, kBetween } state = kLeading;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool slash = s[i] == '/';
    switch (state) {
      case kLeading:
        // The first character is passed over whatever it is, so "ab/c" gives "/c" just as "/ab/c"
        // does.
        state = kLeadingSlashes;
        break;
      case kLeadingSlashes:
        if (!slash) state = kFirst;
        break;
      case kFirst:
        if (slash) state = kBetween;
        break;
      case kBetween:
        // i - 1 is the last slash of the run, so "/a//b" gives "/b" with a single slash.
        if (!slash) return std::string(s.substr(i - 1));
        break;
    }
  }
  return "/";
}

bool StringExtends::containsEmoji(std::string_view s) {
  // Checks whole composed characters, so a keycap mark or presentation selector is judged together
  // with its base.
  for (const std::string& seq : base::composedCharacters(s)) {
    if (isClassicEmoji(base::utf8ToUtf16(seq)) || isUnicodeEmoji(seq)) return true;
  }
  return false;
}

bool StringExtends::isNumber(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool StringExtends::matchExpression(std::string_view s, std::string_view pattern) {
  const base::Regex regex(pattern);
  return regex.isValid() && regex.firstMatch(s).has_value();
}

std::optional<std::string> StringExtends::subStringGroupedInExpression(std::string_view s,
                                                                       std::string_view pattern) {
  const base::Regex regex(pattern);
  if (!regex.isValid()) return std::nullopt;
  auto match = regex.firstMatch(s);
  // Range 0 is the whole match, so a pattern with one group has two ranges. "id=([0-9]+)" on
  // "id=42" gives "42".
  if (!match || match->numberOfRanges() < 2 || !match->groups[1].found()) return std::nullopt;
  return match->text(1);
}

std::string StringExtends::stringByReplacingArguments(std::string_view s, const base::Value& values) {
  return base::fillTemplate(s, values);
}

std::uint16_t StringExtends::unsignedShortValue(std::string_view s) {
  // The cast keeps the value modulo 65536: 70000 becomes 4464 and -1 becomes 65535.
  return static_cast<std::uint16_t>(base::Value(std::string(s)).intValue());
}

std::string StringExtends::pinyinString(std::string_view s) { return FullPinyin::pinyinForString(s); }

std::string StringExtends::stringByMixingWithPinyin(std::string_view s) {
  return FullPinyin::stringByMixingWithPinyin(s);
}

std::string StringExtends::stringFromMD5(std::string_view s) { return base::Crypto::md5Hex(s); }

std::string StringExtends::stringByConvertingHTMLToPlainTextVelmora(std::string_view html) {
  const std::u16string in = base::utf8ToUtf16(html);
  const auto isBlank = [](char16_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x85 || c == 0x0C || c == 0x2028 ||
           c == 0x2029;
  };
  const auto isLetter = [](char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  // `at` must not exceed the length of the text, or the unsigned subtraction would wrap. The main
  // loop ensures it by stepping one past a character it has just tested.
  const auto startsWith = [&](std::size_t at, std::u16string_view what) {
    return in.size() - at >= what.size() && std::u16string_view(in).substr(at, what.size()) == what;
  };
  // Past the next `end`, or to the end of the text.
  const auto skipPast = [&](std::size_t at, std::u16string_view end) {
    const std::size_t found = in.find(end, at);
    // Without a closing mark the rest of the text is skipped, so an unfinished tag or comment
    // swallows what follows it.
    return found == std::u16string::npos ? in.size() : found + end.size();
  };
  std::u16string out;
  std::size_t i = 0;
  while (i < in.size()) {
    while (i < in.size() && in[i] != '<' && !isBlank(in[i])) out.push_back(in[i++]);
    if (i >= in.size()) break;
    if (in[i] == '<') {
      ++i;
      if (startsWith(i, u"!--")) {
        // The search starts behind the opening "!--", so its own dashes cannot close the comment:
        // "<!-->" goes on to the next "-->".
        i = skipPast(i + 3, u"-->");
      } else if (i < in.size() && in[i] == '/') {
        ++i;
        // Collects ASCII letters only, and setting bit 0x20 makes them lower case ('P' 0x50
        // becomes 'p' 0x70). The name of "</h1>" is therefore "h", which is still not an inline
        // tag.
        std::string name;
        while (i < in.size() && isLetter(in[i])) name.push_back(static_cast<char>(in[i++] | 0x20));
        static const char* const kInline[] = {"a", "b", "i", "q", "span", "em", "strong",
                                              "cite", "abbr", "acronym", "label"};
        bool isInline = false;
        for (const char* tag : kInline) isInline = isInline || name == tag;
        // Keeps words of separate blocks apart: "one</p>two" gives two lines, "one</div>two" gives
        // "one two", and "one</b>two" stays "onetwo". Nothing is added before the first output.
        if ((!isInline || name.empty()) && !out.empty() && i < in.size()) out.push_back(name == "p" ? u'\n' : u' ');
        i = skipPast(i, u">");
      } else {
        i = skipPast(i, u">");
      }
    } else {
      while (i < in.size() && isBlank(in[i])) ++i;
      // A run of blanks becomes one, and only between earlier output and further input: "  a \n b"
      // gives "a b".
      if (!out.empty() && i < in.size()) out.push_back(u' ');
    }
  }
  // Character references are decoded last, so "&lt;b&gt;" ends up as the visible text "<b>" and is
  // not dropped as a tag.
  return base::unescapeHtml(base::utf16ToUtf8(out));
}

bool StringExtends::enteredTextIsCorrect(const std::optional<std::string>& s) {
  // Only the blank " " is ignored here, unlike in isNotEmpty(): a text of one tab passes.
  return s && s->find_first_not_of(' ') != std::string::npos;
}

bool StringExtends::isPureInt(std::string_view s) { return base::isPureInt(s); }

std::string StringExtends::platformString(std::string_view hardwareModel) {
  for (const auto& [identifier, name] : kPlatformNames) {
    if (hardwareModel == identifier) return name;
  }
  return std::string(hardwareModel);
}

std::string StringExtends::platformString() { return platformString(base::DeviceInfo::machine()); }

// Compares for exact equality, which works because these whole numbers are exact in a double. A
// height such as 667 gives nullopt.
std::optional<std::string> StringExtends::getCurrentDeviceType(double height) {
  if (height == 480) return "iphone";
  if (height == 960) return "retina iphone";
  if (height == 1136 || height == 568) return "iphone 5";
  if (height == 1024) return "ipad 1,2 ipad mini";
  if (height == 2048) return "ipad 3,4";
  return std::nullopt;
}

std::optional<std::string> StringExtends::getCurrentDeviceType() {
  // The full screen bounds decide the type; the application frame is only logged.
  const double height = gfx::Screen::bounds().size.height;
  TLOG_DEBUG("rect.height = %f,height = %f", gfx::Screen::applicationFrame().size.height, height);
  return getCurrentDeviceType(height);
}
