// The scrolling group profile pages: what each role's page shows and does, the member wall's
// re-layout, the member-limit raise, the manager's save, leaving only on the group's own
// success, renders of the member and manager pages, and a non-member joining against the demo.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ViewController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/FriendNews/FriendNewsOpener.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/Controllers/GroupProfilePages.h"
#include "UI/MyGroup/Views/GroupHeadView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GroupService.h"

namespace my_group_profile_pages_test {
namespace {

using base::Value;
using controls_test::hasInk;

// The signed-in user and the manager of every group that group() builds share this id, so the
// manager page is opened by its real manager.
constexpr const char* kMe = "40001";
constexpr const char* kGroup = "G7";
// The page size handed to viewDidLoadWithMaxSize; the centring check and the render geometry are
// computed from the same two numbers.
constexpr double kWidth = 296, kHeight = 420;

// Row i gets user id 41000 + i, so row 0 is 41000 and the generated members do not collide with
// kMe. The empty avatar leaves no picture address in the row.
Value memberRow(int i) {
  return Value::dictionary({{"_group_members_id", Value("gm" + std::to_string(i))},
                            {"_group_members_user_id", Value(std::to_string(41000 + i))},
                            {"_group_members_name", Value("成员" + std::to_string(i))},
                            {"_group_members_avatar", Value("")}});
}

// The store's reads (members 700165, credits costs 700395, the group row 700158); everything
// else sent is recorded.
class Bus : public MessageHandle {
 public:
  // Reads are answered at once from the fields below. A write gets an empty Value back, so its
  // result reaches a page only when a test calls handleMessage itself.
  Value handMessage(int type, Value arg, TaskHook) override {
    switch (type) {
      case kTaskMsgReadGroupMembers:
        ++memberReads;
        return members.copy();
      case kTaskMsgActionCredits: {
        // The action is noted before the lookup, so a question about a missing cost still shows up
        // in asked. With no costs stored, action 1101 is recorded and answered with an empty
        // Value.
        asked.push_back(arg.intValue());
        const auto it = costs.find(arg.intValue());
        return it == costs.end() ? Value() : Value(it->second);
      }
      case kTaskMsgReadGroup158:
        return groupRows.copy();
      default:
        // Type and argument are kept in sending order, which lets of() return the payloads of one
        // type oldest first.
        sent.emplace_back(type, arg);
        return {};
    }
  }
  std::vector<Value> of(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  // Replaces the whole list instead of adding to it, and tells no page. An open page learns of the
  // change only when the test delivers kTaskMsgGroupMembersStored afterwards.
  void setMembers(int n) {
    members = Value::array();
    for (int i = 0; i < n; ++i) members.append(memberRow(i));
  }
  Value members = Value::array();
  Value groupRows = Value::array();
  // Credits cost by action number. A number absent here is a cost the store does not know, which
  // is different from a cost of 0.
  std::map<int, int> costs;
  std::vector<int> asked;
  // Counts store reads, not requests: a page's request for a fresh list goes through the default
  // branch and lands in sent.
  int memberReads = 0;
  std::vector<std::pair<int, Value>> sent;
};

// A result as the engine delivers it, carrying its request URL.
Value resultFor(const std::string& path, Value extra = Value::dictionary({})) {
  // Pages tell their own result from another group's by this URL, so a result without it could not
  // stand in for either. The default dictionary is built anew on each call, so results do not
  // share one.
  extra.set(UpLoadResource::kKeyURL, Value(ApiURL::user(path, {})));
  return extra;
}

// Counts the re-layouts the wall asks for.
class CountingMemberPage : public GroupDetailExitChildController {
 public:
  // Counts first and then forwards, so the real layout still runs and the frames can be checked
  // beside the count.
  void reViewSizeWithSize(const gfx::Size& size, int lastH) override {
    ++relayouts;
    GroupDetailExitChildController::reViewSizeWithSize(size, lastH);
  }
  int relayouts = 0;
};

// Gives each test a fresh session for kMe and the recording bus as message handler. Tests open a
// page with open() or openNamed(), drive it through its buttons or handlers, then read bus_->sent
// or the page's frames.
class GroupProfilePagesTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Handlers and session left by an earlier test go first; the account and student are then put
    // on a newly created singleton. Releasing it after setAccount would lose the login.
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("我")}}));
    bus_ = base::make<Bus>();
    Global::registerMessageHandle(bus_);
  }
  void TearDown() override {
    // An alert still showing would carry over into the next test. One is dismissed per round with
    // a second of test time after it, and the limit of four keeps a reappearing alert from looping
    // forever.
    for (int i = 0; i < 4 && ui::AlertPresenter::currentAlert(); ++i) {
      ui::AlertPresenter::dismissCurrentWithoutButton();
      env_.fastForwardBy(1.0);
    }
    // The window lets go of the stack before the fixture does, and queued work then runs while the
    // handlers and the session still exist. Only after that are the globals reset.
    window_->setRootViewController(nullptr);
    nav_.reset();
    env_.runUntilIdle();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }

  // An open group with 5 of 20 places taken, managed by kMe. The counts are strings, as the model
  // holds them, so a test compares against "6" and not 6.
  static std::shared_ptr<DMGroup> group(const std::string& type = "0", const std::string& members = "5") {
    auto g = base::make<DMGroup>();
    g->groupId = kGroup;
    g->name = "晨跑小队";
    g->type = type;
    g->memberCount = members;
    g->max_member = "20";
    g->desc = "每天早上六点半操场见,风雨无阻。";
    // Tags are JSON text inside one string, not a list.
    g->tags = "[\"运动\",\"健康\"]";
    g->manager->user_id = kMe;
    g->manager->name = "我";
    return g;
  }

  // The page as the opener lays it out: pushed over a first screen, then given its size.
  template <class Page>
  std::shared_ptr<Page> open(std::shared_ptr<Page> page, const std::shared_ptr<DMGroup>& g) {
    // The group must be in place before viewDidLoadWithMaxSize below, since the blocks that call
    // builds show the group's data.
    page->initWithJS(Value::dictionary({{"group", Value(g)}}));
    // The plain controller at the bottom gives the page something to be popped to; as the root it
    // could not leave the stack, and the leaving test could not see it close.
    nav_ = ui::NavigationController::create(base::make<ui::ViewController>());
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    nav_->pushViewController(page, false);
    page->viewDidLoadWithMaxSize(gfx::Size(kWidth, kHeight));
    window_->layoutIfNeeded();
    env_.runUntilIdle();
    return page;
  }
  // Creates the page by its class name, which also checks that the name is registered and yields a
  // group page. A failure is noted and null returned, so callers assert on the result before using
  // it.
  std::shared_ptr<GroupBaseChildController> openNamed(const std::string& cls, const std::shared_ptr<DMGroup>& g) {
    auto page = std::dynamic_pointer_cast<GroupBaseChildController>(base::Class::named(cls)->createInstance());
    EXPECT_TRUE(page) << cls;
    return page ? open(page, g) : nullptr;
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<ui::NavigationController> nav_;
};

