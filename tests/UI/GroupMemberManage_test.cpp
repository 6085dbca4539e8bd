// The member list of a group: who counts as the leader and which rows show a delete button in
// delete mode, the name filter, the re-read after a change of the stored members, a render, and
// one removal against the demo server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/MyGroup/Controllers/GroupMemberManageViewController.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/GroupService.h"

namespace group_member_manage_test {
namespace {

using base::Value;
using controls_test::probe;

// The fixture logs this user in, so a member row with this id is the user's own row.
constexpr const char* kMe = "40001";
constexpr const char* kGroup = "G1";
// The privilege is compared for an exact match: in the table below a row with kLeader - 1 does not
// count as a leader.
constexpr long long kLeader = 2147483647;

// Builds one stored member row. The record id gets a "gm-" prefix so that it differs from the user
// id: member("3", "Bob") has user id "3" and record id "gm-3", which lets the removal test see
// which of the two is sent in which place.
Value member(const std::string& id, const std::string& name, long long privilege = 0) {
  return Value::dictionary({{"_group_members_id", Value("gm-" + id)},
                            {"_group_members_user_id", Value(id)},
                            {"_group_members_name", Value(name)},
                            {"_group_members_avatar", Value("")},
                            {"_group_members_privilege", Value(privilege)},
                            {"_group_members_status", Value("0")}});
}

// The store's member read (700165) for the group; everything else is recorded.
class Bus : public MessageHandle {
 public:
  // The answer is a copy, so the screen is not handed the array the test itself keeps and
  // replaces. The check on the argument runs at each read, whichever test caused it.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadGroupMembers) {
      EXPECT_EQ(kGroup, arg.stringValue());
      return rows.copy();
    }
    // A removal is only written down here and leaves rows as they are. A test that wants a changed
    // membership must replace rows and send the stored message itself.
    sent.emplace_back(type, arg);
    return {};
  }
  Value rows = Value::array();
  std::vector<std::pair<int, Value>> sent;
};

class GroupMemberManageTest : public controls_test::ControlsTest {
 protected:
  // Both resets come before the session is filled, since releasing the singleton afterwards would
  // drop the account just set. The bus is registered before any screen exists, because the screen
  // reads its members through it.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The own row shows the student's own name.
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("我")}}));
    bus_ = base::make<Bus>();
    Global::registerMessageHandle(bus_);
  }
  // The window lets go of the controller first, then the fixture drops its own references. Pending
  // tasks are run while the session still exists, and only then are the global state and the
  // singleton released.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    screen_.reset();
    env_.runUntilIdle();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // Replaces the stored rows and the screen, so one test may call it several times, as the table
  // of leader cases does. The rows are taken by value because they are moved into the bus; the
  // caller's table stays intact.
  void open(std::vector<Value> rows) {
    bus_->rows = Value::array();
    for (auto& r : rows) bus_->rows.append(std::move(r));
    // Each case starts out of delete mode, which the session remembers per row class.
    CampusSingleton::sharedInstance()->cellStatusDictionary().removeKey(FriendListViewCell::staticClass()->name());
    screen_ = base::make<GroupMemberManageViewController>();
    // The group id has to be in place before the screen goes into the window, since the member
    // read is expected to carry it.
    screen_->initWithJS(Value::dictionary({{"groupId", Value(kGroup)}}));
    nav_ = ui::NavigationController::create(screen_);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    env_.runUntilIdle();
  }
  // Gives null when the table has no cell for the row or the cell is of another class, so callers
  // that cannot be sure of the row assert on the result.
  std::shared_ptr<FriendListViewCell> cell(std::size_t row) {
    return std::dynamic_pointer_cast<FriendListViewCell>(
        screen_->friendList()->cellForRowAtIndexPath(ui::IndexPath(0, row)));
  }
  // A long press on a row that may be deleted (rows that may not ignore the press), else on
  // the first.
  void holdARow() {
    // Stops at the first row that may be deleted. The bound i + 1 < size keeps it inside the list,
    // so with three protected rows i goes 0, 1, 2 and the press lands on the last one. With an
    // empty list i stays 0 and there is no cell to hold, so callers must not come here without
    // rows.
    std::size_t i = 0;
    while (i + 1 < screen_->friends().size() && cell(i)->canNotBeDeleted()) ++i;
    auto held = cell(i);
    ASSERT_TRUE(held);
    const gfx::Rect r = held->convertRectToView(held->bounds(), nullptr);
    driver_->longPress(gfx::Point(r.midX() + 40, r.midY()), 0.6);
    window_->layoutIfNeeded();
  }
  // Replaces the text rather than adding to it. For an empty string the clear alone has to bring
  // the full list back, which the last filter case relies on.
  void type(const std::string& text) {
    ui::TextField* field = screen_->searchBar()->searchField();
    field->clear();
    if (!text.empty()) field->insertText(text);
    window_->layoutIfNeeded();
  }
  // Reads the screen's own filtered list, not the cells, so the tests compare the table's row
  // count separately.
  std::vector<std::string> shownNames() const {
    std::vector<std::string> out;
    for (const auto& r : screen_->friends()) out.push_back(r["_group_members_name"].stringValue());
    return out;
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<GroupMemberManageViewController> screen_;
  std::shared_ptr<ui::NavigationController> nav_;
};

