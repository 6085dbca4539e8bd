// The group detail screen and its membership actions: the accept button by join mode and
// notice kind, the join button by join mode and for a guest, results of other groups ignored
// and a dissolved group leaving; against the demo server the rows and foot by role, a tap on a
// group the user is not in opening its detail, joining at once (the group stored and opened as
// the user's own afterwards), applying with a reason of at most 30 UTF-16 units, and leaving and
// dissolving after a question, popping past the main page, and an invitation accepted from the
// notice's screen, and the announcement row naming the newest announcement and opening the
// group's list with it on top (or nothing for a group without one). PNG "group-detail-outsider".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TextView.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "UI/Space/Models/UserInfo.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Group/Controllers/AnnounceViewController.h"
#include "UI/Group/Controllers/GroupDetailController.h"
#include "UI/Group/GroupExtension.h"
#include "UI/Group/Views/GroupDetailHeader.h"
#include "UI/Group/Views/GroupSettingLabelCell.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/GroupRequestAlertView.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tools/demo-server/GroupMembershipService.h"
#include "tools/demo-server/GroupService.h"

namespace group_detail_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;
using framework_test::FrameworkTest;

// Tests the group detail screen in two settings: alone, with a handler that records messages and
// answers none, and inside the running app with the demo server. Alone, a test builds a group,
// opens the screen, fires its actions and reads the recorded messages, or broadcasts results
// itself to see which screen takes them. With the server, a login stores the user's groups first,
// and the tests then tap buttons and compare requests, server state, stored rows and screen. Both
// opening helpers settle before they return, and the one for the lone screen also drops the
// messages sent while opening.
class SentHandle : public MessageHandle {
 public:
  // The empty return leaves requests unanswered, so the loading overlay stays up until a test
  // broadcasts the counters itself.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    return {};
  }
  struct Sent {
    int type;
    Value arg;
  };
  std::vector<Sent> sent;
};

// The mode is the group's join mode as a string. A notice kind of 0 leaves the group without a
// notice, which gives the screen its single foot button; any other kind attaches a notice whose id
// comes from the group's, such as n-60001.
std::shared_ptr<DMGroup> groupOf(const std::string& id, const std::string& mode, int noticeKind = 0) {
  auto group = base::make<DMGroup>();
  group->groupId = id;
  group->name = "测试小组";
  group->type = mode;
  if (noticeKind) {
    auto notice = base::make<DMGroupNotice>();
    notice->noticeId = "n-" + id;
    notice->groupId = id;
    notice->type = noticeKind;
    group->dmNotice = notice;
  }
  return group;
}

// Title of the i-th foot button. A missing button gives an empty string, so a comparison fails
// without reading past the end.
std::string footTitle(const GroupDetailController& screen, std::size_t i = 0) {
  return i < screen.dynamicViews().size() ? screen.dynamicViews()[i]->titleForState(ui::kControlStateNormal) : "";
}

// ---- the screen on its own --------------------------------------------------------------

class GroupDetailTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    Global::registerMessageHandle(handle_);
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // A user id other than 0 makes this a logged-in user; the join test swaps in id 0 to play a
    // guest.
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "小明"}}));
  }
  // Puts a new container at the bottom of the stack and the detail above it, so a stack of one
  // controller means the detail has left.
  std::shared_ptr<GroupDetailController> open(const std::shared_ptr<DMGroup>& group) {
    show(base::make<TabrinContainerController>());
    auto screen = base::make<GroupDetailController>();
    screen->initWithJS(Value::dictionary({{"group", Value(group)}}));
    nav_->pushViewController(screen, false);
    settle();
    // Opening sends requests of its own. They are dropped here so that a test sees just the
    // messages of its own actions.
    handle_->sent.clear();
    return screen;
  }
  // Tests compare the whole list, so an additional message fails them as well as a missing one.
  std::vector<int> sentTypes() const {
    std::vector<int> out;
    for (const auto& s : handle_->sent) out.push_back(s.type);
    return out;
  }
  std::shared_ptr<SentHandle> handle_ = std::make_shared<SentHandle>();
};

