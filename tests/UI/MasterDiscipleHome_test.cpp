// The master-and-disciple home: its bar (the grab tab selected first, the journey tab, the
// leaderboard on the grab ranking), an offer with which it opens, an offer tapped while a chat
// from the grab list is open, and the grid's entry refusing a guest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Common/Views/TabrinBarItem.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/FullRank/Controllers/FullRankViewController.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/MasterDisciple/Controllers/GrabDiscipleController.h"
#include "UI/MasterDisciple/Controllers/MasterDiscipleController.h"
#include "UI/MasterDisciple/Controllers/MyJourneyController.h"
#include "UI/MasterDisciple/Models/MARecommendUser.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"
#include "tests/UI/RecordingPostsEngine.h"

namespace master_disciple_home_test {
namespace {

using base::Value;

// Only the id, the name built from it and the task count differ between offers, so the tests can
// compare lists by id alone.
Value offer(const std::string& id, int taskCount) {
  return Value::dictionary({{"id", Value(id)}, {"name", Value("学妹" + id)}, {"avatar", Value("/files/a.jpg")},
                            {"sex", Value(2)}, {"school_name", Value("演示大学")}, {"task_count", Value(taskCount)}});
}

// The total stays 5 whatever ids are given, so listOf({"20002", "20003"}) reads as two juniors out
// of five.
Value listOf(std::initializer_list<const char*> ids) {
  Value list = Value::array();
  for (const char* id : ids) list.append(offer(id, 0));
  return Value::dictionary({{"maRecommendUsers", Value::dictionary({{"total_count", Value(5)}, {"list", list}})}});
}

// Reduces the grab list to its ids in the order it holds them, so one comparison checks both
// content and order.
std::vector<std::string> idsOf(const GrabDiscipleController& list) {
  std::vector<std::string> out;
  for (const auto& u : list.userList()) out.push_back(u->user_id);
  return out;
}

// Sets a recording bus and a recording request engine under the screens, so the tests hand in
// replies as messages instead of waiting for a server.
class MasterDiscipleHomeTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session singleton outlives a test, so it is dropped here and again in TearDown;
    // otherwise the account of one test would still be logged in for the next.
    CampusSingleton::releaseInstance();
    Global::registerMessageHandle(bus_);
    RequestEngineCalls::setBackendForTesting(engine_);
  }
  void TearDown() override {
    // The backend is static, so it is taken out before the fixture that owns the engine goes away.
    RequestEngineCalls::setBackendForTesting(nullptr);
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
  }
  // An empty id makes a guest: the account is set with an empty user id and the student record is
  // an empty Value. Any other id also gets a student record in one fixed school group.
  void logIn(const std::string& id) {
    auto account = base::make<DMAccount>();
    account->userID = id;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(
        id.empty() ? Value() : Value::dictionary({{"user_id", Value(id)}, {"school_group_id", "1001"}}));
  }
  // The index is the item's place in rightBarItems: 0 grab, 1 journey, 2 leaderboard. The result
  // is null when the view with that tag is no radio box, so a test asserts it before using it.
  TabrinRadioBox* box(MasterDiscipleController& home, int index) {
    return dynamic_cast<TabrinRadioBox*>(home.tabrinNavigationBar()->viewWithTag(TabrinNavigationBar::kItemTagBase + index));
  }
  // The root's own screen below the home, as the main page is.
  std::shared_ptr<MasterDiscipleController> openOnStack(Value withOffer = Value()) {
    show(root_);
    auto home = base::make<MasterDiscipleController>();
    // The offer is handed over before the push, so the home has it when it comes on screen.
    // Without an offer initWithJS is not called at all, as in the opening from the grid.
    if (withOffer.isPresent()) home->initWithJS(Value::dictionary({{"recommendUser", withOffer}}));
    nav_->pushViewController(home, false);
    settle();
    return home;
  }

  std::shared_ptr<controls_test::RecordingBus> bus_ = base::make<controls_test::RecordingBus>();
  std::shared_ptr<screen_test::RecordingPostsEngine> engine_ = std::make_shared<screen_test::RecordingPostsEngine>();
};

