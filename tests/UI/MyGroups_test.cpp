// The groups home's "mine" page and the created-and-joined list, over the stored groups of the
// signed-in user: the split by creator id, folding with the right rows, fold states kept across
// the re-reads, the popup's kinds and the shield mark, the full-group alert at and past the
// limit and the invitation sheet otherwise; the list made by class name switching its two kinds.
// A PNG of the page with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ModalPanel.h"
#include "Platform/Kit/SegmentedControl.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"
#include "UI/Group/Controllers/CreateGroupController.h"
#include "UI/Group/Controllers/MyGroupListController.h"
#include "UI/Group/Controllers/MyTeamController.h"
#include "UI/Group/GroupExtension.h"
#include "UI/Group/Views/MyGroupTitleCell.h"
#include "UI/Group/Views/MyTeamItemCell.h"
#include "UI/Group/Views/PopupView.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "UI/Weibo/Controllers/WeiBoFriendController.h"
#include "tests/UI/ControlsTestSupport.h"

namespace my_groups_test {
namespace {

using base::Value;
using Strings = std::vector<std::string>;

// The signed-in user's id. It fills the owner column of each row and stands as creator or manager
// where a test gives the user that role.
constexpr const char* kMe = "20001";

// Builds one row as the _groups table keeps it: keys carry the table's name as a prefix, and
// counts and flags are strings. _groups_userId is the owner of the row and is kMe throughout,
// while _groups_user_id is the group's creator, the column the created and joined split rests on.
// The default 10 of 100 members keeps a group well below its limit.
Value groupRow(const std::string& id, const std::string& creator, const std::string& manager,
               const std::string& count = "10", const std::string& limit = "100") {
  return Value::dictionary({{"_groups_id", id},
                            {"_groups_userId", kMe},
                            {"_groups_user_id", creator},
                            {"_groups_manager_id", manager},
                            {"_groups_name", "组" + id},
                            {"_groups_type", "0"},
                            {"_groups_status", "0"},
                            {"_groups_member_count", count},
                            {"_groups_max_member", limit},
                            {"_groups_description", "一起"},
                            {"_groups_disabled", "false"}});
}

class MyGroupsTest : public ::testing::Test {
 protected:
  // The server starts first because the app is started with one of its accounts. The window and
  // the navigation stack come after the app, and the groups table is emptied last, so a test
  // begins with no stored group and a plain root controller.
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    // Queued requests stay unsent unless a test calls startOutboxNow, so most tests here work on
    // the local store alone.
    app.startOutbox = false;
    app.extensions.push_back(std::make_shared<GroupExtension>());
    core_.startApp(app);
    // A signed-in student, not a guest: the create row opens the form.
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小明")}}));
    StandInScreen::registerStandIns();
    ui::Application::resetForTesting();
    window_ = ui::Window::create();
    window_->makeKeyAndVisible();
    nav_ = TabrinNavigationController::create(base::make<BaseTabrinController>());
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    core_.task().runUntilIdle();
    // Only this test's groups: what the login's request stored is cleared.
    base::make<BaseDAO>("_groups")->excute("DELETE FROM _groups", 0, false);
    // The delete is not taken as done when the call returns, so the table is polled until it is
    // empty. The condition "1" is true for each row, which makes this a count of the whole table.
    ASSERT_TRUE(core_.task().runUntil([&] { return count("1") == 0; }, 20.0));
  }
  // The alert and the root controller are dropped before the stack and the window they belong to.
  // The screen height is global, so without the last line later tests in the same process would
  // run on the short screen.
  void TearDown() override {
    ui::AlertPresenter::resetForTesting();
    window_->setRootViewController(nullptr);
    nav_.reset();
    window_.reset();
    ui::Application::resetForTesting();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }
  // Saves a row and waits until exactly one row with its id can be read back, so a page opened or
  // a message sent afterwards finds it. A failed assertion leaves only this helper: the test is
  // marked as failed but goes on.
  void store(const Value& row) {
    base::make<BaseDAO>("_groups")->save(row, 0, false);
    const std::string id = row["_groups_id"].stringValue();
    ASSERT_TRUE(core_.task().runUntil([&] { return count("_groups_id = '" + id + "'") == 1; }, 20.0)) << id;
  }
  // Takes a bare SQL condition, since it is put straight after WHERE, and counts the rows that
  // meet it at the moment of the call.
  static std::size_t count(const std::string& where) {
    return base::make<BaseDAO>("_groups")->searchWithSQL("SELECT * FROM _groups WHERE " + where, 0, true).count();
  }
  // Pushes the page, loads its view by hand at 320 by 400, lays it out and then runs the pending
  // tasks, so the stored groups have been read when it returns. Rows stored later show only after
  // a message makes the page read again.
  std::shared_ptr<MyTeamController> openPage() {
    auto page = base::make<MyTeamController>();
    nav_->pushViewController(page, false);
    page->viewDidLoadWithMaxSize(gfx::Size(320, 400));
    window_->layoutIfNeeded();
    core_.task().runUntilIdle();
    return page;
  }
  // Gives the ids in the section's own order without sorting, so comparisons with it check the
  // order as well as the members.
  static Strings ids(const FoldSectionInfo& section) {
    Strings out;
    const Value& list = section.contentList();
    for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list[i].objectAs<DMGroup>()->groupId);
    return out;
  }
  // The title is row 0 and counts too: a folded section has 1 row, and an unfolded one has 1 plus
  // the number of its groups.
  static std::size_t rows(MyTeamController& page, std::size_t section) {
    return page.tableView()->numberOfRowsInSection(section);
  }
  // Calls the table's delegate method directly instead of sending a touch, then lays the table out
  // so that cells can be asked for at their new places.
  void tapTitle(MyTeamController& page, std::size_t section) {
    page.didSelectRowAtIndexPath(*page.tableView(), ui::IndexPath(section, 0));
    page.tableView()->layoutIfNeeded();
  }

