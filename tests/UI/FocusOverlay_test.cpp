// The focus overlay: its hole over a new overlay, the centre and the radius kept when the
// other changes, and a render that is clear inside the hole and white outside it.
#include <gtest/gtest.h>

#include "UI/GPUImage/BlurOverlayView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace focus_overlay_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;

class FocusOverlayTest : public ControlsTest {};

TEST_F(FocusOverlayTest, HoleStartsCentredAndKeepsTheCentreOrTheRadius) {
  auto overlay = BlurOverlayView::create(gfx::Rect(0, 0, 320, 480));
  // A new hole has radius 80 and sits in the middle: (320 - 160) / 2 = 80 across and (480 - 160) /
  // 2 = 160 down.
  EXPECT_EQ(gfx::Rect(80, 160, 160, 160), overlay->holeRect());
  EXPECT_EQ(80.0f, overlay->radius());
  EXPECT_FALSE(overlay->isUserInteractionEnabled());
  EXPECT_FALSE(overlay->isOpaque());

  overlay->setRadius(50);
  // The rectangle is derived from centre and radius: the centre (160, 240) less 50 gives (110,
  // 190), with a side of 2 * 50.
  EXPECT_EQ(gfx::Rect(110, 190, 100, 100), overlay->holeRect()) << "the centre stays";
  overlay->setCircleCenter(gfx::Point(100, 120));
  EXPECT_EQ(gfx::Point(100, 120), overlay->circleCenter());
  EXPECT_EQ(gfx::Rect(50, 70, 100, 100), overlay->holeRect()) << "the radius stays";
  overlay->setRadius(30);
  // The moved centre outlives a second radius change: (100, 120) less 30 is (70, 90).
  EXPECT_EQ(gfx::Rect(70, 90, 60, 60), overlay->holeRect());
  EXPECT_EQ(30.0f, overlay->radius());
}

TEST_F(FocusOverlayTest, VeilsOutsideTheHoleWithASoftRim) {
  // Black under a white veil lets a probe tell the two apart: black means clear, white means
  // veiled, grey means the blend between them.
  window_->setBackgroundColor(gfx::Color::black());
  auto overlay = BlurOverlayView::create(gfx::Rect(0, 0, 320, 480));
  // The radius is still 80, so on row 200 the hole's edge lies at x = 240, and the probes at +40,
  // +67.5 and +85 step outward across it.
  overlay->setCircleCenter(gfx::Point(160, 200));
  window_->addSubview(overlay);
  auto image = controls_test::renderScreen("focus-overlay");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 160, 200).near(0, 0, 0, 4)) << "the hole shows what lies below";
  EXPECT_TRUE(probe(*image, 160 + 40, 200).near(0, 0, 0, 4)) << "inside the rim";
  const auto rim = probe(*image, 160 + 67.5, 200);
  // The bounds are wide on purpose: they ask for a partial blend just inside the radius, not for
  // one exact shade.
  EXPECT_GT(rim.r, 60) << rim;
  EXPECT_LT(rim.r, 200) << rim;
  EXPECT_TRUE(probe(*image, 160 + 85, 200).near(255, 255, 255, 4)) << "white outside";
  EXPECT_TRUE(probe(*image, 10, 10).near(255, 255, 255, 4));
}

}  // namespace
}  // namespace focus_overlay_test
