// The strangers list against the demo server: the student search's bar item "陌生人" opens it;
// it holds the one person the sample user asked who has not agreed (not the friends, not the
// person who asked the user), and a tap opens that person's space.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FindFriend/Controllers/SearchFriendController.h"
#include "UI/FindFriend/Controllers/StrangerViewController.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace stranger_list_test {
namespace {

class StrangerListTest : public apptest::DemoAppTest {};

std::vector<std::string> userIds(const StrangerViewController& list) {
  std::vector<std::string> out;
  for (const auto& row : list.friends()) out.push_back(row["_friends_friend"].stringValue());
  return out;
}

TEST_F(StrangerListTest, TheSearchBarItemListsThePeopleAskedAndATapOpensTheirSpace) {
  logIn("20001");
  AppComponentManager::launch(31);
  std::shared_ptr<SearchFriendController> search;
  ASSERT_TRUE(waitFor([&] {
    search = std::dynamic_pointer_cast<SearchFriendController>(Global::getController(SearchFriendController::staticClass()));
    return search != nullptr && search->navigationController();
  }));
  settle();
  const auto items = search->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->title(), "陌生人");
  auto invoke = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(items[0]);
  ASSERT_TRUE(invoke);
  invoke->invokeWithSender(nullptr);

  auto nav = search->navigationController();
  std::shared_ptr<StrangerViewController> list;
  std::shared_ptr<TabrinContainerController> host;
  ASSERT_TRUE(waitFor([&] {
    host = std::dynamic_pointer_cast<TabrinContainerController>(nav->topViewController());
    if (!host || host == search) return false;
    const auto right = host->tabrinNavigationItem()->rightBarItems();
    auto child = right.empty() ? nullptr : std::dynamic_pointer_cast<TabrinBarNavChildItem>(right[0]);
    list = child ? std::dynamic_pointer_cast<StrangerViewController>(child->childController()) : nullptr;
    return list && list->friendList();
  }));
  EXPECT_EQ(host->tabrinNavigationItem()->title(), "陌生人");
  // 20004 was asked by 20001 and has not agreed; 20014 asked 20001 (a request, not a
  // stranger); 20003, 20011 and 20013 are friends.
  ASSERT_TRUE(waitFor([&] { return userIds(*list) == std::vector<std::string>{"20004"}; }))
      << testing::PrintToString(userIds(*list));
  settle();
  EXPECT_EQ(list->friendList()->numberOfRowsInSection(0), 1u);
  ASSERT_TRUE(controls_test::renderScreen("strangers-list"));

  auto cell = list->friendList()->cellForRowAtIndexPath(ui::IndexPath(0, 0));
  ASSERT_TRUE(cell);
  tap(*cell);
  std::shared_ptr<SpaceContainerController> space;
  ASSERT_TRUE(waitFor([&] {
    space = std::dynamic_pointer_cast<SpaceContainerController>(nav->topViewController());
    return space != nullptr;
  })) << "a stranger's space, not a chat";
  ASSERT_TRUE(space->student());
  EXPECT_EQ(space->student()->user_id, "20004");
}

}  // namespace
}  // namespace stranger_list_test