// One table covers the four roles, so a change to the shared base page is checked against each of
// them.
TEST_F(GroupProfilePagesTest, EachRolesPageHasItsActionExtrasAndEditability) {
  struct Case {
    const char* cls;
    const char* action;
    int extras;  // 0: none
    bool editableHead;
    bool descTouches;
    bool readsMembers;
  };
  // The class names are lookup keys for openNamed and must match the registered spelling letter
  // for letter.
  const Case cases[] = {
      {"GroupCreaateChildController", "创建小组", 0, true, true, false},
      {"GroupDetailExitChildController", "退出小组", GroupAddtionalView::kMemberType, false, false, true},
      {"GroupDtailAddChildController", "加入小组", 0, false, false, true},
      {"GroupSettingChildController", "保存修改", GroupAddtionalView::kManagerType, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // The bus outlives the loop, so its counters are cleared before each page opens; otherwise the
    // reads of one role would count for the next.
    bus_->setMembers(3);
    bus_->memberReads = 0;
    bus_->sent.clear();
    auto page = openNamed(c.cls, group());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->actionBtn()->titleForState(ui::kControlStateNormal), c.action);
    GroupAddtionalView* extras = nullptr;
    if (auto* member = dynamic_cast<GroupDetailExitChildController*>(page.get())) extras = member->addtionalView();
    if (auto* manager = dynamic_cast<GroupSettingChildController*>(page.get())) extras = manager->addtionalView();
    // A page without an extras view counts as 0. The member page must report kMemberType and the
    // manager page kManagerType, while the create and join pages leave the pointer null.
    EXPECT_EQ(extras ? extras->type() : 0, c.extras);
    EXPECT_EQ(page->headView()->isUserInteractionEnabled(), c.editableHead);
    // An edit button counts as visible when it exists and has some opacity, so a read-only page
    // may either lack the button or keep it fully transparent.
    EXPECT_EQ(page->headView()->editBtn() != nullptr && page->headView()->editBtn()->alpha() > 0, c.editableHead);
    ASSERT_TRUE(page->descView());
    EXPECT_EQ(page->descView()->isUserInteractionEnabled(), c.descTouches);
    EXPECT_EQ(bus_->memberReads > 0, c.readsMembers);
    // Pages that show members read the store and also ask the server exactly once; the create
    // page, whose group has no members yet, does neither.
    EXPECT_EQ(bus_->of(kTaskMsgGroupMembers).size(), c.readsMembers ? 1u : 0u);
    // The stack: header, attributes, introduction, then the bottom view; the content ends with it.
    EXPECT_EQ(page->lastH(), page->propertyView()->frame().maxY());
    // lastH is the bottom edge of the attributes block. 124 and 145 add up to 269, the least it
    // may be, and the introduction has to start exactly there.
    EXPECT_GE(page->lastH(), 124 + 145);
    EXPECT_EQ(page->descView()->frame().minY(), page->lastH());
    EXPECT_GT(page->bottomView()->frame().minY(), page->descView()->frame().minY());
    EXPECT_GE(page->bgScrollView()->contentSize().height, page->bottomView()->frame().maxY());
    const gfx::Rect button = page->actionBtn()->frame();
    // The button's frame is in the bottom view's own coordinates, hence the comparison with that
    // view's height and not its maxY. Its centre must lie within 1 of 296 / 2 = 148.
    EXPECT_LE(button.maxY(), page->bottomView()->frame().height());
    EXPECT_NEAR(button.midX(), kWidth / 2, 1);
  }
}

