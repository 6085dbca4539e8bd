/*
 * Checks how UTF-8 text is divided, cut and compared by whole characters, with positions and
 * lengths counted in UTF-16 units. The shared constants are characters made of several bytes,
 * units or code points, so counting any of those in place of characters gives a different number.
 * Boundaries, ranges and cuts are tested on the same constants, which lets one unit count be
 * followed through several tables. The last test covers search, ordering and folding without
 * regard to case or accents.
 */
#include "Platform/Base/TextBoundary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace base {
namespace text_boundary_test {
namespace {

const std::string kFlag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";  // regional indicators C N: 4 units
// Three characters of 2 units each and two joiners of 1 unit: 2 + 1 + 2 + 1 + 2 = 8.
const std::string kFamily =                                     // man ZWJ woman ZWJ girl: 8 units
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
// Written with escapes so that an editor cannot turn it into the composed letter, which is a
// single unit.
const std::string kAcute = "e\xCC\x81";            // e + U+0301: 2 units
const std::string kKeycap = "1\xEF\xB8\x8F\xE2\x83\xA3";  // 1 U+FE0F U+20E3: 3 units
const std::string kGrin = "\xF0\x9F\x98\x80";       // 2 units

TEST(TextBoundaryTest, ComposedCharacterSequences) {
  struct Case {
    std::string text;
    // Holds the start and the end as well, so n characters give n + 1 entries and an empty text
    // still gives {0}.
    std::vector<std::size_t> boundaries;
  };
  const Case cases[] = {
      {"", {0}},
      {"ab", {0, 1, 2}},
      {"中文", {0, 1, 2}},
      {kFlag, {0, 4}},
      {kFamily, {0, 8}},
      {kAcute + "x", {0, 2, 3}},
      {kKeycap, {0, 3}},
      {"\r\n", {0, 2}},
      {"a" + kFlag + kFlag, {0, 1, 5, 9}},  // two flags stay two
      {kGrin + "\xE2\x98\xBA\xEF\xB8\x8F", {0, 2, 4}},  // U+263A U+FE0F is one sequence
  };
  for (const auto& c : cases) {
    EXPECT_EQ(graphemeBoundaries(c.text), c.boundaries) << c.text;
    EXPECT_EQ(composedCharacterCount(c.text), c.boundaries.size() - 1) << c.text;
  }
  const std::vector<std::string> pieces = composedCharacters("a" + kFamily + kAcute);
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", kFamily, kAcute}));
  const std::vector<Utf16Range> ranges = composedCharacterRanges("a" + kFlag);
  // A range is a start and a length, not a start and an end: the flag begins at 1 and is 4 units
  // long.
  EXPECT_EQ(ranges, (std::vector<Utf16Range>{{0, 1}, {1, 4}}));
}

TEST(TextBoundaryTest, RangeAtIndex) {
  // Units: "a" is 0, the family is 1 to 8, "b" is 9, and the length is 10. Index 5 lies inside the
  // family and must still give the whole of it, while 10 is the first index past the end and finds
  // nothing.
  const std::string s = "a" + kFamily + "b";
  EXPECT_EQ(rangeOfComposedCharacterSequenceAtIndex(s, 0), (Utf16Range{0, 1}));
  EXPECT_EQ(rangeOfComposedCharacterSequenceAtIndex(s, 1), (Utf16Range{1, 8}));
  EXPECT_EQ(rangeOfComposedCharacterSequenceAtIndex(s, 5), (Utf16Range{1, 8}));
  EXPECT_EQ(rangeOfComposedCharacterSequenceAtIndex(s, 9), (Utf16Range{9, 1}));
  EXPECT_FALSE(rangeOfComposedCharacterSequenceAtIndex(s, 10).found());
}

// A cut snaps back to the boundary at or below the limit, never splitting a character.
TEST(TextBoundaryTest, CutToUtf16LimitNeverSplitsACharacter) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string want;
  };
  // In "ab" + kFlag + "c" the boundaries are 0, 1, 2, 6 and 7, so limits 4 and 5 fall back to 2
  // and limit 6 keeps the flag. In the last row the literal is split because "b" is a hex digit
  // and would otherwise join the escape. Its bad byte becomes U+FFFD, three bytes but one unit, so
  // it fits the limit of 2.
  const Case cases[] = {
      {"abc", 5, "abc"},
      {"abc", 3, "abc"},
      {"abc", 2, "ab"},
      {"abc", 0, ""},
      {"ab" + kGrin, 3, "ab"},
      {"ab" + kGrin, 4, "ab" + kGrin},
      {"ab" + kFlag + "c", 4, "ab"},
      {"ab" + kFlag + "c", 5, "ab"},
      {"ab" + kFlag + "c", 6, "ab" + kFlag},
      {"x" + kFamily, 8, "x"},
      {"x" + kFamily, 9, "x" + kFamily},
      {"caf" + kAcute, 4, "caf"},  // the accent stays with its letter
      {"中文中文", 3, "中文中"},
      {"a\xFF" "b", 2, "a\xEF\xBF\xBD"},  // invalid input comes out valid
  };
  for (const auto& c : cases) {
    const std::string got = cutToUtf16Limit(c.text, c.limit);
    EXPECT_EQ(got, c.want) << c.text << " @" << c.limit;
    EXPECT_LE(utf16Length(got), c.limit);
    EXPECT_TRUE(isValidUtf8(got));
  }
}