TEST_F(GroupDetailTest, AcceptFollowsTheJoinModeAndTheNoticeKind) {
  enum Outcome { kAnswer, kJoin, kDialog, kNothing };
  struct Case {
    const char* mode;
    int notice;
    Outcome outcome;
  } cases[] = {
      {"0", DMGroupNotice::kInvitation, kAnswer},  {"0", DMGroupNotice::kRecommendedGroup, kJoin},
      {"0", 11, kNothing},                          {"1", DMGroupNotice::kInvitation, kAnswer},
      {"1", DMGroupNotice::kRecommendedGroup, kDialog}, {"1", 11, kNothing},
      {"2", DMGroupNotice::kInvitation, kAnswer},  {"2", DMGroupNotice::kRecommendedGroup, kAnswer},
      {"2", 11, kAnswer},                           {"7", DMGroupNotice::kInvitation, kNothing},
      {"", DMGroupNotice::kRecommendedGroup, kNothing},
  };
  // An invitation is answered in modes 0, 1 and 2. A recommended group is joined at once in mode
  // 0, asks for a reason in mode 1 and is answered in mode 2. Notice kind 11 has an effect in mode
  // 2 alone, and the modes outside these three do nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode '") + c.mode + "' notice " + std::to_string(c.notice));
    auto screen = open(groupOf("60001", c.mode, c.notice));
    // Ignore and accept side by side, 50 points in from each edge with 30 between them.
    ASSERT_EQ(screen->dynamicViews().size(), 2u);
    EXPECT_EQ(footTitle(*screen, 0), GroupDetailController::kIgnoreTitle);
    EXPECT_EQ(footTitle(*screen, 1), GroupDetailController::kAcceptTitle);
    const gfx::Rect left = screen->dynamicViews()[0]->frame();
    const gfx::Rect right = screen->dynamicViews()[1]->frame();
    const gfx::Rect area = screen->contentView()->contentArea();
    EXPECT_DOUBLE_EQ(left.minX() - area.minX(), 50);
    EXPECT_DOUBLE_EQ(right.minX() - left.maxX(), 30);
    EXPECT_DOUBLE_EQ(area.maxX() - right.maxX(), 50);
    // The margins and the gap take 50 + 30 + 50 = 130 points and the buttons share the rest
    // equally: an area 320 wide leaves 95 for each.
    EXPECT_DOUBLE_EQ(left.width(), right.width());

    screen->actionAccept();
    settle();
    const auto types = sentTypes();
    switch (c.outcome) {
      case kAnswer:
        ASSERT_EQ(types, std::vector<int>{kTaskMsgAnswerGroupInvitation});
        EXPECT_EQ(handle_->sent[0].arg["groupId"].stringValue(), "60001");
        EXPECT_EQ(handle_->sent[0].arg["noticeId"].stringValue(), "n-60001");
        // The answer travels as the text "true", not as a boolean.
        EXPECT_EQ(handle_->sent[0].arg["accept"].stringValue(), "true");
        break;
      case kJoin:
        ASSERT_EQ(types, std::vector<int>{kTaskMsgPostRequest});
        // Joining at once posts to the group's own address, and the notice id is not part of it.
        EXPECT_EQ(handle_->sent[0].arg.stringValue(), ApiURL::user("/enterprise/1/group/60001/entergroup"));
        break;
      case kDialog:
        // The dialog sends nothing by opening; the request waits for the reason to be entered.
        EXPECT_TRUE(types.empty());
        EXPECT_TRUE(screen->requestAlert());
        break;
      case kNothing:
        EXPECT_TRUE(types.empty());
        EXPECT_FALSE(screen->requestAlert());
        break;
    }
    // The dialog is taken away before the screen is left, so it does not stay over the next case.
    if (screen->requestAlert()) screen->requestAlert()->removeFromSuperview();
    // Ignoring sends nothing and leaves.
    handle_->sent.clear();
    screen->actionReject();
    settle();
    EXPECT_TRUE(sentTypes().empty());
    // Just the container is left, so rejecting has popped the detail.
    EXPECT_EQ(nav_->viewControllers().size(), 1u);
  }
}

TEST_F(GroupDetailTest, JoinButtonByModeAndAGuestIsAskedToLogInInstead) {
  struct Case {
    const char* mode;
    bool guest;
    int sent;  // 0: nothing
    bool dialog;
  } cases[] = {
      {"0", false, kTaskMsgPostRequest, false},
      {"1", false, 0, true},
      {"2", false, 0, false},
      {"0", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + c.mode + (c.guest ? " guest" : ""));
    // The guest stays set for the rest of the test, which is why this case is the last in the
    // table.
    if (c.guest) CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "0"}}));
    auto screen = open(groupOf("60002", c.mode));
    EXPECT_EQ(screen->groupMemberType(), MyGroupHandler::kNotInGroup);
    // Somebody outside the group gets six sections; a member has eight, as the demo server tests
    // show.
    EXPECT_EQ(screen->sectionCount(), 6u);
    ASSERT_EQ(screen->dynamicViews().size(), 1u);
    EXPECT_EQ(footTitle(*screen), GroupDetailController::kJoinTitle);
    // Cleared so that the login prompt is counted for this case alone.
    root_->results.clear();
    // The loading overlay stays up here (no counters come), so the button is fired directly.
    screen->dynamicViews()[0]->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    const auto types = sentTypes();
    if (c.sent) {
      EXPECT_EQ(types, std::vector<int>{c.sent});
    } else {
      EXPECT_TRUE(types.empty());
    }
    EXPECT_EQ(screen->requestAlert() != nullptr, c.dialog);
    if (screen->requestAlert()) screen->requestAlert()->removeFromSuperview();
    EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), c.guest ? 1u : 0u) << "the login prompt";
  }
}

