/*
 * Checks text measuring and line layout on two measurers. The fake one has fixed advances, so its
 * tests state exact sizes, line texts and byte offsets, largely through a table of layouts. The
 * Pango one works on a real face, so its tests compare results with each other, with Pango's own
 * metrics or with an em-based estimate, and they are skipped where the bundled font is
 * unavailable. Some of them also reach into the shared PangoSupport, whose context is used under
 * its lock and whose kept shapings are compared by pointer.
 */
#include "Platform/Graphics/TextMeasurer.h"

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <memory>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/PangoSupport.h"
#include "Platform/Graphics/PangoTextMeasurer.h"

namespace gfx {
namespace text_measurer_test {
namespace {

// Font size 10: ASCII 5 pt, CJK/emoji 10 pt, line height 12 pt.
class FakeMeasurerTest : public ::testing::Test {
 protected:
  // Called directly rather than installed as the current measurer, so these tests neither depend
  // on nor change what TextMeasurer::current() gives.
  FakeTextMeasurer fake;
  Font font = Font::systemFont(10);
};

// One layout with its exact outcome. Zero in height or maxLines sets no limit. `expected` is the
// size of the whole layout, while `lines` holds the text of each line without the space or newline
// it broke at.
struct LayoutCase {
  const char* name;
  const char* text;
  double width, height;
  LineBreakMode mode;
  int maxLines;
  Size expected;
  std::vector<std::string> lines;
};

class FakeLayoutTableTest : public FakeMeasurerTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FakeLayoutTableTest, ExactGeometry) {
  const LayoutCase& c = GetParam();
  TextLayoutOptions o;
  o.constraint = Size(c.width, c.height);
  o.lineBreakMode = c.mode;
  o.maxLines = c.maxLines;
  TextLayout layout = fake.layout(c.text, font, o);
  EXPECT_EQ(layout.size(), c.expected) << c.name << " got " << layout.size().width << "x"
                                       << layout.size().height;
  std::vector<std::string> lines;
  for (const auto& l : layout.lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, c.lines) << c.name;
}

using M = LineBreakMode;
// With 5 points a letter, "hello world" needs 55 and wraps at 40. "abcd" fills 20 exactly, and the
// space after it hangs without counting. A 10-point ideograph in a width of 7 is still placed,
// with the reported width clamped to 7. A height of 30 admits two lines of 12, so the size is 24
// high. The ellipsis takes 5 points, which leaves 25 of 30 for five letters; cut in the middle,
// two stay before it and three after.
INSTANTIATE_TEST_SUITE_P(
    Table, FakeLayoutTableTest,
    ::testing::Values(
        LayoutCase{"one line", "hello", 100, 0, M::WordWrap, 0, Size(25, 12), {"hello"}},
        LayoutCase{"empty", "", 100, 0, M::WordWrap, 0, Size(0, 0), {}},
        LayoutCase{"wrap at space", "hello world", 40, 0, M::WordWrap, 0, Size(25, 24),
                   {"hello", "world"}},
        LayoutCase{"trailing space hangs", "abcd efgh", 20, 0, M::WordWrap, 0, Size(20, 24),
                   {"abcd", "efgh"}},
        LayoutCase{"long word breaks by char", "abcdefghij", 20, 0, M::WordWrap, 0,
                   Size(20, 36), {"abcd", "efgh", "ij"}},
        LayoutCase{"char wrap ignores words", "ab cdefg", 20, 0, M::CharWrap, 0, Size(20, 24),
                   {"ab c", "defg"}},
        LayoutCase{"cjk breaks between ideographs", "\u4e2d\u6587\u6d4b\u8bd5\u6587", 30, 0,
                   M::WordWrap, 0, Size(30, 24), {"\u4e2d\u6587\u6d4b", "\u8bd5\u6587"}},
        LayoutCase{"newline forces a break", "ab\ncd", 100, 0, M::WordWrap, 0, Size(10, 24),
                   {"ab", "cd"}},
        LayoutCase{"width never exceeds constraint", "\u4e2d", 7, 0, M::WordWrap, 0, Size(7, 12),
                   {"\u4e2d"}},
        LayoutCase{"max lines drops the rest", "aa bb cc dd", 12, 0, M::WordWrap, 2,
                   Size(10, 24), {"aa", "bb"}},
        LayoutCase{"height admits whole lines", "aa bb cc dd", 12, 30, M::WordWrap, 0,
                   Size(10, 24), {"aa", "bb"}},
        LayoutCase{"tail truncation", "abcdefghijkl", 30, 0, M::TruncateTail, 1, Size(30, 12),
                   {"abcde\u2026"}},
        LayoutCase{"head truncation", "abcdefghijkl", 30, 0, M::TruncateHead, 1, Size(30, 12),
                   {"\u2026hijkl"}},
        LayoutCase{"middle truncation", "abcdefghijkl", 30, 0, M::TruncateMiddle, 1,
                   Size(30, 12), {"ab\u2026jkl"}},
        LayoutCase{"tail on last of two lines", "aaa bbb ccc ddd", 20, 0, M::TruncateTail, 2,
                   Size(20, 24), {"aaa", "bbb\u2026"}},
        LayoutCase{"fits: no ellipsis", "abc", 30, 0, M::TruncateTail, 1, Size(15, 12),
                   {"abc"}},
        LayoutCase{"clip keeps text, clamps width", "abcdefgh", 20, 0, M::Clip, 1,
                   Size(20, 12), {"abcdefgh"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) {
      // Googletest accepts only letters, digits and underscores in a parameter's name, so "fits:
      // no ellipsis" becomes "fits__no_ellipsis". Two names that differ only in punctuation would
      // collide, and names within a suite must be unique.
      std::string n = p.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      // The cast in the loop above matters because isalnum is undefined for a negative char.
      return n;
    });

TEST_F(FakeMeasurerTest, OneLineIgnoresNewlinesAndEmojiIsOneWideGlyph) {
  // Without a constraint the newline neither breaks the line nor adds width: four letters make 20.
  EXPECT_EQ(fake.sizeOfText("ab\ncd", font), Size(20, 12));
  // A ZWJ family is one grapheme, one em wide.
  EXPECT_EQ(fake.sizeOfText("\U0001F468\u200D\U0001F469\u200D\U0001F467", font), Size(10, 12));
  EXPECT_EQ(fake.sizeOfText("a\U0001F600", font), Size(15, 12));
}

TEST_F(FakeMeasurerTest, RoundingIsToHalfPoints) {
  Font odd = Font::systemFont(13);  // line 15.6 -> 16, ASCII 6.5
  EXPECT_EQ(fake.lineHeight(odd), 16);
  EXPECT_EQ(fake.sizeOfText("abc", odd), Size(19.5, 16));
  // Rounding goes up to the next half point, but an excess as tiny as 1e-10 counts as
  // floating-point noise; otherwise a sum that should be 10.5 could come out as 11.
  EXPECT_EQ(ceilToHalfPoint(10.01), 10.5);
  EXPECT_EQ(ceilToHalfPoint(10.5), 10.5);
  EXPECT_EQ(ceilToHalfPoint(10.5000000001), 10.5);
}

TEST_F(FakeMeasurerTest, NumberOfLinesAndRunApi) {
  // A width of 12 holds one two-letter word (10) but not a second, which gives four lines. A width
  // of 0 means unbounded, hence one line, and empty text has no lines at all.
  EXPECT_EQ(fake.numberOfLines("aa bb cc dd", font, 12), 4);
  EXPECT_EQ(fake.numberOfLines("aa bb cc dd", font, 0), 1);
  EXPECT_EQ(fake.numberOfLines("", font, 50), 0);
  EXPECT_DOUBLE_EQ(fake.widthOfRun("ab\u4e2d", font), 20);
  // The result is a byte offset, not a character count: 12 points hold "ab" (10) but not the
  // ideograph, so the break is at 2. When everything fits it is the text's length, 2 letters plus
  // 3 UTF-8 bytes.
  EXPECT_EQ(fake.breakPosition("ab\u4e2d", font, 12), 2u);
  EXPECT_EQ(fake.breakPosition("ab\u4e2d", font, 100), 5u);
}

TEST_F(FakeMeasurerTest, LineRectsFollowAlignmentAndCloseCjkPunctuationStaysOnLine) {
  TextLayoutOptions o;
  o.constraint = Size(40, 0);
  o.alignment = TextAlignment::Right;
  TextLayout layout = fake.layout("ab cdefgh", font, o);
  ASSERT_EQ(layout.lineCount(), 2u);
  // Line rects are placed within the constraint's width, not the widest line's: "ab" is 10 wide
  // and starts at 40 - 10 = 30, "cdefgh" is 30 wide and starts at 10. Centred, "ab" starts at (40
  // - 10) / 2 = 15.
  EXPECT_EQ(layout.lines()[0].rect, Rect(30, 0, 10, 12));
  EXPECT_EQ(layout.lines()[1].rect, Rect(10, 12, 30, 12));
  // The second line covers y from 12 to 24.
  EXPECT_EQ(layout.lineIndexAtY(13), 1);
  o.alignment = TextAlignment::Center;
  EXPECT_EQ(fake.layout("ab", font, o).lines()[0].rect.x(), 15);
  // "，" may not start a line: the ideograph before it moves down with it.
  o.constraint = Size(30, 0);
  o.alignment = TextAlignment::Left;
  TextLayout cjk = fake.layout("\u4e2d\u6587\u5b57\uff0c\u597d", font, o);
  ASSERT_EQ(cjk.lineCount(), 2u);
  EXPECT_EQ(cjk.lines()[1].text, "\u5b57\uff0c\u597d");
}

TEST(TextMeasurerCurrentTest, ScopedMeasurerReplacesAndRestores) {
  TextMeasurer* before = &TextMeasurer::current();
  {
    ScopedTextMeasurer scoped(std::make_shared<FakeTextMeasurer>());
    EXPECT_NE(dynamic_cast<FakeTextMeasurer*>(&TextMeasurer::current()), nullptr);
  }
  // Compares addresses: the very same measurer must be back once the scope ends, not merely an
  // equal one.
  EXPECT_EQ(&TextMeasurer::current(), before);
}

class PangoMeasurerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running. The expectations below rest on the
    // bundled face, for instance on its ideographs being one em wide, and would not hold for a
    // substitute.
    if (!Font::isBundledFontAvailable()) GTEST_SKIP() << "bundled font not installed";
  }
  PangoTextMeasurer pango;
  Font font = Font::systemFont(15);
};

TEST_F(PangoMeasurerTest, FontMetricsAreSaneAndBoldKeepsAdvances) {
  EXPECT_GT(font.ascender(), 10);
  EXPECT_LT(font.descender(), 0);
  // The descender is negative, so subtracting it adds its depth to the ascender.
  EXPECT_NEAR(font.lineHeight(), font.ascender() - font.descender(), 1e-9);
  EXPECT_GT(font.capHeight(), 5);
  EXPECT_LT(font.capHeight(), font.ascender());
  Font bold = Font::boldSystemFont(15);
  // Bold text takes the same width as regular text, so a change of weight does not move line
  // breaks.
  EXPECT_DOUBLE_EQ(pango.widthOfRun("Hello \u4e16\u754c", font),
                   pango.widthOfRun("Hello \u4e16\u754c", bold));
  EXPECT_EQ(Font::fontWithName("ArialMT-Bold", 12).isBold(), true);
  // An unknown name falls back to the system font at the requested size.
  EXPECT_EQ(Font::fontWithName("qnmlbg", 12), Font::systemFont(12));
}

// The face's ascent and descent, read directly, are exactly what the context's metrics give,
// in both weights and at whole, half and odd sizes.
TEST_F(PangoMeasurerTest, FontMetricsEqualTheContextsMetrics) {
  PangoSupport& support = PangoSupport::shared();
  for (bool bold : {false, true}) {
    for (double size = 0.5; size <= 48; size += 0.75) {
      SCOPED_TRACE(std::to_string(size) + (bold ? " bold" : ""));
      Font font = bold ? Font::boldSystemFont(size) : Font::systemFont(size);
      FontMetricsValues got = support.metrics(font);
      // The shared context is used directly from here on, so the lock is held until the end of the
      // iteration.
      std::lock_guard<TextLock> guard(support.lock());
      PangoFontDescription* desc = support.describe(font);
      PangoFontMetrics* m = pango_context_get_metrics(support.context(), desc, nullptr);
      EXPECT_EQ(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE), got.ascender);
      // Pango reports the descent as a positive number in units of 1/PANGO_SCALE, whereas the
      // font's descender is negative. Dividing by a double keeps the fraction, and the comparison
      // is exact on purpose.
      EXPECT_EQ(-pango_font_metrics_get_descent(m) / double(PANGO_SCALE), got.descender);
      // Both the metrics and the description belong to the caller and have to be released on each
      // round.
      pango_font_metrics_unref(m);
      pango_font_description_free(desc);
    }
  }
}

TEST_F(PangoMeasurerTest, LongChineseLineWrapsInsideWidthAndGrowsByWholeLines) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "\u6821\u56ed";  // 80 ideographs
  Size one = pango.sizeOfText("\u6821", font, Size(200, 0));
  Size wrapped = pango.sizeOfText(text, font, Size(200, 0));
  int lines = pango.numberOfLines(text, font, 200);
  // At about 15 points each, 13 ideographs fit in 200, so 80 take around seven lines; the bound is
  // kept loose.
  EXPECT_GT(lines, 3);
  EXPECT_LE(wrapped.width, 200);
  // The height is rounded once, on the sum of all lines. Rounding each line first could add up to
  // half a point per line.
  EXPECT_EQ(wrapped.height, ceilToHalfPoint(lines * font.lineHeight()));
  EXPECT_GT(wrapped.height, one.height * 3);
  // Every ideograph is one em wide in this face.
  EXPECT_NEAR(pango.widthOfRun("\u6821\u56ed", font), 30, 0.5);
}

