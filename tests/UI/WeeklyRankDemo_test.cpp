// The weekly popularity screen against the demo server, opened by class name as nothing in the
// app opens it: the all-schools board and its wall filled from the server, the wall paged by
// its cursor, the own-school board asked again on every appearance, and "查看排名" listing the
// received week.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Rank/Controllers/AllRankController.h"
#include "UI/Rank/Controllers/OwnSchoolRankController.h"
#include "UI/Rank/Controllers/RankContainerController.h"
#include "UI/Rank/Controllers/RankListController.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/DemoAppTest.h"

namespace weekly_rank_demo_test {
namespace {

class WeeklyRankDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() {
    auto home = Global::getController(HomePageViewController::staticClass());
    return home ? home->navigationController() : nullptr;
  }
  void selectTab(RankContainerController& screen, std::size_t index) {
    auto tab = std::dynamic_pointer_cast<TabrinBarNavChildItem>(screen.tabrinNavigationItem()->rightBarItems()[index]);
    ASSERT_TRUE(tab);
    screen.handleTabrinBarNavChildItem(*tab);
    settle(1.0);
  }
};

TEST_F(WeeklyRankDemoTest, TheBoardsFillFromTheServerPageTheWallAndListTheWeek) {
  logIn("20001");
  ASSERT_TRUE(nav());
  auto screen = std::dynamic_pointer_cast<RankContainerController>(
      base::Class::named("RankContainerController")->createInstance());
  ASSERT_TRUE(screen);
  nav()->pushViewController(screen, false);
  settle(1.0);
  AllRankController& all = *screen->allRankController();
  ASSERT_TRUE(waitFor([&] { return all.rankArr().size() == 30 && all.photoArray().size() == 12; }));
  EXPECT_EQ(all.rankArr()[0]->userId, "20014");
  EXPECT_EQ(all.rankArr()[0]->praiseNum, "186");
  EXPECT_DOUBLE_EQ(all.photoView()->frame().minY(), 303);
  ASSERT_TRUE(all.before());

  // The next wall page, by the cursor of the first.
  const std::string firstOnWall = all.photoArray()[0]->user_id;
  all.changePhotosBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return !all.photoArray().empty() && all.photoArray()[0]->user_id != firstOnWall; }));
  const auto walls = requestsTo("/20001/campus/myspace/photo_wall");
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_FALSE(walls[1].queryValue("before").empty());
  EXPECT_EQ(walls[1].queryValue("limit"), "12");

  // The own school's board, asked on each appearance.
  selectTab(*screen, 1);
  OwnSchoolRankController& own = *screen->ownSchoolRankController();
  ASSERT_TRUE(waitFor([&] { return !own.rankArr().empty() && !own.photoArray().empty(); }));
  EXPECT_LT(own.rankArr().size(), 30u) << "one school's students only";
  selectTab(*screen, 0);
  selectTab(*screen, 1);
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/campus/rank/1001").size() == 2; }));
  EXPECT_EQ(requestsTo("/20001/campus/myspace/1001/photo_wall").size(), 2u);
  EXPECT_EQ(requestsTo("/20001/campus/rank").size(), 1u) << "all schools asked once";

  // The list of the week: exactly the entries the board received.
  own.rankBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle(1.0);
  auto list = std::dynamic_pointer_cast<RankListController>(nav()->topViewController());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->rankArr().size(), own.rankArr().size());
  for (std::size_t i = 0; i < own.rankArr().size(); ++i) EXPECT_EQ(list->rankArr()[i]->userId, own.rankArr()[i]->userId);
  // Coming back from the list is another appearance of the own-school board.
  const std::size_t asked = requestsTo("/20001/campus/rank/1001").size();
  nav()->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/campus/rank/1001").size() == asked + 1; }));
}

}  // namespace
}  // namespace weekly_rank_demo_test