TEST_F(GroupDetailTest, ResultsOfAnotherGroupChangeNothingAndADissolvedGroupLeaves) {
  auto screen = open(groupOf("60003", "0"));
  // Builds a counters result. Its content does not name the group, so the request address stored
  // beside it is the one place the screen can tell whose counters they are.
  auto counters = [](const std::string& group, const char* announcement) {
    return Value::dictionary({{UpLoadResource::kKeyURL, Value(ApiURL::user("/enterprise/1/group/%@/realtime_info", {group}))},
                              {"groupRealTimeInfo", Value::dictionary({{"announcement", Value(announcement)},
                                                                       {"loc_tag", Value("北门")}})}});
  };
  auto record = [](const std::string& group, const char* name) {
    return Value::dictionary({{UpLoadResource::kKeyURL, Value(ApiURL::user("/enterprise/1/group/%@/info", {group}))},
                              {"group", Value::dictionary({{"id", Value(group)}, {"name", Value(name)}, {"type", "0"}})}});
  };
  Global::sendMessageToControllers(kTaskMsgGroupRealTimeInfo, 0, counters("60004", "别组公告"));
  Global::sendMessageToControllers(kTaskMsgGroupInformation, 0, record("60004", "别的小组"));
  // The same result code 2, sent for the screen's own group further down, makes it leave. Here the
  // address names 60004 and the screen has to stay.
  Global::sendMessageToControllers(kTaskMsgGroupRealTimeInfo, 2, counters("60004", ""));
  settle();
  EXPECT_EQ(screen->announcement(), "");
  EXPECT_EQ(screen->group()->name, "测试小组");
  EXPECT_TRUE(screen->progressView()->isShowing()) << "still waiting for its own counters";
  EXPECT_EQ(nav_->topViewController(), screen);

  Global::sendMessageToControllers(kTaskMsgGroupRealTimeInfo, 0, counters("60003", "本组公告"));
  Global::sendMessageToControllers(kTaskMsgGroupInformation, 0, record("60003", "新名字"));
  settle();
  // The overlay waits for this group's counters, so it goes now and not with the earlier results.
  EXPECT_FALSE(screen->progressView()->isShowing());
  EXPECT_EQ(screen->announcement(), "本组公告");
  EXPECT_EQ(screen->group()->name, "新名字");
  EXPECT_EQ(screen->header()->nameLabel().text(), "新名字");
  auto row = [&](std::size_t section) {
    // Asks the data source for the cell directly, so the row need not be scrolled into view.
    return std::dynamic_pointer_cast<GroupSettingLabelCell>(
        screen->cellForRowAtIndexPath(*screen->tableView(), ui::IndexPath(section, 0)));
  };
  EXPECT_EQ(row(0)->valueLabel().text(), "本组公告");
  EXPECT_EQ(row(4)->valueLabel().text(), "北门");

  Global::sendMessageToControllers(kTaskMsgGroupRealTimeInfo, 2, counters("60003", ""));
  settle();
  EXPECT_EQ(nav_->viewControllers().size(), 1u) << "a dissolved group's detail leaves";
}

