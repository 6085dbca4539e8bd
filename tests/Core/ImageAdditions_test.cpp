// Picture helpers checked by size and by pixel probes.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/View.h"
#include "Toolkit/ImageAdditions.h"

namespace image_additions_test {
namespace {

using gfx::Color;
using gfx::Image;
using gfx::ImageOrientation;
using gfx::Rect;
using gfx::Size;
using A = ImageAdditions;

// w × h pixels at `scale`, split into vertical colour bands of equal width.
std::shared_ptr<Image> bands(double w, double h, const std::vector<Color>& colors, double scale = 1) {
  gfx::ImageContext c(Size(w, h), false, scale);
  // The division is done in double, and the widths passed here split evenly, so band edges fall on
  // whole pixels: 200 over four colours gives 50 each, 40 over two gives 20.
  const double band = w / static_cast<double>(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i) {
    c.setFillColor(colors[i]);
    c.fillRect(Rect(band * static_cast<double>(i), 0, band, h));
  }
  return c.image();
}

// 0xRRGGBB of an opaque pixel.
unsigned rgb(const Image& image, int x, int y) { return image.pixelAt(x, y) & 0xffffff; }

const Color kRed = Color(1, 0, 0), kGreen = Color(0, 1, 0), kBlue = Color(0, 0, 1), kWhite = Color(1, 1, 1);

TEST(ImageAdditions, FillAndCropKeepsTheMiddle) {
  // 200 × 100: red, green, green, blue in 50-wide bands.
  auto image = bands(200, 100, {kRed, kGreen, kGreen, kBlue});
  // Filling 100 × 100 from 200 × 100 needs factors 0.5 and 1. The larger one wins, so the picture
  // stays 200 wide and 50 pixels go from each side, which leaves just the two green bands.
  auto square = A::imageByScalingAndCroppingForSize(*image, Size(100, 100));
  ASSERT_TRUE(square);
  EXPECT_EQ(square->size(), Size(100, 100));
  EXPECT_EQ(square->scale(), 1.0);
  EXPECT_EQ(rgb(*square, 1, 50), 0x00ff00u) << "the red band is cut off";
  EXPECT_EQ(rgb(*square, 98, 50), 0x00ff00u) << "the blue band is cut off";

  auto same = A::imageByScalingAndCroppingForSize(*image, Size(200, 100));
  EXPECT_EQ(rgb(*same, 1, 50), 0xff0000u);
  EXPECT_EQ(rgb(*same, 198, 50), 0x0000ffu);

  // A tall target: the scale follows the height and the sides are cut.
  auto tall = A::imageByScalingAndCroppingForSize(*bands(100, 200, {kRed, kBlue}, 2), Size(50, 50));
  EXPECT_EQ(tall->size(), Size(50, 50)) << "at scale 1 whatever the source's scale";
  // Pixel width is size times scale, so 50 pixels for 50 points proves scale 1; a result that kept
  // the source's scale 2 would have 100.
  EXPECT_EQ(tall->pixelWidth(), 50);
}

TEST(ImageAdditions, StretchFitAndTopCut) {
  auto image = bands(400, 200, {kRed, kBlue});
  EXPECT_EQ(A::thumbnailWithImage(*image, image, Size(30, 70))->size(), Size(30, 70));
  // The fit takes the smaller factor and keeps the proportions. Here 100/400 = 0.25 beats 100/200
  // = 0.5, giving 100 × 50; in the next call 0.5 beats 0.75, giving 200 × 100.
  EXPECT_EQ(A::thumbnailWithImageScale(*image, Size(100, 100))->size(), Size(100, 50));
  EXPECT_EQ(A::thumbnailWithImageScale(*image, Size(300, 100))->size(), Size(200, 100));
  // The fit ignores the orientation flag: the stored pixels come out as stored.
  auto turned = A::thumbnailWithImageScale(*image->withOrientation(ImageOrientation::Down), Size(100, 100));
  // A half turn would bring the blue half to the left, so red at x = 2 shows the flag was not
  // applied.
  EXPECT_EQ(rgb(*turned, 2, 25), 0xff0000u);

  auto tall = bands(100, 300, {kGreen});
  // The cut keeps the full width and takes its height from the target's proportions: 100 × 50/50 =
  // 100. For 50 × 200 that would be 400, more than the 300 available.
  EXPECT_EQ(A::clipImageby(*tall, Size(50, 50))->size(), Size(100, 100));
  EXPECT_EQ(A::clipImageby(*tall, Size(50, 200))->size(), Size(100, 300)) << "stops at the bottom";
}

TEST(ImageAdditions, CompositionAndCropFrame) {
  auto base = bands(40, 40, {kWhite});
  auto top = bands(50, 50, {kRed});
  auto composed = A::addImage(*top, *base, gfx::EdgeInsets{5, 10, 99, 99});
  ASSERT_TRUE(composed);
  EXPECT_EQ(composed->size(), Size(40, 40));
  // Three probes bracket the corner of the red picture at (10, 5): one column left of it, the
  // corner itself, one row above it. The insets of 99 do not shrink the drawing, and the result
  // keeps the base's size.
  EXPECT_EQ(rgb(*composed, 9, 20), 0xffffffu);
  EXPECT_EQ(rgb(*composed, 10, 5), 0xff0000u);
  EXPECT_EQ(rgb(*composed, 20, 4), 0xffffffu);

  // The whole 300 width is used, the height is 300 × 300/600 = 150, and (300 - 150)/2 = 75 centres
  // it. The frame's origin (10, 20) plays no part in the result.
  EXPECT_EQ(A::getCropFrame(Rect(10, 20, 300, 300), Size(600, 300)), Rect(0, 75, 300, 150));
  EXPECT_EQ(A::getCropFrame(Rect(10, 20, 300, 300), Size(300, 600)), Rect(75, 0, 150, 300));
}

TEST(ImageAdditions, ViewSnapshotShiftsByWholePoints) {
  auto view = ui::View::create(Rect(0, 0, 100, 100));
  view->setBackgroundColor(kWhite);
  auto mark = ui::View::create(Rect(10, 0, 5, 5));
  mark->setBackgroundColor(kRed);
  view->addSubview(mark);
  // Fractions are dropped towards zero: -3.2 becomes -3. Rounding down to -4 would put the mark's
  // top at row 4 and leave (0, 3) without red.
  auto snap = A::cropImageFrom(*view, Rect(10.7, -3.2, 50, 50));
  ASSERT_TRUE(snap);
  EXPECT_EQ(snap->size(), Size(50, 50));
  EXPECT_EQ(rgb(*snap, 0, 3), 0xff0000u) << "shifted by (-10, 3)";
  EXPECT_EQ(rgb(*snap, 0, 2) == 0xff0000u, false);
  EXPECT_EQ(rgb(*snap, 5, 3), 0xffffffu);
}

TEST(ImageAdditions, StraighteningGivesAnUprightImageForEveryOrientation) {
  // 40 × 20 stored: red left half, blue right half.
  auto stored = bands(40, 20, {kRed, kBlue});
  // Shared pointers are compared, so this asks for the same object, not merely for equal pixels.
  EXPECT_EQ(A::convertImgOrientation(stored), stored) << "an upright picture is returned as it is";
  EXPECT_EQ(A::convertImgOrientation(nullptr), nullptr);
  struct Case {
    ImageOrientation orientation;
    Size size;
    unsigned topLeft, bottomRight;
  };
  // Left and right orientations swap width and height, and the quarter turn moves the red half to
  // the top or the bottom. DownMirrored flips top and bottom only, so red stays on the left.
  const std::vector<Case> cases = {
      {ImageOrientation::Down, Size(40, 20), 0x0000ff, 0xff0000},  // turned, not flipped
      {ImageOrientation::UpMirrored, Size(40, 20), 0x0000ff, 0xff0000},
      {ImageOrientation::DownMirrored, Size(40, 20), 0xff0000, 0x0000ff},
      {ImageOrientation::Left, Size(20, 40), 0x0000ff, 0xff0000},
      {ImageOrientation::Right, Size(20, 40), 0xff0000, 0x0000ff},
      {ImageOrientation::LeftMirrored, Size(20, 40), 0xff0000, 0x0000ff},
      {ImageOrientation::RightMirrored, Size(20, 40), 0x0000ff, 0xff0000},
  };
  for (const auto& c : cases) {
    auto upright = A::convertImgOrientation(stored->withOrientation(c.orientation));
    ASSERT_TRUE(upright) << static_cast<int>(c.orientation);
    EXPECT_EQ(upright->orientation(), ImageOrientation::Up);
    EXPECT_EQ(upright->size(), c.size) << static_cast<int>(c.orientation);
    EXPECT_EQ(rgb(*upright, 1, 1), c.topLeft) << static_cast<int>(c.orientation);
    EXPECT_EQ(rgb(*upright, upright->pixelWidth() - 2, upright->pixelHeight() - 2), c.bottomRight)
        << static_cast<int>(c.orientation);
  }
}

}  // namespace
}  // namespace image_additions_test
