// The organisation page against the demo server: the tabs with their live counts and rows
// (posts through the store, activities asked for first, members with the creator first), the
// bar by role, joining at once or by request, inviting without the stored members, leaving
// after a confirmation, and two pages on the stack that each act only on their own group's
// results; each tab's live count matching the rows drawn under the strip. PNGs of the posts and
// members tabs with pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Controllers/GroupDetailContainerController.h"
#include "UI/Group/Controllers/GroupDetailDataDelegates.h"
#include "UI/Group/Controllers/GroupDetailLiveFigures.h"
#include "UI/Group/Views/CellItemView.h"
#include "UI/Group/Views/GroupOtherInfoCell.h"
#include "UI/Group/InviteFriendViewController.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/GroupRequestAlertView.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GroupService.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace organisation_page_test {
namespace {

using base::Value;

// 50001: created by 20001, 17 posts, four activities. 60003: type "0", created by 20005 with
// three members, 20001 not among them. 60001: type "1", 20001 not a member; 18 activities.
constexpr const char* kOwnGroup = "50001";
constexpr const char* kOpenGroup = "60003";
constexpr const char* kRequestGroup = "60001";
// 60021: the volunteers' association, 20001 a member; six posts and two activities.
constexpr const char* kVolunteers = "60021";

class OrganisationPageTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ui::NavigationController> nav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  void enter() {
    logIn("20001");
    ASSERT_TRUE(waitFor([&] { return nav() != nullptr; }));
  }
  std::shared_ptr<GroupDetailContainerController> open(const std::string& groupId) {
    auto group = base::make<DMGroup>();
    group->convertFromServerDictionary(core.server().groups()->groupValue(groupId));
    auto page = std::dynamic_pointer_cast<GroupDetailContainerController>(
        base::Class::named("GroupDetailContainerController")->createInstance());
    page->initWithJS(Value::dictionary({{"groupData", Value(std::static_pointer_cast<base::Object>(group))}}));
    nav()->pushViewController(page, false);
    settle();
    return page;
  }
  static std::vector<std::string> barTitles(GroupDetailContainerController& page) {
    std::vector<std::string> titles;
    for (const auto& item : page.tabrinNavigationItem()->rightBarItems()) titles.push_back(item->title());
    return titles;
  }
  static void tapBar(GroupDetailContainerController& page, const std::string& title) {
    for (const auto& item : page.tabrinNavigationItem()->rightBarItems()) {
      if (item->title() != title) continue;
      if (auto invoke = std::dynamic_pointer_cast<TabrinBarActionInvokeItem>(item)) invoke->invokeWithSender(nullptr);
      return;
    }
    ADD_FAILURE() << "no bar item " << title;
  }
  // Brings the tab strip to the top of the table, where its buttons are built.
  static void showStrip(GroupDetailContainerController& page) {
    page.reloadListData();
    page.loadMoreTable()->scrollToRowAtIndexPath(ui::IndexPath(GroupDetailContainerController::kTabSection, 0),
                                                 ui::TableViewScrollPosition::Top, false);
    page.loadMoreTable()->layoutIfNeeded();
  }
  static std::string tabTitle(GroupDetailContainerController& page, int tab) {
    showStrip(page);
    auto* button = page.tabButton(tab);
    return button ? button->titleForState(ui::kControlStateNormal) : std::string();
  }
  static std::string url(const std::string& path) { return ApiURL::user(path, {}); }
  std::vector<demo::RecordedRequest> requestsOf(const std::string& method, const std::string& suffix) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core.server().requests())
      if (r.method == method && r.path.ends_with(suffix)) out.push_back(r);
    return out;
  }
  // Taps a button of the alert that is up; false when none is.
  bool answerAlert(const std::string& button) {
    if (!ui::AlertPresenter::currentAlert()) return false;
    const bool tapped = ui::AlertPresenter::tapAlertButton(button);
    settle();
    return tapped;
  }
};