// Two detail screens on the stack, and results of writes whose address names no group (a
// failure before the address was known, a credits action): only the screen that sent a write of
// that type takes its result, once; the other neither toasts nor leaves.
TEST_F(GroupDetailTest, AResultNamingNoGroupActsOnlyOnTheScreenThatSentItsWrite) {
  std::vector<std::string> toasts;
  // The setter returns the presenter used before, which is put back at the end because this one
  // refers to a local variable. The checks in this test are EXPECTs, so a failing one still lets
  // it reach that line.
  auto saved = ResourceHandler::setToastPresenter([&toasts](const std::string& text, bool) { toasts.push_back(text); });
  auto below = open(groupOf("60003", "1"));
  // Pushed by hand, since open() would start a new stack. The stack is now the container, the
  // lower detail and this one.
  auto top = base::make<GroupDetailController>();
  top->initWithJS(Value::dictionary({{"group", Value(groupOf("60004", "1"))}}));
  nav_->pushViewController(top, false);
  settle();
  // Carries an HTTP code but no address, so the receiving screens cannot match it by group.
  const Value noGroup = Value::dictionary({{UpLoadResource::kKeyHttpCode, Value(0)}});
  struct Case {
    int type;
    int result;
  } cases[] = {
      {kTaskMsgQuitGroup, 0},
      {kTaskMsgDisbandGroup, 0},
      {kTaskMsgRequestEnterGroup, 107},
      {kTaskMsgAnswerGroupInvitation, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    toasts.clear();
    // Nobody sent it: nobody takes it.
    Global::sendMessageToControllers(c.type, c.result, noGroup);
    settle();
    EXPECT_EQ(nav_->viewControllers().size(), 3u);
    EXPECT_TRUE(toasts.empty());
  }
  // The lower screen applies; the answer naming no group reaches it alone, and only once.
  below->AcceptClick(Value("想加入"));
  Global::sendMessageToControllers(kTaskMsgRequestEnterGroup, 107, noGroup);
  // The first result ends the wait. The second finds none, so there is a single toast and not two.
  Global::sendMessageToControllers(kTaskMsgRequestEnterGroup, 107, noGroup);
  settle();
  EXPECT_EQ(toasts, std::vector<std::string>{GroupDetailController::kApplyFullToast});
  EXPECT_FALSE(below->progressView()->isShowing());
  // The upper screen is for another group and sent nothing, so it neither reacts nor gets popped.
  EXPECT_EQ(nav_->topViewController(), top);
  // Restored before the toast list goes out of scope.
  ResourceHandler::setToastPresenter(std::move(saved));
}

TEST_F(GroupDetailTest, TheCardAndRowsShowTheRecordWithItsPlaceholders) {
  struct Case {
    const char* what;
    const char* desc;
    const char* mode;
    const char* intro;
    const char* joinMode;
  } cases[] = {
      {"no introduction", "", "1", GroupDetailHeader::kNoIntroduction, "审核加入"},
      {"long introduction", "长", "0", nullptr, "允许任何人加入"},
      {"unknown mode", "短", "9", "短", ""},
  };
  // Set by the rows with a short or missing introduction and checked after the loop, so that a
  // card of zero height does not pass.
  double shortHeight = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto group = groupOf("60005", c.mode);
    // A null expected introduction selects the text of 400 characters in place of the row's own
    // description.
    group->desc = c.intro ? c.desc : std::string(400, 'x');
    group->createTime = "1388534400000";
    auto screen = open(group);
    auto& header = *screen->header();
    if (c.intro) {
      EXPECT_EQ(header.descBtn().titleForState(ui::kControlStateNormal), c.intro);
      shortHeight = header.frame().height();
    } else {
      EXPECT_GT(header.frame().height(), 100) << "the bubble grows with its text";
    }
    // The card ends 5 points below the introduction bubble however long the text is.
    EXPECT_EQ(header.descBtn().frame().maxY() + 5, header.frame().height());
    // 1388534400000 milliseconds is midnight UTC on 1 January 2014, shown with a two-digit year.
    EXPECT_EQ(header.timeLabel().text(), "创建时间: 14-01-01");
    auto cell = [&](std::size_t section) {
      return std::dynamic_pointer_cast<GroupSettingLabelCell>(
          screen->cellForRowAtIndexPath(*screen->tableView(), ui::IndexPath(section, 0)));
    };
    EXPECT_EQ(cell(2)->titleLabel().text(), "小组属性");
    // An unknown mode such as 9 leaves the value empty instead of falling back to one of the known
    // texts.
    EXPECT_EQ(cell(2)->valueLabel().text(), c.joinMode);
    // No counters arrive in this test, so the place row still shows its placeholder.
    EXPECT_EQ(cell(4)->valueLabel().text(), GroupDetailController::kNoPlace);
    EXPECT_FALSE(header.isUserInteractionEnabled()) << "only the creator edits the card";
  }
  EXPECT_GT(shortHeight, 0);
}

