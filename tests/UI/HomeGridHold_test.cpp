// Holding a tile of the home's quick-launch grid, on the home as the program shows it after a
// login (the grid on the cover inside the current page): the side menu opens to pick the
// tile's replacement, and the release is no tap.
#include <gtest/gtest.h>

#include <memory>

#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/Components/QuickLaunchCell.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"

namespace home_grid_hold_test {
namespace {

class HomeGridHoldTest : public apptest::DemoAppTest {};

TEST_F(HomeGridHoldTest, HoldingATileOfTheHomeGridAsksTheSideMenuForItsReplacement) {
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(
      Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  ASSERT_TRUE(waitFor([] { return AppComponentManager::sharedManager()->isActive(); }))
      << "the usage statistics run after the login's layout reply";
  auto grid = home->quickLaunchView();
  ASSERT_TRUE(grid && grid->window());
  // Cell 1: not the school's, not a campus-card query, not a fixed cell.
  auto cell = grid->cellAtIndex(1);
  ASSERT_TRUE(cell);
  const std::uint16_t held = home->launcher()->modifyingAppComponent();
  driver->longPress(cell->convertPointToView(cell->bounds().center(), nullptr), 0.7);
  settle(1.0);
  EXPECT_NE(home->launcher()->modifyingAppComponent(), held) << "the held tile is the one to replace";
  EXPECT_EQ(app.topClass(), "RevealController");
  EXPECT_EQ(home->navigationController()->topViewController(), home) << "the release after a hold opened nothing";
}

// A tap is a press and release with at most a small shift between (a mouse's click, a thumb's
// roll); a finger that travels is scrolling the page and opens nothing.
TEST_F(HomeGridHoldTest, ATapThatShiftsAFewPointsOpensTheTileAndADragOpensNothing) {
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(
      Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto grid = home->quickLaunchView();
  ASSERT_TRUE(grid && grid->window());
  auto cell = grid->cellAtIndex(0);
  ASSERT_TRUE(cell);
  const gfx::Point center = cell->convertPointToView(cell->bounds().center(), nullptr);

  driver->touchDown({center});
  driver->touchMove({gfx::Point(center.x, center.y + 40)});
  driver->touchUp();
  settle(1.0);
  EXPECT_EQ(home->navigationController()->topViewController(), home) << "a drag across the tile is no tap";

  driver->touchDown({center});
  driver->touchMove({gfx::Point(center.x + 2, center.y + 1)});
  driver->touchUp();
  ASSERT_TRUE(waitFor([&] { return home->navigationController()->topViewController() != home; }))
      << "a press that shifted two points is a tap";
}

}  // namespace
}  // namespace home_grid_hold_test
