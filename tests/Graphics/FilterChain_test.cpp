// A still picture feeds a filter that keeps its output for reading back, whole or cut to a
// pixel rectangle, shown with an orientation; big pictures are scaled to the largest side
// the chain takes; targets are held weakly.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/ImageProcessingQueue.h"
#include "Platform/Graphics/PassThroughFilter.h"
#include "Platform/Graphics/StillPicture.h"

namespace filter_chain_test {
namespace {

// 40 × 20 pixels: the left half red, the right half blue, at scale 1.
gfx::ImagePtr halves() {
  // At scale 1 one unit is one pixel, so coordinates in the tests below are pixel positions, and
  // the colours meet exactly at column 20.
  gfx::ImageContext context(gfx::Size(40, 20), false, 1.0);
  context.setFillColor(gfx::Color::red());
  context.fillRect(gfx::Rect(0, 0, 20, 20));
  context.setFillColor(gfx::Color::blue());
  context.fillRect(gfx::Rect(20, 0, 20, 20));
  return context.image();
}

// Counts deliveries and keeps the newest frame, which it holds until the next one or its own end.
// The test's shared_ptr is its only owner, since the chain holds targets weakly.
class Recorder : public gfx::ImageFilterTarget {
 public:
  void newFrameReady(const gfx::ImagePtr& frame) override {
    ++frames;
    last = frame;
  }
  int frames = 0;
  gfx::ImagePtr last;
};

TEST(FilterChainTest, OutputReadsBackWholeOrCutAndShownTurned) {
  auto picture = gfx::StillPicture::create(halves(), true);
  auto filter = std::make_shared<gfx::PassThroughFilter>();
  auto recorder = std::make_shared<Recorder>();
  // Nothing has passed through the filter yet, so reading back gives null, not a blank picture.
  EXPECT_FALSE(filter->imageFromCurrentFramebuffer(gfx::ImageOrientation::Up));
  gfx::ImageProcessingQueue::runSynchronously([&] {
    picture->addTarget(filter);
    filter->addTarget(recorder);
    // Both links exist before this call, so one pass must carry the frame through the filter to
    // the recorder: exactly one delivery.
    EXPECT_TRUE(picture->processImage());
  });
  EXPECT_EQ(1, recorder->frames);
  EXPECT_EQ(gfx::Size(40, 20), picture->outputImageSize());

  auto whole = filter->imageFromCurrentFramebuffer(gfx::ImageOrientation::Right);
  ASSERT_TRUE(whole);
  EXPECT_EQ(gfx::ImageOrientation::Right, whole->orientation());
  // Straightening swaps the sides, 40 × 20 becoming 20 × 40. The red left half becomes rows 0 to
  // 19 and the blue half rows 20 to 39, so rows 5 and 35 sample well inside each.
  auto upright = whole->uprightImage();
  ASSERT_EQ(20, upright->pixelWidth());
  ASSERT_EQ(40, upright->pixelHeight());
  EXPECT_EQ(0xffff0000u, upright->pixelAt(10, 5)) << "turned clockwise: the left half on top";
  EXPECT_EQ(0xff0000ffu, upright->pixelAt(10, 35));

  // Horizontally 15.5 to 25.5 widens to 15 to 26, 11 pixels; vertically 2 to 10 is already whole.
  // The cut's pixel 0 is source column 15, red, and its pixel 10 is column 25, blue.
  auto cut = filter->imageFromCurrentFramebuffer(gfx::ImageOrientation::Up, gfx::Rect(15.5, 2, 10, 8));
  ASSERT_TRUE(cut);
  EXPECT_EQ(11, cut->pixelWidth()) << "made integral outwards";
  EXPECT_EQ(8, cut->pixelHeight());
  EXPECT_EQ(0xffff0000u, cut->pixelAt(0, 0));
  EXPECT_EQ(0xff0000ffu, cut->pixelAt(10, 0));
  // The rectangle starts at 50, past the picture's right edge at 40, so there is nothing to cut
  // and the result is null.
  EXPECT_FALSE(filter->imageFromCurrentFramebuffer(gfx::ImageOrientation::Up, gfx::Rect(50, 0, 10, 10)));

  // Drops the last strong reference without removing the target; the filter's count must still
  // fall to zero.
  recorder.reset();
  EXPECT_EQ(0u, filter->targetCount()) << "a target that went away is not kept alive";
  // The filter is still owned by this test, so here the count can only reach zero through the
  // removal itself.
  gfx::ImageProcessingQueue::runSynchronously([&] { picture->removeAllTargets(); });
  EXPECT_EQ(0u, picture->targetCount());
}

TEST(FilterChainTest, UprightReadBackEqualsReadingBackAndStraightening) {
  auto picture = gfx::StillPicture::create(halves(), true);
  auto filter = std::make_shared<gfx::PassThroughFilter>();
  gfx::ImageProcessingQueue::runSynchronously([&] {
    picture->addTarget(filter);
    picture->processImage();
  });
  for (auto orientation : {gfx::ImageOrientation::Up, gfx::ImageOrientation::Down, gfx::ImageOrientation::Left,
                           gfx::ImageOrientation::Right, gfx::ImageOrientation::UpMirrored,
                           gfx::ImageOrientation::RightMirrored}) {
    for (bool crop : {false, true}) {
      // Under Up this widens to columns 12 to 29, 8 red and 10 blue. The uneven split makes a
      // left-right swap visible.
      const gfx::Rect cut(12.5, 3, 17, 11);
      auto expected = crop ? filter->imageFromCurrentFramebuffer(orientation, cut)->uprightImage()
                           : filter->imageFromCurrentFramebuffer(orientation)->uprightImage();
      auto got = crop ? filter->uprightImageFromCurrentFramebuffer(orientation, cut)
                      : filter->uprightImageFromCurrentFramebuffer(orientation);
      const int o = static_cast<int>(orientation);
      ASSERT_TRUE(got) << o;
      EXPECT_EQ(gfx::ImageOrientation::Up, got->orientation()) << o;
      // The sizes must stop the test on a mismatch, because the loops run over the bounds of one
      // picture and read both.
      ASSERT_EQ(expected->pixelWidth(), got->pixelWidth()) << o << crop;
      ASSERT_EQ(expected->pixelHeight(), got->pixelHeight()) << o << crop;
      for (int y = 0; y < got->pixelHeight(); ++y)
        for (int x = 0; x < got->pixelWidth(); ++x)
          ASSERT_EQ(expected->pixelAt(x, y), got->pixelAt(x, y)) << o << " " << crop << " at " << x << "," << y;
    }
  }
  EXPECT_FALSE(filter->uprightImageFromCurrentFramebuffer(gfx::ImageOrientation::Up, gfx::Rect(-20, 0, 10, 10)));
}

// A side above the limit is brought down to it and the other shrinks by the same factor: twice the
// limit by 100 halves to 50. In the last case the width comes out slightly under 10 and must still
// be 10, not cut to 9.
TEST(FilterChainTest, PicturesAboveTheLargestSideAreScaledDownKeepingTheirShape) {
  struct Case {
    int w, h;
    gfx::Size expected;
  } cases[] = {
      {4000, 3000, gfx::Size(4000, 3000)},
      {gfx::StillPicture::kMaxTextureSize * 2, 100, gfx::Size(gfx::StillPicture::kMaxTextureSize, 50)},
      {10, gfx::StillPicture::kMaxTextureSize + 10, gfx::Size(10, gfx::StillPicture::kMaxTextureSize)},
  };
  for (const Case& c : cases) {
    auto picture = gfx::StillPicture::create(gfx::Image::blank(c.w, c.h), true);
    EXPECT_EQ(c.expected, picture->outputImageSize()) << c.w << "x" << c.h;
  }
  // A null picture still yields an object that can be asked: its size is the default one and
  // processing reports failure.
  EXPECT_EQ(gfx::Size(), gfx::StillPicture::create(nullptr, true)->outputImageSize());
  EXPECT_FALSE(gfx::StillPicture::create(nullptr, true)->processImage());
}

}  // namespace
}  // namespace filter_chain_test
