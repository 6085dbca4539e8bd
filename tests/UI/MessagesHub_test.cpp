// The messages hub on the real app against the demo server: the home's "消息" and "好友" open it
// on their tabs, the conversations tab carries the mark while messages, space notices or group
// messages wait, the strip's notices switch its tabs (also one that comes before the bar is
// built), and it owns the strip's page notice while it is on the stack. Renders of each tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/PersonalMessage/Controllers/FriendListViewControllerNew.h"
#include "UI/PersonalMessage/Controllers/PMContainerController.h"
#include "UI/PersonalMessage/Controllers/PMContainerFriendController.h"
#include "UI/PersonalMessage/Controllers/PMListViewController.h"
#include "UI/Space/Controllers/SpaceViewController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace messages_hub_test {
namespace {

using controls_test::hasInk;

// nav(), top() and launch() look the navigation stack up again on each call and cache nothing, so
// a result describes the stack at that moment. A hub returned by launch() stays alive through its
// shared pointer even after back() has popped it.
class MessagesHubTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() const {
    // Null until Global can hand out a home controller of this class. top() checks for that, and
    // the first test asserts nav() right after logging in; back() dereferences it unchecked, so it
    // needs a logged-in app.
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  std::shared_ptr<PMContainerController> top() const {
    auto n = nav();
    // A missing stack and a topmost screen that is not a hub both give null, so a non-null result
    // works as the wait condition for a push. The friends-first hub passes this cast too;
    // launch(3) relies on that.
    return n ? std::dynamic_pointer_cast<PMContainerController>(n->topViewController()) : nullptr;
  }
  // Opens a home component as the grid does and waits for the hub.
  std::shared_ptr<PMContainerController> launch(std::uint16_t component) {
    AppComponentManager::sharedManager()->launchAppComponent(component);
    // A fatal gtest assertion cannot be used in a function that returns a value. On a timeout this
    // records the failure and the method returns null, so callers assert the result before using
    // it.
    EXPECT_TRUE(waitFor([&] { return top() != nullptr; })) << "component " << component;
    settle();
    return top();
  }
  // The mark is a view looked up by tag, the mark base plus the tab's index, and its presence is
  // the whole answer. A bar that does not exist yet reads as unmarked, the same as a bar without
  // the view.
  static bool marked(PMContainerController& hub) {
    auto bar = hub.tabrinNavigationBar();
    return bar && bar->viewWithTag(TabrinNavigationBar::kMarkTagBase + PMContainerController::kConversationsTab);
  }
  // The notice strip that slides in after a login has left the hub's bar.
  bool barUncovered(PMContainerController& hub) {
    auto bar = hub.tabrinNavigationBar();
    auto window = ui::Application::sharedApplication().keyWindow();
    // Polls a hit test at the bar's centre in window coordinates. A hit on the bar or on something
    // inside it means nothing lies on top; a hit on another view keeps the wait going. Taps on the
    // bar and renders of it would otherwise meet the strip instead.
    return waitFor([&] {
      const gfx::Rect r = bar->convertRectToView(bar->bounds(), nullptr);
      ui::View* hit = window->hitTest(gfx::Point(r.midX(), r.midY()));
      return hit && (hit == bar.get() || hit->isDescendantOfView(bar.get()));
    });
  }
  void back() {
    nav()->popViewControllerAnimated(false);
    settle();
  }
};

TEST_F(MessagesHubTest, TheHomesEntriesOpenTheirTabsAndTheHubOwnsThePageNotice) {
  logIn("20001");
  ASSERT_TRUE(nav());
  struct Case {
    std::uint16_t component;
    const char* hubClass;
    // A plain function pointer is enough because the lambdas below capture nothing. It lets each
    // row test for a different child class with the same loop body.
    bool (*shows)(const ui::ViewController*);
  };
  const Case cases[] = {
      {2, "PMContainerController",
       [](const ui::ViewController* c) { return dynamic_cast<const PMListViewController*>(c) != nullptr; }},
      {3, "PMContainerFriendController",
       [](const ui::ViewController* c) { return dynamic_cast<const FriendListViewControllerNew*>(c) != nullptr; }},
  };
  // Both rows share one session, so a pass has to end with the home alone on the stack. If a hub
  // were left on top, the next launch() would find its condition already met and return the old
  // hub.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    auto hub = launch(c.component);
    ASSERT_TRUE(hub);
    // The exact class name is compared because launch() accepts either kind of hub: component 2
    // must give the plain one and component 3 the friends-first one.
    EXPECT_EQ(hub->className(), c.hubClass);
    EXPECT_TRUE(c.shows(hub->currentChildViewController().get()));
    auto page = StatusBarHandle::sharedInstance()->currentPageAlert();
    ASSERT_TRUE(page) << "the hub's page notice";
    EXPECT_EQ(page->type, DMAlert::kFriendRequest);
    // The page notice has a type but no alert id, unlike the tapped request notices further down,
    // which carry "20002".
    EXPECT_TRUE(page->alertId.empty());
    const auto tabs = hub->tabrinNavigationBar()->childGroup().radioArray();
    ASSERT_EQ(tabs.size(), 3u);
    // The bar's back item returns home.
    ASSERT_TRUE(barUncovered(*hub));
    // The back item is found by its shape: a radio box that belongs to no group, and the leftmost
    // one if there are several. The three tabs are skipped because they sit in the bar's child
    // group.
    ui::View* backBox = nullptr;
    for (const auto& sub : hub->tabrinNavigationBar()->subviews()) {
      auto* box = dynamic_cast<TabrinRadioBox*>(sub.get());
      if (box && !box->radioGroup() && (!backBox || box->frame().minX() < backBox->frame().minX())) backBox = box;
    }
    ASSERT_TRUE(backBox);
    ASSERT_TRUE(driver->tap(*backBox));
    // A stack of one means that the home is all that is left, which is also the state the next row
    // starts from.
    ASSERT_TRUE(waitFor([&] { return nav()->viewControllers().size() == 1; })) << "the back item returns home";
    settle();
    EXPECT_FALSE(StatusBarHandle::sharedInstance()->currentPageAlert()) << "given back when the hub leaves";
  }
}