TEST_F(GroupDetailTest, TheLeaderRowOpensTheLeadersSpaceAndAPublishedAnnouncementRefreshes) {
  auto group = groupOf("60006", "0");
  group->manager->user_id = "20002";
  group->manager->name = "周周";
  auto screen = open(group);
  root_->results.clear();
  // Without the announcement and place in play, section 1 is the leader's row, and selecting it
  // goes through the same delegate call as a tap.
  screen->didSelectRowAtIndexPath(*screen->tableView(), ui::IndexPath(1, 0));
  settle();
  // Points into the root's result list, so the list must not change while the pointer is in use.
  // With several matches the last one counts.
  const controls_test::RecordingScreen::Result* opened = nullptr;
  for (const auto& r : root_->results)
    if (r.type == kTaskMsgOpenPersonalSpace) opened = &r;
  ASSERT_TRUE(opened);
  auto student = opened->arg.objectAs<DMStudent>();
  ASSERT_TRUE(student);
  EXPECT_EQ(student->user_id, "20002");
  EXPECT_EQ(student->name, "周周");

  Global::sendMessageToControllers(kTaskMsgPublishAnnouncement, 0, Value());
  settle();
  // The publishing message has no content, so the screen asks for the counters again. The list
  // holds this request alone, which also shows that opening the leader's space sent nothing to the
  // handler.
  ASSERT_EQ(sentTypes(), std::vector<int>{kTaskMsgGroupRealTimeInfo});
  EXPECT_EQ(handle_->sent[0].arg.stringValue(), ApiURL::user("/enterprise/1/group/60006/realtime_info"));
}

// ---- against the demo server --------------------------------------------------------------

class GroupDetailDemoTest : public apptest::DemoAppTest {
 protected:
  // Looked up anew on each call and null until the home page exists, which lets start() poll it.
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // Needs the home page, so it may be called only after start() has waited for it.
  std::shared_ptr<ui::NavigationController> nav() const { return home()->navigationController(); }
  std::string topName() const {
    auto top = nav()->topViewController();
    return top ? top->className() : std::string();
  }
  // Null while another kind of screen is on top, so it can serve as a wait condition after a
  // launch.
  std::shared_ptr<GroupDetailController> top() const {
    return std::dynamic_pointer_cast<GroupDetailController>(nav()->topViewController());
  }
  // Converts the server's present record into a new object on each call, so a test can change its
  // copy without touching the server.
  std::shared_ptr<DMGroup> serverGroup(const std::string& id) {
    auto group = base::make<DMGroup>();
    group->convertFromServerDictionary(core.server().groups()->groupValue(id));
    return group;
  }
  void start() {
    logIn("20001");
    ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
    // The home page can be there before the groups are stored. Without this wait a detail opened
    // early would take the user for an outsider and show the wrong rows and button.
    ASSERT_TRUE(waitFor([&] {
      return base::make<MyGroupHandler>()->getMyTypeInGroup(Value("50001")) != MyGroupHandler::kNotInGroup;
    })) << "the user's groups are stored after the login";
  }
  // The detail of `id` pushed (above the group's main page when `overMainPage`), its counters
  // loaded.
  std::shared_ptr<GroupDetailController> openDetail(const std::string& id, bool overMainPage = false) {
    if (overMainPage) {
      // The main page is created from its class name and handled through its base class, so this
      // test needs no header for it.
      auto page = std::dynamic_pointer_cast<BaseViewController>(
          base::Class::named(GroupDetailController::kMainPageScreen)->createInstance());
      page->initWithJS(Value::dictionary({{"group", Value(serverGroup(id))}}));
      nav()->pushViewController(page, false);
      settle();
    }
    auto screen = base::make<GroupDetailController>();
    screen->initWithGroup(serverGroup(id));
    nav()->pushViewController(screen, false);
    // The overlay goes when the counters are in. While it is up it covers the foot button, so a
    // tap has to wait for this.
    EXPECT_TRUE(waitFor([&] { return !screen->progressView()->isShowing(); })) << id;
    settle();
    return screen;
  }
  // Reads the user's stored groups afresh on each call and does not look at the screen, so it can
  // be polled after joining or leaving.
  bool stored(const std::string& id) {
    bool found = false;
    GroupDAO().getAllMyGroupListWithUserID("20001").forEachItem([&](const Value& row) {
      if (row["_groups_id"].stringValue() == id) found = true;
    });
    return found;
  }
};

