/*
 * These tests check a label's measuring, shrinking and drawing layout against a fake text measurer
 * with fixed advances, so each expected size can be worked out by hand. The fixture puts the fake
 * in place and sets the label to 10 points. Most tests then change the text, the line limit or the
 * frame and read back a size, a font or a layout. The last test compares a label that has already
 * been laid out with one that has not.
 */
#include "Platform/Kit/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/TextLayout.h"

namespace ui {
namespace label_test {
namespace {

// Fake measurer at size 10: ASCII advances 5, CJK 10, line height 12.
class LabelTest : public ::testing::Test {
 protected:
  // Declared before label_, so it is constructed first and destroyed last, and the label exists
  // only while the fake is in place.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<Label> label_ = Label::create(gfx::Rect(0, 0, 100, 100));
  // The expected widths below count on 10 points; the default of 17 would not match them.
  void SetUp() override { label_->setFont(gfx::Font::systemFont(10)); }
};

// Uses a label of its own, because the fixture's label has already had its font changed.
TEST_F(LabelTest, DefaultsMatchThePhone) {
  auto l = Label::create();
  EXPECT_FALSE(l->isUserInteractionEnabled());
  EXPECT_EQ(1, l->numberOfLines());
  EXPECT_EQ(gfx::LineBreakMode::TruncateTail, l->lineBreakMode());
  EXPECT_DOUBLE_EQ(17, l->font().pointSize());
  EXPECT_TRUE(l->backgroundColor().isClear());
}

struct FitCase {
  const char* text;
  int lines;
  gfx::Size offered;
  gfx::Size expected;
};

// Widths are counted by hand: "abcd" is 4 x 5 = 20, and three ideographs are 3 x 10 = 30. Six
// ideographs offered 30 make two lines, so the height is 2 x 12 = 24. An offered width of 0 means
// no limit, which is why "ab cd ef" stays on one line of 8 x 5 = 40.
TEST_F(LabelTest, SizeThatFitsAgreesWithTheMeasurer) {
  const FitCase cases[] = {
      {"", 1, {100, 100}, {0, 0}},
      {"abcd", 1, {100, 100}, {20, 12}},
      {"abcd", 1, {10, 10}, {20, 12}},            // one line ignores the offered width
      {"中文字", 1, {0, 0}, {30, 12}},
      {"中文字中文字", 0, {30, 0}, {30, 24}},     // wraps between ideographs
      {"中文字中文字中文字", 2, {30, 0}, {30, 24}},  // at most two lines
      {"ab cd ef", 0, {0, 0}, {40, 12}},          // unbounded width: one line
      {"a\nb", 0, {100, 0}, {5, 24}},             // a hard break
  };
  for (const auto& c : cases) {
    label_->setText(c.text);
    label_->setNumberOfLines(c.lines);
    gfx::Size s = label_->sizeThatFits(c.offered);
    // One label serves all the cases, so the message names the text and line limit that failed.
    EXPECT_EQ(c.expected, s) << c.text << " lines " << c.lines << " got " << s.width << "x"
                             << s.height;
    // The class-side rule gives the same answer as the view.
    if (c.lines != 1 && *c.text) {
      // Empty text and one-line labels are left out of this comparison, since a one-line label
      // ignores the offered width that is passed on here. The height goes in as 0, because the
      // offered height must not change the answer.
      EXPECT_EQ(s, gfx::TextMeasurer::current().sizeOfText(
                       c.text, label_->font(), gfx::Size(c.offered.width, 0),
                       label_->lineBreakMode(), c.lines));
    }
  }
}

TEST_F(LabelTest, SizeToFitKeepsTheOrigin) {
  label_->setFrame(gfx::Rect(7, 9, 1, 1));
  label_->setText("abc");
  label_->sizeToFit();
  EXPECT_EQ(gfx::Rect(7, 9, 15, 12), label_->frame());
}

// The text is 100 wide in a frame of 50, so the fitting size is 10 x 50 / 100 = 5. A minimum of 3
// allows that, while a minimum of 8 stops the shrinking at 8 even though the text is still too
// wide.
TEST_F(LabelTest, ShrinksToFitWidthDownToTheMinimum) {
  label_->setFrame(gfx::Rect(0, 0, 50, 20));
  label_->setText("中文字中文字中文字中");  // 10 ideographs: 100 wide at 10 pt
  EXPECT_DOUBLE_EQ(10, label_->effectiveFont().pointSize());
  label_->setAdjustsFontSizeToFitWidth(true);
  label_->setMinimumFontSize(3);
  EXPECT_DOUBLE_EQ(5, label_->effectiveFont().pointSize());
  label_->setMinimumFontSize(8);
  EXPECT_DOUBLE_EQ(8, label_->effectiveFont().pointSize());
  EXPECT_DOUBLE_EQ(10, label_->font().pointSize());  // the font itself is untouched
  label_->setNumberOfLines(2);                        // only one-line labels shrink
  EXPECT_DOUBLE_EQ(10, label_->effectiveFont().pointSize());
}

// Nine ideographs at three to a line need three lines, or 36 points of height. Only two fit in 30,
// so the layout must drop one and say that it is truncated, even with no line limit set.
TEST_F(LabelTest, DrawnLinesAreLimitedByTheBoundsHeight) {
  label_->setFrame(gfx::Rect(0, 0, 30, 30));  // two lines of 12 fit
  label_->setNumberOfLines(0);
  label_->setText("中文字中文字中文字");
  auto layout = label_->layoutForRect(label_->bounds());
  EXPECT_EQ(2u, layout.lineCount());
  EXPECT_TRUE(layout.isTruncated());
}

// The label keeps its layout between drawings; every change that moves the text must give
// the layout a fresh label with the same settings gives.
TEST_F(LabelTest, KeptLayoutFollowsEveryChangeOfTheText) {
  using Change = std::function<void(Label&)>;
  const std::vector<std::pair<const char*, Change>> changes = {
      {"text", [](Label& l) { l.setText("other words here"); }},
      {"font", [](Label& l) { l.setFont(gfx::Font::systemFont(12)); }},
      {"width", [](Label& l) { l.setFrame(gfx::Rect(0, 0, 40, 30)); }},
      {"lines", [](Label& l) { l.setNumberOfLines(1); }},
      {"break mode", [](Label& l) { l.setLineBreakMode(gfx::LineBreakMode::TruncateHead); }},
      {"alignment", [](Label& l) { l.setTextAlignment(gfx::TextAlignment::Right); }},
      {"shrinking",
       [](Label& l) {
         // The setup leaves the line count at 0, and shrinking works only with one line. On one
         // line the text is 135 wide against a frame of 70, so it needs about 5.2 points, which
         // the minimum of 4 leaves room for.
         l.setNumberOfLines(1);
         l.setAdjustsFontSizeToFitWidth(true);
         l.setMinimumFontSize(4);
       }},
  };
  auto setUp = [](Label& l) {
    l.setFrame(gfx::Rect(0, 0, 70, 30));
    l.setFont(gfx::Font::systemFont(10));
    l.setNumberOfLines(0);
    l.setText("some text 中文字 that wraps");
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Both labels are made anew for each change, so no change builds on the one before it.
    auto kept = Label::create();
    setUp(*kept);
    // The result is dropped on purpose: this call makes the label hold a layout before the change.
    // Without it both labels would be laid out for the first time below, and a stale layout could
    // not show up.
    kept->layoutForRect(kept->bounds());  // kept from here on
    change(*kept);
    auto fresh = Label::create();
    setUp(*fresh);
    change(*fresh);
    const auto got = kept->layoutForRect(kept->bounds());
    const auto want = fresh->layoutForRect(fresh->bounds());
    // Stops here on a mismatch, because the loop indexes both line lists by the same count.
    ASSERT_EQ(want.lineCount(), got.lineCount());
    for (std::size_t i = 0; i < want.lineCount(); ++i) {
      EXPECT_EQ(want.lines()[i].text, got.lines()[i].text);
      EXPECT_EQ(want.lines()[i].rect, got.lines()[i].rect);
    }
    EXPECT_EQ(want.size(), got.size());
    EXPECT_DOUBLE_EQ(want.font().pointSize(), got.font().pointSize());
  }
}

}  // namespace
}  // namespace label_test
}  // namespace ui