// The tabs of the creator's page: the live titles, the posts through the store, the activities
// asked for as the tab opens, the members with the creator first; the manager's bar.
TEST_F(OrganisationPageTest, TheTabsShowTheirCountsAndRows) {
  enter();
  auto page = open(kOwnGroup);
  EXPECT_EQ(barTitles(*page), (std::vector<std::string>{"发布", "邀请", "修改", "群聊"}));
  auto posts = std::dynamic_pointer_cast<GroupDetailSpaceDataDelegate>(page->spaceDataDelegate());
  ASSERT_TRUE(posts);
  ASSERT_TRUE(waitFor([&] { return posts->spaceArray().size() == 15; })) << "700487, 700135, the store";
  EXPECT_FALSE(posts->beforeTime().empty()) << "the older page's mark";
  ASSERT_TRUE(waitFor([&] { return !requestsOf("GET", std::string("/group/") + kOwnGroup + "/realtime_info").empty(); }));

  struct Case {
    Value figures;
    std::vector<std::string> titles;
  } cases[] = {
      {Value::dictionary({{"message_count", "12"}, {"activity_count", ""}, {"member_count", 3}}),
       {"帖子(12)", "活动", "成员(3)"}},
      {Value::dictionary({{"member_count", "1"}}), {"帖子", "活动", "成员(1)"}},
  };
  for (const auto& c : cases) {
    page->handleMessage(kTaskMsgGroupRealTimeInfo, 0,
                        Value::dictionary({{"VxUploadModule_url", url(std::string("/enterprise/1/group/") + kOwnGroup + "/realtime_info")},
                                           {"groupRealTimeInfo", c.figures}}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabTitle(*page, i), c.titles[static_cast<std::size_t>(i)]);
  }
  page->handleMessage(kTaskMsgGroupRealTimeInfo, 0,
                      Value::dictionary({{"VxUploadModule_url", url(std::string("/enterprise/1/group/") + kOwnGroup + "/realtime_info")},
                                         {"groupRealTimeInfo", cases[0].figures}}));
  showStrip(*page);
  settle(3.0);  // the school's news banner goes
  auto image = controls_test::renderScreen("organisation-page-posts");
  ASSERT_TRUE(image);
  auto table = page->loadMoreTable();
  ui::Button* postsTab = page->tabButton(0);
  ASSERT_TRUE(postsTab);
  const gfx::Rect tab = postsTab->convertRectToView(postsTab->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, tab, 40, 109, 129)) << "the tab title";
  auto firstPost = table->cellForRowAtIndexPath(ui::IndexPath(GroupDetailTabDataDelegate::kOwnSection, 0));
  ASSERT_TRUE(firstPost) << "the first post is on screen under the strip";
  const gfx::Rect post = firstPost->convertRectToView(firstPost->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(post.minX() + 50, post.minY() + 60, 200, 30), 0, 0, 0))
      << "the first post's text";
  EXPECT_TRUE(controls_test::probe(*image, tab.midX(), tab.minY() + 8).near(0xcf, 0xea, 0xf2, 10))
      << "the chosen tab's picture: " << controls_test::probe(*image, tab.midX(), tab.minY() + 8);

  // The members tab, whose rows lie below the information: scrolled to its section.
  page->tabButton(2)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  auto members = std::dynamic_pointer_cast<GroupDetailMemberDataDelegate>(page->memberDataDelegate());
  ASSERT_TRUE(members);
  EXPECT_EQ(page->selectedController(), page->memberDataDelegate());
  ASSERT_TRUE(waitFor([&] { return !members->memberArray().empty(); }));
  EXPECT_EQ(members->memberArray()[0]["_group_members_user_id"].description(), page->dmGroup()->createrId)
      << "the creator leads";
  for (const auto& m : members->memberArray())
    EXPECT_EQ(members->showsRemoveButton(m), m["_group_members_user_id"].description() != "20001")
        << "the manager may remove anybody but himself";

  table->scrollToRowAtIndexPath(ui::IndexPath(GroupDetailTabDataDelegate::kOwnSection, 0), ui::TableViewScrollPosition::Top,
                                false);
  table->layoutIfNeeded();
  settle();
  auto shot = controls_test::renderScreen("organisation-page-members");
  ASSERT_TRUE(shot);
  auto firstRow = table->cellForRowAtIndexPath(ui::IndexPath(GroupDetailTabDataDelegate::kOwnSection, 0));
  ASSERT_TRUE(firstRow);
  const gfx::Rect row = firstRow->convertRectToView(firstRow->bounds(), nullptr);
  auto secondRow = table->cellForRowAtIndexPath(ui::IndexPath(GroupDetailTabDataDelegate::kOwnSection, 1));
  ASSERT_TRUE(secondRow);
  const gfx::Rect next = secondRow->convertRectToView(secondRow->bounds(), nullptr);
  const gfx::Rect lead(row.maxX() - 60, row.minY(), 60, row.height());
  const gfx::Rect other(next.maxX() - 60, next.minY(), 60, next.height());
  EXPECT_FALSE(controls_test::hasInk(*shot, lead, 0xd9, 0x53, 0x4f, 40)) << "no remove button on the creator's row";
  EXPECT_TRUE(controls_test::hasInk(*shot, other, 0xd9, 0x53, 0x4f, 40)) << "a member's remove button";
  EXPECT_FALSE(controls_test::probe(*shot, row.minX() + 30, row.minY() + 30).near(255, 255, 255, 8)) << "the avatar";

  // The activities tab: its first page is asked for as it opens.
  const std::size_t before = requestsOf("GET", std::string("/campus/activity/") + kOwnGroup + "/community").size();
  page->tabButton(1)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  auto activities = std::dynamic_pointer_cast<GroupDetailActivityDataDelegate>(page->activityDataDelegate());
  ASSERT_TRUE(activities);
  ASSERT_TRUE(waitFor([&] { return activities->activityArray().size() == 4; }));
  EXPECT_EQ(requestsOf("GET", std::string("/campus/activity/") + kOwnGroup + "/community").size(), before + 1);
  page->tabButton(0)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(page->selectedController(), page->spaceDataDelegate());
  EXPECT_EQ(posts->spaceArray().size(), 15u) << "a tab keeps its list";
}