TEST_F(GroupDetailDemoTest, RowsAndFootByRole) {
  start();
  struct Case {
    const char* group;
    int role;
    std::vector<int> kinds;
    const char* foot;
  } cases[] = {
      {"50001", 0, {1, 0, 3, 4, 5, 6, 7, 8}, GroupDetailController::kDissolveTitle},
      {"50002", 1, {1, 0, 3, 4, 5, 6, 7, 8}, GroupDetailController::kLeaveTitle},
      {"50003", 2, {1, 0, 4, 5, 6, 7}, GroupDetailController::kJoinTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    auto screen = openDetail(c.group);
    EXPECT_EQ(screen->groupMemberType(), c.role);
    std::vector<int> kinds;
    for (std::size_t s = 0; s < screen->numberOfSectionsInTableView(*screen->tableView()); ++s)
      kinds.push_back(screen->sectionTypeForSection(s));
    EXPECT_EQ(kinds, c.kinds);
    ASSERT_EQ(screen->dynamicViews().size(), 1u);
    EXPECT_EQ(footTitle(*screen), c.foot);
    EXPECT_EQ(screen->header()->isUserInteractionEnabled(), c.role == 0);
    const Value server = core.server().groups()->groupValue(c.group);
    EXPECT_EQ(screen->announcement(), server["signature"].stringValue()) << "from the live counters";
    // The place row is kind 6 for all roles. An outsider has no kind 3 in front of it, so it moves
    // from section 5 to section 4.
    auto place = std::dynamic_pointer_cast<GroupSettingLabelCell>(
        screen->cellForRowAtIndexPath(*screen->tableView(), ui::IndexPath(c.role == 2 ? 4 : 5, 0)));
    EXPECT_EQ(place->valueLabel().text(), server["loc"]["loc_tag"].stringValue());
    nav()->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(GroupDetailDemoTest, TheAnnouncementRowNamesTheNewestAndOpensTheGroupsListWithItOnTop) {
  start();
  struct Case {
    const char* group;
    const char* newest;  // "" : the group has none
    std::size_t rows;    // of the list's first page
  } cases[] = {
      {"50001", "新学期第一次社团例会将于周三晚七点举行。（第17期）", 14u},  // the user's own; one deleted
      {"50002", "晨跑时间改为早上六点半，操场东门集合。", 1u},               // a member's
      {"50004", "", 0u},                                                     // none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    auto screen = openDetail(c.group);
    EXPECT_EQ(screen->announcement(), c.newest);
    auto row = std::dynamic_pointer_cast<GroupSettingLabelCell>(
        screen->cellForRowAtIndexPath(*screen->tableView(), ui::IndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLabel().text(), "小组公告");
    EXPECT_EQ(row->valueLabel().text(), c.newest);
    // Counted before the tap, because requests to this address may already have been made, and the
    // wait below needs a new one.
    const std::size_t asked = requestsTo(std::string("/20001/enterprise/1/group/") + c.group + "/spacemessage/2002").size();
    screen->didSelectRowAtIndexPath(*screen->tableView(), ui::IndexPath(0, 0));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<AnnounceViewController>(nav()->topViewController()) != nullptr; }));
    auto list = std::dynamic_pointer_cast<AnnounceViewController>(nav()->topViewController());
    // The request is awaited before the rows are counted. For a group without announcements the
    // expected count is 0, which an empty list would meet before it had asked for anything.
    ASSERT_TRUE(waitFor([&] {
      return requestsTo(std::string("/20001/enterprise/1/group/") + c.group + "/spacemessage/2002").size() > asked;
    })) << "the list asks for this group's announcements";
    ASSERT_TRUE(waitFor([&] { return list->itemArray().count() == c.rows; })) << list->itemArray().count();
    settle();
    // Checked again after settling, so rows that arrive late still fail the case that expects
    // none.
    EXPECT_EQ(list->itemArray().count(), c.rows);
    if (c.rows > 0) {
      EXPECT_EQ(list->itemArray()[0]["_groups_announcement_text"].stringValue(), c.newest);
    }
    // Drops the list and the detail together, so the next case starts from the home page.
    nav()->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(GroupDetailDemoTest, AGroupNotStoredOpensItsDetailAndJoiningAtOnceStoresIt) {
  start();
  // The launch below picks the detail or the main page by whether the group is stored, so the test
  // depends on this starting point.
  ASSERT_FALSE(stored("50003"));
  GroupExtension::launchGroup(serverGroup("50003"), home());
  ASSERT_TRUE(waitFor([&] { return top() != nullptr; })) << topName();
  auto screen = top();
  ASSERT_TRUE(waitFor([&] { return !screen->progressView()->isShowing(); }));
  settle();
  EXPECT_EQ(screen->sectionCount(), 6u);

  settle(8.0);  // the status bar's news line of the login has gone by the time one looks
  auto image = controls_test::renderScreen("group-detail-outsider");
  ASSERT_TRUE(image);
  auto& button = *screen->dynamicViews()[0];
  const gfx::Rect foot = button.convertRectToView(button.bounds(), nullptr);
  // Probed 6 points in from the left edge, beside the centred title, so the colour is that of the
  // ground and not of a letter.
  EXPECT_TRUE(probe(*image, foot.minX() + 6, foot.midY()).near(238, 238, 238, 10)) << "the button's ground";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(foot.midX() - 40, foot.minY() + 5, 80, 24), 164, 80, 102, 60))
      << "the pink join title";
  auto& header = *screen->header();
  const gfx::Rect name = header.nameLabel().convertRectToView(header.nameLabel().bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, name, 0, 0, 0, 80)) << "the group's name";
  const gfx::Rect card = header.convertRectToView(header.bounds(), nullptr);
  EXPECT_TRUE(probe(*image, card.maxX() - 8, card.minY() + 30).near(255, 255, 255, 8)) << "the white card";
  const gfx::Rect bubble = header.descBtn().convertRectToView(header.descBtn().bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, bubble, 84, 84, 84, 60)) << "the introduction";

  tap(button);
  // The screen's role changes with the server's answer, so the requests, the foot and the sections
  // are checked after this wait.
  ASSERT_TRUE(waitFor([&] { return screen->groupMemberType() == MyGroupHandler::kMember; }));
  const auto posts = requestsTo("/20001/enterprise/1/group/50003/entergroup");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_TRUE(core.server().groups()->isMember("50003", "20001"));
  EXPECT_EQ(footTitle(*screen), GroupDetailController::kLeaveTitle);
  EXPECT_EQ(screen->sectionCount(), 8u);
  ASSERT_TRUE(waitFor([&] { return toasted("加入成功"); }));
  // The stored list is filled separately from the screen's role and gets a wait of its own.
  ASSERT_TRUE(waitFor([&] { return stored("50003"); })) << "the user's groups list it";

  nav()->popViewControllerAnimated(false);
  settle();
  // The same call as at the start now opens the main page, because the group is among the stored
  // ones.
  GroupExtension::launchGroup(serverGroup("50003"), home());
  ASSERT_TRUE(waitFor([&] { return topName() == GroupDetailController::kMainPageScreen; })) << topName();
}

