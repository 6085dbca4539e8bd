// The styled text's own line layout (texts of several nodes: runs around inline pictures and
// elements), on the fixed advances of the fake measurer: 14-point text, ASCII 7 points a
// character, CJK 14, lines 17 high.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/PangoTextMeasurer.h"
#include "Platform/Graphics/StyleSheet.h"
#include "Platform/Graphics/StyledNode.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Graphics/TextMeasurer.h"

namespace styled_text_layout_test {
namespace {

using gfx::StyledNode;

class StyledTextLayoutTest : public ::testing::Test {
 protected:
  gfx::ScopedTextMeasurer measurer{std::make_shared<gfx::FakeTextMeasurer>()};

  static std::shared_ptr<StyledNode> emoji() { return StyledNode::makeImage("emo001", gfx::Size(25, 25)); }
  static std::shared_ptr<gfx::StyledText> laidOut(std::vector<std::shared_ptr<StyledNode>> nodes, double width) {
    auto text = gfx::StyledText::make(std::move(nodes));
    text->setFont(gfx::Font::systemFont(14));
    text->setWidth(width);
    text->layoutIfNeeded();
    return text;
  }
  // The text of the frames in order, a picture as "[]", a new line as "/".
  static std::string shown(gfx::StyledText& text) {
    std::string out;
    int line = 0;
    for (const auto& frame : text.frames()) {
      if (frame.line != line) out += "/";
      line = frame.line;
      out += frame.kind == gfx::StyledFrame::Kind::Image ? "[]" : frame.text;
    }
    return out;
  }
};

TEST_F(StyledTextLayoutTest, WrappedRunsAroundInlinePicturesKeepAllTheirText) {
  // 100 points hold 14 ASCII characters, 7 CJK ones, or a picture and 10 ASCII characters.
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<StyledNode>> nodes;
    const char* lines;
  };
  const Case cases[] = {
      {"picture first, the run wraps twice",
       {emoji(), StyledNode::makeText(" one two three four five six seven")},
       "[] one two/three four/five six seven"},
      {"picture in the middle; the spaces at the wrap go",
       {StyledNode::makeText("hello "), emoji(), StyledNode::makeText(" world again and again")},
       "hello[]/world again/and again"},
      {"picture last after a wrapped run",
       {StyledNode::makeText("alpha beta gamma delta"), emoji()},
       "alpha beta/gamma delta/[]"},
      {"CJK text wraps between characters",
       {emoji(), StyledNode::makeText("今天天气很好我们一起去公园散步吧")},
       "[]今天天气很/好我们一起去公/园散步吧"},
      {"a word longer than a line breaks between characters",
       {emoji(), StyledNode::makeText(" abcdefghijklmnopqrstuvwxyz")},
       "[]/abcdefghijklmn/opqrstuvwxyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto text = laidOut(c.nodes, 100);
    EXPECT_EQ(shown(*text), c.lines);
    for (const auto& frame : text->frames()) {
      EXPECT_LE(frame.rect.maxX(), 100.01) << frame.text;
      EXPECT_GE(frame.rect.minX(), 0);
    }
    // Each line's parts sit side by side: no part overlaps the next.
    const auto& frames = text->frames();
    for (std::size_t i = 1; i < frames.size(); ++i) {
      if (frames[i].line == frames[i - 1].line) {
        EXPECT_GE(frames[i].rect.minX() + 0.01, frames[i - 1].rect.maxX()) << frames[i].text;
      }
    }
  }
}

TEST_F(StyledTextLayoutTest, TheHeightCountsEveryWrappedLine) {
  auto text = laidOut({emoji(), StyledNode::makeText(" one two three four five six seven")}, 100);
  // The picture's line is 25 high, the two text lines 17 each.
  EXPECT_EQ(text->height(), 25 + 17 + 17);
  text->setMaxnumOfLines(2);
  EXPECT_EQ(shown(*text), "[] one two/three four");
  EXPECT_EQ(text->height(), 25 + 17);
  EXPECT_TRUE(text->isTruncated());
}

TEST_F(StyledTextLayoutTest, ALongRunBreaksAsWhenEachLineIsFoundInTheWholeRest) {
  // Kilobytes in one run, with what looks ahead at a break: combining marks, joined emoji,
  // CJK, numbers with signs, brackets, long words and runs of spaces.
  std::string run;
  const char* words[] = {"lorem", "ipsum", "\xe6\xa0\xa1\xe5\x9b\xad\xe7\x94\x9f\xe6\xb4\xbb",
                         "cafe\xcc\x81", "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb",
                         "12.5%", "(note)", "$3,000", "supercalifragilisticexpialidocious",
                         "a-b-c", "\xe3\x80\x82\xe2\x80\x9cquote\xe2\x80\x9d", "   "};
  for (int i = 0; run.size() < 2500; ++i) {
    run += words[(i * 7) % std::size(words)];
    run += i % 5 == 0 ? "" : " ";
  }
  const auto font = gfx::Font::systemFont(14);
  for (bool pango : {false, true}) {
    gfx::ScopedTextMeasurer inner(pango ? std::make_shared<gfx::PangoTextMeasurer>()
                                        : gfx::TextMeasurer::currentShared());
    for (double width : {20.0, 57.0, 233.0}) {
      SCOPED_TRACE(testing::Message() << (pango ? "pango " : "fake ") << width);
      // The picture after the run keeps it from being laid out as a lone plain text.
      auto text = laidOut({StyledNode::makeText(run), emoji()}, width);
      std::vector<std::string> lines;
      for (const auto& frame : text->frames())
        if (frame.kind == gfx::StyledFrame::Kind::Text) lines.push_back(frame.text);
      // Each line as the first of the whole rest of the run laid out at the width; a line of
      // only spaces shows nothing.
      std::vector<std::string> expected;
      gfx::TextLayoutOptions options;
      options.constraint = gfx::Size(width, 0);
      options.maxLines = 2;
      for (std::string_view rest = run; !rest.empty();) {
        const gfx::TextLayout layout = gfx::TextMeasurer::current().layout(rest, font, options);
        const auto& first = layout.lines().front();
        const std::size_t end = std::max<std::size_t>(first.end, 1);
        if (!first.text.empty() || end >= rest.size()) expected.push_back(first.text);
        rest.remove_prefix(std::min(end, rest.size()));
      }
      ASSERT_EQ(lines.size(), expected.size());
      for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << i;
    }
  }
}

TEST_F(StyledTextLayoutTest, AFloatedElementStandsLeftAndTheLinesBesideItBeginAtItsMargin) {
  auto sheet = base::make<gfx::StyleSheet>();
  gfx::TextStyle floated;
  floated.margin = gfx::EdgeInsets(0, 0, 5, 5);  // 5 right and below
  floated.floatLeft = true;
  sheet->setStyle("floated", floated);
  auto floatedPicture = [] {
    auto box = StyledNode::makeElement("floated");
    box->children.push_back(StyledNode::makeImage("avatar", gfx::Size(40, 30)));
    return box;
  };
  struct Frame {
    const char* text;  // "[]" for the picture
    double x;
    double y;
  };
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<StyledNode>> nodes;
    std::vector<Frame> frames;
    double height;
  };
  const Case cases[] = {
      {"a float first: three lines beside it (the one at 34 still above 30 + 5), then full width",
       {floatedPicture(), StyledNode::makeText("one two three four five six seven eight nine")},
       {{"[]", 0, 0}, {"one two", 45, 0}, {"three", 45, 17}, {"four", 45, 34}, {"five six seven", 0, 51},
        {"eight nine", 0, 68}},
       85},
      {"a float after text on the line starts a line of its own",
       {StyledNode::makeText("hi"), floatedPicture(), StyledNode::makeText("one two three")},
       {{"hi", 0, 0}, {"[]", 0, 17}, {"one two", 45, 17}, {"three", 45, 34}},
       17 + 35},
      {"a float alone: the text is as tall as the float and its margin",
       {floatedPicture()},
       {{"[]", 0, 0}},
       35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto text = gfx::StyledText::make(c.nodes);
    text->setStyleSheet(sheet);
    text->setFont(gfx::Font::systemFont(14));
    text->setWidth(100);
    const auto& frames = text->frames();
    ASSERT_EQ(frames.size(), c.frames.size()) << shown(*text);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const bool picture = frames[i].kind == gfx::StyledFrame::Kind::Image;
      EXPECT_EQ(picture ? "[]" : frames[i].text, c.frames[i].text);
      EXPECT_EQ(frames[i].rect.origin, gfx::Point(c.frames[i].x, c.frames[i].y)) << c.frames[i].text;
      if (picture) {
        ASSERT_TRUE(frames[i].element);
        EXPECT_EQ(frames[i].element->className, "floated");
      }
    }
    EXPECT_EQ(text->height(), c.height);
  }
}

}  // namespace
}  // namespace styled_text_layout_test