// With no introduction the hint must appear as a placeholder while text() stays empty; a hint
// written in as text would pass for the group's own words.
TEST_F(GroupProfilePagesTest, ReadOnlyPagesShowTheIntroductionOrTheHint) {
  for (const char* desc : {"", "一起读书"}) {
    for (const char* cls : {"GroupDetailExitChildController", "GroupDtailAddChildController"}) {
      SCOPED_TRACE(std::string(cls) + " [" + desc + "]");
      auto g = group();
      g->desc = desc;
      auto page = openNamed(cls, g);
      auto& text = *page->descView()->descripView;
      EXPECT_EQ(text.text(), desc);
      EXPECT_EQ(text.isShowingPlaceholder(), std::string(desc).empty());
      if (std::string(desc).empty()) {
        EXPECT_EQ(text.placeholder(), GroupDetailBaseChildController::kNoDescPlaceholder);
      }
    }
  }
}

// Up to five members the wall is 108 high, from six on it is 160. Moving everything below it is
// needed only when a change switches between the two.
TEST_F(GroupProfilePagesTest, TheMemberWallReLaysOutOnlyWhenItCrossesTheFiveMemberLine) {
  struct Case {
    int before, after;
    int relayouts;
    double wall;
  };
  // 5 to 6 and 6 to 5 cross the line and cost one re-layout each; 5 to 4 and 6 to 7 stay on their
  // side and cost none, though the member count still changes.
  const Case cases[] = {{5, 6, 1, 160}, {6, 5, 1, 108}, {5, 4, 0, 108}, {6, 7, 0, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
    bus_->setMembers(c.before);
    // The group's own count equals the stored rows at the start, so the only change the page meets
    // is the one delivered below.
    auto page = open(base::make<CountingMemberPage>(), group("0", std::to_string(c.before)));
    const double extrasBefore = page->addtionalView()->frame().minY();
    bus_->setMembers(c.after);
    // The store already holds the new rows when the message arrives. In the reverse order the page
    // would read the old list and see no change.
    page->handleMessage(kTaskMsgGroupMembersStored, 0, Value());
    // The counter is not reset after opening, so the expected figure also says that opening the
    // page asks for no re-layout.
    EXPECT_EQ(page->relayouts, c.relayouts);
    // The count is taken from the rows read, replacing the one the group came with: "5" becomes
    // "6" in the first case.
    EXPECT_EQ(page->group()->memberCount, std::to_string(c.after));
    EXPECT_EQ(page->membersView()->frame().height(), c.wall);
    // The extras keep a gap of 10 below the wall, so they start at 118 or 170; the difference is
    // the 52 checked next.
    EXPECT_EQ(page->addtionalView()->frame().minY(), c.wall + 10);
    if (c.before == 5 && c.after == 6) {
      EXPECT_EQ(page->addtionalView()->frame().minY() - extrasBefore, 52) << "the extras move down by 52";
      EXPECT_EQ(page->actionBtn()->frame().minY(), page->addtionalView()->frame().maxY()) << "the button directly under";
      EXPECT_EQ(page->bgScrollView()->contentSize().height, page->bottomView()->frame().maxY());
    }
  }
}

// Raising the limit needs two things, a next step on the ladder and a stored cost for it. If
// either is missing, no dialog opens and nothing is sent.
TEST_F(GroupProfilePagesTest, TheLimitRaiseAsksOnlyWithAKnownStepAndCost) {
  struct Case {
    const char* maxMember;
    bool costStored;
    int askedAction;  // 0: none asked
    const char* question;  // nullptr: no dialog
  };
  // A limit of 20 leads to 30 under action 1100, and 200 leads to 500 under 1105. At 500 there is
  // no further step, and 25 is no step at all, so no cost is even asked for.
  const Case cases[] = {
      {"20", true, 1100, "确定扩充人数到30人吗?"},
      {"", true, 1100, "确定扩充人数到30人吗?"},  // no limit stored: 20
      {"200", true, 1105, "确定扩充人数到500人吗?"},
      {"500", true, 0, nullptr},
      {"25", true, 0, nullptr},  // off the ladder
      {"30", false, 1101, nullptr},  // no stored cost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("limit [") + c.maxMember + "]");
    bus_->costs = c.costStored ? std::map<int, int>{{1100, 10}, {1101, 20}, {1105, 60}} : std::map<int, int>{};
    auto g = group();
    g->max_member = c.maxMember;
    auto page = openNamed("GroupSettingChildController", g);
    // Cleared after opening, because the page has sent its member request by then; what follows
    // comes from the tap alone.
    bus_->asked.clear();
    bus_->sent.clear();
    page->selectGroupMaxCount(*page->propertyView()->GroupMaxCount);
    // The limit of 30 separates the two refusals: 1101 is asked for, the answer is empty, and the
    // dialog still stays away.
    EXPECT_EQ(bus_->asked.empty() ? 0 : bus_->asked.back(), c.askedAction);
    ASSERT_EQ(page->alertView() != nullptr, c.question != nullptr);
    if (!c.question) {
      EXPECT_TRUE(bus_->of(kTaskMsgCreditsAction602).empty());
      continue;
    }
    EXPECT_NE(page->alertView()->contentString().find(c.question), std::string::npos);
    // Confirms by calling the dialog's callback directly, with an empty Value for the sender.
    // Exactly one credits action must follow.
    page->okClick(Value(), *page->alertView());
    const auto raises = bus_->of(kTaskMsgCreditsAction602);
    ASSERT_EQ(raises.size(), 1u);
    auto action = raises[0].objectAs<CreditsAction>();
    ASSERT_TRUE(action);
    const std::string url = action->url;
    // The credit in the request is the page's own promotePrice, so the amount shown and the amount
    // sent cannot drift apart unnoticed.
    EXPECT_EQ(url, ApiURL::user("/enterprise/1/group/G7/member/promote?credit=%@",
                                {std::to_string(page->promotePrice())}));
    // Another screen's 700602 leaves the dialog; its own 96 closes it.
    page->handleMessage(kTaskMsgCreditsAction602, 96, resultFor("/enterprise/1/group/G9/member/promote?credit=1"));
    EXPECT_TRUE(page->alertView());
    Value own = Value::dictionary({});
    // The URL is copied from the action that was sent, so this result matches the pending raise
    // exactly; the G9 result above had the same type and code and differed in its URL.
    own.set(UpLoadResource::kKeyURL, Value(url));
    page->handleMessage(kTaskMsgCreditsAction602, 96, own);
    EXPECT_FALSE(page->alertView());
    // A result of 96 ends the dialog without storing a changed group, so the raised limit is not
    // saved as if it had been granted.
    EXPECT_TRUE(bus_->of(kTaskMsgSaveChangedGroup).empty());
  }
}

// The button is disabled from the tap until a result for this group arrives, whatever its code;
// that is what stops a second save from overtaking the first.
TEST_F(GroupProfilePagesTest, TheManagersSaveButtonWaitsForItsGroupsResult) {
  auto page = open(base::make<GroupSettingChildController>(), group());
  // The text goes into the view and not into the group, so the save has to collect it from there;
  // the desc of the sent group shows that it did.
  page->descView()->descripView->setText("新的介绍");
  page->actionBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  const auto saves = bus_->of(kTaskMsgModifyGroup);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].objectAs<DMGroup>()->desc, "新的介绍");
  EXPECT_FALSE(page->actionBtn()->isEnabled());
  // The log is not cleared between the two taps, so a total of one means the second tap added
  // nothing.
  page->actionBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(bus_->of(kTaskMsgModifyGroup).size(), 1u) << "one save at a time";
  // Result 0 for G9 is a success, yet the button stays disabled: the page matches the URL before
  // it looks at the outcome.
  page->handleMessage(kTaskMsgModifyGroup, 0, resultFor("/enterprise/1/group/G9/info"));
  EXPECT_FALSE(page->actionBtn()->isEnabled()) << "another group's result";
  // The page acts on its own failure but returns false.
  EXPECT_FALSE(page->handleMessage(kTaskMsgModifyGroup, 5, resultFor("/enterprise/1/group/G7/info")));
  EXPECT_TRUE(page->actionBtn()->isEnabled()) << "a failure enables it too";

  // A name changed to one the check refuses is not sent.
  bus_->sent.clear();
  // Three blanks are a name in length only, so the check has to refuse it. The name is set on the
  // page's group because modifyGroup is called here without the head view being edited.
  page->group()->name = "   ";
  page->modifyGroup();
  env_.runUntilIdle();
  EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("好,我改")) << "the refusal is shown";
  env_.fastForwardBy(1.0);
  EXPECT_TRUE(bus_->of(kTaskMsgModifyGroup).empty());
  // The refusal must leave the button usable, or a user who corrects the name could not save it.
  EXPECT_TRUE(page->actionBtn()->isEnabled());
}

