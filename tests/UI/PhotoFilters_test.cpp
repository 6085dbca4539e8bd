// The editor's ten filters and the grayscale contrast filter on one small picture: three
// upright bands of grey 64, grey 128 and white, 8 pixels each, 24 × 16 in all. Flat parts
// show what a filter does to a colour; the band edges show the sketch and cartoon outlines
// and the stretch, which pulls the middle bands' colours outwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "UI/GPUImage/GrayscaleContrastFilter.h"
#include "UI/GPUImage/ImageEditView.h"

namespace photo_filters_test {
namespace {

gfx::ImagePtr bands() {
  gfx::ImageContext context(gfx::Size(24, 16), false, 1.0);
  const int greys[3] = {64, 128, 255};
  for (int i = 0; i < 3; ++i) {
    context.setFillColor(gfx::Color::fromRGB255(greys[i], greys[i], greys[i]));
    context.fillRect(gfx::Rect(i * 8, 0, 8, 16));
  }
  return context.image();
}

struct Rgb {
  int r, g, b;
};

Rgb rgbAt(const gfx::Image& image, int x, int y) {
  const std::uint32_t p = image.pixelAt(x, y);
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
          static_cast<int>(p & 0xff)};
}

TEST(PhotoFiltersTest, EveryFilterGivesTheExpectedPixels) {
  // filter: 0 to 9 the editor's strip, 10 + k the grayscale contrast filter at intensity k / 2.
  struct Case {
    int filter;
    int x;
    Rgb expected;
    int tolerance;
  } cases[] = {
      // 0: the picture unchanged.
      {0, 2, {64, 64, 64}, 0}, {0, 11, {128, 128, 128}, 0}, {0, 21, {255, 255, 255}, 0},
      // 1 sketch: white where flat, black on the band edges.
      {1, 2, {255, 255, 255}, 0}, {1, 7, {0, 0, 0}, 0}, {1, 11, {255, 255, 255}, 0},
      {1, 15, {0, 0, 0}, 0}, {1, 21, {255, 255, 255}, 0},
      // Tone curves: grey 128 and white go to the curves' own points.
      {2, 11, {150, 140, 120}, 0}, {2, 21, {255, 255, 210}, 0},
      {3, 2, {80, 80, 80}, 0}, {3, 11, {150, 150, 150}, 0}, {3, 21, {255, 255, 255}, 0},
      {6, 11, {100, 140, 160}, 0}, {6, 21, {230, 255, 255}, 0},
      {7, 11, {170, 140, 100}, 0}, {7, 21, {255, 240, 200}, 0},
      {8, 11, {128, 128, 128}, 0}, {8, 21, {235, 235, 235}, 0},
      {9, 11, {150, 110, 160}, 0}, {9, 21, {245, 230, 255}, 0},
      // 4 smooth toon: softened flat parts posterised to tenths, black outlines at the edges.
      {4, 2, {77, 77, 77}, 1}, {4, 7, {0, 0, 0}, 0}, {4, 11, {128, 128, 128}, 1},
      {4, 15, {0, 0, 0}, 0}, {4, 21, {255, 255, 255}, 0},
      // 5 stretch: columns 7 and 16 now show the middle band; the outer parts stay.
      {5, 2, {64, 64, 64}, 0}, {5, 7, {128, 128, 128}, 1}, {5, 16, {128, 128, 128}, 1},
      {5, 21, {255, 255, 255}, 0},
      // Grayscale contrast at intensity 0: uniform middle grey.
      {10, 2, {128, 128, 128}, 1}, {10, 21, {128, 128, 128}, 1},
      // At 1: the plain grey picture.
      {12, 2, {64, 64, 64}, 1}, {12, 11, {128, 128, 128}, 1}, {12, 21, {255, 255, 255}, 1},
      // At 1.5 (its initial value): the contrast raised around middle grey, white kept.
      {13, 2, {32, 32, 32}, 1}, {13, 11, {128, 128, 128}, 1}, {13, 21, {255, 255, 255}, 0},
  };
  const gfx::ImagePtr picture = bands();
  for (const Case& c : cases) {
    std::shared_ptr<gfx::ImageFilter> filter;
    if (c.filter < 10) {
      filter = ImageEditView::filterForIndex(c.filter);
    } else {
      auto contrast = std::make_shared<GrayscaleContrastFilter>();
      if (c.filter != 13) contrast->setIntensity(static_cast<float>(c.filter - 10) / 2);
      EXPECT_FLOAT_EQ(static_cast<float>(c.filter - 10) / 2, contrast->intensity());
      filter = contrast;
    }
    auto out = filter->filteredImage(picture);
    ASSERT_TRUE(out) << c.filter;
    ASSERT_EQ(24, out->pixelWidth());
    ASSERT_EQ(16, out->pixelHeight());
    for (int y : {0, 8, 15}) {
      const Rgb got = rgbAt(*out, c.x, y);
      EXPECT_EQ(0xffu, out->pixelAt(c.x, y) >> 24) << "filter " << c.filter << " keeps it opaque";
      EXPECT_TRUE(std::abs(got.r - c.expected.r) <= c.tolerance &&
                  std::abs(got.g - c.expected.g) <= c.tolerance &&
                  std::abs(got.b - c.expected.b) <= c.tolerance)
          << "filter " << c.filter << " at (" << c.x << ", " << y << "): " << got.r << ","
          << got.g << "," << got.b;
    }
  }
}

TEST(PhotoFiltersTest, IndexesOutsideTheStripGiveThePassThroughAndCurvesHaveTheirNames) {
  const gfx::ImagePtr picture = bands();
  for (int index : {-1, 10, 99}) {
    auto out = ImageEditView::filterForIndex(index)->filteredImage(picture);
    EXPECT_EQ(picture, out) << index << ": the same pixels, handed on";
  }
  const char* names[10] = {"", "", "crossprocess", "02", "", "", "aqua", "yellow-red", "06", "purple-green"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(names[i], ImageEditView::curveNameForIndex(i)) << i;
}

}  // namespace
}  // namespace photo_filters_test