TEST_F(PangoMeasurerTest, EmojiMeasuresAsOneGlyph) {
  double cjk = pango.widthOfRun("\u6821", font);
  double emoji = pango.widthOfRun("\U0001F600", font);
  double family = pango.widthOfRun("\U0001F468\u200D\U0001F469\u200D\U0001F467", font);
  EXPECT_NEAR(emoji, cjk, cjk * 0.25);
  // The family is five code points joined into one grapheme; drawn as separate people it would be
  // about three times as wide.
  EXPECT_NEAR(family, cjk, cjk * 0.25);
}

TEST_F(PangoMeasurerTest, LatinBreaksAtSpaces) {
  double w = pango.widthOfRun("campus network", font);
  TextLayoutOptions o;
  // One point short of the full run: only the last letter would overflow, yet the whole word moves
  // down, and the space at the break appears in neither line.
  o.constraint = Size(w - 1, 0);
  TextLayout layout = pango.layout("campus network", font, o);
  ASSERT_EQ(layout.lineCount(), 2u);
  EXPECT_EQ(layout.lines()[0].text, "campus");
  EXPECT_EQ(layout.lines()[1].text, "network");
}

// A line that fits is measured as one shaped piece; it must agree with the grapheme-by-grapheme
// measurement every wrapped or cut line relies on (trailing white space hangs; tabs, marks,
// right-to-left runs and substituted emoji count as their graphemes do), and a run's width is
// the sum of all its graphemes.
TEST_F(PangoMeasurerTest, OneLineWidthIsTheSumOfItsVisibleGraphemes) {
  const char* texts[] = {
      "Hello \u4e16\u754c",
      "\u7b2c12\u6761 message text",
      "a\U0001F600b\U0001F468\u200D\U0001F469\u200D\U0001F467",
      "\u05e9\u05dc\u05d5\u05dd abc",
      "tab\there",
      "trailing  ",
      "\u6821\u56ed\u3000",
      "cafe\u0301",
      "\u6821\u56ed\uff0c\u7f51\u7edc\u3002",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TextSegments seg = PangoSupport::segment(text);
    std::vector<double> advances;
    pango.measureGraphemes(text, seg.starts, font, advances);
    // Finds where trailing white space begins: "trailing  " has 10 graphemes, of which 8 are
    // visible. Spaces inside the text still count.
    std::size_t visible = seg.starts.size();
    while (visible > 0 && seg.isSpace[visible - 1]) --visible;
    double sum = 0, all = 0;
    for (std::size_t g = 0; g < advances.size(); ++g) {
      if (g < visible) sum += advances[g];
      all += advances[g];
    }
    ASSERT_GT(sum, 0);
    EXPECT_EQ(pango.sizeOfText(text, font).width, ceilToHalfPoint(sum));
    EXPECT_EQ(pango.sizeOfText(text, font, Size(400, 0)).width, ceilToHalfPoint(sum));
    TextLayoutOptions o;
    o.constraint = Size(400, 0);
    TextLayout layout = pango.layout(text, font, o);
    ASSERT_EQ(layout.lineCount(), 1u);
    EXPECT_FALSE(layout.isTruncated());
    // Unlike sizeOfText, a run's width includes trailing spaces and is not rounded, so it is
    // compared with `all`, allowing for summing error.
    EXPECT_NEAR(pango.widthOfRun(text, font), all, 1e-6);
  }
}

