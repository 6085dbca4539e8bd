// The dashed outline behind a scrolling page, rendered at scroll positions of the three cases:
// the curved top while the content's top shows, the curved bottom once its end shows, and
// two straight edges between.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Graphics/Screen.h"
#include "UI/Main/View/MainPageDashLine.h"
#include "tests/UI/ControlsTestSupport.h"

namespace main_page_dash_line_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;

constexpr int kR = 218, kG = 217, kB = 216;

class MainPageDashLineTest : public ControlsTest {};

TEST_F(MainPageDashLineTest, TheOutlineFollowsTheScroll) {
  const double W = gfx::Screen::width();
  const double H = gfx::Screen::height();
  struct Case {
    const char* png;
    double topMargin, offset, contenty;
    double topY;     // the top line's y, or -1 for none
    double bottomY;  // the bottom line's y, or -1 for none
  };
  const Case cases[] = {
      {"dash_line_top", 100, 30, 900, 66, -1},
      {"dash_line_bottom", 100, 600, 601, -1, H - 20 - 44 + 1 - 3},
      {"dash_line_sides", 100, 300, 900, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    auto line = MainPageDashLine::create(gfx::Screen::bounds());
    line->setTopMargin(c.topMargin);
    line->setOffset(c.offset);
    line->setContenty(c.contenty);
    line->setHeight(0);
    auto image = controls_test::render(*line, c.png);
    ASSERT_TRUE(image);
    const bool top = c.topY >= 0, bottom = c.bottomY >= 0;
    if (top) {
      EXPECT_TRUE(hasInk(*image, gfx::Rect(W / 2 + 2, c.topY - 0.5, 100, 1.5), kR, kG, kB, 16)) << "right half";
      EXPECT_TRUE(hasInk(*image, gfx::Rect(20, c.topY - 0.5, W / 2 - 30, 1.5), kR, kG, kB, 16)) << "left half";
      EXPECT_FALSE(hasInk(*image, gfx::Rect(0, 0, W, c.topY - 2), kR, kG, kB, 16)) << "nothing above it";
      EXPECT_TRUE(hasInk(*image, gfx::Rect(W - 9, c.topY + 20, 2, 100), kR, kG, kB, 16)) << "the right edge";
    }
    if (bottom) {
      EXPECT_TRUE(hasInk(*image, gfx::Rect(30, c.bottomY - 0.5, W - 60, 1.5), kR, kG, kB, 16)) << "the bottom line";
      EXPECT_FALSE(hasInk(*image, gfx::Rect(0, c.bottomY + 2, W, H - c.bottomY - 2), kR, kG, kB, 16))
          << "nothing below it";
      EXPECT_TRUE(hasInk(*image, gfx::Rect(7, 0, 2, 100), kR, kG, kB, 16)) << "the left edge from the top";
    }
    if (!top && !bottom) {
      EXPECT_TRUE(hasInk(*image, gfx::Rect(7, 0, 2, 100), kR, kG, kB, 16));
      EXPECT_TRUE(hasInk(*image, gfx::Rect(W - 9, H - 100, 2, 100), kR, kG, kB, 16));
      EXPECT_FALSE(hasInk(*image, gfx::Rect(20, 0, W - 40, H), kR, kG, kB, 16)) << "no line across";
    }
    // A corner arc drawn the long way round would leave the outline.
    EXPECT_FALSE(hasInk(*image, gfx::Rect(W - 7, 0, 7, H), kR, kG, kB, 16)) << "nothing right of it";
    EXPECT_FALSE(hasInk(*image, gfx::Rect(0, 0, 7, H), kR, kG, kB, 16)) << "nothing left of it";
  }
}

}  // namespace
}  // namespace main_page_dash_line_test
