// Characters the bundled Chinese face lacks (emoji, Arabic) come from the installed fallback
// faces instead of drawing as "〓", while the Chinese face stays first for what it has.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/PangoSupport.h"
#include "Platform/Graphics/TextMeasurer.h"

namespace fallback_fonts_test {

using gfx::Font;
using gfx::PangoSupport;

constexpr const char* kEmojiFace = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kGeneralFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kArabic = "\u0645\u0631\u062d\u0628\u0627";  // "hello"
constexpr const char* kGrinning = "\U0001F600";

bool hasFallback(const char* path) {
  const auto& paths = PangoSupport::shared().fallbackFontPaths();
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// The families of the runs `text` is shaped in, left to right (runs of one family after
// another, split by script, count once).
std::vector<std::string> runFamilies(const std::string& text, const Font& font) {
  PangoSupport& support = PangoSupport::shared();
  const auto shaped = support.shapeLine(text, font);
  std::vector<std::string> families;
  std::lock_guard<gfx::TextLock> guard(support.lock());
  for (const auto& run : shaped->runs) {
    PangoFontDescription* desc = pango_font_describe(run.item->analysis.font);
    const std::string family = pango_font_description_get_family(desc);
    if (families.empty() || families.back() != family) families.push_back(family);
    pango_font_description_free(desc);
  }
  return families;
}

class FallbackFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Font::isBundledFontAvailable()) GTEST_SKIP() << "bundled font not installed";
    // Present on every machine scripts/install-deps has set up.
    if (!hasFallback(kEmojiFace)) GTEST_SKIP() << "colour emoji font not installed: " << kEmojiFace;
    if (!hasFallback(kGeneralFace)) GTEST_SKIP() << "fallback font not installed: " << kGeneralFace;
  }
};

// Each run goes to the first face that has its characters: the Chinese face for Chinese and
// Latin (bold too), the colour emoji face for emoji (a family sequence is one glyph), and the
// texts keep their characters; only what no face has becomes the mark.
TEST_F(FallbackFontsTest, EachCharacterComesFromTheFirstFaceThatHasIt) {
  const std::string cjk = Font::familyName();
  struct Case {
    std::string text;
    Font font;
    std::vector<std::string> families;
  };
  const Case cases[] = {
      {"校园 campus", Font::systemFont(15), {cjk}},
      {"校园 campus", Font::boldSystemFont(15), {cjk}},
      {kGrinning, Font::systemFont(15), {"Noto Color Emoji"}},
      {std::string("a") + kGrinning + "b", Font::systemFont(15), {cjk, "Noto Color Emoji", cjk}},
      {std::string("校") + kGrinning, Font::boldSystemFont(13), {cjk, "Noto Color Emoji"}},
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467", Font::systemFont(15), {"Noto Color Emoji"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + c.font.pangoDescription());
    EXPECT_EQ(c.families, runFamilies(c.text, c.font));
  }
  PangoSupport& support = PangoSupport::shared();
  for (const std::string& text : {std::string(kArabic), std::string(kGrinning) + "校园",
                                 std::string("\u05e9\u05dc\u05d5\u05dd"), std::string("Привет")}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(text, support.substituteUncovered(text));
  }
  // A private-use character no face has is still the mark.
  EXPECT_EQ("a\u3013", support.substituteUncovered("a\U000F0001"));
  // An emoji is about one em wide at the size asked for, not at the size of its bitmaps.
  const double em = 15;
  EXPECT_NEAR(em * 1.25, gfx::TextMeasurer::current().widthOfRun(kGrinning, Font::systemFont(15)),
              em * 0.1);
}

// Drawn, the emoji is in colour and the Arabic word has ink of its own, and the Chinese keeps
// its face's look: the line is written as a PNG to look at.
TEST_F(FallbackFontsTest, EmojiAndArabicDrawInsteadOfMarks) {
  const Font font = Font::systemFont(20);
  const std::string line = std::string("校园 ") + kGrinning + " " + kArabic + " \u2764\uFE0F";
  gfx::ImageContext context(gfx::Size(260, 40), false, 2.0);
  context.setFillColor(gfx::Color::white());
  context.fillRect(gfx::Rect(0, 0, 260, 40));
  context.drawTextLine(line, gfx::Point(10, 8), font, gfx::Color::black());
  auto image = context.image();
  ASSERT_TRUE(image);
  const std::string dir = std::string(::testing::TempDir()) + "tabrin-controls";
  base::FileUtil::createDirectory(dir);
  EXPECT_TRUE(image->writePng(dir + "/emoji-and-arabic-line.png"));

  auto& measurer = gfx::TextMeasurer::current();
  const double emojiLeft = 10 + measurer.widthOfRun("校园 ", font);
  const double emojiRight = emojiLeft + measurer.widthOfRun(kGrinning, font);
  const double arabicLeft = emojiRight + measurer.widthOfRun(" ", font);
  const double arabicRight = arabicLeft + measurer.widthOfRun(kArabic, font);
  // Colour (a strong yellow) inside the emoji; only grey ink inside the Arabic word, and some.
  int yellow = 0, ink = 0, coloured = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = static_cast<int>(emojiLeft * 2); x < static_cast<int>(arabicRight * 2); ++x) {
      const std::uint32_t p = image->pixelAt(x, y);
      const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      const bool inEmoji = x < emojiRight * 2;
      if (inEmoji && r > 200 && g > 150 && b < 90) ++yellow;
      if (!inEmoji && x >= arabicLeft * 2) {
        if (r < 100 && g < 100 && b < 100) ++ink;
        if (std::max({r, g, b}) - std::min({r, g, b}) > 30) ++coloured;
      }
    }
  }
  EXPECT_GT(yellow, 50) << "the emoji is drawn in colour";
  EXPECT_GT(ink, 40) << "the Arabic word is drawn";
  EXPECT_EQ(0, coloured) << "the Arabic word is plain black text";
}

}  // namespace fallback_fonts_test
