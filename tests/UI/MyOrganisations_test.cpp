// The user's organisations and the organisations component: the stored rows at once, the
// server's page and the counts after it, the order by count with its badge, the tap that
// clears a count, paging with its cursor, the empty state; the component's tabs for a guest and
// a user and the quota check before the editor; and, against the demo server, the road from the
// home grid's "社团" to a sorted "我的" and the quota of a user who created too many. A PNG of
// the list with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Group/Controllers/EditGroupController.h"
#include "UI/Group/Controllers/GroupDetailContainerController.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/Controllers/MyGroupContainerController.h"
#include "UI/MyGroup/Controllers/MyGroupController.h"
#include "UI/MyGroup/Views/AllGroupItemCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace my_organisations_test {
namespace {

using base::Value;
using framework_test::FrameworkTest;

// The store as the screen reads it, and what the screen sends.
class StoreHandle : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadOrganisationsOfKind) return rows;
    if (type == kTaskMsgReadGroupCounters) return counts;
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::string> urlsOf(int type) const {
    std::vector<std::string> urls;
    for (const auto& [t, arg] : sent)
      if (t == type) urls.push_back(arg.stringValue());
    return urls;
  }
  Value rows = Value::array();
  Value counts = Value::dictionary();
  std::vector<std::pair<int, Value>> sent;
};

Value storedRow(const std::string& id, const std::string& name) {
  return Value::dictionary({{"_groups_id", id}, {"_groups_name", name}, {"_groups_verify", 1},
                            {"_groups_member_count", "8"}, {"_groups_type", "1"}, {"_groups_time", "1388534400000"}});
}

std::vector<std::string> idsOf(const MyGroupController& screen) {
  std::vector<std::string> ids;
  for (const auto& g : screen.myGroupArr()) ids.push_back(g->groupId);
  return ids;
}

class MyOrganisationsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(store_);
    StandInScreen::registerStandIns();
    TabrinToast::instance()->msgLabel().setText("");
  }
  void logIn() {
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(DMAccount::sessionValue(account));
    session->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
  }
  void storeFour() {
    store_->rows = Value::array({storedRow("60013", "校学生会"), storedRow("60021", "青年志愿者协会"),
                                 storedRow("60026", "摄影协会"), storedRow("60033", "环保协会")});
  }
  std::string toastText() {
    settle();
    return TabrinToast::instance()->msgLabel().text();
  }
  AllGroupItemCell& rowCell(MyGroupController& screen, std::size_t row) {
    auto* table = screen.loadMoreTableView();
    table->layoutIfNeeded();
    return dynamic_cast<AllGroupItemCell&>(*table->cellForRowAtIndexPath(ui::IndexPath(0, row)));
  }
  std::shared_ptr<StoreHandle> store_ = std::make_shared<StoreHandle>();
};

// The opening: the first page is asked for and the stored rows show at once, in store order; a
// page reply moves the cursor only on success; a save (700148) re-reads the store and asks for
// the counts; the stored counts order the list, highest first, the rest in store order, with
// their badges; a counts broadcast with no count re-reads nothing.
TEST_F(MyOrganisationsTest, StoredRowsShowAtOnceThenTheSavedPageIsSortedByCount) {
  logIn();
  storeFour();
  auto screen = base::make<MyGroupController>();
  show(screen);
  EXPECT_EQ(store_->urlsOf(kTaskMsgMyGroups),
            std::vector<std::string>{ApiURL::user("/enterprise/1/group?verify=-1&limit=500&after=0")});
  EXPECT_EQ(idsOf(*screen), (std::vector<std::string>{"60013", "60021", "60026", "60033"}));
  EXPECT_FALSE(screen->beforeTime().isPresent());

  screen->handleMessage(kTaskMsgMyGroups, -1, Value::dictionary({{"groups", Value::dictionary({{"before", "9"}})}}));
  EXPECT_FALSE(screen->beforeTime().isPresent()) << "a failed page moves no cursor";
  screen->handleMessage(kTaskMsgMyGroups, 0, Value::dictionary({{"groups", Value::dictionary({{"before", "1500"}})}}));
  EXPECT_EQ(screen->beforeTime().stringValue(), "1500");

  store_->rows.append(storedRow("60001", "校团委"));
  EXPECT_FALSE(screen->handleMessage(kTaskMsgPushedGroupLeft, 0, Value()));
  EXPECT_EQ(screen->myGroupArr().size(), 5u) << "the saved page is read back";
  EXPECT_EQ(store_->urlsOf(kTaskMsgMyGroupCount),
            std::vector<std::string>{ApiURL::user("/enterprise/1/group/count")});

  const std::size_t reads = store_->sent.size();
  screen->handleMessage(kTaskMsgGroupCountersStored, 0, Value());
  EXPECT_EQ(store_->sent.size(), reads);
  EXPECT_EQ(idsOf(*screen), (std::vector<std::string>{"60013", "60021", "60026", "60033", "60001"}))
      << "no count: store order";

  store_->counts = Value::dictionary({{"60033", 5}, {"60021", 120}, {"60001", "5"}});
  screen->handleMessage(kTaskMsgGroupCountersStored, 1, Value());
  EXPECT_EQ(screen->groupNewsDic().count(), 0u) << "a failed save is not read";
  screen->handleMessage(kTaskMsgGroupCountersStored, 0, Value());
  EXPECT_EQ(idsOf(*screen), (std::vector<std::string>{"60021", "60033", "60001", "60013", "60026"}));
  struct Badge {
    std::size_t row;
    bool shown;
    const char* text;
  } badges[] = {{0, true, "99+"}, {1, true, "5"}, {2, true, "5"}, {3, false, ""}};
  for (const Badge& b : badges) {
    SCOPED_TRACE(b.row);
    auto& cell = rowCell(*screen, b.row);
    EXPECT_EQ(!cell.unreadImage()->isHidden(), b.shown);
    if (b.shown) {
      EXPECT_EQ(cell.newsCount()->text(), b.text);
    }
  }
}