  // Declared first, so it is built before the window and the stack and destroyed after them.
  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

// Section 0 holds the created groups, section 1 the joined ones, and section 2 is the lone row
// that opens the create form.
TEST_F(MyGroupsTest, GroupsSplitByCreatorFoldWithTheirRowsAndKeepTheirFoldAcrossRereads) {
  store(groupRow("G1", kMe, kMe));
  store(groupRow("G2", "20002", kMe));  // managed, not created: joined
  store(groupRow("G3", "20004", "20004"));
  auto page = openPage();
  EXPECT_EQ((Strings{"G1"}), ids(*page->sectionArray()[0]));
  EXPECT_EQ((Strings{"G2", "G3"}), ids(*page->sectionArray()[1]));
  EXPECT_TRUE(page->sectionArray()[2]->contentList().count() == 0);
  // A freshly opened page has its sections folded, so only the title rows are there although
  // groups are stored.
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(1u, rows(*page, s)) << s;
  auto title = std::dynamic_pointer_cast<MyGroupTitleCell>(page->tableView()->cellForRowAtIndexPath(ui::IndexPath(1, 0)));
  ASSERT_TRUE(title);
  EXPECT_EQ("我加入的小组", title->titleLabel()->text());
  // The remark counts the section's groups, here G2 and G3, even while they are folded away.
  EXPECT_EQ("(共2个)", title->remarkLabel()->text());

  // Unfold, fold, unfold: the rows follow the content; the create row never unfolds.
  struct Step {
    std::size_t section;
    std::size_t rowsAfter;
  };
  // The steps build on each other. Section 1 opens to its title plus G2 and G3, section 0 to its
  // title plus G1, then section 1 closes to 1 row and opens again to 3. Both are left unfolded,
  // which the re-reads below rely on, and the last step is the tap that opens the form.
  const Step steps[] = {{1, 3}, {0, 2}, {1, 1}, {1, 3}, {2, 1}};
  for (const Step& s : steps) {
    tapTitle(*page, s.section);
    EXPECT_EQ(s.rowsAfter, rows(*page, s.section)) << s.section;
  }
  // The tap on section 2 in the last step need not push the form at once, so the stack is polled
  // until something else is on top.
  ASSERT_TRUE(core_.task().runUntil([&] { return nav_->topViewController() != page; }, 20.0));
  auto create = std::dynamic_pointer_cast<CreateGroupController>(nav_->topViewController());
  ASSERT_TRUE(create);
  EXPECT_FALSE(create->groupTag()) << "opened without a category";
  nav_->popViewControllerAnimated(false);
  ASSERT_TRUE(core_.task().runUntil([&] { return nav_->topViewController() == page; }, 20.0));

  // A new joined group and a re-read on each change announcement: the unfolded stay unfolded.
  for (int type : {kTaskMsgPushedGroupLeft, kTaskMsgSaveChangedGroup, kTaskMsgGroupDetailsChanged}) {
    SCOPED_TRACE(type);
    // The message type is part of the id, so each round adds a group of its own. Its creator is
    // 20002, which puts it among the joined ones.
    store(groupRow("N" + std::to_string(type), "20002", "20002"));
    Global::sendMessageToControllers(type, 0, Value());
    core_.task().runUntilIdle();
    EXPECT_EQ(2u, rows(*page, 0));
    // Section 1 grows by one each round, so its rows are measured against the list: 3, 4 and 5
    // groups give 4, 5 and 6 rows.
    EXPECT_EQ(1 + ids(*page->sectionArray()[1]).size(), rows(*page, 1));
  }
  // The two groups from the start and one from each of the three rounds. The check inside the loop
  // would also hold for a list that was not read again; this fixed number would not.
  EXPECT_EQ(5u, ids(*page->sectionArray()[1]).size());

  page->tableView()->layoutIfNeeded();
  auto image = controls_test::renderScreen("groups-mine");
  ASSERT_TRUE(image);
  auto row = std::dynamic_pointer_cast<MyTeamItemCell>(page->tableView()->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(row);
  EXPECT_EQ("组G1", row->teamTitleL()->text());
  // Probe areas are turned from the view's own bounds into window coordinates, the ones the
  // rendered picture is read in.
  const gfx::Rect name = row->teamTitleL()->convertRectToView(row->teamTitleL()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, name, 0, 0, 0, 60)) << "the group's name is drawn";
  const gfx::Rect header = title->titleLabel()->convertRectToView(title->titleLabel()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, header, 0, 0, 0, 60)) << "the section title is drawn";
  auto mine = std::dynamic_pointer_cast<MyGroupTitleCell>(page->tableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(mine);
  const gfx::Rect icon = mine->logoImageView()->convertRectToView(mine->logoImageView()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, icon, 0x3a, 0x7b, 0xd5, 40)) << "the created groups' icon";
  const gfx::Rect more = row->functionBtn()->convertRectToView(row->functionBtn()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*image, more, 0x9e, 0x7f, 0x39, 40)) << "the more button";

  // The create row's arrow points right (the up arrow turned a quarter): ink at its tip, the
  // middle of its left side clear, as an arrow and not a solid bar.
  page->tableView()->scrollToRowAtIndexPath(ui::IndexPath(2, 0), ui::TableViewScrollPosition::Bottom, false);
  // The create row lies below 2 rows of section 0 and 6 of section 1, so it is scrolled into view
  // first. The scroll is not animated, and one layout pass is enough before drawing.
  page->tableView()->layoutIfNeeded();
  image = controls_test::renderScreen("groups-mine-create");
  ASSERT_TRUE(image);
  auto createRow = std::dynamic_pointer_cast<MyGroupTitleCell>(page->tableView()->cellForRowAtIndexPath(ui::IndexPath(2, 0)));
  ASSERT_TRUE(createRow && createRow->foldImageView());
  const ui::ImageView& arrow = *createRow->foldImageView();
  // The centre stays put when a view is turned, so the probes are measured from it. It is given in
  // the superview's coordinates, hence the conversion starts there.
  const gfx::Point mid = arrow.superview()->convertPointToView(arrow.center(), window_.get());
  // Turned, the 24 by 6 picture stands 6 wide and 24 high around its centre.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(mid.x + 1, mid.y - 2, 2, 4), 0x8a, 0x8a, 0x8a, 30))
      << "the tip, at the right";
  // The turned picture reaches from mid.x - 3 to mid.x + 3. The tip was looked for between +1 and
  // +3; this looks at the same height between -3 and -1, where a solid bar would leave ink.
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(mid.x - 3, mid.y - 2, 2, 4), 0x8a, 0x8a, 0x8a, 30))
      << "nothing at the middle of the left side";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(mid.x - 3, mid.y - 9, 2, 4), 0x8a, 0x8a, 0x8a, 30))
      << "an arm, up at the left";
}

