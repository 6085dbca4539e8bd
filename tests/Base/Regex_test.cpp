/*
 * Checks Regex as a wrapper over ICU patterns that takes and returns UTF-8 text while reporting
 * match positions in UTF-16 units. The tests move from whole-string matching and captures to
 * templates, options and escaping. They also fix the quiet failure behaviour, where an invalid
 * pattern yields no matches and unchanged text, and the sharing of compiled patterns through the
 * cache.
 */
#include "Platform/Base/Regex.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace regex_test {
namespace {

TEST(RegexTest, WholeStringMatchOfMobileNumbers) {
  // After the 1 come three digits, either 33, 53, 80 or 89 plus one more, or exactly 349, and then
  // seven others, eleven in all. So 13491234567 passes, while 13412345678 fails because 341 is not
  // 349.
  const Regex mobile(R"(^1((33|53|8[09])[0-9]|349)\d{7}$)");
  ASSERT_TRUE(mobile.isValid());
  struct Case {
    const char* text;
    bool match;
  };
  const Case cases[] = {
      {"13312345678", true},  {"15398765432", true},  {"18012345678", true},
      {"18912345678", true},  {"13491234567", true},  {"13412345678", false},
      {"13812345678", false}, {"1331234567", false},  {"133123456789", false},
      {"", false},            {" 13312345678", false},
  };
  for (const auto& c : cases) EXPECT_EQ(mobile.matches(c.text), c.match) << c.text;
}

// ICU's \d is any Unicode decimal digit; callers that need ASCII write [0-9].
TEST(RegexTest, DigitClassFollowsUnicode) {
  EXPECT_TRUE(Regex(R"(\d+)").matches("\xD9\xA3\xEF\xBC\x95"));  // Arabic-Indic 3, full-width 5
  EXPECT_FALSE(Regex("[0-9]+").matches("\xEF\xBC\x95"));
  // This character is a numeral word, not a decimal digit, so \d rejects it.
  EXPECT_FALSE(Regex(R"(\d)").matches("五"));
}

TEST(RegexTest, FirstMatchReportsUtf16RangesAndGroupTexts) {
  // The re delimiter is needed because the pattern itself contains a parenthesis followed by a
  // quote, which would end a plain raw string.
  const Regex src(R"re( src="([^"]+)")re");
  const std::string html = "😀<img src=\"http://x/中.jpg\"> <img src=\"b.png\">";
  auto m = src.firstMatch(html);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->numberOfRanges(), 2u);
  // Ranges are {location, length}. The emoji takes units 0 and 1 and "<img" takes 2 to 5, so the
  // match starts at the space at 6. Its six-unit prefix puts the group at 12, and 6 + 14 + 1 for
  // the closing quote gives 21.
  EXPECT_EQ(m->range(), (Utf16Range{6, 21}));     // the emoji counts two units
  EXPECT_EQ(m->groups[1], (Utf16Range{12, 14}));
  EXPECT_EQ(m->text(1), "http://x/中.jpg");
  // A group number beyond the pattern's groups gives empty text.
  EXPECT_EQ(m->text(7), "");
  EXPECT_EQ(utf16Substring(html, m->groups[1]), m->text(1));

  const auto all = src.allMatches(html);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].text(1), "b.png");
  EXPECT_EQ(src.numberOfMatches(html), 2u);
  EXPECT_FALSE(src.firstMatch("no images").has_value());

  // A group that does not take part has no range.
  auto optional = Regex("a(b)?c").firstMatch("ac");
  ASSERT_TRUE(optional);
  EXPECT_FALSE(optional->groups[1].found());
  EXPECT_EQ(optional->text(1), "");
}

TEST(RegexTest, PatternsTheClientUses) {
  // Lazy braces.
  const auto braces = Regex(R"(\{(.+?)\})").allMatches("{a}{bc} {}{d}");
  ASSERT_EQ(braces.size(), 3u);
  EXPECT_EQ(braces[0].text(1), "a");
  EXPECT_EQ(braces[1].text(1), "bc");
  EXPECT_EQ(braces[2].text(1), "}{d");  // ".+?" needs one character, so "{}" runs on

  auto group = Regex(R"(/group/(\d+)/enter)").firstMatch("app://x/group/123/enter?y");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->text(1), "123");

  // Only runs of two or more line breaks collapse, with or without \r, so the single one between c
  // and d stays "\n".
  EXPECT_EQ(Regex(R"(((\r)?\n){2,})").replaceAll("a\n\n\nb\r\n\r\nc\nd", "\r\n"),
            "a\r\nb\r\nc\nd");

  // The character before @ belongs to the match, so the space before @Tom and the x before @Ann
  // are removed too.
  EXPECT_EQ(Regex(R"([^/]@[^@|^(]+\(\d+\))").replaceAll("hi @Tom(12) and x@Ann(3)!", ""),
            "hi and !");
  EXPECT_EQ(Regex(R"(\d+)").numberOfMatches("a1b22c333"), 3u);
}