// Both ways out follow the same course: ask, send on confirmation, and close when this group's
// success arrives. A page that closed on sending would vanish even when the server said no.
TEST_F(GroupProfilePagesTest, LeavingAndDisbandingAskAndCloseOnlyOnTheGroupsSuccess) {
  struct Case {
    const char* cls;
    int type;
    const char* path;
  };
  // Leaving has its own path under the group, while disbanding addresses the group itself, so each
  // case carries the path its result must name.
  const Case cases[] = {{"GroupDetailExitChildController", kTaskMsgQuitGroup, "/enterprise/1/group/G7/quit"},
                        {"GroupSettingChildController", kTaskMsgDisbandGroup, "/enterprise/1/group/G7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    bus_->sent.clear();
    auto page = openNamed(c.cls, group());
    if (auto* member = dynamic_cast<GroupDetailExitChildController*>(page.get())) member->exitGroup();
    if (auto* manager = dynamic_cast<GroupSettingChildController*>(page.get())) manager->handleDisband();
    env_.runUntilIdle();
    EXPECT_TRUE(bus_->of(c.type).empty()) << "nothing before the answer";
    auto alert = ui::AlertPresenter::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), dynamic_cast<GroupSettingChildController*>(page.get())
                                  ? GroupSettingChildController::kDisbandQuestion
                                  : GroupDetailExitChildController::kLeaveQuestion);
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
    env_.fastForwardBy(1.0);
    ASSERT_EQ(bus_->of(c.type).size(), 1u);
    EXPECT_EQ(bus_->of(c.type)[0].stringValue(), kGroup);
    // Two results that must not close the page: a success for G9, then a failure for G7. Accepting
    // either one would move nav_ off the page.
    page->handleMessage(c.type, 0, resultFor("/enterprise/1/group/G9/quit"));
    page->handleMessage(c.type, 5, resultFor(c.path));
    env_.runUntilIdle();
    EXPECT_EQ(nav_->topViewController(), page) << "a failure or another group keeps the page";
    // Asked again after the failure, the group's success closes the page.
    if (auto* member = dynamic_cast<GroupDetailExitChildController*>(page.get())) member->exitGroup();
    if (auto* manager = dynamic_cast<GroupSettingChildController*>(page.get())) manager->handleDisband();
    env_.runUntilIdle();
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("确定"));
    env_.fastForwardBy(1.0);
    // The same path as the failed result, now with code 0. The second of test time lets the pop
    // finish before the top of the stack is compared.
    page->handleMessage(c.type, 0, resultFor(c.path));
    env_.fastForwardBy(1.0);
    EXPECT_NE(nav_->topViewController(), page);
  }
}