TEST_F(GroupMemberManageTest, OnlyTheLeaderSeesDeleteButtonsAndNeverOnALeaderRow) {
  // The length of buttons is also the expected number of rows, so each case must list one flag per
  // row.
  struct Case {
    const char* name;
    std::vector<Value> rows;
    bool manager;
    std::vector<bool> buttons;  // per row, in delete mode
  };
  // In the second case the user is not in the first row and a second leader exists: only row 0, an
  // ordinary member, gets a button. In the fourth the user has 2147483646, one below the leader
  // value, and so leads nothing.
  const Case cases[] = {
      {"the user leads", {member(kMe, "我", kLeader), member("2", "乙"), member("3", "丙")}, true, {false, true, true}},
      {"another leader row too", {member("2", "乙"), member(kMe, "我", kLeader), member("9", "副", kLeader)},
       true, {true, false, false}},
      {"the user is a member", {member("9", "组长", kLeader), member(kMe, "我"), member("3", "丙")}, false,
       {false, false, false}},
      {"a leader privilege on someone else", {member("9", "组长", kLeader), member(kMe, "我", kLeader - 1)}, false,
       {false, false}},
      {"nothing stored", {}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.rows);
    EXPECT_EQ(c.manager, screen_->isManager());
    ASSERT_EQ(c.buttons.size(), screen_->friendList()->numberOfRowsInSection(0));
    EXPECT_TRUE(screen_->friendList()->tableHeaderView()) << "the search header shows even without rows";
    // Without rows there is nothing to hold, and holdARow would fail its own assertion.
    if (c.buttons.empty()) continue;
    holdARow();
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      auto row = cell(i);
      ASSERT_TRUE(row) << i;
      // A row without a delete button has no mark button at all, so a null check is enough.
      EXPECT_EQ(c.buttons[i], row->markButton() != nullptr) << i;
      EXPECT_FALSE(row->arrowImage() && row->arrowImage()->superview()) << "the arrow is taken off";
    }
  }
}

TEST_F(GroupMemberManageTest, TheNameFilterIsLiteralAndIgnoresCaseAndAccents) {
  // The names are picked to tell a literal search from a pattern. "ab" must find "AB" and the
  // middle of "Xaby" but not "Ba". No name holds an underscore, so "_" must find nothing, whereas
  // a single-character wildcard would match all six; the quote must not break the search either.
  open({member("1", "AB"), member("2", "Ba"), member("3", "Xaby"), member("4", "O'Neil"), member("5", "Émile"),
        member("6", "100%")});
  struct Case {
    const char* text;
    std::vector<std::string> shown;
  } cases[] = {
      {"ab", {"AB", "Xaby"}},
      {"'", {"O'Neil"}},
      {"o'n", {"O'Neil"}},
      {"emi", {"Émile"}},
      {"%", {"100%"}},
      {"_", {}},
      {"", {"AB", "Ba", "Xaby", "O'Neil", "Émile", "100%"}},
  };
  // The cases share one open screen, so they also show that each filter starts from the full list:
  // "emi" finds "Émile" although the case before it had left only "O'Neil".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    type(c.text);
    EXPECT_EQ(c.shown, shownNames());
    EXPECT_EQ(c.shown.size(), screen_->friendList()->numberOfRowsInSection(0));
  }
  // Cancel restores the full list and leaves the text in the bar.
  type("ab");
  screen_->searchBar()->cancel();
  EXPECT_EQ(6u, screen_->friends().size());
  EXPECT_EQ("ab", screen_->searchBar()->text());
}

TEST_F(GroupMemberManageTest, AChangeOfTheStoredMembersShowsThemAllAgain) {
  open({member(kMe, "我", kLeader), member("2", "Anna"), member("3", "Bob")});
  // Narrows the list to Anna, who is then missing from the new rows. Were the filter still applied
  // after the re-read, the list would be empty; two rows prove that it was dropped.
  type("ann");
  ASSERT_EQ(1u, screen_->friends().size());
  bus_->rows = Value::array({member(kMe, "我", kLeader), member("3", "Bob")});
  Global::sendMessageToControllers(kTaskMsgGroupMembersStored, 0, Value());
  // Waits for the size instead of checking at once, so the test does not depend on the re-read
  // being finished when the send returns.
  ASSERT_TRUE(env_.runUntil([&] { return screen_->friends().size() == 2; }));
  EXPECT_EQ((std::vector<std::string>{"我", "Bob"}), shownNames());
  EXPECT_EQ("ann", screen_->searchBar()->text()) << "the text stays";
  EXPECT_TRUE(screen_->isManager());
}

