// Text helpers that screens and handlers share: input checks, URL encoding, path and template
// helpers, regular-expression tests, MD5 digests, emoji detection, pinyin, and the device model
// names. Texts are UTF-8; lengths and indexes are UTF-16 units (base/StringUtil.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {
class Value;
}

class StringExtends {
 public:
  StringExtends() = delete;

  // Nothing left after trimming white space and line breaks from both ends.
  static bool isEmpty(std::string_view s);
  static bool isNotEmpty(std::string_view s) { return !isEmpty(s); }
  // Case-insensitive containment; an empty `other` gives false.
  static bool containsString(std::string_view s, std::string_view other);
  // Units [from, to).
  static std::string substringFrom(std::string_view s, std::size_t from, std::size_t to);
  // The first n units when the text is at least that long (never splitting a character).
  static std::string stringWithMaxLength(std::string_view s, std::size_t n);
  static std::string lowercaseFirstCharacter(std::string_view s);
  static std::string uppercaseFirstCharacter(std::string_view s);
  // Form-style encoding of the UTF-8 bytes: blank -> "+", A-Z a-z 0-9 . - _ ~ kept, else %XX.
  static std::string urlencode(std::string_view s);
  // "/tabrin_server/file/a.mp3" -> "/file/a.mp3"; "/" when there is no second component.
  static std::string stringByDeletingFirstPathComponent(std::string_view s);
  // True when some composed character sequence is an emoji.
  static bool containsEmoji(std::string_view s);
  static bool stringContainsEmoji(std::string_view s) { return containsEmoji(s); }
  // Not empty, and every character a decimal digit 0-9.
  static bool isNumber(std::string_view s);
  // A match somewhere; false for an invalid pattern.
  static bool matchExpression(std::string_view s, std::string_view pattern);
  // Capture group 1 of the first match; nullopt for no match, an invalid pattern, no group, or
  // a group that took no part.
  static std::optional<std::string> subStringGroupedInExpression(std::string_view s,
                                                                 std::string_view pattern);
  // "{name}" placeholders filled from a dictionary; unknown names keep their braces.
  static std::string stringByReplacingArguments(std::string_view s, const base::Value& values);
  // The integer value cut to its low 16 bits.
  static std::uint16_t unsignedShortValue(std::string_view s);
  static std::string pinyinString(std::string_view s);
  static std::string stringByMixingWithPinyin(std::string_view s);
  // 32 lower-case hex digits; "" (none) for an empty text.
  static std::string stringFromMD5(std::string_view s);

  // HTML as plain text: tags and comments dropped; a closing block tag gives a line feed after
  // a paragraph and a blank after anything else; runs of blanks become one blank; no blank at
  // either end; character references decoded.
  static std::string stringByConvertingHTMLToPlainTextVelmora(std::string_view html);

  // Not missing, not empty, and holding a character other than the blank " ".
  static bool enteredTextIsCorrect(const std::optional<std::string>& s);
  // An optional sign and digits with optional white space around; overflow still counts.
  static bool isPureInt(std::string_view s);

  // The marketing name of a hardware model identifier; the identifier itself when unknown.
  static std::string platformString(std::string_view hardwareModel);
  // The marketing name of this machine (its architecture through the model table).
  static std::string platformString();
  // The screen class of a main-screen height in points; nullopt for other heights.
  static std::optional<std::string> getCurrentDeviceType(double screenHeight);
  static std::optional<std::string> getCurrentDeviceType();
};