// A line shaped again in the same face is the kept shaping; any other text, size or weight
// gets its own, in its own face. The kept lines are bounded in number and length.
TEST_F(PangoMeasurerTest, ShapedLinesAreKeptPerTextAndFace) {
  PangoSupport& support = PangoSupport::shared();
  const std::string text = "\u6821\u56ed\u7f51\u7edc";
  // Reads weight and size back from the shaped line itself, which shows the face it was really
  // shaped in. The description returned is the caller's to free.
  auto faceOf = [&](const std::shared_ptr<ShapedText>& shaped) {
    PangoFontDescription* desc = support.faceOf(*shaped);
    auto face = std::make_pair(pango_font_description_get_weight(desc) == PANGO_WEIGHT_BOLD,
                               pango_font_description_get_size(desc) / double(PANGO_SCALE));
    pango_font_description_free(desc);
    return face;
  };
  const auto kept = support.shapeLine(text, font);
  // Equal shared pointers mean the same object was handed out, not one that merely looks alike.
  EXPECT_EQ(kept, support.shapeLine(text, font));
  EXPECT_EQ(kept->text, text);
  EXPECT_NEAR(kept->width, 60, 0.5);

  struct Case {
    std::string text;
    Font font;
  };
  // Each entry differs from the first line in text, weight or size. The "5" case guards the lookup
  // key: size 15 followed by the text and size 1 followed by "5" and the text would both read "15"
  // and the text.
  const Case others[] = {
      {"\u6821\u56ed\u7f51", Font::systemFont(15)},
      {text, Font::boldSystemFont(15)},
      {text, Font::systemFont(15.5)},
      {text, Font::systemFont(1)},
      {"5" + text, Font::systemFont(1)},  // a key of size and text alone would be the first's
      {text + "\xF0\x9F\x98\x80", Font::systemFont(15)},  // the emoji shaped as its mark
  };
  for (const Case& c : others) {
    SCOPED_TRACE(c.text + " " + c.font.pangoDescription());
    const auto shaped = support.shapeLine(c.text, c.font);
    EXPECT_NE(shaped, kept);
    EXPECT_EQ(shaped, support.shapeLine(c.text, c.font));
    EXPECT_EQ(faceOf(shaped), std::make_pair(c.font.isBold(), c.font.pointSize()));
    // The shaped line carries the text after substitution, which can differ from the text asked
    // for.
    EXPECT_EQ(shaped->text, support.substituteUncovered(c.text));
  }

  // A text longer than the kept ones is shaped each time.
  const std::string longText(PangoSupport::kShapedLineKeptBytes + 1, 'a');
  // Both results live until the comparison is done, so the second cannot reuse the first's address
  // and pass for it.
  EXPECT_NE(support.shapeLine(longText, font), support.shapeLine(longText, font));
  // Once as many other lines were shaped as are kept, the first is shaped afresh, alike; the
  // one handed out before stays usable.
  for (std::size_t i = 0; i < PangoSupport::kShapedLinesKept; ++i)
    support.shapeLine("kept line " + std::to_string(i), font);
  const auto again = support.shapeLine(text, font);
  // `kept` still owns its shaping, so a new one cannot land at the same address. Only the object
  // differs; width and face must agree.
  EXPECT_NE(again, kept);
  EXPECT_EQ(again->width, kept->width);
  EXPECT_EQ(faceOf(again), faceOf(kept));
}

