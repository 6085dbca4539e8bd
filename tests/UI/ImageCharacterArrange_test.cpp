// The text-and-emoji arrangement: code recognition, marker positions, the cutting of rows
// (blanks kept, codes never split, "..." at the row limit, short wide texts, a limit of 0 or
// less), the pictures over the codes, the cell height estimate and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "UI/Common/Controllers/ImageCharacterArrangeView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace image_character_arrange_test {
namespace {

using Strings = std::vector<std::string>;

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The keys are lower case and begin with the slash. Lookups lower the text first, so "/WX" finds
// "/wx".
base::Value codes() {
  return base::Value::dictionary({{"/wx", base::Value("emo001")},
                                  {"/ku", base::Value("emo002")},
                                  {"/:)", base::Value("emo003")}});
}

// Looks at direct subviews only and skips those that are not image views, such as the ones drawing
// text. The frames come in subview order, and the tests compare them in the order of the codes in
// the text.
std::vector<gfx::Rect> pictureFrames(const ui::View& view) {
  std::vector<gfx::Rect> out;
  for (const auto& sub : view.subviews())
    if (dynamic_cast<const ui::ImageView*>(sub.get())) out.push_back(sub->frame());
  return out;
}

class ImageCharacterArrangeTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The dictionary is static and replaceEmo() takes none as an argument, so it has to be in
    // place before a test calls it.
    ImageCharacterArrangeView::setEmoDictionary(codes());
  }
  // Font size 10 under the fake measurer: 5 points a Latin unit, 10 a wide one.
  const gfx::Font font_ = gfx::Font::systemFont(10);
  // Being a member, the fake measurer stays in force for the whole test body; a local in SetUp()
  // would be gone before the body ran.
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
};