// A tap clears the row's count (700171) and opens the organisation page with the row's record;
// a row made on this device (an id with "-") does neither.
TEST_F(MyOrganisationsTest, ATapClearsTheCountAndOpensThePage) {
  logIn();
  storeFour();
  store_->rows.append(storedRow("5b1c-local", "新社团"));
  store_->counts = Value::dictionary({{"60021", 120}, {"5b1c-local", 2}});
  auto screen = base::make<MyGroupController>();
  auto nav = show(screen);
  ASSERT_EQ(screen->myGroupArr()[0]->groupId, "60021");
  ASSERT_EQ(screen->myGroupArr()[1]->groupId, "5b1c-local");
  auto& table = *screen->loadMoreTableView();

  screen->didSelectRowAtIndexPath(table, ui::IndexPath(0, 1));
  settle();
  EXPECT_EQ(nav->topViewController(), screen);
  EXPECT_TRUE(screen->groupNewsDic()["5b1c-local"].isPresent());
  EXPECT_TRUE(store_->urlsOf(kTaskMsgClearGroupCounter).empty());

  screen->didSelectRowAtIndexPath(table, ui::IndexPath(0, 0));
  settle();
  EXPECT_EQ(store_->urlsOf(kTaskMsgClearGroupCounter), std::vector<std::string>{"60021"});
  EXPECT_FALSE(screen->groupNewsDic()["60021"].isPresent());
  auto top = std::dynamic_pointer_cast<GroupDetailContainerController>(nav->topViewController());
  ASSERT_TRUE(top);
  EXPECT_EQ(top->className(), MyGroupController::kOrganisationPage);
  ASSERT_TRUE(top->dmGroup());
  EXPECT_EQ(top->dmGroup()->groupId, screen->myGroupArr()[0]->groupId);
}

