/*
 * Pins down the text helpers, which take UTF-8 strings but count lengths, offsets and ranges in
 * UTF-16 units. Many tests loop over a table of inputs and expected results and print the input on
 * failure. The tests are independent and share only one emoji constant. They move from indexing
 * and cutting through conversion, search, case and trimming to splitting, integer scanning, paths
 * and templates.
 */
#include "Platform/Base/StringUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

namespace base {
namespace string_util_test {
namespace {

// One character that takes four UTF-8 bytes and two UTF-16 units, so a helper that counts bytes or
// code points by mistake gives a different answer.
const char* const kGrin = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

TEST(StringUtilTest, Utf16LengthCountsUnits) {
  struct Case {
    std::string text;
    std::size_t units;
  };
  // The mixed row shows the difference: "a", the emoji and the Chinese character make 1 + 2 + 1 =
  // 4 units, but 1 + 4 + 3 = 8 bytes.
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"中文", 2},
      {kGrin, 2},
      {std::string("a") + kGrin + "中", 4},
      {"e\xCC\x81", 2},   // e + combining acute
      {"\xFF", 1},        // an invalid byte counts as one U+FFFD
      {"\xE4\xB8", 1},    // a truncated sequence too
  };
  for (const auto& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(StringUtilTest, CharacterAtIsBoundsChecked) {
  const std::string s = std::string("a") + kGrin;
  EXPECT_EQ(utf16CharacterAt(s, 0), u'a');
  EXPECT_EQ(utf16CharacterAt(s, 1), char16_t(0xD83D));
  EXPECT_EQ(utf16CharacterAt(s, 2), char16_t(0xDE00));
  // The text has three units, so index 3 is the first one outside it and yields zero.
  EXPECT_EQ(utf16CharacterAt(s, 3), u'\0');
  // A failed search position can be passed straight in and also yields zero.
  EXPECT_EQ(utf16CharacterAt(s, kNotFound), u'\0');
}

// Cuts never leave a lone surrogate and never read outside the text.
TEST(StringUtilTest, SubstringsSnapOutOfSurrogatePairs) {
  const std::string s = std::string("ab") + kGrin + "中";  // units: a b D83D DE00 中
  struct Case {
    std::size_t from, length;
    std::string want;
  };
  // Both ends of a cut snap back when they fall between D83D and DE00. For {3, 1} the start moves
  // from 3 to 2 and the end is 3 + 1 = 4, so the whole emoji comes back. The end is computed from
  // the requested start, not the snapped one. Lengths past the end are clamped, and kNotFound as a
  // length means the rest of the text.
  const Case cases[] = {
      {0, 2, "ab"},
      {0, 3, "ab"},                  // the end inside the pair snaps back
      {0, 4, std::string("ab") + kGrin},
      {3, 1, kGrin},                 // from inside the pair snaps back to its start
      {3, 0, ""},
      {3, 2, std::string(kGrin) + "中"},
      {4, 1, "中"},
      {4, 100, "中"},
      {5, 1, ""},
      {100, 5, ""},
      {1, kNotFound, std::string("b") + kGrin + "中"},
  };
  for (const auto& c : cases) {
    const std::string got = utf16Substring(s, c.from, c.length);
    EXPECT_EQ(got, c.want) << c.from << "," << c.length;
    EXPECT_TRUE(isValidUtf8(got));
  }
  // Prefix and suffix must snap to the same place, or a character would be lost or doubled. At i =
  // 3 they give "ab" and the emoji with what follows. The loop also goes one index past the end.
  for (std::size_t i = 0; i <= utf16Length(s) + 1; ++i) {
    EXPECT_EQ(substringToIndex(s, i) + substringFromIndex(s, i), s) << i;
  }
  EXPECT_EQ(substringToIndex("中文字", 2), "中文");
  EXPECT_EQ(substringFromIndex("中文字", 2), "字");
  // A default range selects nothing, rather than the whole text.
  EXPECT_EQ(utf16Substring(s, Utf16Range{}), "");
}

TEST(StringUtilTest, ConversionsReplaceInvalidInput) {
  EXPECT_EQ(utf8ToUtf16("a中"), u"a中");
  EXPECT_EQ(utf8ToUtf16(kGrin), std::u16string({char16_t(0xD83D), char16_t(0xDE00)}));
  // The literal is split because a hex escape would otherwise take the "b" as a further digit.
  EXPECT_EQ(utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  // C0 can never begin a valid sequence, so it and the stray continuation byte AF are replaced
  // separately.
  EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");        // overlong
  // After ED only 80 to 9F may follow, so A0 breaks the sequence at once and the three bytes are
  // replaced one by one.
  EXPECT_EQ(utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
  // E4 B8 is a correct beginning of a three-byte character, so the pair becomes a single
  // replacement and the "a" after it survives.
  EXPECT_EQ(utf8ToUtf16("\xE4\xB8" "a"), u"\uFFFDa");        // truncated: one replacement
  EXPECT_EQ(utf16ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");     // lone high surrogate
  EXPECT_EQ(utf16ToUtf8(std::u16string({char16_t(0xDE00), u'x'})), "\xEF\xBF\xBDx");
  // Units copied one by one are re-paired on the way back.
  std::u16string units;
  for (char16_t u : utf8ToUtf16(std::string("x") + kGrin)) units.push_back(u);
  EXPECT_EQ(utf16ToUtf8(units), std::string("x") + kGrin);

  EXPECT_TRUE(isValidUtf8(std::string("ok 中") + kGrin));
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(isValidUtf8("\x80"));
  EXPECT_EQ(sanitizeUtf8("a\x80"), "a\xEF\xBF\xBD");
}

TEST(StringUtilTest, RangeOfString) {
  // The emoji fills units 0 and 1, "Hello" starts at 2 and "hello" at 8. A byte offset for the
  // second word would be 10.
  const std::string s = std::string(kGrin) + "Hello hello";
  EXPECT_EQ(rangeOfString(s, "hello"), (Utf16Range{8, 5}));
  EXPECT_EQ(rangeOfString(s, "hello", kCaseInsensitiveSearch), (Utf16Range{2, 5}));
  EXPECT_EQ(rangeOfString(s, "HELLO", kCaseInsensitiveSearch | kBackwardsSearch),
            (Utf16Range{8, 5}));
  // An anchored search matches only at the start, where the emoji stands. Adding the backwards
  // option moves the anchor to the end, as the next check shows.
  EXPECT_EQ(rangeOfString(s, "Hello", kAnchoredSearch).location, kNotFound);
  EXPECT_EQ(rangeOfString(s, "hello", kAnchoredSearch | kBackwardsSearch), (Utf16Range{8, 5}));
  // An empty needle is never found, unlike with std::string::find, which reports a match at 0.
  EXPECT_FALSE(rangeOfString(s, "").found());
  EXPECT_FALSE(rangeOfString("", "a").found());
  EXPECT_FALSE(rangeOfString("ab", "abc").found());
  EXPECT_EQ(rangeOfString("中文字", "字"), (Utf16Range{2, 1}));
}

TEST(StringUtilTest, PrefixSuffixContains) {
  EXPECT_TRUE(hasPrefix("http://x", "http://"));
  EXPECT_FALSE(hasPrefix("http://x", ""));  // Foundation answers NO for an empty prefix
  EXPECT_FALSE(hasPrefix("ht", "http"));
  EXPECT_TRUE(hasSuffix("a.gif", ".gif"));
  EXPECT_FALSE(hasSuffix("a.GIF", ".gif"));  // exact case
  EXPECT_FALSE(hasSuffix("a", ""));
  EXPECT_TRUE(hasSuffixIgnoringAsciiCase("a.JPG", ".jpg"));
  EXPECT_TRUE(hasPrefixIgnoringAsciiCase("HTTPS://x", "https://"));
  // A text shorter than the prefix is simply no match.
  EXPECT_FALSE(hasPrefixIgnoringAsciiCase("h", "https://"));

  EXPECT_TRUE(containsString("abc", "b"));
  EXPECT_FALSE(containsString("abc", ""));
  EXPECT_FALSE(containsString("abc", "B"));
  EXPECT_TRUE(containsStringIgnoringCase("/Group/12/Enter", "group/12"));
  EXPECT_TRUE(containsStringIgnoringCase("ÄRGER", "ärg"));  // full Unicode lower-casing
  EXPECT_FALSE(containsStringIgnoringCase("abc", ""));
}

TEST(StringUtilTest, CompareAndCase) {
  EXPECT_EQ(compare("a", "b"), -1);
  EXPECT_EQ(compare("b", "a"), 1);
  EXPECT_EQ(compare("a", "a"), 0);
  EXPECT_EQ(compare("a", "ab"), -1);
  // UTF-16 order: U+FF01 sorts after the surrogate of an emoji (not UTF-8 byte order).
  EXPECT_EQ(compare("\xEF\xBC\x81", kGrin), 1);
  EXPECT_EQ(caseInsensitiveCompare("ABC", "abc"), 0);
  EXPECT_EQ(caseInsensitiveCompare("abc", "ABD"), -1);
  // Folding turns "ß" into "ss", so texts of different length can be equal. Lower-casing both
  // sides would not be enough, because "ß" is already lower case.
  EXPECT_EQ(caseInsensitiveCompare("Straße", "STRASSE"), 0);
  EXPECT_TRUE(equalsIgnoringAsciiCase("JpG", "jpg"));

  EXPECT_EQ(lowercase("ÀÉÎ ABC 中"), "àéî abc 中");
  // The result can be longer than the input: six letters become seven.
  EXPECT_EQ(uppercase("straße"), "STRASSE");
  // The ASCII variants change only the letters A to Z or a to z and leave the bytes of other
  // characters alone.
  EXPECT_EQ(asciiLowercase("ÀBC"), "Àbc");
  EXPECT_EQ(asciiUppercase("àbc"), "àBC");
  EXPECT_EQ(lowercase(""), "");
}

TEST(StringUtilTest, TrimmingUsesTheTwoFoundationSets) {
  struct Case {
    std::string text, whitespace, whitespaceAndNewlines;
  };
  // The narrower set takes tabs and Unicode space separators; the wider one adds line breaks. In
  // the "\r\n a \r\n" row the narrower trim stops at the outer line breaks at once, so the spaces
  // inside them stay.
  const Case cases[] = {
      {"  a b  ", "a b", "a b"},
      {"\ta\t", "a", "a"},
      {"\na\n", "\na\n", "a"},
      {"\r\n a \r\n", "\r\n a \r\n", "a"},
      {"\xE3\x80\x80标题\xE3\x80\x80", "标题", "标题"},      // U+3000
      {"\xC2\xA0x\xC2\xA0", "x", "x"},                      // U+00A0
      {"\xE2\x80\xA8x\xC2\x85", "\xE2\x80\xA8x\xC2\x85", "x"},  // U+2028, U+0085
      {"\x0B\x0C" "x", "\x0B\x0C" "x", "x"},
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},  // U+200B is not Zs
      {"   ", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimWhitespace(c.text), c.whitespace) << c.text;
    EXPECT_EQ(trimWhitespaceAndNewlines(c.text), c.whitespaceAndNewlines) << c.text;
  }
  EXPECT_TRUE(isBlank("\xE3\x80\x80\xE3\x80\x80"));
  EXPECT_TRUE(isBlank(" \n\t"));
  EXPECT_TRUE(isBlank(""));
  EXPECT_FALSE(isBlank(" x "));
  EXPECT_EQ(trimWhitespaceAndNewlines(" \xFF "), "\xFF");  // invalid bytes are content
}

TEST(StringUtilTest, SplitJoinReplace) {
  using V = std::vector<std::string>;
  // Each separator found adds a piece, even an empty one, so two commas give three pieces and join
  // can restore the text. An empty separator never matches, and an empty text still gives one
  // empty piece.
  EXPECT_EQ(split("a,,b", ","), (V{"a", "", "b"}));
  EXPECT_EQ(split(",a,", ","), (V{"", "a", ""}));
  EXPECT_EQ(split("abc", ""), (V{"abc"}));
  EXPECT_EQ(split("", ","), (V{""}));
  EXPECT_EQ(split("http://host/path", "://"), (V{"http", "host/path"}));
  EXPECT_EQ(split("a\r\nb", "\r\n"), (V{"a", "b"}));
  EXPECT_EQ(join(V{"a", "", "b"}, ","), "a,,b");
  EXPECT_EQ(join(V{}, ","), "");

  EXPECT_EQ(replaceFirst("[%s] and [%s]", "[%s]", "x"), "x and [%s]");
  EXPECT_EQ(replaceAll("a<br/>b<br/>", "<br/>", "\n"), "a\nb\n");
  EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");  // no rescanning of replacements
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(replaceFirst("abc", "", "x"), "abc");
  // The replacement contains the searched text itself, so this would never finish if replaced text
  // were searched again.
  EXPECT_EQ(replaceAll("　　段", "　　", "\n　　"), "\n　　段");
}

TEST(StringUtilTest, ScanIntFollowsScannerRules) {
  struct Case {
    const char* text;
    std::optional<int> want;
  };
  // Space and line breaks around the number are skipped and one sign is allowed, but then the
  // whole text must be used up. So "12a" and "1 2" fail instead of yielding 12 and 1.
  const Case cases[] = {
      {"42", 42},
      {" -42 ", -42},
      {"+7", 7},
      {"\n12\t", 12},
      {"13800138000", INT_MAX},   // saturates and still succeeds
      {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"  ", std::nullopt},
      {"1.5", std::nullopt},
      {"\xEF\xBC\x91", std::nullopt},  // full-width digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scanInt(c.text), c.want) << c.text;
    // isPureInt agrees with scanInt on success, not on range: "13800138000" counts as a pure
    // integer although its int value is clamped to 2147483647.
    EXPECT_EQ(isPureInt(c.text), c.want.has_value()) << c.text;
  }
  // The 64-bit variant holds this number exactly and clamps only beyond its own limits.
  EXPECT_EQ(scanLongLong("13800138000"), 13800138000LL);
  EXPECT_EQ(scanLongLong("99999999999999999999"), LLONG_MAX);
  // The second argument is the exact number of digits required: ten digits fail, and so do eleven
  // characters that begin with a sign.
  EXPECT_TRUE(isAsciiDigits("13800138000", 11));
  EXPECT_FALSE(isAsciiDigits("1380013800", 11));
  EXPECT_FALSE(isAsciiDigits("+3800138000", 11));
  // Characters are checked without converting to a number, so leading zeros pass and so does
  // 18446744073709551616, which is 2 to the power 64.
  for (const char* yes : {"0", "0042", "18446744073709551616"}) EXPECT_TRUE(isAsciiDigits(yes)) << yes;
  for (const char* no : {"", " 1", "1 ", "-1", "+1", "1a", "\xEF\xBC\x91"})
    EXPECT_FALSE(isAsciiDigits(no)) << no;
}

// The set here is just space, tab, CR and LF, narrower than that of trimWhitespaceAndNewlines.
TEST(StringUtilTest, TrimAsciiSpaceTakesOnlyProtocolSpace) {
  EXPECT_EQ(trimAsciiSpace(" \t value \r\n"), "value");
  EXPECT_EQ(trimAsciiSpace("a b"), "a b");
  EXPECT_EQ(trimAsciiSpace(" \t\r\n"), "");
  EXPECT_EQ(trimAsciiSpace("\xC2\xA0x"), "\xC2\xA0x");  // no-break space is content here
}

TEST(StringUtilTest, PathHelpers) {
  struct Case {
    const char* path;
    const char* last;
    const char* ext;
    const char* noExt;
    const char* parent;
  };
  // Trailing slashes are dropped before a path is taken apart, so "bundle.app/" still has the
  // extension "app". Only the last extension counts, a leading dot does not start one, and
  // repeated slashes collapse in the results. The root is its own parent, while a bare name has an
  // empty one.
  const Case cases[] = {
      {"/tmp/scratch.tiff", "scratch.tiff", "tiff", "/tmp/scratch", "/tmp"},
      {"/tmp/scratch", "scratch", "", "/tmp/scratch", "/tmp"},
      {"/tmp/", "tmp", "", "/tmp", "/"},
      {"/tmp", "tmp", "", "/tmp", "/"},
      {"/", "/", "", "/", "/"},
      {"scratch.tiff", "scratch.tiff", "tiff", "scratch", ""},
      {"a.b/c", "c", "", "a.b/c", "a.b"},
      {"dir/.profile", ".profile", "", "dir/.profile", "dir"},
      {"a//b.tar.gz", "b.tar.gz", "gz", "a/b.tar", "a"},
      {"bundle.app/", "bundle.app", "app", "bundle", ""},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lastPathComponent(c.path), c.last) << c.path;
    EXPECT_EQ(pathExtension(c.path), c.ext) << c.path;
    EXPECT_EQ(stringByDeletingPathExtension(c.path), c.noExt) << c.path;
    EXPECT_EQ(stringByDeletingLastPathComponent(c.path), c.parent) << c.path;
  }

  EXPECT_EQ(stringByAppendingPathComponent("/tabrin_server", "files/a.mp3"),
            "/tabrin_server/files/a.mp3");
  // Slashes on both sides of the joint become one, and the trailing slash goes.
  EXPECT_EQ(stringByAppendingPathComponent("/tmp/", "/x//y/"), "/tmp/x/y");
  EXPECT_EQ(stringByAppendingPathComponent("/", "x"), "/x");
  // An empty base adds no slash, so a relative path stays relative.
  EXPECT_EQ(stringByAppendingPathComponent("", "x"), "x");
  EXPECT_EQ(stringByAppendingPathComponent("/tmp", ""), "/tmp");

  using V = std::vector<std::string>;
  EXPECT_EQ(pathComponents("tmp/scratch"), (V{"tmp", "scratch"}));
  EXPECT_EQ(pathComponents("/tmp/scratch"), (V{"/", "tmp", "scratch"}));
  // A trailing slash is kept as a last "/" component, whereas lastPathComponent ignores it and
  // answers "tmp" for "/tmp/".
  EXPECT_EQ(pathComponents("/tmp//scratch/"), (V{"/", "tmp", "scratch", "/"}));
  EXPECT_EQ(pathComponents("/"), (V{"/"}));
  EXPECT_EQ(pathComponents(""), (V{}));
}

TEST(StringUtilTest, FillTemplate) {
  const Value values = Value::dictionary({{"name", Value("小明")}, {"count", Value(3)}});
  EXPECT_EQ(fillTemplate("Hi {name}, {count} new", values), "Hi 小明, 3 new");
  // An unknown name keeps its braces, so a missing value stays visible in the output instead of
  // vanishing.
  EXPECT_EQ(fillTemplate("{missing} {name}", values), "{missing} 小明");
  // Double braces are no escape: the inner "{name}" is filled in, and the outer pair stays as
  // plain text.
  EXPECT_EQ(fillTemplate("{{name}}", values), "{小明}");
  EXPECT_EQ(fillTemplate("{name", values), "{name");
  EXPECT_EQ(fillTemplate("{}", values), "{}");
  EXPECT_EQ(fillTemplate("{name}", Value()), "{name}");  // not a dictionary
}

}  // namespace
}  // namespace string_util_test
}  // namespace base
