// The crop rectangle: the first selection's size, the grip a touch-down takes, drag steps in
// free and fixed-ratio mode (with the steps that are refused), the pinch inside its limits,
// and the mask that follows the selection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Touch.h"
#include "UI/GPUImage/CropMaskView.h"
#include "UI/GPUImage/ImgSelecteRect.h"
#include "tests/UI/ControlsTestSupport.h"

namespace crop_rectangle_test {
namespace {

using controls_test::ControlsTest;
using State = ui::GestureRecognizer::State;

// Serves as both the overlay's frame and, in the fixture, its restriction. Its centre is (160,
// 208), and the expected positions below come from that: a free selection of 240 starts at (160 -
// 120, 208 - 120) = (40, 88).
const gfx::Rect kOverlay(0, 0, 320, 416);

class CropRectangleTest : public ControlsTest {
 protected:
  // Ratio 0 leaves the overlay in free mode. A ratio goes in before the restriction, so the
  // selection that exists after setRestrictRect already has its shape: 1.5 gives 240 x 160 at (40,
  // 128).
  std::shared_ptr<ImgSelecteRect> overlay(float ratio = 0) {
    auto rect = ImgSelecteRect::create(kOverlay);
    if (ratio > 0) {
      rect->setIsFixedRatio(true);
      rect->setWhRatio(ratio);
    }
    rect->setRestrictRect(kOverlay);
    return rect;
  }
};

// The tolerance absorbs rounding in computed edges without hiding a visible shift. The label tells
// the rows of a table apart when one fails.
void expectRect(const gfx::Rect& expected, const gfx::Rect& got, const char* what) {
  EXPECT_TRUE(gfx::rectsNearlyEqual(expected, got, 1e-9))
      << what << ": expected (" << expected.minX() << ", " << expected.minY() << ", "
      << expected.width() << ", " << expected.height() << "), got (" << got.minX() << ", "
      << got.minY() << ", " << got.width() << ", " << got.height() << ")";
}

TEST_F(CropRectangleTest, FirstSelectionTakesTheBestSizeCentredInTheRestriction) {
  struct Case {
    gfx::Rect restrict;
    float ratio;  // 0: free
    // In these rows the longer side of the selection equals the shorter side of the restriction:
    // 240 x 320 at ratio 0.75 gives height 240 and width 180. Larger restrictions stop earlier, as
    // the overlay's 320 x 416 yields 240.
    gfx::Size size;
  } cases[] = {
      {gfx::Rect(0, 0, 320, 240), 0, gfx::Size(240, 240)},
      {gfx::Rect(10, 20, 240, 320), 0.75f, gfx::Size(180, 240)},
      {gfx::Rect(0, 0, 200, 400), 2, gfx::Size(200, 100)},
      {gfx::Rect(0, 50, 320, 100), 0, gfx::Size(100, 100)},
      {gfx::Rect(0, 0, 320, 240), 2, gfx::Size(240, 120)},
  };
  for (const Case& c : cases) {
    auto rect = ImgSelecteRect::create(kOverlay);
    // Fixed mode is not switched on separately here, because setting a ratio must do that by
    // itself; the isFixedRatio check below relies on it.
    if (c.ratio > 0) rect->setWhRatio(c.ratio);
    rect->setRestrictRect(c.restrict);
    const gfx::Point centre = c.restrict.center();
    // The centre is the restriction's, not the overlay's: for (10, 20, 240, 320) it is (130, 180),
    // so a 180 x 240 selection starts at (40, 60).
    expectRect(gfx::Rect(centre.x - c.size.width / 2, centre.y - c.size.height / 2, c.size.width,
                         c.size.height),
               rect->getResultRect(), "best size");
    EXPECT_EQ(c.ratio > 0, rect->isFixedRatio());
  }
  // A restriction without area: nothing to select, centred on the overlay's own centre.
  auto flat = ImgSelecteRect::create(gfx::Rect(0, 0, 320, 416));
  flat->setRestrictRect(gfx::Rect(0, 0, 0, 100));
  expectRect(gfx::Rect(160, 208, 0, 0), flat->getResultRect(), "zero width");
}

TEST_F(CropRectangleTest, TouchDownTakesTheGripOfItsZone) {
  auto rect = overlay();
  // Setting the best size also centres the selection again, at (160 - 100, 208 - 100) = (60, 108).
  rect->setBestSize(gfx::Size(200, 200));
  const gfx::Rect F = rect->getResultRect();
  ASSERT_EQ(gfx::Rect(60, 108, 200, 200), F);
  struct Case {
    double x, y;
    int intent;
  } cases[] = {
      {F.minX() - 15, F.minY() - 15, ImgSelecteRect::IntentLeftTop},
      {F.minX() - 25, F.minY(), ImgSelecteRect::IntentNone},
      {F.minX() + 5, F.minY() + 100, ImgSelecteRect::IntentLeft},
      {F.minX() + 100, F.minY() + 100, ImgSelecteRect::IntentMove},
      {F.minX() + 50, F.minY() + 50, ImgSelecteRect::IntentMove},
      {F.maxX() + 10, F.minY() + 50, ImgSelecteRect::IntentRight},
      {F.minX() + 50, F.minY() - 19, ImgSelecteRect::IntentTop},
      {F.minX() + 50, F.maxY() + 19, ImgSelecteRect::IntentBottom},
      {F.minX() + 50, F.maxY() + 20, ImgSelecteRect::IntentNone},  // a zone's far edge is out
      {F.minX() + 5, F.maxY() + 5, ImgSelecteRect::IntentLeftBottom},
      {F.maxX() + 5, F.minY() - 5, ImgSelecteRect::IntentRightTop},
      {F.maxX() - 5, F.maxY() - 5, ImgSelecteRect::IntentRightBottom},
      {F.maxX() + 30, F.maxY() + 30, ImgSelecteRect::IntentNone},
  };
  for (const Case& c : cases) {
    // One overlay serves all rows, so each call has to replace the previous grip, including back
    // to IntentNone. Zones reach 20 beyond the selection: with its bottom at 308, a touch at y 327
    // takes the bottom edge and one at 328 takes nothing.
    rect->getUserIntentWithPoint(gfx::Point(c.x, c.y));
    EXPECT_EQ(c.intent, rect->intent()) << "(" << c.x << ", " << c.y << ")";
  }
  // On a small selection the centre square wins over the four corner squares it overlaps.
  rect->setBestSize(gfx::Size(30, 30));
  rect->getUserIntentWithPoint(rect->getResultRect().center());
  EXPECT_EQ(ImgSelecteRect::IntentMove, rect->intent());
}

TEST_F(CropRectangleTest, DragStepsResizeOrMoveAndStepsThatWouldLeaveAreDropped) {
  struct Case {
    const char* what;
    float ratio;
    // Handed to touchDownAt unchanged, in overlay coordinates: (280, 328) is the free selection's
    // bottom-right corner.
    gfx::Point start;               // relative to the selection's corner named by `from`
    // Offsets from the start, not from the previous move: {10, 5}, {20, 10} ends 20 right and 10
    // down in total.
    std::vector<gfx::Point> moves;  // finger positions, relative to `start`
    // With ratio 1.5, a move of (30, 5) grows the selection by 30 x 20, the height following the
    // width, while (0.9, 0.2) grows it by 0.3 x 0.2, the width following the height.
    gfx::Rect expected;             // relative change of (x, y, w, h)
  };
  // The free selection is (40, 88, 240, 240); the 1.5 one is (40, 128, 240, 160); the
  // restriction is (0, 0, 320, 416).
  const Case cases[] = {
      {"free corner", 0, {280, 328}, {{10, 5}, {20, 10}}, {0, 0, 20, 10}},
      {"free top-left corner", 0, {40, 88}, {{10, 10}}, {10, 10, -10, -10}},
      {"free move", 0, {160, 208}, {{10, -10}}, {10, -10, 0, 0}},
      {"move out of the restriction", 0, {160, 208}, {{50, 0}}, {0, 0, 0, 0}},
      {"edge out: the crossing step is dropped", 0, {280, 208}, {{15, 0}, {30, 0}, {45, 0}}, {0, 0, 30, 0}},
      {"edge out, then back in at once", 0, {280, 208}, {{15, 0}, {30, 0}, {45, 0}, {40, 0}}, {0, 0, 25, 0}},
      {"ratio 1.5 corner by (30, 5)", 1.5f, {280, 288}, {{30, 5}}, {0, 0, 30, 20}},
      {"ratio 1.5 corner by (0.9, 0.2)", 1.5f, {280, 288}, {{0.9, 0.2}}, {0, 0, 0.3, 0.2}},
      {"ratio 1.5 bottom-left by (-30, 5)", 1.5f, {40, 288}, {{-30, 5}}, {-30, 0, 30, 20}},
      {"ratio 1.5 edge", 1.5f, {280, 208}, {{15, 0}, {-20, 0}}, {0, 0, 0, 0}},
      {"ratio 1.5 move", 1.5f, {160, 208}, {{-10, 20}}, {-10, 20, 0, 0}},
      {"no grip", 0, {5, 5}, {{20, 20}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto rect = overlay(c.ratio);
    const gfx::Rect before = rect->getResultRect();
    rect->touchDownAt(c.start);
    // A refused step still becomes the reference for the next one. Moving the right edge from 280
    // by 15, 30, 45, 40 reaches 310, drops the step to 325, then applies 40 - 45 = -5, which
    // leaves a gain of 25 rather than 30.
    for (const gfx::Point& m : c.moves) rect->touchMovedTo(gfx::Point(c.start.x + m.x, c.start.y + m.y));
    const gfx::Rect& d = c.expected;
    expectRect(gfx::Rect(before.minX() + d.origin.x, before.minY() + d.origin.y,
                         before.width() + d.size.width, before.height() + d.size.height),
               rect->getResultRect(), c.what);
    EXPECT_TRUE(kOverlay.contains(rect->getResultRect())) << c.what;
  }
}

TEST_F(CropRectangleTest, PinchScalesAboutTheCentreWhileItFits) {
  auto rect = overlay();
  ASSERT_EQ(gfx::Rect(40, 88, 240, 240), rect->getResultRect());
  struct Step {
    State state;
    // Measured from the size at Began, not from the last step: 0.5 after 1.2 gives 240 * 0.5 =
    // 120, not 144.
    double scale;
    double side;
  } steps[] = {
      {State::Began, 1.0, 240}, {State::Changed, 1.2, 288},
      {State::Changed, 1.5, 288},  // 360 would stick out: the last size that fitted stays
      {State::Changed, 0.5, 120},  {State::Ended, 0.25, 60},
      {State::Cancelled, 3.0, 60},
  };
  for (const Step& s : steps) {
    // Ended still applies its scale, 240 * 0.25 = 60. The Cancelled step asks for 720, more than
    // fits, and the side stays 60.
    rect->applyPinch(s.state, s.scale);
    expectRect(gfx::Rect(160 - s.side / 2, 208 - s.side / 2, s.side, s.side), rect->getResultRect(), "pinch");
  }
}

TEST_F(CropRectangleTest, FingersOnTheScreenDragAGripAndPinchTheSelection) {
  auto rect = overlay();
  window_->addSubview(rect);
  // The bottom-right corner, 30 to the right and 20 down, through many move events.
  driver_->drag(gfx::Point(280, 328), gfx::Point(310, 348), 0.3);
  expectRect(gfx::Rect(40, 88, 270, 260), rect->getResultRect(), "finger drag");
  // A move event carrying two touches belongs to the pinch and leaves the selection alone.
  rect->touchDownAt(gfx::Point(175, 218));
  ui::TouchSet two = {base::make<ui::Touch>(), base::make<ui::Touch>()};
  rect->touchesMoved(two);
  expectRect(gfx::Rect(40, 88, 270, 260), rect->getResultRect(), "two touches");

  // A new overlay starts again at 240 and lies above the first one in the window, so the pinch
  // reaches it. Halving the finger distance gives about 120; the size gets a loose tolerance, the
  // centre a tight one.
  auto fresh = overlay();
  window_->addSubview(fresh);
  driver_->pinch(gfx::Point(160, 208), 100, 50, 0.3);
  EXPECT_NEAR(120, fresh->getResultRect().width(), 1.0);
  EXPECT_NEAR(120, fresh->getResultRect().height(), 1.0);
  EXPECT_NEAR(160, fresh->getResultRect().midX(), 1e-6);
}

TEST_F(CropRectangleTest, MaskDimsAroundTheSelectionAndMarksItsCorners) {
  auto rect = overlay();
  rect->touchDownAt(gfx::Point(280, 328));
  rect->touchMovedTo(gfx::Point(290, 338));
  const gfx::Rect c = rect->getResultRect();
  ASSERT_EQ(gfx::Rect(40, 88, 250, 250), c);
  const CropMaskView& mask = *rect->cropMaskView();
  EXPECT_EQ(c, mask.cropRect());
  // The top and bottom bands span the full width, while the side bands are only as tall as the
  // selection, so no area is dimmed twice. The bottom band is 416 - 338 = 78 high, the right one
  // 320 - 290 = 30 wide.
  EXPECT_EQ(gfx::Rect(0, 0, 320, 88), mask.band(0)->frame());
  EXPECT_EQ(gfx::Rect(0, 88, 40, 250), mask.band(1)->frame());
  EXPECT_EQ(gfx::Rect(0, 338, 320, 78), mask.band(2)->frame());
  EXPECT_EQ(gfx::Rect(290, 88, 30, 250), mask.band(3)->frame());
  EXPECT_EQ(gfx::Point(40, 88), mask.leftTopCorner()->center());
  EXPECT_EQ(gfx::Point(40, 338), mask.leftBottomCorner()->center());
  EXPECT_EQ(gfx::Point(290, 88), mask.rightTopCorner()->center());
  EXPECT_EQ(gfx::Point(290, 338), mask.rightBottomCorner()->center());
  EXPECT_TRUE(mask.leftTopCorner()->image()) << "corner.png is bundled";
  // A touch on a band reaches the overlay, not the mask.
  window_->addSubview(rect);
  // Grips extend outside the selection, over the bands, so a mask that took touches would keep
  // those drags from reaching the overlay.
  EXPECT_EQ(rect.get(), window_->hitTest(gfx::Point(10, 10)));
}

}  // namespace
}  // namespace crop_rectangle_test