TEST_F(GroupDetailDemoTest, ApplyingAsksForAReasonOfAtMostThirtyUnitsAndPostsIt) {
  start();
  auto screen = openDetail("50004");  // by approval, created by 20002
  tap(*screen->dynamicViews()[0]);
  auto* alert = screen->requestAlert();
  ASSERT_TRUE(alert);
  // 29 units and a surrogate pair: 31 is refused whole, the dialog stays; one less is sent.
  const std::string tooLong = std::string(29, 'a') + "😀";
  // The emoji takes two UTF-16 units, so 28 letters and the emoji make exactly 30, the longest
  // reason accepted.
  const std::string fits = std::string(28, 'a') + "😀";
  ASSERT_EQ(base::utf16Length(tooLong), 31u);
  ASSERT_EQ(base::utf16Length(fits), 30u);
  alert->message().setText(tooLong);
  alert->buttonSend();
  settle();
  // The reason that is too long is not cut to 30 units and sent; no request leaves at all.
  EXPECT_TRUE(requestsTo("/20001/enterprise/1/group/50004/request").empty());
  EXPECT_TRUE(alert->superview()) << "the dialog stays open";

  alert->message().setText(fits);
  alert->buttonSend();
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/enterprise/1/group/50004/request").empty(); }));
  const auto sent = requestsTo("/20001/enterprise/1/group/50004/request");
  // Comparing the parsed message with the whole text shows that the emoji at the limit arrives
  // unbroken.
  EXPECT_EQ(base::Json::parse(sent[0].body)["message"].stringValue(), fits);
  ASSERT_TRUE(waitFor([&] { return toasted("申请已经发送成功！"); }));
  EXPECT_TRUE(waitFor([&] { return !screen->progressView()->isShowing(); }));
  EXPECT_EQ(screen->groupMemberType(), MyGroupHandler::kNotInGroup) << "the creator decides";
  // The application reaches the group's creator, 20002, as a single notice with the same reason.
  const auto notices = core.server().membership()->sentNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]["to"].stringValue(), "20002");
  EXPECT_EQ(notices[0]["notice"]["message"].stringValue(), fits);
}

