// The text helpers, the emoji test over the whole Unicode emoji list, the model names and the
// device identifiers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Base/DeviceInfo.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Toolkit/DeviceIdentifierAddition.h"
#include "Toolkit/StringExtends.h"

namespace string_extends_test {
namespace {

using S = StringExtends;

// The two number checks differ: isNumber wants bare ASCII digits, so " -7 " fails it, while
// isPureInt allows a sign and surrounding blanks. Neither accepts trailing letters, a fraction or
// full-width digits.
TEST(StringExtends, InputChecks) {
  struct Case {
    std::string text;
    bool empty, number, pureInt;
  };
  const std::vector<Case> cases = {
      {" \n\t ", true, false, false},  {" a ", false, false, false},
      {"12", false, true, true},       {"12a", false, false, false},
      {"1.5", false, false, false},    {" -7 ", false, false, true},
      {"13812345678", false, true, true},  // beyond 32 bits: the scan still succeeds
      {"", true, false, false},        {"１２", false, false, false},  // full-width digits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S::isEmpty(c.text), c.empty) << c.text;
    EXPECT_EQ(S::isNotEmpty(c.text), !c.empty) << c.text;
    EXPECT_EQ(S::isNumber(c.text), c.number) << c.text;
    EXPECT_EQ(S::isPureInt(c.text), c.pureInt) << c.text;
  }
  // Only spaces count as nothing entered here: "   " is refused but a lone tab or newline passes,
  // although isEmpty treats all three as blank. A missing text is refused like an empty one.
  const std::vector<std::pair<std::optional<std::string>, bool>> entered = {
      {std::nullopt, false}, {"", false}, {"   ", false}, {" x", true}, {"\t", true}, {"\n", true}};
  for (const auto& [text, ok] : entered) EXPECT_EQ(S::enteredTextIsCorrect(text), ok) << text.value_or("(none)");
}

TEST(StringExtends, CuttingCaseAndSearching) {
  EXPECT_TRUE(S::containsString("ABC", "b"));
  // An empty search text is never contained, unlike with std::string::find, which would report it
  // at position 0.
  EXPECT_FALSE(S::containsString("ABC", ""));
  // The second number is an end position, not a length: 2 to 5 takes positions 2, 3 and 4.
  // Positions count characters, not UTF-8 bytes, so 1 to 3 of the Chinese text gives two whole
  // characters.
  EXPECT_EQ(S::substringFrom("abcdefg", 2, 5), "cde");
  EXPECT_EQ(S::substringFrom("中文字符", 1, 3), "文字");
  EXPECT_EQ(S::stringWithMaxLength("ab", 3), "ab");
  EXPECT_EQ(S::stringWithMaxLength("abcd", 3), "abc");
  // The face is a single code point, yet it does not fit in the one place left after "a". It
  // therefore takes more than one unit of the limit, and is dropped whole rather than split.
  EXPECT_EQ(S::stringWithMaxLength("a😀", 2), "a") << "never half a character";
  EXPECT_EQ(S::lowercaseFirstCharacter("ABC"), "aBC");
  EXPECT_EQ(S::uppercaseFirstCharacter("éa"), "Éa");
  EXPECT_EQ(S::uppercaseFirstCharacter(""), "");
  // The value wraps at 16 bits instead of being clamped or refused: 65537 - 65536 = 1.
  EXPECT_EQ(S::unsignedShortValue("65537"), 1);
  EXPECT_EQ(S::unsignedShortValue("80"), 80);
}

TEST(StringExtends, UrlEncodingAndPaths) {
  // A space becomes "+", so a real "+" has to become %2B or the two could not be told apart when
  // decoded. Other text is escaped byte by byte in UTF-8, which makes three escapes for one
  // Chinese character.
  const std::vector<std::pair<std::string, std::string>> encoded = {
      {"a b&c", "a+b%26c"}, {"中", "%E4%B8%AD"}, {"A-z_0.9~", "A-z_0.9~"}, {"/?=+", "%2F%3F%3D%2B"}};
  for (const auto& [text, out] : encoded) EXPECT_EQ(S::urlencode(text), out) << text;

  // The result starts with one slash even when nothing is left or the input had none. Repeated
  // slashes make no empty component: "//a/b/c" loses "a", and "/a//b" gives "/b".
  const std::vector<std::pair<std::string, std::string>> paths = {
      {"/tabrin_server/file/a.mp3", "/file/a.mp3"}, {"/a//b", "/b"}, {"/a", "/"},
      {"/a/", "/"}, {"ab/c", "/c"}, {"", "/"}, {"//a/b/c", "/b/c"}};
  for (const auto& [path, out] : paths) EXPECT_EQ(S::stringByDeletingFirstPathComponent(path), out) << path;
}

TEST(StringExtends, ExpressionsTemplatesAndDigests) {
  // A match anywhere in the text is enough. A pattern that does not compile, such as a lone "(",
  // counts as no match and does not throw.
  EXPECT_TRUE(S::matchExpression("a=1&id=42", "id=\\d+"));
  EXPECT_FALSE(S::matchExpression("abc", "\\d"));
  EXPECT_FALSE(S::matchExpression("abc", "("));
  // The first group is returned, not the whole match "id=42". Callers get no value when the
  // pattern has no group or the group took no part, so a missing group is not mistaken for an
  // empty one.
  EXPECT_EQ(S::subStringGroupedInExpression("a=1&id=42", "id=(\\d+)"), "42");
  EXPECT_EQ(S::subStringGroupedInExpression("a=1", "id=(\\d+)"), std::nullopt);
  EXPECT_EQ(S::subStringGroupedInExpression("id=4", "id=\\d"), std::nullopt) << "no group";
  EXPECT_EQ(S::subStringGroupedInExpression("b", "(a)?b"), std::nullopt) << "a group that took no part";
  EXPECT_EQ(S::subStringGroupedInExpression("x", "("), std::nullopt);

  const base::Value values = base::Value::dictionary({{"name", "Li"}});
  // Placeholders without a value stay in the text as they are, including the empty pair of braces.
  EXPECT_EQ(S::stringByReplacingArguments("Hello {name}, {unknown}{}", values), "Hello Li, {unknown}{}");

  EXPECT_EQ(S::stringFromMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // Empty text yields an empty string, not the digest MD5 defines for zero bytes.
  EXPECT_EQ(S::stringFromMD5(""), "");
  EXPECT_EQ(S::pinyinString("张三"), "zhangsan");
  // The search text holds the initials, the full spelling, then each character's own spelling
  // followed by the character. The blanks are part of the expected result.
  EXPECT_EQ(S::stringByMixingWithPinyin("张三"), " zs zhangsan zhang 张san 三 ");
}

// Every entry of the Unicode emoji list: flags, keycaps, ZWJ sequences, skin tones, and symbols
// with and without the presentation selector.
TEST(StringExtends, EveryEmojiOfTheUnicodeListIsFound) {
  std::ifstream list(TABRIN_EMOJI_TEST_FILE);
  // Without this stop a missing list would skip the loop and show up only as failed counts below.
  ASSERT_TRUE(list) << TABRIN_EMOJI_TEST_FILE;
  std::string line;
  int checked = 0, flags = 0, keycaps = 0, zwj = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto semicolon = line.find(';');
    const auto hash = line.find('#');
    if (semicolon == std::string::npos || hash == std::string::npos) continue;
    // The search starts after the semicolon and must end before the hash, so the word in an
    // entry's description does not count. When it is absent, npos is larger than any hash position
    // and the entry is kept.
    if (line.find("component", semicolon) < hash) continue;  // skin tones and hair parts alone
    std::string emoji;
    // The code column holds hexadecimal code points parted by blanks: "0031 FE0F 20E3" becomes one
    // keycap sequence of three code points.
    std::istringstream codes(line.substr(0, semicolon));
    std::string code;
    while (codes >> code) base::appendCodePoint(emoji, static_cast<char32_t>(std::stoul(code, nullptr, 16)));
    const std::string inText = "文字" + emoji + "ab";
    EXPECT_TRUE(S::containsEmoji(inText)) << line;
    ++checked;
    // Regional indicators run from 1F1E6 to 1F1FF, so these two prefixes cover the flags built
    // from letter pairs. The next two counts compare with the semicolon to look at the code column
    // alone.
    if (line.rfind("1F1E", 0) == 0 || line.rfind("1F1F", 0) == 0) ++flags;
    if (line.find("20E3") < semicolon) ++keycaps;
    if (line.find("200D") < semicolon) ++zwj;
  }
  // These floors catch a list that was cut short or whose layout changed, which would otherwise
  // pass with few entries checked. The 24 keycaps are twelve bases (ten digits, # and *), each
  // with and without the selector.
  EXPECT_GT(checked, 4000);
  EXPECT_GT(flags, 250);
  EXPECT_GE(keycaps, 24);
  EXPECT_GT(zwj, 1000);
}

TEST(StringExtends, TextWithoutEmojiIsNotAnEmoji) {
  // Unicode gives digits, # and * the emoji property because they are keycap bases, so they must
  // be refused when they stand alone. The found list below has the same characters with the keycap
  // mark added.
  const std::vector<std::string> plain = {
      "", "北京大学中文系", "hello, world! 123", "ÀÉÎõü ß", "１２３ＡＢＣ", "，。！？、；：「」",
      "一二三〇", "e\u0301", "#", "1", "*", "Ω", "\u00A0\u3000"};
  for (const auto& text : plain) EXPECT_FALSE(S::containsEmoji(text)) << text;
  const std::vector<std::string> found = {"a😀", "→", "©", "☺️", "#⃣", "1️⃣", "🇨🇳", "〰", "🤔", "‼"};
  for (const auto& text : found) EXPECT_TRUE(S::stringContainsEmoji(text)) << text;
}

TEST(StringExtends, ModelNamesAndScreenClasses) {
  // An unknown model comes back unchanged, as the last pair shows.
  const std::vector<std::pair<std::string, std::string>> models = {
      {"iPhone5,2", "iPhone 5 (GSM+CDMA)"}, {"iPad2,5", "iPad Mini (WiFi)"}, {"iPod5,1", "iPod Touch (5 Gen)"},
      {"x86_64", "Simulator"},             {"i386", "Simulator"},          {"iPhone6,1", "iPhone6,1"}};
  for (const auto& [model, name] : models) EXPECT_EQ(S::platformString(model), name) << model;
  EXPECT_EQ(S::platformString(), S::platformString(base::DeviceInfo::machine()));

  // The same name answers to a height in points and in pixels for the 568/1136 screen, while 480
  // and 960 are told apart. An unlisted height has no name.
  const std::vector<std::pair<double, std::optional<std::string>>> screens = {
      {480, "iphone"}, {960, "retina iphone"}, {568, "iphone 5"}, {1136, "iphone 5"},
      {1024, "ipad 1,2 ipad mini"}, {2048, "ipad 3,4"}, {667, std::nullopt}};
  for (const auto& [height, type] : screens) EXPECT_EQ(S::getCurrentDeviceType(height), type) << height;
  EXPECT_EQ(S::getCurrentDeviceType(), "iphone 5") << "the emulated screen is 568 points high";
}

// Upper-case digits fail, and an empty text passes, so callers check the length as well.
bool isHexDigits(const std::string& text) {
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceIdentifierAddition, AddressesAreDerivedFromTheInstallNotTheHardware) {
  const auto address = DeviceIdentifierAddition::macaddress();
  ASSERT_TRUE(address);
  // Six pairs of digits and five colons make 17 characters. The size is asserted first because the
  // loop reads positions 2, 5, 8, 11 and 14.
  ASSERT_EQ(address->size(), 17u) << *address;
  for (std::size_t i = 2; i < 17; i += 3) EXPECT_EQ((*address)[i], ':');
  EXPECT_EQ(*address, base::uppercase(*address));
  // In the first byte bit 0 marks multicast and bit 1 a locally assigned address. So 5A passes (5A
  // & 03 = 02) and 5B does not (03).
  const int first = std::stoi(address->substr(0, 2), nullptr, 16);
  EXPECT_EQ(first & 0x03, 0x02) << "locally administered, unicast";
  EXPECT_EQ(address, DeviceIdentifierAddition::macaddress(base::DeviceInfo::deviceId())) << "stable";
  EXPECT_NE(DeviceIdentifierAddition::macaddress("A"), DeviceIdentifierAddition::macaddress("B"));
  EXPECT_EQ(DeviceIdentifierAddition::macaddress(""), std::nullopt);
  const std::string hardware = base::DeviceInfo::macAddress();
  // A machine may report no hardware address, and then there is nothing to compare.
  if (!hardware.empty()) {
    EXPECT_NE(*address, hardware);
  }

  const auto global = DeviceIdentifierAddition::uniqueGlobalDeviceIdentifier();
  const auto device = DeviceIdentifierAddition::uniqueDeviceIdentifier();
  ASSERT_TRUE(global && device);
  EXPECT_EQ(global->size(), 32u);
  EXPECT_TRUE(isHexDigits(*global));
  // The digest is taken over the address as text, colons and upper case included, so a change to
  // that format would change the identifier of every install.
  EXPECT_EQ(*global, S::stringFromMD5(*address));
  EXPECT_NE(*device, *global) << "the bundle identifier is mixed in";
}

}  // namespace
}  // namespace string_extends_test