TEST(TextBoundaryTest, AShortenedLineIsWholeUpToItsLimitElseCutOnACharacterWithDots) {
  const std::string kGrin = "\xF0\x9F\x98\x80";  // two UTF-16 units
  struct Case {
    std::string text;
    // Longest length, in UTF-16 units, that is returned unchanged; keep applies only to longer
    // texts.
    std::size_t whole;
    std::size_t keep;
    std::string want;
  };
  // The dots come on top of keep. Ten letters exceed 9, so 8 are kept and the result has 11 units.
  // In the last row 9 + 2 = 11 units exceed 10, and a cut at 10 would split the emoji, so it moves
  // back to 9.
  const Case cases[] = {
      {"", 10, 10, ""},
      {"一二三四五六七八九十", 10, 10, "一二三四五六七八九十"},
      {"一二三四五六七八九十壹", 10, 10, "一二三四五六七八九十..."},
      {"abcdefghi", 9, 8, "abcdefghi"},
      {"abcdefghij", 9, 8, "abcdefgh..."},
      {"abcdefghi" + kGrin, 10, 10, "abcdefghi..."},  // the emoji is never split
  };
  for (const auto& c : cases) EXPECT_EQ(cutToUtf16LimitWithEllipsis(c.text, c.whole, c.keep), c.want) << c.text;
}

TEST(TextBoundaryTest, CaseAndDiacriticInsensitiveSearch) {
  struct Case {
    const char* text;
    const char* needle;
    bool contains;
  };
  // Both sides are folded before they are compared, so "ß" matches "SS" and composed text matches
  // decomposed. An empty needle is found nowhere, unlike with std::string::find, and a needle that
  // folds to nothing behaves the same way.
  const Case cases[] = {
      {"Café", "cafe", true},
      {"CAFE\xCC\x81", "café", true},        // decomposed text, composed needle
      {"Ångström Lab", "angstrom", true},
      {"北京大学", "大学", true},
      {"Straße", "STRASSE", true},          // full case folding
      {"cafe", "cafés", false},
      {"abc", "", false},
      {"abc", "\xCC\x81", false},           // a lone mark folds to nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(containsIgnoringCaseAndDiacritics(c.text, c.needle), c.contains)
        << c.text << " / " << c.needle;

  EXPECT_EQ(compareIgnoringCaseAndDiacritics("Éclair", "eclair"), 0);
  // By raw bytes "B" sorts before "a", so this result depends on folding. The values are exactly
  // -1 and 1, not just a sign.
  EXPECT_EQ(compareIgnoringCaseAndDiacritics("a", "B"), -1);
  EXPECT_EQ(compareIgnoringCaseAndDiacritics("b", "A"), 1);
  EXPECT_EQ(foldCaseAndDiacritics("Ñandú"), "nandu");
}

}  // namespace
}  // namespace text_boundary_test
}  // namespace base