TEST(RegexTest, ReplaceWithTemplatesAndOptions) {
  const Regex after("after=\\d+", Regex::kCaseInsensitive);
  EXPECT_EQ(after.replaceAll("/notice?AFTER=12&after=3", "after=0"),
            "/notice?after=0&after=0");
  EXPECT_EQ(after.replaceFirst("/notice?AFTER=12&after=3", "after=0"),
            "/notice?after=0&after=3");
  EXPECT_EQ(Regex("index=-\\d+", Regex::kCaseInsensitive).replaceAll("x?Index=-5", "index=1"),
            "x?index=1");

  EXPECT_EQ(Regex("(\\w+)@(\\w+)").replaceAll("tom@host", "$2 at $1"), "host at tom");
  // The template is \$1, whose backslash makes the dollar literal, so each "a" becomes the text $1
  // rather than a group reference.
  EXPECT_EQ(Regex("a").replaceAll("aa", "\\$1"), "$1$1");
  EXPECT_EQ(Regex("a").replaceAll("aa", Regex::escapedTemplate("$\\")), "$\\$\\");
  // A template naming a missing group leaves the text as it was.
  EXPECT_EQ(Regex("a").replaceAll("abc", "$3"), "abc");
  EXPECT_EQ(Regex("x").replaceAll("中😀", "y"), "中😀");

  EXPECT_TRUE(Regex("a.b", Regex::kDotAll).matches("a\nb"));
  EXPECT_FALSE(Regex("a.b").matches("a\nb"));
  EXPECT_EQ(Regex("^x", Regex::kMultiline).numberOfMatches("x\nx\ny"), 2u);
  EXPECT_EQ(Regex("^x").numberOfMatches("x\nx\ny"), 1u);
}

TEST(RegexTest, InvalidPatternMatchesNothingAndChangesNothing) {
  const Regex bad("(unclosed");
  EXPECT_FALSE(bad.isValid());
  EXPECT_FALSE(bad.matches("(unclosed"));
  EXPECT_FALSE(bad.firstMatch("(unclosed").has_value());
  EXPECT_TRUE(bad.allMatches("(unclosed").empty());
  EXPECT_EQ(bad.numberOfMatches("x"), 0u);
  EXPECT_EQ(bad.replaceAll("(unclosed", "x"), "(unclosed");
  EXPECT_EQ(bad.replaceFirst("(unclosed", "x"), "(unclosed");
  EXPECT_EQ(bad.numberOfCaptureGroups(), 0u);
}

TEST(RegexTest, EscapedPatternMatchesLiterally) {
  // The \E matters here: it would end a \Q...\E quotation early, so merely wrapping the text in
  // one would not match it literally.
  const std::string literal = "a.b*c\\Ed(";
  const Regex r(Regex::escapedPattern(literal));
  ASSERT_TRUE(r.isValid());
  EXPECT_TRUE(r.matches(literal));
  EXPECT_FALSE(r.matches("aXb*c\\Ed("));
}

TEST(RegexTest, CacheSharesOneCompiledPatternPerOptions) {
  auto a = Regex::cached("a+b");
  auto b = Regex::cached("a+b");
  // Options are part of the cache key; otherwise this lookup could return the case-sensitive
  // pattern made above.
  auto c = Regex::cached("a+b", Regex::kCaseInsensitive);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
  EXPECT_TRUE(c->matches("AAB"));
  EXPECT_FALSE(a->matches("AAB"));
  // Even a pattern that fails to compile comes back as an object that can be dereferenced and
  // asked isValid().
  EXPECT_FALSE(Regex::cached("[")->isValid());
}

}  // namespace
}  // namespace regex_test
}  // namespace base
