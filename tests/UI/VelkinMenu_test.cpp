/*
 * Drives a pop-out button menu with simulated touches and checks where its buttons land, which
 * delegate messages come out and which touches pass through to the view beneath. The fixture
 * stacks a touch-counting view and then the menu, with four coloured items, in one window, so a
 * touch the menu does not take shows up in the counter below. Delegate messages go into one string
 * log, which lets a test compare both their content and their order. Animations run on the test
 * environment's clock, so a test has to advance it before it reads a resting position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Layer.h"
#include "UI/Common/Views/VelkinMenu.h"
#include "tests/UI/ControlsTestSupport.h"

namespace velkin_menu_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

class MenuEvents : public VelkinMenuDelegate {
 public:
  void didSelectIndex(VelkinMenu&, int index) override { log.push_back("select " + std::to_string(index)); }
  void VelkinMenuDidFinishAnimationOpen(VelkinMenu&) override { log.push_back("opened"); }
  void VelkinMenuDidFinishAnimationClose(VelkinMenu&) override { log.push_back("closed"); }
  std::vector<std::string> log;
};

// Counts the touches that reach what lies under the menu.
class Floor : public ui::View {
 public:
  void touchesBegan(const ui::TouchSet&) override { ++touches; }
  int touches = 0;
};

class VelkinMenuTest : public ControlsTest {
 protected:
  // The height is set before anything reads the screen bounds, since the expected spots belong to
  // a screen 480 high: the lowest ones lie at 460.
  void SetUp() override {
    ControlsTest::SetUp();
    gfx::Screen::setHeight(480);
    window_->setFrame(gfx::Screen::bounds());
    VelkinMenu::resetSidePoints();
    floor_ = base::make<Floor>();
    floor_->setFrame(gfx::Screen::bounds());
    // Added before the menu and so beneath it, which is why it counts only what the menu lets
    // through.
    window_->addSubview(floor_);
    const gfx::Color colours[] = {gfx::Color::fromRGB255(40, 140, 220), gfx::Color::fromRGB255(30, 150, 60),
                                  gfx::Color::fromRGB255(250, 170, 0), gfx::Color::fromRGB255(140, 60, 200)};
    std::vector<std::shared_ptr<VelkinMenuItem>> items;
    // Each item gets its own colour, so a pixel probe can tell which item landed at a place.
    for (const auto& c : colours) {
      items.push_back(VelkinMenuItem::create(swatch(36, 36, c), swatch(36, 36, gfx::Color::black()),
                                             swatch(16, 16, gfx::Color::white()), nullptr));
    }
    menu_ = VelkinMenu::create(gfx::Screen::bounds(), items);
    events_ = std::make_shared<MenuEvents>();
    menu_->setDelegate(events_);
    window_->addSubview(menu_);
  }
  // Side points and screen height are reached through static functions, so both are put back here
  // and do not carry over into the next test.
  void TearDown() override {
    menu_.reset();
    VelkinMenu::resetSidePoints();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
    ControlsTest::TearDown();
  }
  // Waits until the menu is both expanded and at rest, because the expanded state alone may
  // already hold while buttons still move. It returns void, as a function using a fatal gtest
  // assertion must.
  void openFully() {
    driver_->tap(menu_->centerButton()->center());
    ASSERT_TRUE(env_.runUntil([&] { return !menu_->isAnimating() && menu_->isExpanding(); }));
    env_.fastForwardBy(1);
  }
  static void expectNear(const gfx::Point& want, const gfx::Point& got) {
    EXPECT_NEAR(want.x, got.x, 1e-9);
    EXPECT_NEAR(want.y, got.y, 1e-9);
  }

  std::shared_ptr<Floor> floor_;
  std::shared_ptr<VelkinMenu> menu_;
  std::shared_ptr<MenuEvents> events_;
};

TEST_F(VelkinMenuTest, ParksAtTheBottomLeftSpotOfTenEdgeSpots) {
  // The order is part of the contract: left before right, from the top down, because a tie goes to
  // the earlier entry.
  const std::vector<gfx::Point> spots = {{20, 40},  {300, 40},  {20, 135}, {300, 135}, {20, 250},
                                         {300, 250}, {20, 365}, {300, 365}, {20, 460}, {300, 460}};
  EXPECT_EQ(spots, VelkinMenu::sidePoints());
  EXPECT_EQ(gfx::Point(20, 460), menu_->centerButton()->center());
  EXPECT_EQ(gfx::Point(20, 460), menu_->closePoint());

  struct Case {
    gfx::Point release;
    gfx::Point spot;
  };
  // The nearest spot is chosen. (160, 40) is 140 from both top spots; (290, 300) is about 51 from
  // (300, 250) but 66 from (300, 365); (100, 470) is about 81 from (20, 460).
  for (const Case& c : {Case{{160, 40}, {20, 40}},     // halfway: the earlier spot wins
                        Case{{290, 300}, {300, 250}}, Case{{100, 470}, {20, 460}}}) {
    // The call also stores its answer, which sidePoint() gives back afterwards.
    expectNear(c.spot, menu_->getClosePoint(c.release));
    EXPECT_EQ(c.spot, menu_->sidePoint());
  }
  // The button still rests at (20, 460), so one step up the left column is (20, 365).
  menu_->moveUp();
  env_.fastForwardBy(0.3);
  EXPECT_EQ(gfx::Point(20, 365), menu_->centerButton()->center());
}

TEST_F(VelkinMenuTest, OpensOnAFixedCircleAndReportsOpened) {
  openFully();
  // Four items stand a quarter turn apart, 120 from the centre (160, 240), clockwise from the top:
  // the second is at 160 + 120 = 280.
  const std::vector<gfx::Point> ends = {{160, 120}, {280, 240}, {160, 360}, {40, 240}};
  for (std::size_t i = 0; i < ends.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& item = menu_->menusArray()[i];
    EXPECT_EQ(1000 + static_cast<int>(i), item->tag());
    expectNear(ends[i], item->endPoint);
    expectNear(ends[i], item->center());
    EXPECT_FALSE(item->isHidden());
  }
  EXPECT_EQ(gfx::Point(160, 240), menu_->centerButton()->center());
  EXPECT_EQ(std::vector<std::string>{"opened"}, events_->log);
  auto image = render(*window_, "quick-launch-open");
  ASSERT_TRUE(image);
  // The item centred at (160, 120) covers x 142 to 178, and its 16-wide icon starts at x 152, so x
  // 150 meets the item's colour and not the icon.
  EXPECT_TRUE(probe(*image, 150, 112).near(40, 140, 220)) << probe(*image, 150, 112);
  EXPECT_TRUE(probe(*image, 160, 120).near(255, 255, 255));  // its icon
  EXPECT_TRUE(probe(*image, 26, 240).near(140, 60, 200)) << probe(*image, 26, 240);
  EXPECT_TRUE(probe(*image, 145, 230).near(232, 80, 58, 25)) << probe(*image, 145, 230);  // centre

  // A tap beside the open fan closes it and the menu collapses to its spot.
  driver_->tap({300, 50});
  ASSERT_TRUE(env_.runUntil([&] { return events_->log.size() == 2; }));
  EXPECT_EQ("closed", events_->log[1]);
  EXPECT_FALSE(menu_->isExpanding());
  EXPECT_EQ(gfx::Point(20, 460), menu_->centerButton()->center());
  EXPECT_TRUE(menu_->menusArray()[0]->isHidden());
  render(*window_, "quick-launch-closed");
}

TEST_F(VelkinMenuTest, TouchesFallThroughWhileButtonsFly) {
  driver_->tap(menu_->centerButton()->center());
  ASSERT_TRUE(env_.runUntil([&] { return menu_->isAnimating(); }));
  // Read after the opening tap, so only the taps that follow are compared.
  const int before = floor_->touches;
  driver_->tap({160, 240});  // right on the centre button
  EXPECT_EQ(before + 1, floor_->touches);
  env_.fastForwardBy(1);
  EXPECT_TRUE(menu_->isExpanding());
  // Closed, only the centre button takes touches.
  driver_->tap({160, 240});
  ASSERT_TRUE(env_.runUntil([&] { return !menu_->isExpanding() && !menu_->isAnimating(); }));
  env_.fastForwardBy(1);
  driver_->tap({160, 240});
  // Of the two taps since the flight, the first hit the centre button of the open menu and was
  // used up closing it. The second met an empty place, as the button was back at its spot, so the
  // total rises by two and not three.
  EXPECT_EQ(before + 2, floor_->touches);
}

TEST_F(VelkinMenuTest, AOnePointMoveIsADragThatSnapsNotATap) {
  driver_->touchDown({{20, 460}});
  driver_->touchMove({{21, 460}});
  driver_->touchUp();
  env_.fastForwardBy(1);
  EXPECT_FALSE(menu_->isExpanding());
  EXPECT_EQ(gfx::Point(20, 460), menu_->centerButton()->center());

  // The release point is about 58 from (300, 250) and 99 from (300, 365), so the menu changes
  // sides.
  driver_->drag({20, 460}, {250, 280}, 0.3);
  env_.fastForwardBy(1);
  EXPECT_FALSE(menu_->isExpanding());
  EXPECT_EQ(gfx::Point(300, 250), menu_->centerButton()->center());
  EXPECT_EQ(gfx::Point(300, 250), menu_->closePoint());
  EXPECT_TRUE(events_->log.empty());
}

TEST_F(VelkinMenuTest, ChoosingAButtonReportsItsIndexAtOnceAndCollapses) {
  openFully();
  events_->log.clear();
  const auto chosen = menu_->menusArray()[2];
  driver_->touchDown({chosen->center()});
  driver_->touchUp();
  // The clock has not been advanced since the finger lifted: the message, the collapsed state and
  // both animations must already be there.
  EXPECT_EQ(std::vector<std::string>{"select 2"}, events_->log);
  EXPECT_FALSE(menu_->isExpanding());
  EXPECT_TRUE(chosen->layer().animationForKey("blowup"));
  EXPECT_TRUE(menu_->menusArray()[0]->layer().animationForKey("shrink"));
  env_.fastForwardBy(1);
  EXPECT_EQ(std::vector<std::string>{"select 2"}, events_->log);  // no open or close message
  EXPECT_EQ(gfx::Point(20, 460), menu_->centerButton()->center());
  EXPECT_TRUE(chosen->isHidden());
}

TEST_F(VelkinMenuTest, ANewButtonListReplacesTheOldButtonsAtOnce) {
  openFully();
  // A copy of the list, which keeps the old items alive for the superview checks after the menu
  // has dropped them.
  auto same = menu_->menusArray();
  menu_->setMenusArray(same);
  EXPECT_EQ(menu_.get(), same[0]->superview());
  menu_->setMenusArray({VelkinMenuItem::create(swatch(36, 36, gfx::Color::black()), nullptr, nullptr, nullptr)});
  for (const auto& old : same) EXPECT_EQ(nullptr, old->superview());
  EXPECT_EQ(menu_.get(), menu_->centerButton()->superview());
}

}  // namespace
}  // namespace velkin_menu_test