// Paging: no pull on an empty list (the empty-state picture shows); without a cursor or after
// the last page a pull sends nothing and ends a second later; with a cursor it asks for the
// page before it; every page reply, a failure included, ends the pull.
TEST_F(MyOrganisationsTest, PagingFollowsTheCursorAndEveryReplyEndsThePull) {
  logIn();
  auto screen = base::make<MyGroupController>();
  show(screen);
  auto& footer = *screen->loadMoreTableView()->loadMoreFooter();
  EXPECT_FALSE(screen->LoadMoreTableShouldBegin(footer));
  auto empty = screen->loadMoreTableView()->tableFooterView();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->frame().height(), 80);
  ASSERT_EQ(empty->subviews().size(), 1u);
  EXPECT_GT(empty->subviews()[0]->frame().height(), 0) << "the empty-state picture";

  storeFour();
  screen->handleMessage(kTaskMsgPushedGroupLeft, 0, Value());
  EXPECT_TRUE(screen->LoadMoreTableShouldBegin(footer));
  struct Case {
    const char* name;
    Value before;       // the cursor the last page left
    const char* asked;  // "" for no request
    int result;
  } cases[] = {
      {"no cursor yet", Value(), "", 0},
      {"the last page", Value(""), "", 0},
      {"a page before", Value("1500"), "/enterprise/1/group?verify=-1&limit=50&before=1500", 0},
      {"a failed page", Value("1400"), "/enterprise/1/group?verify=-1&limit=50&before=1400", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before.isPresent())
      screen->handleMessage(kTaskMsgMyGroups, 0, Value::dictionary({{"groups", Value::dictionary({{"before", c.before}})}}));
    const std::size_t asked = store_->urlsOf(kTaskMsgMyGroups).size();
    screen->loadMoreTableFooterDidTriggerLoadMore(footer);
    EXPECT_TRUE(screen->pullTableIsLoadingMore());
    if (!*c.asked) {
      EXPECT_EQ(store_->urlsOf(kTaskMsgMyGroups).size(), asked);
      settle();
      EXPECT_FALSE(screen->pullTableIsLoadingMore()) << "ends by itself";
      continue;
    }
    ASSERT_EQ(store_->urlsOf(kTaskMsgMyGroups).size(), asked + 1);
    EXPECT_EQ(store_->urlsOf(kTaskMsgMyGroups).back(), ApiURL::user(c.asked));
    screen->handleMessage(kTaskMsgMyGroups, c.result, Value());
    EXPECT_FALSE(screen->pullTableIsLoadingMore());
  }
}

// The list as the user sees it: the busiest organisation first with its red "99+" badge, the
// names in black, a row without news without a badge.
TEST_F(MyOrganisationsTest, TheListIsDrawnWithItsBadges) {
  logIn();
  storeFour();
  store_->counts = Value::dictionary({{"60021", 120}, {"60033", 5}});
  auto screen = base::make<MyGroupController>();
  show(screen);
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("organisations-mine");
  ASSERT_TRUE(image);
  for (std::size_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    auto& cell = rowCell(*screen, row);
    const gfx::Rect badge = cell.unreadImage()->convertRectToView(cell.unreadImage()->bounds(), nullptr);
    const bool red = controls_test::probe(*image, badge.minX() + 3, badge.midY()).near(255, 0, 0, 24);
    EXPECT_EQ(red, row < 2) << "the badge";
    if (row < 2) {
      EXPECT_TRUE(controls_test::hasInk(*image, badge, 255, 255, 255, 40)) << "the count's white digits";
    }
    const gfx::Rect name = cell.nameLabel()->convertRectToView(cell.nameLabel()->bounds(), nullptr);
    EXPECT_TRUE(controls_test::hasInk(*image, name, 0, 0, 0, 40)) << "the name";
  }
}