TEST_F(MasterDiscipleHomeTest, BarHoldsBothTabsWithTheGrabTabShownAndTheRankingButton) {
  logIn("20001");
  auto home = openOnStack();
  EXPECT_EQ(home->needCondition(), 3u);
  const auto& items = home->tabrinNavigationItem()->rightBarItems();
  // Fatal on a mismatch, because the next lines index the three items.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->title(), "抢学妹");
  EXPECT_EQ(items[1]->title(), "征途");
  EXPECT_EQ(items[2]->title(), "排行榜");
  EXPECT_EQ(home->currentChildViewController(), home->grabController()) << "抢学妹 is shown first";
  ASSERT_TRUE(box(*home, 0));
  EXPECT_TRUE(box(*home, 0)->selected());
  EXPECT_TRUE(home->grabController()->cachedUserList().empty()) << "from the grid: no junior handed in";
  // The group holds the tabs right to left.
  const auto group = home->tabrinNavigationBar()->childGroup().radioArray();
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[0].get(), box(*home, 1));
  EXPECT_EQ(group[1].get(), box(*home, 0));

  // The journey tab.
  ASSERT_TRUE(driver_->tap(*box(*home, 1)));
  settle();
  EXPECT_EQ(home->currentChildViewController(), home->journeyController());

  // 排行榜: the leaderboard on the grab ranking.
  auto* rank = home->tabrinNavigationBar()->viewWithTag(TabrinNavigationBar::kItemTagBase + 2);
  // The leaderboard item is looked up as a plain view: it opens a screen and is not one of the two
  // radios in the group.
  ASSERT_TRUE(rank);
  ASSERT_TRUE(driver_->tap(*rank));
  settle();
  auto board = std::dynamic_pointer_cast<FullRankViewController>(nav_->topViewController());
  ASSERT_TRUE(board) << (nav_->topViewController() ? nav_->topViewController()->className() : "none");
  EXPECT_EQ(board->defaultRankType(), FullRankViewController::kGrabWeekType);
}

TEST_F(MasterDiscipleHomeTest, OpenedWithAnOfferTheJuniorTopsTheFirstReply) {
  logIn("20001");
  auto home = openOnStack(offer("20005", 0));
  auto& list = *home->grabController();
  // With no reply in yet, the offer sits alone in the cached list; the reply below then brings two
  // more juniors to put behind it.
  ASSERT_EQ(list.cachedUserList().size(), 1u) << "kept for the first reply";
  Global::sendMessageToControllers(kTaskMsgRecommendDisciples, 0, listOf({"20002", "20003"}));
  env_.runUntilIdle();
  EXPECT_EQ(idsOf(list), (std::vector<std::string>{"20005", "20002", "20003"}));
}

TEST_F(MasterDiscipleHomeTest, AnOfferTappedDuringAChatFromTheListPopsBackToTheGrabTab) {
  logIn("20001");
  auto home = openOnStack();
  auto list = home->grabController();
  // Fills the list while the grab tab is shown, so the later check can tell an offer added to it
  // from a list loaded anew.
  Global::sendMessageToControllers(kTaskMsgRecommendDisciples, 0, listOf({"20002", "20003"}));
  env_.runUntilIdle();
  // The journey tab, then a chat opened from the grab list's success alert.
  ASSERT_TRUE(driver_->tap(*box(*home, 1)));
  settle();
  list->chatWithUser(UserInfo::userInfoWithUserID("20002", "学妹20002", ""));
  settle();
  ASSERT_EQ(nav_->topViewController()->className(), "ChatRoomContainerController");
  // Forgets what the root received so far, so the empty check below speaks of this offer alone.
  root_->results.clear();

  // The offer is sent while the chat is on top and the home lies below it with the journey tab
  // showing.
  Global::sendMessageToControllers(kTaskMsgGrabDiscipleTapped, 0, offer("20008", 1));
  settle();
  EXPECT_EQ(nav_->topViewController(), home);
  EXPECT_EQ(home->currentChildViewController(), list);
  EXPECT_TRUE(box(*home, 0)->selected());
  // The offered junior goes in front of the two already listed, with no new reply sent.
  EXPECT_EQ(idsOf(*list), (std::vector<std::string>{"20008", "20002", "20003"}));
  EXPECT_TRUE(rootResults(kTaskMsgGrabDiscipleTapped).empty()) << "the home claimed the offer";
  // The root and the home remain: the chat was popped and no second home was pushed.
  EXPECT_EQ(nav_->viewControllers().size(), 2u);
}

TEST_F(MasterDiscipleHomeTest, TheGridRefusesAGuestAndOpensTheHomeForAStudent) {
  show(root_);
  auto launcher = base::make<AppComponentLauncher>();
  launcher->setHomeScreen(root_);
  launcher->setNavigationController(nav_);

  logIn("");
  // Component 9 is the entry that opens the home, as the second launch below shows.
  launcher->launchAppComponent(9);
  settle();
  // Only the root is on the stack, and it was told of the refusal once.
  EXPECT_EQ(nav_->viewControllers().size(), 1u);
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 1u);

  // The same launcher and stack serve again with only the login changed, so the new screen is due
  // to the account.
  logIn("20001");
  launcher->launchAppComponent(9);
  settle();
  ASSERT_EQ(nav_->viewControllers().size(), 2u);
  auto home = std::dynamic_pointer_cast<MasterDiscipleController>(nav_->topViewController());
  ASSERT_TRUE(home) << "the screen itself, not a stand-in";
  EXPECT_TRUE(home->grabController()->cachedUserList().empty());
}

}  // namespace
}  // namespace master_disciple_home_test