// A paragraph that would fit on its line is still cut like any other when the lines run out.
TEST_F(PangoMeasurerTest, FittingParagraphIsCutWhenTheLinesRunOut) {
  TextLayoutOptions o;
  o.constraint = Size(300, 0);
  o.maxLines = 1;
  o.lineBreakMode = LineBreakMode::TruncateTail;
  TextLayout cut = pango.layout("\u6821\u56ed\u7f51\u7edc\n\u7b2c\u4e8c\u884c", font, o);
  ASSERT_EQ(cut.lineCount(), 1u);
  EXPECT_TRUE(cut.isTruncated());
  // The first paragraph needs about 60 of the 300 points and loses no character; the ellipsis
  // stands for the second paragraph, which has no line left.
  EXPECT_EQ(cut.lines()[0].text, "\u6821\u56ed\u7f51\u7edc\u2026");
  EXPECT_EQ(cut.size().width,
            ceilToHalfPoint(pango.widthOfRun("\u6821\u56ed\u7f51\u7edc\u2026", font)));

  // One line narrower than the text: the tail gives way to the ellipsis within the width.
  double full = pango.widthOfRun("campus network", font);
  TextLayoutOptions narrow;
  narrow.multiline = false;
  narrow.constraint = Size(full - 10, 0);
  narrow.lineBreakMode = LineBreakMode::TruncateTail;
  TextLayout tail = pango.layout("campus network", font, narrow);
  ASSERT_EQ(tail.lineCount(), 1u);
  EXPECT_TRUE(tail.isTruncated());
  const std::string& shown = tail.lines()[0].text;
  // The ellipsis is three bytes in UTF-8. Stopping here on a shorter text also keeps the unsigned
  // subtractions below from wrapping round.
  ASSERT_GT(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
  const std::string head = shown.substr(0, shown.size() - 3);
  EXPECT_GE(head.size(), 8u);  // "campus n" at least: only the tail gives way
  // Searching backwards from position 0 can match only at the start, so this tests that `head` is
  // a prefix of the text.
  EXPECT_EQ(std::string("campus network").rfind(head, 0), 0u);
  EXPECT_LE(tail.size().width, full - 10);
}

}  // namespace
}  // namespace text_measurer_test
}  // namespace gfx