TEST_F(ImageCharacterArrangeTest, RecognisesCodesAndMarksThem) {
  struct Case {
    const char* name;
    std::string text;
    std::string marked;
    Strings pictures;
  };
  const Case cases[] = {
      {"one unit", "/", "/", {}},
      {"a code inside", "hi/wx!", "hi/** !", {"emo001"}},
      {"upper case looked up lower", "/WXa", "/** a", {"emo001"}},
      {"shortest match, then text", "/kux", "/** x", {"emo002"}},
      {"after a double slash", "//wx", "//** ", {"emo001"}},
      {"slash at the end", "ab/", "ab/", {}},
      {"unknown code", "a/zzzzzzzzzzzzzz", "a/zzzzzzzzzzzzzz", {}},
      {"two codes and punctuation", "/:)好/ku", "/** 好/** ", {"emo003", "emo002"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [pictures, marked] = ImageCharacterArrangeView::replaceEmo(c.text);
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(pictures, c.pictures);
  }

  struct Letter {
    const char* text;
    bool english;
  };
  // Letters and the listed signs count as English, while a digit, a blank, a wide character and
  // the empty string do not.
  for (const auto& l : {Letter{"a", true}, Letter{"Z", true}, Letter{"*", true}, Letter{"/", true},
                        Letter{":", true}, Letter{";", true}, Letter{"{", true}, Letter{"1", false},
                        Letter{" ", false}, Letter{"中", false}, Letter{"", false}})
    EXPECT_EQ(ImageCharacterArrangeView::isEnglish(l.text), l.english) << l.text;

  auto view = ImageCharacterArrangeView::create();
  // Arranging any text first gives the view its font, which findWidthArr() needs for measuring.
  view->imageCharactersArrange("x", 100, font_, gfx::Color::black(), 20, 16, codes());
  EXPECT_EQ(view->findWidthArr("ab/** cd/** "), (Strings{"10.000000", "40.000000"}));
  EXPECT_EQ(view->findWidthArr("/**"), Strings{});
}

TEST_F(ImageCharacterArrangeTest, CutsRowsByWidth) {
  struct Case {
    const char* name;
    std::string text;
    double maxWidth;
    int maxRow;
    Strings rows;
    double height;
    double fontSize = 10;
  };
  // At 5 points a letter, 19 letters take 95 and a twentieth would reach the width of 100, so 30
  // letters split into 19 and 11. A blank in twentieth place still stays on its row. After 17
  // letters (85) a 20-point marker does not fit and moves down whole, where five blanks stand for
  // it in the finished row. Cases with a limit of 0 or less never read their height.
  const Case cases[] = {
      {"fits one row", "hello", 100, 10, {"hello"}, 20},
      {"cut before the letter that reaches the width", rep("a", 30), 100, 10, {rep("a", 19), rep("a", 11)}, 40},
      {"a row ending on a blank keeps it", rep("a", 19) + " " + rep("b", 10), 100, 10,
       {rep("a", 19) + " ", rep("b", 10)}, 40},
      {"a code at the row end moves whole", rep("a", 17) + "/wx" + rep("b", 10), 100, 10,
       {rep("a", 17), "     " + rep("b", 10)}, 40},
      {"the row limit ends with ...", rep("a", 70), 100, 2, {rep("a", 19), rep("a", 19) + "..."}, 40},
      {"wide text under 10 units", rep("中", 8), 50, 10, {}, 0, 20},
      {"look-back to the front of a short row", "abcdefg", 12, 3, {}, 60},
      {"no row allowed", rep("a", 30), 100, 0, {}, 7},
      {"a negative limit", rep("a", 30), 100, -1, {}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = ImageCharacterArrangeView::create(gfx::Rect(0, 0, 0, 0));
    EXPECT_EQ(view->maxRow(), 10);
    view->setMaxRow(c.maxRow);
    // The odd frame is there to be recognised: if arranging returns early it must come out
    // unchanged.
    if (c.maxRow <= 0) view->setFrame(gfx::Rect(1, 2, 3, 0));
    view->imageCharactersArrange(c.text, c.maxWidth, gfx::Font::systemFont(c.fontSize), gfx::Color::black(), 20,
                                 16, codes());
    EXPECT_EQ(view->contentStrArr(), c.rows);
    if (c.maxRow <= 0) {
      EXPECT_EQ(view->frame(), gfx::Rect(1, 2, 3, 0));  // untouched
    } else {
      // The view moves itself to (20, 20) and is 4 points wider than the text width, so 100 gives
      // 104. Having started with no height, it takes 20 points a row, 40 for two rows.
      EXPECT_EQ(view->frame(), gfx::Rect(20, 20, c.maxWidth + 4, c.height));
    }
  }
}

TEST_F(ImageCharacterArrangeTest, PlacesPicturesOverTheCodesWithinTheViewHeight) {
  struct Case {
    const char* name;
    std::string text;
    double viewHeight;
    int offset;
    std::vector<gfx::Rect> frames;
    std::string firstRow;
  };
  // "hi" is 10 points wide, so the first picture is at x 10 and the next one marker later at x 30,
  // both 2 down by the offset. A code moved to the second row starts at x 0, y 20. In the last
  // case "/ku" falls on the second row, at the end of a view 20 high, and gets no picture.
  const Case cases[] = {
      {"two codes in one row", "hi/wx/ku", 0, 2, {{10, 2, 16, 16}, {30, 2, 16, 16}}, "hi" + std::string(10, ' ')},
      {"a code moved to the next row", rep("a", 17) + "/wx" + rep("b", 10), 0, 0, {{0, 20, 16, 16}}, rep("a", 17)},
      {"pictures stop at the view's height", "/wx" + rep("a", 16) + "/ku" + rep("b", 10), 20, 0, {{0, 0, 16, 16}},
       "     " + rep("a", 15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = ImageCharacterArrangeView::create(gfx::Rect(0, 0, 100, c.viewHeight));
    view->setEmoHeightOffset(c.offset);
    view->imageCharactersArrange(c.text, 100, font_, gfx::Color::black(), 20, 16, codes());
    EXPECT_EQ(pictureFrames(*view), c.frames);
    ASSERT_FALSE(view->contentStrArr().empty());
    EXPECT_EQ(view->contentStrArr()[0], c.firstRow);
    // A height given beforehand is kept and not fitted to the rows.
    if (c.viewHeight != 0) {
      EXPECT_EQ(view->frame().height(), c.viewHeight);
    }
  }
}

TEST_F(ImageCharacterArrangeTest, EstimatesTheCellHeightUpToTenRows) {
  struct Case {
    const char* name;
    std::string text;
    double height;
  };
  // Thirty letters take 150 points, one and a half widths, and count as two rows. Thirty markers
  // take 600, exactly six widths, and the estimate is still one row more: 7 times 20 is 140. A
  // thousand letters would need far more than ten rows and stop at 200.
  const Case cases[] = {
      {"empty", "", 0},
      {"one row", "hello", 20},
      {"one and a half rows", rep("a", 30), 40},
      {"codes measured as markers", rep("/wx", 30), 140},
      {"capped at ten rows", rep("a", 1000), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ImageCharacterArrangeView::getTableCellHeight(c.text, 100, font_, 20, codes()), c.height);
  }
  // The estimate keeps to ten rows whatever a view's limit.
  auto view = ImageCharacterArrangeView::create();
  // At 19 letters a row a thousand letters need 53 rows, so the view really does stop at its limit
  // of 50.
  view->setMaxRow(50);
  view->imageCharactersArrange(rep("a", 1000), 100, font_, gfx::Color::black(), 20, 16, codes());
  EXPECT_EQ(view->contentStrArr().size(), 50u);
  EXPECT_EQ(ImageCharacterArrangeView::getTableCellHeight(rep("a", 1000), 100, font_, 20, codes()), 200);
}

// The render measures with the real fonts, so that the blanks under the pictures are where
// the drawn glyphs leave them.
class ImageCharacterArrangeRenderTest : public controls_test::ControlsTest {};

TEST_F(ImageCharacterArrangeRenderTest, RendersRowsAndPictures) {
  // This fixture does not derive from the one above, so the codes are set here.
  ImageCharacterArrangeView::setEmoDictionary(codes());
  auto host = ui::View::create(gfx::Rect(0, 0, 240, 120));
  host->setBackgroundColor(gfx::Color::white());
  auto view = ImageCharacterArrangeView::create();
  view->setBackgroundColor(gfx::Color::white());
  host->addSubview(view);
  view->imageCharactersArrange("今天/wx 考完试了/ku 晚上一起吃饭吗/:) 我请客", 180, gfx::Font::systemFont(15),
                               gfx::Color::fromRGB255(0x33, 0x66, 0x99), 22, 18, codes());
  ASSERT_GE(view->contentStrArr().size(), 2u);
  auto image = controls_test::render(*host, "image_character_arrange");
  ASSERT_TRUE(image);
  const auto frames = pictureFrames(*view);
  ASSERT_EQ(frames.size(), 3u);
  // The frames are relative to the view, which stands at (20, 20) in the host. Each box is also
  // drawn in by 3 points a side, so an 18-point picture is searched over its inner 12 by 12 and
  // text touching its edge does not count.
  for (const auto& f : frames) {
    SCOPED_TRACE(::testing::Message() << f.minX() << "," << f.minY());
    // A picture is drawn where each code was: not the white of the view.
    const gfx::Rect inHost(f.minX() + 20 + 3, f.minY() + 20 + 3, f.width() - 6, f.height() - 6);
    bool painted = false;
    for (double y = inHost.minY(); y < inHost.maxY() && !painted; y += 1)
      for (double x = inHost.minX(); x < inHost.maxX() && !painted; x += 1)
        painted = !controls_test::probe(*image, x, y).near(255, 255, 255, 8);
    EXPECT_TRUE(painted);
  }
  // The first row is 22 points high from y 20, and its opening characters must be drawn in the
  // text colour that was passed in.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(20, 20, 40, 22), 0x33, 0x66, 0x99, 40));
}

}  // namespace
}  // namespace image_character_arrange_test