// What a tab's live count promises is what lies under the strip: for each organisation and
// tab, the count the server reports in the title and that many rows (a first page at most)
// drawn below the strip, where a finger reaches the first one.
TEST_F(OrganisationPageTest, ATabsCountIsTheRowsUnderTheStrip) {
  enter();
  struct Case {
    std::string group;
    int tab;
    std::string title;
    std::size_t rows;
  } cases[] = {
      {kVolunteers, GroupDetailContainerController::kPostsTab, "帖子(6)", 6},
      {kVolunteers, GroupDetailContainerController::kActivitiesTab, "活动(2)", 2},
      {kOwnGroup, GroupDetailContainerController::kPostsTab, "帖子(17)", 15},
      {kRequestGroup, GroupDetailContainerController::kActivitiesTab, "活动(18)", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group + " " + c.title);
    auto page = open(c.group);
    ASSERT_TRUE(waitFor([&] { return page->realtimeDic()["message_count"].isPresent(); }));
    if (c.tab != GroupDetailContainerController::kPostsTab) {
      showStrip(*page);
      page->tabButton(c.tab)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    }
    auto source = page->selectedController();
    ASSERT_TRUE(source);
    ASSERT_TRUE(waitFor([&] { return source->listCount() == c.rows; })) << "listed: " << source->listCount();
    EXPECT_EQ(tabTitle(*page, c.tab), c.title);

    auto table = page->loadMoreTable();
    const gfx::Rect strip = page->tabButton(c.tab)->convertRectToView(page->tabButton(c.tab)->bounds(), nullptr);
    settle(3.0);  // the school's news banner goes
    auto image = controls_test::renderScreen("organisation-page-count-" + c.group + "-" + std::to_string(c.tab));
    ASSERT_TRUE(image);
    auto first = table->cellForRowAtIndexPath(ui::IndexPath(GroupDetailTabDataDelegate::kOwnSection, 0));
    ASSERT_TRUE(first) << "the first row is on screen with the strip";
    const gfx::Rect row = first->convertRectToView(first->bounds(), nullptr);
    EXPECT_GE(row.minY(), strip.maxY() - 1) << "under the strip";
    const gfx::Point middle(row.midX(), std::min(row.midY(), strip.maxY() + 20));
    EXPECT_TRUE(controls_test::fingerReaches(*table->window(), middle, *first)) << "a finger reaches it";
    // Something is drawn there: the row is not the page's bare background.
    const auto ground = controls_test::probe(*image, row.minX() + 2, strip.maxY() + 2);
    bool drawn = false;
    for (double y = strip.maxY() + 4; y < std::min(row.maxY(), strip.maxY() + 60) && !drawn; y += 2)
      for (double x = row.minX() + 4; x < row.maxX() - 4 && !drawn; x += 2)
        drawn = !controls_test::probe(*image, x, y).near(ground.r, ground.g, ground.b, 40);
    EXPECT_TRUE(drawn) << "the first row's content";
    nav()->popViewControllerAnimated(false);
    settle();
  }
}