// Shields a joined group and then accepts its messages again, checking the popup, the mark on the
// cell, the group in the list and the stored setting in each round.
TEST_F(MyGroupsTest, PopupKindsFollowTheShieldAndTheMarkChangesAtOnce) {
  store(groupRow("J1", "20002", "20002"));
  store(groupRow("J2", "20002", "20002"));
  store(groupRow("J3", "20002", "20002"));
  auto page = openPage();
  tapTitle(*page, 1);
  ASSERT_EQ(4u, rows(*page, 1));
  // The cell is looked up afresh at each use, because a cell fetched before a layout need not be
  // the one that shows the row afterwards.
  auto cellAt = [&](std::size_t r) {
    return std::dynamic_pointer_cast<MyTeamItemCell>(page->tableView()->cellForRowAtIndexPath(ui::IndexPath(1, r)));
  };
  auto cell = cellAt(3);
  ASSERT_TRUE(cell);
  // The button carries its place in its tag, 10003 for section 1, row 3. actionClicked is handed
  // only the button, and the page must arrive at that same section and row.
  EXPECT_EQ(10003, cell->functionBtn()->tag());
  // Row 3 is list index 2, since row 0 is the title. The id is kept to show that a pick leaves the
  // group in its place.
  const std::string third = ids(*page->sectionArray()[1])[2];

  // kinds are the button tags the popup must offer before the pick, and markAfter is the shield's
  // state after it. pick only labels the trace: the button pressed is the third in the menu.
  struct Case {
    int pick;
    std::vector<int> kinds;
    bool markAfter;
  };
  // The order matters. The group starts unshielded, so the third button has tag 2 and sets the
  // mark; only then does the popup offer tag 3, which takes the mark away.
  const Case cases[] = {{MyTeamController::kItemShield, {0, 1, 2}, true},
                        {MyTeamController::kItemAccept, {0, 1, 3}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    cell = cellAt(3);
    ASSERT_TRUE(cell);
    page->actionClicked(*cell->functionBtn());
    EXPECT_EQ(1, page->currentSection());
    EXPECT_EQ(3, page->currentRow());
    ASSERT_TRUE(page->popup());
    std::vector<int> kinds;
    for (const auto& b : page->popup()->menuArray()) kinds.push_back(b->tag());
    EXPECT_EQ(c.kinds, kinds);
    page->popup()->menuItemClicked(*page->popup()->menuArray()[2]);
    // A pick ends the popup's hold on the row: the current section goes back to -1, meaning none.
    EXPECT_EQ(-1, page->currentSection());
    page->tableView()->layoutIfNeeded();
    cell = cellAt(3);
    ASSERT_TRUE(cell);
    EXPECT_EQ(c.markAfter, !cell->shieldImageView()->isHidden()) << "at once, before the store answers";
    EXPECT_EQ(c.markAfter, page->groupAt(1, 3)->shielded != 0);
    EXPECT_EQ(third, page->groupAt(1, 3)->groupId);
    core_.task().runUntilIdle();
    // Read through a new dao after the pending tasks have run, so the answer comes from the store
    // and not from the group object held by the page.
    EXPECT_EQ(c.markAfter, GroupSettingDao().isShieldedOffWithGroupID(third)) << "stored";
  }
  // A tap outside cancels: nothing changes.
  page->actionClicked(*cellAt(1)->functionBtn());
  page->popup()->bgbtnClicked();
  EXPECT_EQ(-1, page->currentRow());
}

// The groups are made straight from rows and not stored, because inviteForGroup takes the group
// itself and needs no place in the list.
TEST_F(MyGroupsTest, AGroupAtOrPastItsLimitGetsTheAlertAndAnyOtherTheSheet) {
  struct Case {
    const char* count;
    const char* limit;
    const char* manager;
    const char* alert;  // nullptr: the invitation sheet
  };
  // 9 of 10 leaves room and brings the sheet, while 10 of 10 and 11 of 10 bring the alert. The
  // creator is 20002 in each case, so it is the manager's id that chooses between the two
  // messages.
  const Case cases[] = {
      {"9", "10", kMe, nullptr},
      {"10", "10", kMe, MyTeamController::kFullManagerMessage},
      {"11", "10", "20002", MyTeamController::kFullMessage},  // past the limit is full too
  };
  auto page = openPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + "/" + c.limit);
    auto group = base::make<DMGroup>();
    group->convertFromDBDic(groupRow("F", "20002", c.manager, c.count, c.limit));
    page->inviteForGroup(group);
    // The alert and the sheet both go through the same presenter, so a panel is expected either
    // way and its title tells which one it is.
    auto panel = ui::AlertPresenter::currentAlert();
    ASSERT_TRUE(panel);
    if (c.alert) {
      EXPECT_EQ(MyTeamController::kFullTitle, panel->title());
      auto alert = std::dynamic_pointer_cast<ui::AlertView>(panel);
      ASSERT_TRUE(alert);
      EXPECT_EQ(c.alert, alert->message());
    } else {
      EXPECT_EQ(MyTeamController::kInviteSheetTitle, panel->title());
      // The third button: the outside-account friends with the invitation text.
      ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("邀请第三方好友"));
  ASSERT_TRUE(core_.task().runUntil([&] { return nav_->topViewController() != page; }, 20.0));
      auto weibo = std::dynamic_pointer_cast<WeiBoFriendController>(nav_->topViewController());
      ASSERT_TRUE(weibo);
      EXPECT_EQ(MyTeamController::kWeiBoFriendScreen, weibo->getClass()->name());
      EXPECT_EQ(2, weibo->weiBoType());
      EXPECT_EQ(page->inviteText(), weibo->inviteText());
      // Popping to the root takes the page off the stack as well. It is pushed again so that the
      // next case starts with the page on top.
      nav_->popToRootViewControllerAnimated(false);
      nav_->pushViewController(page, false);
    }
    EXPECT_EQ("组F", page->currentGroup()->name);
    // Clears the panel so that the next case cannot read this one's as its own.
    ui::AlertPresenter::resetForTesting();
    core_.task().runUntilIdle();
  }
  EXPECT_NE(std::string::npos, page->inviteText().find("加入了\"组F\"小组"));
}