TEST_F(GroupMemberManageTest, DeleteButtonSendsTheRemovalAndRenders) {
  open({member(kMe, "我", kLeader), member("2", "Anna"), member("3", "Bob")});
  // Row 0 is the leader's own, so the press lands on row 1.
  holdARow();
  env_.fastForwardBy(0.5);
  auto image = controls_test::renderScreen("group-member-manage");
  ASSERT_TRUE(image);
  auto rowRect = [&](std::size_t i) { return cell(i)->convertRectToView(cell(i)->bounds(), nullptr); };
  // "delete_button" is a red disc over each removable row's top-left corner, never the leader's.
  const std::vector<bool> red{false, true, true};
  for (std::size_t i = 0; i < red.size(); ++i) {
    // Looks only at the 30 by 30 corner of each row, so red elsewhere in the row cannot satisfy
    // the check.
    const gfx::Rect r = rowRect(i);
    EXPECT_EQ(red[i], controls_test::hasInk(*image, gfx::Rect(r.minX(), r.minY(), 30, 30), 0xd9, 0x53, 0x4f)) << i;
  }
  EXPECT_DOUBLE_EQ(GroupMemberManageViewController::kRowHeight, rowRect(1).height());
  // Samples 22 points below the top of the list; a high alpha there means that the search strip
  // was really painted.
  EXPECT_TRUE(probe(*image, 160, screen_->friendList()->convertRectToView(screen_->friendList()->bounds(), nullptr).minY() + 22)
                  .a > 200)
      << "the search strip";

  // Row index 2, user id "3" and record id "gm-3" all differ, so a mix-up between them would show
  // in the message.
  ASSERT_TRUE(driver_->tap(*cell(2)->markButton()));
  env_.runUntilIdle();
  // The bus records everything but member reads, so a count of one also proves that opening the
  // screen and holding a row sent nothing else.
  ASSERT_EQ(1u, bus_->sent.size());
  EXPECT_EQ(kTaskMsgRemoveGroupMember, bus_->sent[0].first);
  // The order is part of the message: group id, user id, then the record id of the membership.
  EXPECT_EQ(Value::array({Value(kGroup), Value("3"), Value("gm-3")}), bus_->sent[0].second);
}

// The road against the demo server: the creator of 50001 removes its member 20002.
class GroupMemberManageDemoTest : public apptest::DemoAppTest {};

// First the member list is fetched and stored, then the screen is opened on the stored rows, and
// last the removal is followed to the request, the screen and the server's own group.
TEST_F(GroupMemberManageDemoTest, TheCreatorRemovesAMemberThroughKickMembers) {
  logIn("20001");
  ASSERT_TRUE(core.server().groups()->isMember("50001", "20002"));
  Global::sendMessage(kTaskMsgGroupMembers, Value(ApiURL::user("/enterprise/1/group/%@?after=1&limit=500", {"50001"})));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupMembers, 0) == 1; }));
  // Taken before the save, so that a stored message from an earlier step cannot end the wait
  // below.
  const int storedBefore = watch->count(kTaskMsgGroupMembersStored);
  Global::sendMessage(kTaskMsgSaveGroupMembers, watch->of(kTaskMsgGroupMembers).back().arg);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgGroupMembersStored) > storedBefore; }));

  auto home = Global::getController(HomePageViewController::staticClass());
  ASSERT_TRUE(home);
  auto screen = std::dynamic_pointer_cast<GroupMemberManageViewController>(
      base::Class::named("GroupMemberManageViewController")->createInstance());
  ASSERT_TRUE(screen);
  screen->initWithJS(Value::dictionary({{"groupId", Value("50001")}}));
  home->navigationController()->pushViewController(screen, false);
  settle();
  ASSERT_EQ(2u, screen->friends().size());
  // The row is searched by user id because the order of the stored members is not assumed. If it
  // is absent, memberRow ends at 2 and the next assertion stops the test before a wrong row is
  // deleted.
  std::size_t memberRow = 0;
  while (memberRow < 2 && screen->friends()[memberRow]["_group_members_user_id"].stringValue() != "20002") ++memberRow;
  ASSERT_LT(memberRow, 2u);
  auto row = std::dynamic_pointer_cast<FriendListViewCell>(
      screen->friendList()->cellForRowAtIndexPath(ui::IndexPath(0, memberRow)));
  ASSERT_TRUE(row);
  // The demo's member list marks its creator with privilege "0", not the leader value, so the
  // screen gives nobody a delete button here (the leader's buttons are covered above); the
  // removal is the one the row's delete button runs.
  row->deleteCell();
  settle();

  const std::string path = "/20001/enterprise/1/group/50001/kick_members";
  ASSERT_TRUE(waitFor([&] { return !requestsTo(path).empty(); }));
  EXPECT_EQ("PUT", requestsTo(path)[0].method);
  // The body is parsed before the comparison, so key order and spacing do not matter.
  EXPECT_EQ(Value::dictionary({{"idList", Value::array({Value::dictionary({{"server", Value("20002")}})})}}),
            base::Json::parse(requestsTo(path)[0].body));
  // One row left on the screen and the server's answer below are checked apart, since either could
  // change without the other.
  ASSERT_TRUE(waitFor([&] { return screen->friends().size() == 1; }));
  EXPECT_EQ("20001", screen->friends()[0]["_group_members_user_id"].stringValue());
  EXPECT_FALSE(core.server().groups()->isMember("50001", "20002"));
}

}  // namespace
}  // namespace group_member_manage_test