TEST_F(GroupDetailDemoTest, LeavingAndDissolvingAskFirstAndPopPastTheMainPage) {
  start();
  struct Case {
    const char* group;
    const char* question;
    const char* method;
    const char* path;
  } cases[] = {
      {"50002", GroupDetailController::kLeaveQuestion, "DELETE", "/20001/enterprise/1/group/50002/quit"},
      {"50005", GroupDetailController::kDissolveQuestion, "DELETE", "/20001/enterprise/1/group/50005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // Taken before the main page and the detail are pushed, so returning to this size means both
    // have gone.
    const std::size_t below = nav()->viewControllers().size();
    auto screen = openDetail(c.group, true);
    ASSERT_EQ(nav()->viewControllers().size(), below + 2);
    // The first tap is cancelled to show that nothing leaves before the question is confirmed; the
    // second goes through with it.
    tap(*screen->dynamicViews()[0]);
    EXPECT_EQ(dismissAlert("取消"), "") << "a question without a message";
    settle();
    EXPECT_TRUE(requestsTo(c.path).empty()) << "cancelling sends nothing";
    EXPECT_EQ(nav()->topViewController(), screen);

    tap(*screen->dynamicViews()[0]);
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(alert);
    // The question is the alert's title, read here while the alert is still up.
    EXPECT_EQ(alert->title(), c.question);
    dismissAlert("确定");
    ASSERT_TRUE(waitFor([&] { return !requestsTo(c.path).empty(); }));
    EXPECT_EQ(requestsTo(c.path)[0].method, c.method);
    ASSERT_TRUE(waitFor([&] { return nav()->viewControllers().size() == below; }))
        << "the main page went too: " << topName();
    // The row is removed apart from the screens being popped, so it is waited for separately.
    EXPECT_TRUE(waitFor([&] { return !stored(c.group); })) << "the stored group row goes";
  }
  EXPECT_FALSE(core.server().groups()->isMember("50002", "20001"));
  // The dissolved group keeps its record on the server and is marked with status 2, while leaving
  // just ends the membership.
  EXPECT_EQ(core.server().groups()->groupValue("50005")["status"].intValue(), 2);
}


TEST_F(GroupDetailDemoTest, AnInvitationOpensWithTheGroupsCurrentRecordAndAcceptingJoins) {
  start();
  auto group = serverGroup("50006");  // anyone may join; 20001 is not in it
  auto notice = base::make<DMGroupNotice>();
  notice->noticeId = "invite-1";
  notice->groupId = "50006";
  notice->type = DMGroupNotice::kInvitation;
  group->dmNotice = notice;
  // The name differs from the server's on purpose: once the screen shows the server's name, the
  // record must have been fetched and not taken from the object passed in.
  group->name = "旧名字";
  GroupExtension::launchGroup(group, home());
  ASSERT_TRUE(waitFor([&] { return top() != nullptr; })) << topName();
  auto screen = top();
  ASSERT_TRUE(waitFor([&] { return screen->group()->name == "英语角"; })) << "the record fetched for the notice";
  // The notice id is the last part of the address, which sets this fetch apart from the plain
  // group record.
  EXPECT_EQ(requestsTo("/20001/enterprise/1/group/50006/info/invite-1").size(), 1u);
  ASSERT_TRUE(screen->group()->dmNotice);
  // The fetched record replaces the group's fields, but the notice has to survive, since accepting
  // needs its id.
  EXPECT_EQ(screen->group()->dmNotice->noticeId, "invite-1");
  ASSERT_TRUE(waitFor([&] { return !screen->progressView()->isShowing(); }));
  ASSERT_EQ(screen->dynamicViews().size(), 2u);

  // Ignore is the first button and accept the second.
  tap(*screen->dynamicViews()[1]);
  ASSERT_TRUE(waitFor([&] { return screen->groupMemberType() == MyGroupHandler::kMember; }));
  // Accepting an invitation answers the notice with a PUT, unlike the plain join button, which
  // posts to the group, even though anyone may join here.
  const auto answers = requestsTo("/20001/enterprise/1/group/50006/response-invite/invite-1");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].method, "PUT");
  EXPECT_EQ(base::Json::parse(answers[0].body)["accept"].stringValue(), "true");
  EXPECT_TRUE(waitFor([&] { return toasted(GroupDetailController::kAcceptedToast); }));
  EXPECT_TRUE(core.server().groups()->isMember("50006", "20001"));
  // The two notice buttons have given way to the single one of a member.
  EXPECT_EQ(footTitle(*screen), GroupDetailController::kLeaveTitle);
}

}  // namespace
}  // namespace group_detail_test