// confirmInviteFriend gets only the friends; the group comes from the page, where inviteForGroup
// has set it.
TEST_F(MyGroupsTest, OnlyANonEmptyChoiceOfFriendsIsSentAsTheGroupsInvitation) {
  // SetUp leaves the outbox stopped, and this test needs its request to reach the server.
  core_.startOutboxNow();
  auto page = openPage();
  auto group = base::make<DMGroup>();
  group->convertFromDBDic(groupRow("50001", kMe, kMe));
  page->inviteForGroup(group);
  // Only the page's current group is wanted here, so the panel that came with it is dropped.
  ui::AlertPresenter::resetForTesting();
  // The server records the app's other requests too, so only the PUT to this group's path is
  // counted. The path holds the user's id and the group's id.
  auto invitations = [&] {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.method == "PUT" && r.path == "/20001/enterprise/1/group/50001") out.push_back(r);
    return out;
  };
  page->confirmInviteFriend(Value::dictionary());
  page->confirmInviteFriend(Value());
  // The chosen ones next: once it is out, the empty choices before it would have gone first.
  page->confirmInviteFriend(Value::dictionary({{"20002", Value(1)}}));
  ASSERT_TRUE(core_.task().runUntil([&] { return !invitations().empty(); }, 20.0));
  // Runs what is still pending after the first arrival, so a second invitation would be seen by
  // the exact count below.
  core_.task().runUntilIdle();
  const auto sent = invitations();
  ASSERT_EQ(1u, sent.size());
  // The friend's id is the key of the chosen dictionary, and it is the key that must turn up in
  // the body.
  EXPECT_NE(std::string::npos, sent[0].body.find("idList")) << sent[0].body;
  EXPECT_NE(std::string::npos, sent[0].body.find("20002")) << sent[0].body;
}