// Type "0" joins at once, "1" goes through a request with a message, and "2" offers no way in.
// Only the open group lets a non-member see its members.
TEST_F(GroupProfilePagesTest, TheJoinButtonFollowsTheGroupsType) {
  struct Case {
    const char* type;
    bool readsMembers;
    int sentType;  // 0: nothing sent, -1: the request dialog
  };
  // 0 and -1 in the last column are markers of this table and not message types, which is why the
  // checks below test for values above 0 first.
  const Case cases[] = {{"0", true, kTaskMsgPostRequest}, {"1", false, -1}, {"2", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.type);
    bus_->setMembers(12);
    bus_->memberReads = 0;
    bus_->sent.clear();
    auto page = open(base::make<GroupDtailAddChildController>(), group(c.type, "12"));
    EXPECT_EQ(bus_->memberReads > 0, c.readsMembers);
    EXPECT_EQ(bus_->of(kTaskMsgGroupMembers).empty(), !c.readsMembers);
    // All three groups claim 12 members, yet the closed ones keep the low wall of 108: its height
    // follows the rows read, not the group's count. The placeholder fills the wall in their place.
    EXPECT_EQ(page->membersView()->frame().height(), c.readsMembers ? 160 : 108);
    EXPECT_EQ(page->membersView()->placeHolder->isHidden(), c.readsMembers);
    page->actionBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    env_.runUntilIdle();
    if (c.sentType > 0) {
      ASSERT_EQ(bus_->of(c.sentType).size(), 1u);
      // A direct join carries the finished URL as its whole argument, whereas a request carries
      // the group id and the message as a pair, in that order.
      EXPECT_EQ(bus_->of(c.sentType)[0].stringValue(), ApiURL::user("/enterprise/1/group/G7/entergroup", {}));
    }
    if (c.sentType == -1) {
      // Calls the dialog's accept handler with the typed text, standing in for the user's
      // confirmation.
      page->AcceptClick(Value("想加入"));
      const auto asks = bus_->of(kTaskMsgRequestEnterGroup);
      ASSERT_EQ(asks.size(), 1u);
      EXPECT_EQ(asks[0], Value::array({Value(kGroup), Value("想加入")}));
    }
    if (c.sentType == 0) {
      EXPECT_TRUE(bus_->of(kTaskMsgPostRequest).empty());
      EXPECT_TRUE(bus_->of(kTaskMsgRequestEnterGroup).empty());
    }
  }
}