// Joining a type-"0" organisation: the member's bar, a higher count and the root's toast; then
// leaving asks first and closes the page once the server agrees. A type-"1" organisation goes
// through the request dialog to a {"message"} body.
TEST_F(OrganisationPageTest, JoiningAskingToJoinAndLeaving) {
  enter();
  auto page = open(kOpenGroup);
  EXPECT_EQ(barTitles(*page), std::vector<std::string>{"加入"});
  ASSERT_TRUE(waitFor([&] { return page->realtimeDic()["member_count"].isPresent(); }));
  const int count = page->realtimeDic()["member_count"].intValue();
  tapBar(*page, "加入");
  ASSERT_TRUE(waitFor([&] { return barTitles(*page).size() == 4; }));
  EXPECT_EQ(barTitles(*page), (std::vector<std::string>{"发布", "邀请", "群聊", "退出"}));
  EXPECT_EQ(requestsOf("POST", std::string("/group/") + kOpenGroup + "/entergroup").size(), 1u);
  EXPECT_EQ(page->realtimeDic()["member_count"].intValue(), count + 1);
  ASSERT_TRUE(waitFor([&] { return toasted("加入成功"); }));
  // The other-information row counts the one who joined too, as the tab and the user's
  // organisations do.
  {
    auto table = page->loadMoreTable();
    table->scrollToRowAtIndexPath(ui::IndexPath(3, 0), ui::TableViewScrollPosition::Top, false);
    settle();
    auto other = std::dynamic_pointer_cast<GroupOtherInfoCell>(table->cellForRowAtIndexPath(ui::IndexPath(3, 0)));
    ASSERT_TRUE(other && other->memberCountLB());
    EXPECT_EQ(other->memberCountLB()->contentLB().text(), base::format("人数上限 : %d/200", count + 1));
  }

  // Inviting: the stored members are left out of the picker, the picked ones sent as the idList.
  page->tabButton(2)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  auto members = std::dynamic_pointer_cast<GroupDetailMemberDataDelegate>(page->memberDataDelegate());
  ASSERT_TRUE(waitFor([&] { return members->memberArray().size() >= 3; }));
  page->enterInviteController();
  settle();
  auto picker = std::dynamic_pointer_cast<InviteFriendViewController>(nav()->topViewController());
  ASSERT_TRUE(picker);
  std::vector<std::string> stored;
  for (const auto& m : members->memberArray()) stored.push_back(m["_group_members_user_id"].description());
  std::vector<std::string> except = picker->except();
  std::sort(stored.begin(), stored.end());
  std::sort(except.begin(), except.end());
  EXPECT_EQ(except, stored);
  nav()->popViewControllerAnimated(false);
  settle();
  page->confirmInviteFriend(Value::dictionary({{"20003", Value::dictionary({{"user_id", "20003"}})}}));
  ASSERT_TRUE(waitFor([&] { return !requestsOf("PUT", std::string("/enterprise/1/group/") + kOpenGroup).empty(); }));
  const Value invite = base::Json::parse(requestsOf("PUT", std::string("/enterprise/1/group/") + kOpenGroup).back().body);
  EXPECT_NE(base::Json::write(invite["idList"]).find("20003"), std::string::npos) << base::Json::write(invite);

  // Leaving: nothing is sent until the user confirms; the page goes on the server's 0.
  tapBar(*page, "退出");
  EXPECT_TRUE(page->pendingAlert());
  EXPECT_TRUE(requestsOf("DELETE", std::string("/group/") + kOpenGroup + "/quit").empty());
  ASSERT_TRUE(answerAlert("确定"));
  ASSERT_TRUE(waitFor([&] { return nav()->topViewController() != page; }));
  EXPECT_EQ(requestsOf("DELETE", std::string("/group/") + kOpenGroup + "/quit").size(), 1u);

  auto asking = open(kRequestGroup);
  EXPECT_EQ(barTitles(*asking), std::vector<std::string>{"加入"});
  tapBar(*asking, "加入");
  ASSERT_TRUE(asking->requestAlert());
  asking->AcceptClick(Value("想加入团委"));
  ASSERT_TRUE(waitFor([&] { return !requestsOf("POST", std::string("/group/") + kRequestGroup + "/request").empty(); }));
  const Value body = base::Json::parse(requestsOf("POST", std::string("/group/") + kRequestGroup + "/request").back().body);
  EXPECT_EQ(body["message"].stringValue(), "想加入团委");
}

