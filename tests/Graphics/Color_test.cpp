/*
 * Checks parsing of hex text, component access, packing to a 32-bit pixel and pattern colours. One
 * parameterised test runs over a table of texts and compares each accepted one with the colour
 * built from 0–255 components, so the two ways of making a colour have to agree. The other tests
 * stand alone and share no state.
 */
#include "Platform/Graphics/Color.h"

#include <gtest/gtest.h>

#include "Platform/Graphics/Image.h"

namespace gfx {
namespace color_test {
namespace {

struct HexCase {
  const char* text;
  bool valid;
  int r, g, b;
  double alpha;
};

class ColorHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorHexTest, Parses) {
  const HexCase& c = GetParam();
  auto color = Color::fromHex(c.text);
  ASSERT_EQ(color.has_value(), c.valid) << c.text;
  // Rejected rows end here, so the zeros in their component fields are never compared.
  if (!c.valid) return;
  EXPECT_EQ(*color, Color::fromRGB255(c.r, c.g, c.b, c.alpha)) << c.text;
}

// Accepted texts have six or eight digits after at most one prefix, in either case, and may have
// spaces around them. The last pair of eight is alpha: "11223380" ends in 0x80, giving 128 / 255.
INSTANTIATE_TEST_SUITE_P(Table, ColorHexTest,
                         ::testing::Values(HexCase{"ff8000", true, 255, 128, 0, 1.0},
                                           HexCase{"#FF8000", true, 255, 128, 0, 1.0},
                                           HexCase{"0x0a0B0c", true, 10, 11, 12, 1.0},
                                           HexCase{"  #123456 ", true, 0x12, 0x34, 0x56, 1.0},
                                           HexCase{"11223380", true, 0x11, 0x22, 0x33, 128 / 255.0},
                                           HexCase{"", false, 0, 0, 0, 0},
                                           HexCase{"#", false, 0, 0, 0, 0},
                                           HexCase{"fff", false, 0, 0, 0, 0},
                                           HexCase{"12345g", false, 0, 0, 0, 0},
                                           HexCase{"1234567", false, 0, 0, 0, 0},
                                           HexCase{"##123456", false, 0, 0, 0, 0}));

TEST(ColorTest, HexRoundTripAndComponents) {
  EXPECT_EQ(Color::fromHex("A1B2C3")->hexString(), "a1b2c3");
  Color c = Color::fromRGB255(51, 102, 153, 0.5);
  // 51 / 255 is 0.2 and 153 / 255 is 0.6.
  EXPECT_DOUBLE_EQ(c.r(), 0.2);
  EXPECT_DOUBLE_EQ(c.b(), 0.6);
  EXPECT_DOUBLE_EQ(c.alpha(), 0.5);
  EXPECT_EQ(c.withAlpha(1).alpha(), 1);
  EXPECT_EQ(Color(2, -1, 0.5, 7), Color(1, 0, 0.5, 1));  // clamped
}

TEST(ColorTest, NamedColoursAndPremultipliedPixel) {
  EXPECT_EQ(Color::lightGray(), Color::fromWhite(2.0 / 3.0));
  EXPECT_TRUE(Color::clear().isClear());
  EXPECT_NE(Color::black(), Color::white());
  EXPECT_EQ(Color::red().argb32(), 0xffff0000u);
  // Every channel is multiplied by alpha before packing: 1 × 0.5 × 255 is 127.5, which rounds up
  // to 0x80, the same as the alpha byte.
  EXPECT_EQ(Color(1, 1, 1, 0.5).argb32(), 0x80808080u);
}

TEST(ColorTest, PatternColourKeepsImageAndNullGivesClear) {
  auto image = Image::blank(4, 4);
  ASSERT_TRUE(image);
  Color pattern = Color::patternImage(image);
  EXPECT_TRUE(pattern.isPattern());
  EXPECT_EQ(pattern.pattern(), image);
  EXPECT_NE(pattern, Color::black());
  EXPECT_TRUE(Color::patternImage(nullptr).isClear());
}

}  // namespace
}  // namespace color_test
}  // namespace gfx
