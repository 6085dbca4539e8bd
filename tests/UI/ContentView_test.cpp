/*
 * Checks a TabrinContentView panel from the outside: the geometry of its content area, the linker
 * images on its top and bottom edges, and the pixels it paints. The linker tests hang the panel in
 * the window and compare frames after a layout pass, because a changed frame or clipping flag
 * shows in the linkers once layout has run. The drawing tests render a plain white host instead
 * and probe chosen points and thin strips of the image.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ImageView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace content_view_test {
namespace {

using controls_test::ControlsTest;
using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

using ContentViewTest = ControlsTest;

TEST_F(ContentViewTest, ContentAreaLiesInsideTheDashedOutline) {
  // The inset is twice the dash margin on each side: a margin of 6 gives an origin of 12, a width
  // of 310 - 24 = 286 and a height of 394.5 - 24 = 370.5. The area is in the panel's own
  // coordinates, so the frame's origin (5, 60.5) plays no part.
  struct Case {
    double margin;
    gfx::Rect area;
  };
  for (const Case& c : {Case{6, {12, 12, 286, 370.5}}, Case{0, {0, 0, 310, 394.5}},
                        Case{10, {20, 20, 270, 354.5}}}) {
    SCOPED_TRACE(c.margin);
    auto panel = TabrinContentView::create(gfx::Rect(5, 60.5, 310, 394.5));
    panel->setDashMargin(c.margin);
    EXPECT_EQ(c.area, panel->contentArea());
  }
}

TEST_F(ContentViewTest, LinkersAreMadeOnceKeptOnTopAndFollowTheFrame) {
  auto panel = TabrinContentView::create(gfx::Rect(5, 60, 310, 300));
  window_->addSubview(panel);
  panel->setShowUpLink(true);
  panel->setShowUpLink(true);
  ASSERT_NE(nullptr, panel->upLinkerLeft());
  EXPECT_EQ(2u, panel->subviews().size());
  // Kept to compare identity after hiding and showing: the panel must hold on to the view while it
  // has no superview, then put the same one back.
  const ui::ImageView* left = panel->upLinkerLeft();
  const double lw = panel->linkerWidth();
  ASSERT_GT(lw, 0);

  panel->setShowUpLink(false);
  EXPECT_FALSE(panel->showUpLink());
  EXPECT_TRUE(panel->subviews().empty());
  panel->setShowUpLink(true);
  EXPECT_EQ(left, panel->upLinkerLeft());
  EXPECT_TRUE(panel->showUpLink());

  // Content added later stays under the linkers.
  auto content = ui::View::create(gfx::Rect(12, 12, 100, 100));
  panel->addSubview(content);
  ASSERT_EQ(3u, panel->subviews().size());
  // The front of the subview list is the bottom of the stack, so content added last must still be
  // placed before both linkers.
  EXPECT_EQ(content.get(), panel->subviews().front().get());

  panel->setShowDownLink(true);
  panel->layoutIfNeeded();
  const double m = 6, lh = 26;
  const double x = m - lw / 2 + 2;
  EXPECT_EQ(gfx::Rect(x, m + lw / 2 + 2 - lh, lw, lh), panel->upLinkerLeft()->frame());
  EXPECT_EQ(gfx::Rect(310 - lw - x, m + lw / 2 + 2 - lh, lw, lh), panel->upLinkerRight()->frame());
  // The bottom pair uses the top pair's offset measured from the panel's height, 300, and sits 4
  // points lower still.
  EXPECT_EQ(gfx::Rect(x, 300 + m + lw / 2 + 2 - lh + 4, lw, lh), panel->downLinkerLeft()->frame());

  // A taller panel moves the bottom pair to its new bottom edge on the next layout.
  panel->setFrame(gfx::Rect(5, 60, 310, 400));
  window_->layoutIfNeeded();
  EXPECT_EQ(400 + m + lw / 2 + 2 - lh + 4, panel->downLinkerRight()->frame().minY());
}

TEST_F(ContentViewTest, APanelThatClipsLaysItsLinkersWholeInTheViewThatHoldsIt) {
  // A page whose list scrolls under its bar clips its panel: the linkers across the panel's top
  // edge are laid in the panel's holder instead, at the same place, and drawn whole.
  auto holder = ui::View::create(gfx::Rect(0, 40, 320, 420));
  window_->addSubview(holder);
  auto panel = TabrinContentView::create(gfx::Rect(5, 20, 310, 300));
  holder->addSubview(panel);
  panel->setShowUpLink(true);
  panel->setClipsToBounds(true);
  window_->layoutIfNeeded();
  ui::ImageView* left = panel->upLinkerLeft();
  ASSERT_NE(nullptr, left);
  EXPECT_EQ(holder.get(), left->superview());
  EXPECT_TRUE(panel->showUpLink());
  const double m = 6, lh = 26, lw = panel->linkerWidth();
  const double x = m - lw / 2 + 2;
  // Same place on screen, other coordinates: the panel's origin in the holder, (5, 20), is added
  // to the position the linker would have inside the panel.
  EXPECT_EQ(gfx::Rect(5 + x, 20 + m + lw / 2 + 2 - lh, lw, lh), left->frame());
  EXPECT_LT(left->frame().minY(), panel->frame().minY()) << "it reaches above the panel";
  auto image = render(*window_, "content-view-clipping-linkers");
  ASSERT_TRUE(image);
  const gfx::Rect onScreen = left->convertRectToView(left->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(onScreen.minX(), onScreen.minY() + 2, lw, 8), 0x3a, 0x7b, 0xd5, 90))
      << "the part above the panel is drawn";
  // Hidden, then shown again once the panel no longer clips: back in the panel.
  panel->setShowUpLink(false);
  EXPECT_FALSE(panel->showUpLink());
  // Hiding has to take the linker out of the holder too, or it would stay on screen beside a panel
  // that reports no link.
  EXPECT_EQ(nullptr, left->superview());
  panel->setClipsToBounds(false);
  panel->setShowUpLink(true);
  window_->layoutIfNeeded();
  EXPECT_EQ(panel.get(), left->superview());
  EXPECT_EQ(gfx::Rect(x, m + lw / 2 + 2 - lh, lw, lh), left->frame());
}

TEST_F(ContentViewTest, DrawsFillBorderAndTheDashedOutlineWithItsOpenSides) {
  const gfx::Color red = gfx::Color::fromRGB255(220, 30, 30);
  struct Case {
    const char* name;
    bool openTop;
    bool openBottom;
  };
  for (const Case& c : {Case{"closed", false, false}, Case{"open-top", true, false},
                        Case{"open-both", true, true}}) {
    SCOPED_TRACE(c.name);
    auto host = ui::View::create(gfx::Rect(0, 0, 200, 120));
    host->setBackgroundColor(gfx::Color::white());
    auto panel = TabrinContentView::create(gfx::Rect(0, 0, 200, 120));
    panel->setLineColor(red);
    panel->setOpenTop(c.openTop);
    panel->setOpenBottom(c.openBottom);
    host->addSubview(panel);
    auto image = render(*host, std::string("content-view-") + c.name);
    ASSERT_TRUE(image);
    // The light fill in the middle, the page outside the rounded corner.
    EXPECT_TRUE(probe(*image, 100, 60).near(244, 244, 244, 3)) << probe(*image, 100, 60);
    EXPECT_TRUE(probe(*image, 0.5, 0.5).near(255, 255, 255, 3));
    // Dashes down the left side always; along the top and bottom only when closed.
    EXPECT_TRUE(hasInk(*image, gfx::Rect(5, 20, 2, 80), 220, 30, 30));
    EXPECT_EQ(!c.openTop, hasInk(*image, gfx::Rect(20, 5, 160, 2), 220, 30, 30));
    EXPECT_EQ(!c.openBottom, hasInk(*image, gfx::Rect(20, 113, 160, 2), 220, 30, 30));
  }
}

TEST_F(ContentViewTest, TiledImageFillsTheRoundedPanelUnderItsBorder) {
  auto host = ui::View::create(gfx::Rect(0, 0, 120, 80));
  host->setBackgroundColor(gfx::Color::white());
  auto panel = TabrinContentView::create(gfx::Rect(0, 0, 120, 80));
  // A 10 by 10 tile must repeat 12 times across and 8 times down to cover the panel. It has one
  // colour, so the probe in the middle doesn't depend on where a tile starts.
  panel->setTiledImage(swatch(10, 10, gfx::Color::fromRGB255(40, 90, 200)));
  panel->setBorderColor(gfx::Color::fromRGB255(0, 160, 0));
  host->addSubview(panel);
  auto image = render(*host, "content-view-tiled");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 60, 40).near(40, 90, 200, 3)) << probe(*image, 60, 40);
  EXPECT_TRUE(hasInk(*image, gfx::Rect(59, 0, 2, 1.5), 0, 160, 0, 60));
  EXPECT_TRUE(probe(*image, 0.5, 0.5).near(255, 255, 255, 3));
}

}  // namespace
}  // namespace content_view_test