// Needs neither the app nor a login: the controllers are created but never put on screen.
// Compatibility runs one way, so the plain hub answers for the friends-first class while the
// friends-first hub does not answer for the plain one.
TEST(MessagesHubClasses, AHubIsCompatibleWithItsOwnClassAndTheFriendsFirstHub) {
  auto hub = base::make<PMContainerController>();
  auto friendsFirst = base::make<PMContainerFriendController>();
  EXPECT_TRUE(hub->compatibleWithClass(PMContainerController::staticClass()));
  EXPECT_TRUE(hub->compatibleWithClass(PMContainerFriendController::staticClass()));
  EXPECT_TRUE(friendsFirst->compatibleWithClass(PMContainerFriendController::staticClass()));
  EXPECT_FALSE(friendsFirst->compatibleWithClass(PMContainerController::staticClass()));
  EXPECT_FALSE(hub->compatibleWithClass(BaseViewController::staticClass()));
  EXPECT_FALSE(hub->compatibleWithClass(nullptr));
  EXPECT_EQ(friendsFirst->defaultBarItemIndex(), PMContainerController::kFriendsTab);
}

TEST_F(MessagesHubTest, TheConversationsMarkFollowsMessagesSpaceAndGroupData) {
  logIn("20001");
  auto hub = launch(2);
  ASSERT_TRUE(hub);
  struct Case {
    const char* name;
    // A default base::Value stands for a component without data, which has to count the same as a
    // zero.
    base::Value messages, space, groups;
    bool mark;
  };
  // The rows cover no data, zeros, one source at a time and a count held as text. In "space only",
  // for example, the 3 under component 5 is enough to set the mark although messages and groups
  // are empty.
  const Case cases[] = {
      {"nothing", base::Value(), base::Value(), base::Value(), false},
      {"all zero", base::Value(0), base::Value(0), base::Value(0), false},
      {"a message", base::Value(1), base::Value(0), base::Value(0), true},
      {"groups only", base::Value(0), base::Value(), base::Value(1), true},
      {"space only", base::Value(), base::Value(3), base::Value(), true},
      {"a message count as text", base::Value("2"), base::Value(), base::Value(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three components are written on every pass, so nothing carries over from the row before.
    // "groups only" must overwrite the 1 that "a message" left under component 2, or its mark
    // would prove nothing about groups.
    CampusSingleton::setAppComponentData(c.messages, 2);
    CampusSingleton::setAppComponentData(c.space, 5);
    CampusSingleton::setAppComponentData(c.groups, 7);
    EXPECT_EQ(PMContainerController::shouldDisplayNewPMTip(), c.mark);
    // The line above checks the answer computed from the data; this one checks that the open hub's
    // bar followed the change without being reopened.
    EXPECT_EQ(marked(*hub), c.mark);
  }
  // Another component's notice is not read: the mark is recomputed only for 2, 5 and 7.
  CampusSingleton::setAppComponentData(base::Value(1), 2);
  ASSERT_TRUE(marked(*hub));
  // Taking the mark off by hand makes the bar disagree with the stored message count of 1. If the
  // mark comes back, it was recomputed.
  hub->tabrinNavigationBar()->setItemMark(false, PMContainerController::kConversationsTab);
  // Posts the change notification alone and leaves the stored data as it is, so what happens next
  // depends on the component type in the notice.
  auto notice = [](int type) {
    base::NotificationCenter::defaultCenter().post(
        "TabrinEvent_AppComponentDataChanged", nullptr,
        base::Value::dictionary({{"TabrinEventKey_AppComponentType", base::Value(type)}}));
  };
  notice(3);
  EXPECT_FALSE(marked(*hub));
  notice(7);
  // The last row left component 7 without data, so the mark returns because of the message count
  // under 2: a notice for one component recomputes the answer over all of them.
  EXPECT_TRUE(marked(*hub));
}

TEST_F(MessagesHubTest, TheStripsNoticesSwitchTabsAlsoBeforeTheBarIsBuilt) {
  logIn("20001");
  // A hub that hears 700557 before its view exists opens on the friends.
  auto early = std::dynamic_pointer_cast<PMContainerController>(
      base::Class::named("PMContainerController")->createInstance());
  ASSERT_TRUE(early);
  // True means the hub took the message although it has no bar to switch yet. It must remember the
  // friends tab until the push below builds its view.
  EXPECT_TRUE(early->handleMessage(kTaskMsgOpenFriendRequestAnswers, 0, base::Value()));
  nav()->pushViewController(early, false);
  settle();
  EXPECT_TRUE(dynamic_cast<FriendListViewControllerNew*>(early->currentChildViewController().get()));
  // Built: the answer's notice switches at once; a request's notice is not the hub's.
  EXPECT_FALSE(early->handleMessage(kTaskMsgOpenFriendRequests, 0, base::Value()));
  // The friends are already showing, so the message is accepted and the tab stays where it is.
  EXPECT_TRUE(early->handleMessage(kTaskMsgOpenFriendRequestAnswers, 0, base::Value()));
  settle();
  EXPECT_TRUE(dynamic_cast<FriendListViewControllerNew*>(early->currentChildViewController().get()));
  EXPECT_FALSE(early->handleMessage(kTaskMsgOpenChat, 0, base::Value()));
  back();
  // The stack's reference went with back() and the test's own goes with the reset below. The weak
  // pointer then expires only if nothing else still holds the hub, such as an observer or a
  // pending callback.
  std::weak_ptr<PMContainerController> left = early;
  early.reset();
  ASSERT_TRUE(waitFor([&] { return left.expired(); })) << "the hub that was left is gone";

  // A tapped notice of an answer: the home opens the hub on the friends when none is open.
  auto answer = base::make<DMAlert>();
  answer->alertId = "20002";
  answer->type = DMAlert::kFriendRequestAnswer;
  StatusBarHandle::sharedInstance()->clickStatusBatHandle(answer);
  ASSERT_TRUE(waitFor([&] { return top() != nullptr; }));
  settle();
  EXPECT_TRUE(dynamic_cast<FriendListViewControllerNew*>(top()->currentChildViewController().get()));

  // A tapped notice of a request opens the requests' list, also over the hub, and only once.
  for (int tap = 0; tap < 2; ++tap) {
    SCOPED_TRACE(tap);
    auto notice = base::make<DMAlert>();
    notice->alertId = "20002";
    notice->type = DMAlert::kFriendRequest;
    StatusBarHandle::sharedInstance()->clickStatusBatHandle(notice);
    ASSERT_TRUE(waitFor([&] { return nav()->topViewController()->className() == "RecommandViewController"; }));
    settle();
    std::size_t lists = 0;
    // Each comparison adds 0 or 1, so the sum is the number of request lists on the whole stack,
    // not just on top.
    for (const auto& screen : nav()->viewControllers()) lists += screen->className() == "RecommandViewController";
    EXPECT_EQ(lists, 1u);
  }
}

TEST_F(MessagesHubTest, RendersEachTab) {
  logIn("20001");
  // Stored before the hub is launched, so the mark must be there from the bar's first build and
  // not from a later change notice.
  CampusSingleton::setAppComponentData(base::Value(1), 2);
  auto hub = launch(2);
  ASSERT_TRUE(hub);
  ASSERT_TRUE(barUncovered(*hub));
  settle();
  auto bar = hub->tabrinNavigationBar();
  auto tabRect = [&](std::uint32_t index) {
    ui::View* box = bar->viewWithTag(TabrinNavigationBar::kItemTagBase + static_cast<int>(index));
    // An empty rectangle stands for a tab box that was not found; the isEmpty() assertion in the
    // loop turns it into a failure before any pixels are compared.
    return box ? box->convertRectToView(box->bounds(), nullptr) : gfx::Rect();
  };
  // The position in this list is the tab index given to selectTab(), so the order has to match the
  // bar's tabs.
  const char* names[] = {"hub-conversations", "hub-friends", "hub-space"};
  for (std::uint32_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(names[index]);
    hub->selectTab(index);
    settle(1.0);
    // The own space shows its first visit's tip over the whole screen, bar included.
    const bool overlaid = index == PMContainerController::kSpaceTab;
    if (!overlaid) {
      ASSERT_TRUE(barUncovered(*hub));
    }
    auto image = controls_test::renderScreen(names[index]);
    ASSERT_TRUE(image);
    const gfx::Rect tab = tabRect(index);
    ASSERT_FALSE(tab.isEmpty());
    if (!overlaid) {
      EXPECT_TRUE(hasInk(*image, tab, 255, 255, 255, 40)) << "the tab's title";
    }
    const gfx::Rect panel = hub->contentView()->convertRectToView(hub->contentView()->bounds(), nullptr);
    // Looks in a band 120 points high that starts 20 below the top of the content. Near-black ink
    // with a wide tolerance is enough, so the check does not depend on any particular text.
    EXPECT_TRUE(hasInk(*image, gfx::Rect(panel.minX(), panel.minY() + 20, panel.width(), 120), 0, 0, 0, 80))
        << "the tab's page shows something";
    // The remaining checks concern the mark, which belongs to the conversations tab alone, so the
    // other two tabs end their pass here.
    if (index != PMContainerController::kConversationsTab) continue;
    // The mark sits on the conversations tab's box.
    ui::View* mark = bar->viewWithTag(TabrinNavigationBar::kMarkTagBase + PMContainerController::kConversationsTab);
    ASSERT_TRUE(mark);
    const gfx::Rect markRect = mark->convertRectToView(mark->bounds(), nullptr);
    // Only the mark's top-left corner has to lie inside the tab's box; the rest may reach over the
    // edge.
    EXPECT_TRUE(tab.contains(markRect.origin)) << "the mark sits on the conversations tab";
    EXPECT_TRUE(hasInk(*image, markRect, 0xe0, 0x40, 0x30, 60))
        << "the mark is drawn: " << controls_test::probe(*image, markRect.midX(), markRect.midY());
  }
}

}  // namespace
}  // namespace messages_hub_test