// The component: a guest gets "全部" alone, a user "全部", "我的", "创建" and "搜索", both the back
// item; the screen needs a logged-in user when a link opens it.
TEST_F(MyOrganisationsTest, GuestsGetAllAloneAndUsersGetFourItems) {
  struct Case {
    bool guest;
    std::vector<std::string> titles;
  } cases[] = {{true, {"全部"}}, {false, {"全部", "我的", "创建", "搜索"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guest);
    if (c.guest) CampusSingleton::sharedInstance()->setAccount(Value());
    else logIn();
    auto screen = base::make<MyGroupContainerController>();
    show(screen);
    std::vector<std::string> titles;
    for (const auto& item : screen->tabrinNavigationItem()->rightBarItems()) titles.push_back(item->title());
    EXPECT_EQ(titles, c.titles);
    EXPECT_TRUE(screen->tabrinNavigationItem()->leftBarItem());
    EXPECT_EQ(screen->needCondition(), 1u);
    auto first = std::dynamic_pointer_cast<TabrinBarNavChildItem>(screen->tabrinNavigationItem()->rightBarItems()[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(screen->currentChildViewController(), first->childController()) << "全部 opens first";
  }
}

// "创建" asks for the quota each time; only result 0 opens the editor for a new organisation;
// 443 gives the limit toast, any other failure the network toast; a quota answer this screen
// did not ask for opens nothing.
TEST_F(MyOrganisationsTest, TheQuotaDecidesWhetherTheEditorOpens) {
  logIn();
  auto screen = base::make<MyGroupContainerController>();
  auto nav = show(screen);
  auto create = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(screen->tabrinNavigationItem()->rightBarItems()[2]);
  ASSERT_TRUE(create);
  screen->handleMessage(kTaskMsgOrganisationQuota, 0, Value());
  settle();
  EXPECT_EQ(nav->topViewController(), screen) << "nobody asked";
  struct Case {
    int result;
    bool opens;
    const char* toast;
  } cases[] = {{443, false, MyGroupContainerController::kQuotaToast},
               {-1, false, MyGroupContainerController::kNetworkToast},
               {-2, false, MyGroupContainerController::kNetworkToast},
               {500, false, MyGroupContainerController::kNetworkToast},
               {0, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    TabrinToast::instance()->msgLabel().setText("");
    const std::size_t asked = store_->urlsOf(kTaskMsgOrganisationQuota).size();
    create->invokeWithSender(nullptr);
    ASSERT_EQ(store_->urlsOf(kTaskMsgOrganisationQuota).size(), asked + 1);
    EXPECT_EQ(store_->urlsOf(kTaskMsgOrganisationQuota).back(), ApiURL::user("/myspace/word?type=3"));
    EXPECT_FALSE(screen->handleMessage(kTaskMsgOrganisationQuota, c.result, Value()));
    EXPECT_EQ(toastText(), c.toast);
    auto top = std::dynamic_pointer_cast<EditGroupController>(nav->topViewController());
    EXPECT_EQ(top != nullptr, c.opens);
    if (top) {
      EXPECT_EQ(top->className(), MyGroupContainerController::kEditorClass);
      ASSERT_TRUE(top->group());
      EXPECT_NE(top->group()->verify, 0) << "a new organisation";
    }
  }
}

// Against the demo server: the home grid's "社团" opens the component; "我的" shows the user's
// four organisations sorted by their counts, the busiest with "99+"; a tap clears its stored
// count; "创建" opens the editor for a user under the quota.
class MyOrganisationsDemoTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<MyGroupContainerController> openComponent() {
    home()->launcher()->launchAppComponent(42);
    std::shared_ptr<MyGroupContainerController> screen;
    waitFor([&] {
      screen = std::dynamic_pointer_cast<MyGroupContainerController>(home()->navigationController()->topViewController());
      return screen != nullptr;
    });
    return screen;
  }
};

TEST_F(MyOrganisationsDemoTest, FromTheGridTheUsersOrganisationsComeSortedByCount) {
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  auto component = openComponent();
  ASSERT_TRUE(component);
  auto items = component->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(items.size(), 4u);
  auto mineItem = std::dynamic_pointer_cast<TabrinBarNavChildItem>(items[1]);
  ASSERT_TRUE(mineItem);
  component->handleTabrinBarNavChildItem(*mineItem);
  auto mine = std::dynamic_pointer_cast<MyGroupController>(mineItem->childController());
  ASSERT_TRUE(mine);
  // Four organisations and the class group, which counts as verified.
  ASSERT_TRUE(waitFor([&] { return mine->myGroupArr().size() == 5u && mine->groupNewsDic().count() == 2u; }));
  ASSERT_TRUE(waitFor([&] { return !mine->myGroupArr().empty() && mine->myGroupArr()[0]->groupId == "60021"; }));
  EXPECT_EQ(mine->myGroupArr()[1]->groupId, "60033");
  auto* table = mine->loadMoreTableView();
  table->layoutIfNeeded();
  auto first = std::dynamic_pointer_cast<AllGroupItemCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->newsCount()->text(), "99+");

  mine->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  ASSERT_TRUE(waitFor([&] {
    return !Global::sendMessageSync(kTaskMsgReadGroupCounters, Value())["60021"].isPresent();
  })) << "the stored count is cleared";
  auto nav = home()->navigationController();
  ASSERT_TRUE(waitFor([&] { return nav->topViewController()->className() == "GroupDetailContainerController"; }));
  nav->popViewControllerAnimated(false);
  settle();

  auto create = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(items[2]);
  ASSERT_TRUE(create);
  create->invokeWithSender(nullptr);
  ASSERT_TRUE(waitFor([&] { return nav->topViewController()->className() == "EditGroupController"; }));
}

// A user who created as many organisations as the server allows gets the limit toast.
TEST_F(MyOrganisationsDemoTest, TheQuotaOfAUserWhoCreatedTooManyGivesItsToast) {
  logIn("20002");
  ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
  TabrinToast::instance()->msgLabel().setText("");
  auto component = openComponent();
  ASSERT_TRUE(component);
  auto create = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(component->tabrinNavigationItem()->rightBarItems()[2]);
  ASSERT_TRUE(create);
  create->invokeWithSender(nullptr);
  ASSERT_TRUE(waitFor([&] {
    return TabrinToast::instance()->msgLabel().text() == MyGroupContainerController::kQuotaToast;
  }));
  EXPECT_EQ(home()->navigationController()->topViewController(), component);
}

}  // namespace
}  // namespace my_organisations_test