TEST_F(GroupProfilePagesTest, RendersTheMemberAndManagerPages) {
  bus_->setMembers(7);
  struct Case {
    const char* cls;
    const char* png;
  };
  for (const Case& c : {Case{"GroupDetailExitChildController", "group-profile-member"},
                        Case{"GroupSettingChildController", "group-profile-manager"}}) {
    SCOPED_TRACE(c.cls);
    auto page = openNamed(c.cls, group("0", "7"));
    page->view()->setFrame(gfx::Rect(12, 12, kWidth, kHeight));
    // Taken before the frames change. Clip view and scroll view are then stretched to the full
    // content, so the picture holds the whole page and not just the 420 that fit on screen.
    const double contentH = page->bgScrollView()->contentSize().height;
    page->bgScrollView()->setFrame(gfx::Rect(12, 0, kWidth, contentH));
    // The clip view reaches 12 beyond the page on the left and right, giving 296 + 24 = 320. The
    // scroll view sits at x = 12 inside it, which the probes have to add.
    page->clipView()->setFrame(gfx::Rect(-12, -12, kWidth + 24, contentH + 12));
    page->bgScrollView()->setContentOffset(gfx::Point(0, 0));
    window_->layoutIfNeeded();
    auto image = controls_test::render(*page->clipView(), c.png);
    ASSERT_TRUE(image);
    // The grey panel under the blocks, and the cyan action button with its white title.
    const gfx::Rect bottom = page->bottomView()->frame();
    const gfx::Rect button = page->actionBtn()->frame();
    // The button lies in the bottom view, which lies in the scroll view at (12, 0), so x sums
    // three offsets and y two.
    const double bx = 12 + bottom.minX() + button.minX(), by = bottom.minY() + button.minY();
    // x = 14 is 2 inside the scroll view's left edge, clear of the blocks' content, and the 2
    // above the panel's end keep the probe off its border.
    EXPECT_TRUE(controls_test::probe(*image, 14, bottom.maxY() - 2).near(244, 244, 244, 6));
    EXPECT_TRUE(hasInk(*image, gfx::Rect(bx + 60, by + 5, 80, 20), 255, 255, 255, 10)) << "the title";
    // This checks that the button differs from the grey panel, not its exact colour; the point
    // lies left of the area searched for the title.
    EXPECT_FALSE(controls_test::probe(*image, bx + 10, by + 15).near(244, 244, 244, 10)) << "the button's background";
  }
}