// Two pages on the stack: the lower one is not changed by the upper one's replies; a failed
// disband or leave closes nothing; a deleted-group answer removes its own page, not the one on
// top.
TEST_F(OrganisationPageTest, TwoPagesEachActOnlyOnTheirOwnGroup) {
  enter();
  auto first = open(kOpenGroup);
  auto second = open(kRequestGroup);
  ASSERT_TRUE(waitFor([&] { return second->realtimeDic()["member_count"].isPresent(); }));
  const std::string firstFigures = base::Json::write(first->realtimeDic());
  const auto firstBar = barTitles(*first);
  const std::string other = std::string("/enterprise/1/group/") + kRequestGroup;
  struct Case {
    int type;
    int result;
    std::string path;
  } cases[] = {
      {kTaskMsgGroupRealTimeInfo, 0, other + "/realtime_info"},
      {kTaskMsgPostRequest, 0, other + "/entergroup"},
      {kTaskMsgRemoveGroupMember, 0, other + "/kick_members"},
      {kTaskMsgPublishGroupPost, 0, other + "/spacemessage"},
      {kTaskMsgDisbandGroup, -1, other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Global::sendMessageToControllers(
        c.type, c.result,
        Value::dictionary({{"VxUploadModule_url", url(c.path)},
                           {"groupRealTimeInfo", Value::dictionary({{"member_count", "99"}, {"member_flag", true}})}}));
    settle();
    EXPECT_EQ(base::Json::write(first->realtimeDic()), firstFigures);
    EXPECT_EQ(barTitles(*first), firstBar);
    EXPECT_EQ(nav()->topViewController(), second) << "a failed disband closes nothing";
  }
  // A refused leave keeps the page and says so.
  second->exitGroup();
  ASSERT_TRUE(answerAlert("确定"));
  second->handleMessage(kTaskMsgQuitGroup, 3, Value::dictionary({{"VxUploadModule_url", url(other + "/quit")}}));
  settle();
  EXPECT_TRUE(toasted(GroupDetailContainerController::kLeaveFailedToast));
  EXPECT_EQ(nav()->topViewController(), second);

  Global::sendMessageToControllers(kTaskMsgGroupMembers, 4,
                                   Value::dictionary({{"VxUploadModule_url",
                                                       url(std::string("/enterprise/1/group/") + kOpenGroup)}}));
  settle();
  EXPECT_EQ(nav()->topViewController(), second);
  const auto stack = nav()->viewControllers();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), first), 0) << "the deleted group's page left";
}

TEST(OrganisationLiveFigures, TitlesAndPathParts) {
  struct Case {
    const char* reply;
    std::vector<std::string> titles;
  } cases[] = {
      {R"({"groupRealTimeInfo":{"message_count":"12","activity_count":"","member_count":3}})", {"帖子(12)", "活动", "成员(3)"}},
      {R"({"groupRealTimeInfo":"x"})", {"帖子", "活动", "成员"}},
      {R"({"groupRealTimeInfo":{"message_count":null,"member_count":[1]}})", {"帖子", "活动", "成员"}},
      {R"([])", {"帖子", "活动", "成员"}},
  };
  const char* names[] = {"帖子", "活动", "成员"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const Value figures = GroupDetailLiveFigures::figuresOfReply(base::Json::parse(c.reply));
    EXPECT_TRUE(figures.isDictionary());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GroupDetailLiveFigures::tabTitle(i, names[i], figures), c.titles[static_cast<std::size_t>(i)]);
  }
  const std::string u = "http://h/1/enterprise/1/group/G7/spacemessage/2005?limit=1&after=9";
  EXPECT_EQ(GroupDetailLiveFigures::pathPartFromEnd(u, 1), "2005");
  EXPECT_EQ(GroupDetailLiveFigures::pathPartFromEnd(u, 3), "G7");
  EXPECT_EQ(GroupDetailLiveFigures::pathPartFromEnd(u, 0), "");
  EXPECT_EQ(GroupDetailLiveFigures::pathPartFromEnd("a/b", 3), "");
}

}  // namespace
}  // namespace organisation_page_test