TEST_F(MyGroupsTest, TheListMadeByNameSwitchesBetweenCreatedAndJoined) {
  store(groupRow("C1", kMe, kMe));
  store(groupRow("C2", kMe, kMe));
  store(groupRow("J1", "20002", kMe));
  // The class is found in the registry by its name, so the test fails here if the list is not
  // registered.
  const base::Class* cls = base::Class::named("MyGroupListController");
  ASSERT_TRUE(cls);
  auto list = std::dynamic_pointer_cast<MyGroupListController>(cls->createInstance());
  ASSERT_TRUE(list);
  nav_->pushViewController(list, false);
  core_.task().runUntilIdle();
  // Sorted before comparing, so this test checks which groups are shown and not their order.
  auto shown = [&] {
    Strings out;
    for (const auto& g : list->groupList()) out.push_back(g->groupId);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(0, list->myGroupType());
  EXPECT_EQ((Strings{"C1", "C2"}), shown());
  struct Case {
    int segment;
    int kind;
    Strings ids;
  };
  // Going back to segment 0 shows that a switch replaces the list and does not add to it. J1 is
  // managed by the user but created by 20002, so it belongs to the joined kind.
  const Case cases[] = {{0, 0, {"C1", "C2"}}, {1, 1, {"J1"}}, {0, 0, {"C1", "C2"}}};
  for (const Case& c : cases) {
    list->segmentedControl()->setSelectedSegmentIndex(c.segment);
    // The handler is called by hand once the index is set, as it is given the control. No tasks
    // are run afterwards, so the new list must be in place when it returns.
    list->actionTabChanged(*list->segmentedControl());
    EXPECT_EQ(c.kind, list->myGroupType());
    EXPECT_EQ(c.ids, shown());
  }
}

}  // namespace
}  // namespace my_groups_test