// ---- against the demo ----------------------------------------------------------------------

class GroupProfileRoadTest : public apptest::DemoAppTest {
 protected:
  // Null until the home screen is registered after login, so the test waits on it before pushing
  // anything.
  std::shared_ptr<ui::NavigationController> nav() const {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
    return home ? home->navigationController() : nullptr;
  }
  static std::string classOf(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(screen)) return standIn->standsForName();
    return screen ? screen->className() : std::string();
  }
};

TEST_F(GroupProfileRoadTest, ANonMemberJoinsAnOpenGroupAndGetsTheOrganisationPage) {
  // 50006 is open to all ("0"), made by 20004; 20001 is not among its members.
  constexpr const char* kOpenGroup = "50006";
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return nav() != nullptr; }));
  auto handler = base::make<MyGroupHandler>();
  // A user who was already a member would make the join below prove nothing, so this is checked
  // first, and the stored group row is printed if it fails.
  ASSERT_EQ(handler->getMyTypeInGroup(Value(kOpenGroup)), MyGroupHandler::kNotInGroup)
      << base::Json::write(handler->searchGroupWithGroupId(Value(kOpenGroup)));
  auto g = base::make<DMGroup>();
  g->convertFromServerDictionary(core.server().groups()->groupValue(kOpenGroup));
  ASSERT_EQ(g->type, "0");
  auto container = FriendNewsOpener::groupScreen(g, MyGroupHandler::kNotInGroup);
  nav()->pushViewController(container, false);
  settle();
  auto page = std::dynamic_pointer_cast<GroupDtailAddChildController>(container->currentChildViewController());
  ASSERT_TRUE(page) << "the non-member page is the registered tab";
  EXPECT_EQ(page->actionBtn()->titleForState(ui::kControlStateNormal), "加入小组");

  // Another page's join answered with success changes nothing here.
  Global::sendMessageToControllers(
      kTaskMsgPostRequest, 0,
      Value::dictionary({{UpLoadResource::kKeyURL, Value(ApiURL::user("/enterprise/1/group/50099/entergroup", {}))}}));
  settle();
  EXPECT_EQ(watch->count(kTaskMsgJoinedGroup), 0);
  EXPECT_EQ(handler->getMyTypeInGroup(Value(kOpenGroup)), MyGroupHandler::kNotInGroup);

  // The join's success is the membership: stored from the answer, and the page hands over
  // without waiting for a member list.
  page->actionBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgJoinedGroup) > 0; }));
  EXPECT_EQ(handler->getMyTypeInGroup(Value(kOpenGroup)), MyGroupHandler::kMember);
  bool joined = false;
  // The stored membership could come from the client alone, so the server's log must also hold the
  // POST made under the user's own id.
  for (const auto& r : core.server().requests())
    if (r.method == "POST" && r.path == "/20001/enterprise/1/group/50006/entergroup") joined = true;
  EXPECT_TRUE(joined);
  ASSERT_TRUE(waitFor([&] { return classOf(nav()->topViewController()) == "GroupDetailContainerController"; }));
  // The whole stack is searched, not just its top, so going back cannot return the new member to
  // the join page.
  for (const auto& screen : nav()->viewControllers()) EXPECT_NE(screen, container) << "the group screen is gone";
}

}  // namespace
}  // namespace my_group_profile_pages_test
