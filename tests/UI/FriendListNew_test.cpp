// The friends tab with its two retractable sections: the store reads and the request at each
// load, the reloads that never consume the result, the friends without the secretary told to
// the invitation screen, online friends first, the header's geometry and what its entries
// open, the search table over both sections, title taps toggling a section, friend taps
// opening the space from both tables, the result view over a board host's scroll view,
// deleting rows, the alias editor, and renders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/SearchDisplayController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Net/XmppStream.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/AppComponent/AppComponentManagerDelegate.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/FullPinyin.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinBoardController.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Friend/Controllers/MyNearByViewController.h"
#include "UI/PersonalMessage/Controllers/FriendListSectionController.h"
#include "UI/PersonalMessage/Controllers/FriendListViewControllerNew.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "tests/UI/ControlsTestSupport.h"

namespace friend_list_new_test {
namespace {

using base::Value;
using controls_test::probe;

// The signed-in user's id. SetUp puts it in the account, the bus expects it with both store reads,
// and the friend request carries it in its path.
constexpr const char* kMe = "40001";

// Builds one row as the store returns it. `close` sets both sms states to "2"; a `flag` of "true"
// marks the secretary.
Value friendRow(const std::string& id, const std::string& name, const std::string& mobile, bool close = false,
                const std::string& flag = "false") {
  // Two ids tell the same friend apart: the row's own id has an "f" in front, the user's id is
  // bare. For id "2" they are "f2" and "2", so a test can see which of them a message carries.
  return Value::dictionary({{"_friends_id", Value("f" + id)},
                            {"_friends_friend", Value(id)},
                            {"_friends_name", Value(name)},
                            {"_friends_alias", Value("旧名")},
                            {"_friends_mobile", Value(mobile)},
                            {"_friends_avatar", Value("a" + id + ".jpg")},
                            {"_friends_status", Value("0")},
                            {"_friends_fstate", Value("2")},
                            {"_friends_ustate", Value("2")},
                            {"_friends_fsmsstate", Value(close ? "2" : "0")},
                            {"_friends_usmsstate", Value(close ? "2" : "0")},
                            {"_friends_flag", Value(flag)},
                            {"_friends_pinyin", Value(FullPinyin::stringByMixingWithPinyin(name))}});
}

// Plays the store's two friend reads for the signed-in user and records what is sent.
class Bus : public MessageHandle {
 public:
  // Answers the two store reads by type and files everything else in `sent` with an empty reply,
  // so reads do not turn up in argsOf(). A read for another user fails the test but still gets its
  // list.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadFriendsNotClose || type == kTaskMsgReadCloseFriends) {
      ++reads;
      EXPECT_EQ(arg.stringValue(), kMe);
      // The copy keeps rows that a test appends later out of an answer already given; the screen
      // has to read again to see them.
      return (type == kTaskMsgReadFriendsNotClose ? friends : closeFriends).copy();
    }
    sent.push_back({type, arg});
    return {};
  }
  // Keeps the order of sending and gives an empty list when nothing of the type was sent, so its
  // size is the number of requests.
  std::vector<Value> argsOf(int type) const {
    std::vector<Value> out;
    for (const auto& s : sent) {
      if (s.first == type) out.push_back(s.second);
    }
    return out;
  }
  Value friends = Value::array();
  Value closeFriends = Value::array();
  std::vector<std::pair<int, Value>> sent;
  int reads = 0;
};

// Takes the component manager's place for launches: an entry that starts a component leaves its
// number here and no screen opens.
class LaunchRecorder : public AppComponentManagerDelegate {
 public:
  void appComponentOrderChanged(const std::uint16_t*, int) override {}
  void launchAppComponent(std::uint16_t type) override { launched.push_back(type); }
  // Held as int so that it compares directly with the expected values in the tests, where -1
  // stands for no launch.
  std::vector<int> launched;
};

// Hands a presence stanza straight to the handler, so no connection is needed. Tests call it
// before open(), because the first read already puts the online friends in front.
void setOnline(const std::string& id) {
  XMPPConnetHandle::sharedInstance()->didReceiveStanza(net::XmppStanza{
      "presence", "", "<presence from='" + id + "@tabrin/a'><show>chat</show></presence>"});
}

// For the lists the screen holds; the overload below does the same for a store or broadcast array.
std::vector<std::string> namesOf(const std::vector<Value>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r["_friends_name"].stringValue());
  return out;
}

std::vector<std::string> namesOf(const Value& rows) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < rows.count(); ++i) out.push_back(rows[i]["_friends_name"].stringValue());
  return out;
}

// The bus plays the store and the server, the recorder catches component launches, and the host
// records what the screen sends to other screens. A test fills or changes the bus's lists, calls
// open(), and then works on `screen_`.
class FriendListNewTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // These singletons outlive a test, so they are dropped before the account is set as well as in
    // TearDown; otherwise friends set online by one test would change the order of the list in the
    // next.
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    XMPPConnetHandle::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    StandInScreen::registerStandIns();
    MyNearByViewController::staticClass();
    recorder_ = std::make_shared<LaunchRecorder>();
    AppComponentManager::sharedManager()->setDelegate(recorder_);
    bus_ = base::make<Bus>();
    // The names and numbers are chosen for the searches: Chinese and Latin names, quotes, a
    // backslash, and two rows without a number. Six friends plus the title make the seven rows the
    // tests expect in section 1.
    for (Value row : {friendRow("1", "张三", "13912345678"), friendRow("2", "李四", "13800001111"),
                      friendRow("3", "Li Lei", "13700002222"), friendRow("4", "O'Brien \"Bob\"", ""),
                      friendRow("5", "back\\slash", "13500004444"), friendRow("6", "小秘书", "", false, "true")}) {
      bus_->friends.append(row);
    }
    for (Value row : {friendRow("7", "赵四", "13399990000", true), friendRow("8", "Lily", "15300001111", true)}) {
      bus_->closeFriends.append(row);
    }
    Global::registerMessageHandle(bus_);
  }
  void TearDown() override {
    // The screens go first, from the window inwards, and the loop then runs what they left queued
    // while the bus and the singletons are still there to answer it.
    window_->setRootViewController(nullptr);
    nav_.reset();
    screen_.reset();
    host_.reset();
    env_.runUntilIdle();
    Global::resetForTesting();
    XMPPConnetHandle::releaseInstance();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // The tab hosted in a screen of a navigation stack, as the hub hosts it.
  void open(bool canEdit = true, std::shared_ptr<BaseViewController> host = nullptr) {
    // Made even when the caller brings a host of its own; in that case it stays outside the
    // navigation stack, and the caller compares against its own host.
    host_ = base::make<controls_test::RecordingScreen>();
    if (!host) host = host_;
    nav_ = ui::NavigationController::create(host);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    // Made by class name, so the test also covers the name under which the screen is registered.
    screen_ = std::dynamic_pointer_cast<FriendListViewControllerNew>(
        base::Class::named("FriendListViewControllerNew")->createInstance());
    ASSERT_TRUE(screen_) << "made by name";
    // Has to come before the view is first asked for below: it decides whether the header gets its
    // two add buttons and how wide the search bar is.
    screen_->setCanEdit(canEdit);
    host->addChildViewController(screen_);
    host->view()->addSubview(screen_->view());
    // The screen is told its size once its view is in the host and before it hears that it has
    // moved there.
    screen_->viewDidLoadWithMaxSize(gfx::Size(320, 460));
    screen_->didMoveToParentViewController(host.get());
    window_->layoutIfNeeded();
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // Empties the field before typing, since insertText adds to what is there: without that, "li"
  // after "zs" would search for "zsli".
  void search(const std::string& text) {
    ui::TextField* field = screen_->searchBar()->searchField();
    field->setText("");
    field->insertText(text);
  }
  ui::TableView& main() { return *screen_->tableViewNoramal(); }
  // Asks the screen and not the table, so a row that is scrolled out of sight can be had too. The
  // result is null when the row is not a friend cell.
  std::shared_ptr<FriendListViewCell> cellAt(ui::TableView& table, std::size_t section, std::size_t row) {
    return std::dynamic_pointer_cast<FriendListViewCell>(
        screen_->cellForRowAtIndexPath(table, ui::IndexPath(section, row)));
  }
  // Lets pending work finish, then collects the space requests since open() made the host. The
  // list grows through a test, so a second tap is checked at index 1.
  std::vector<Value> spacesOpened() {
    env_.fastForwardUntilNoTasksRemain(60);
    std::vector<Value> out;
    for (const auto& r : host_->results) {
      if (r.type == kTaskMsgOpenPersonalSpace) out.push_back(r.arg);
    }
    return out;
  }

  std::shared_ptr<LaunchRecorder> recorder_;
  std::shared_ptr<Bus> bus_;
  std::shared_ptr<controls_test::RecordingScreen> host_;
  std::shared_ptr<ui::NavigationController> nav_;
  std::shared_ptr<FriendListViewControllerNew> screen_;
};

TEST_F(FriendListNewTest, TwoSectionsFromTheStoreAndTheRequestAtEachLoad) {
  open();
  // The store is read and the server is asked as well; a single load sends a single request.
  ASSERT_EQ(bus_->argsOf(kTaskMsgFriends).size(), 1u);
  EXPECT_EQ(bus_->argsOf(kTaskMsgFriends)[0].stringValue(),
            ApiURL::make("/%@/friend?after=0&limit=500&version=1", {kMe}));
  EXPECT_EQ(main().numberOfSections(), 2u);
  EXPECT_EQ(screen_->smsFriendList()->SectionTitle(), "我的密友");
  EXPECT_EQ(screen_->smsFriendList()->subTitle(), "(给电信用户发免费短信)");
  EXPECT_EQ(screen_->campusFriendList()->SectionTitle(), "我的好友");
  EXPECT_EQ(screen_->campusFriendList()->subTitle(), "");
  // Close friends closed, friends open.
  EXPECT_EQ(main().numberOfRowsInSection(0), 1u);
  // The title is itself row 0 of its section: the open section counts 1 + 6 friends, while the
  // closed one shows its title alone.
  EXPECT_EQ(main().numberOfRowsInSection(1), 7u);
  // Closing a section hides rows but does not empty its list: both close friends are loaded
  // although the table shows none of them.
  EXPECT_EQ(namesOf(screen_->smsFriendArr()), (std::vector<std::string>{"赵四", "Lily"}));
  // The search sections: same titles, no subtitle, open.
  EXPECT_EQ(screen_->searchsmsFriendList()->SectionTitle(), "我的密友");
  EXPECT_EQ(screen_->searchsmsFriendList()->subTitle(), "");
  EXPECT_TRUE(screen_->searchsmsFriendList()->isOpen());
  EXPECT_TRUE(screen_->searchCampusFriendList()->isOpen());

  struct Height {
    std::size_t section, row;
    double height;
  };
  // Row 0 is a title, 44 high; the rows under it are friends, 55 high.
  for (const Height& h : {Height{0, 0, 44}, Height{1, 0, 44}, Height{1, 1, 55}, Height{1, 6, 55}}) {
    EXPECT_EQ(main().rectForRowAtIndexPath(ui::IndexPath(h.section, h.row)).height(), h.height);
  }
  // The titles are rows, so a section header would add an empty band above each of them.
  EXPECT_EQ(screen_->heightForHeaderInSection(main(), 0), 0);
}

TEST_F(FriendListNewTest, FriendChangesReloadAndTellTheFriendsWithoutTheSecretary) {
  open();
  // Every read tells the invitation screen the friends, the secretary left out.
  auto told = [&] {
    // Looks from the newest record backwards, so after several reloads it gives the latest list
    // told. The "(none)" entry makes a missing broadcast readable in a failure.
    env_.fastForwardUntilNoTasksRemain(60);
    for (auto it = host_->results.rbegin(); it != host_->results.rend(); ++it) {
      if (it->type == kTaskMsgFriendsForInvite) return namesOf(it->arg);
    }
    return std::vector<std::string>{"(none)"};
  };
  // Five names from six rows: the secretary stays in the screen's own list and is left out only of
  // what is told.
  EXPECT_EQ(told(), (std::vector<std::string>{"张三", "李四", "Li Lei", "O'Brien \"Bob\"", "back\\slash"}));
  struct Case {
    int type;
    bool reloads;
  };
  for (const Case& c : {Case{kTaskMsgSaveFriends, true}, Case{kTaskMsgSaveMoreFriends, true},
                        Case{kTaskMsgFriendsRefresh, true}, Case{kTaskMsgPresenceChanged, false},
                        Case{kTaskMsgFriends, false}}) {
    SCOPED_TRACE(c.type);
    // The store grows by a row in both lists before each message, so a reload shows as a new count
    // and a skipped one as the old count.
    bus_->friends.append(friendRow("9" + std::to_string(c.type), "新朋友", ""));
    bus_->closeFriends.append(friendRow("8" + std::to_string(c.type), "新密友", "", true));
    const std::size_t friends = screen_->campusFriendArr().size();
    const std::size_t close = screen_->smsFriendArr().size();
    EXPECT_FALSE(screen_->handleMessage(c.type, 0, Value())) << "never consumed";
    // Returning false leaves the message to other screens that wait for the same type.
    EXPECT_EQ(screen_->campusFriendArr().size(), c.reloads ? bus_->friends.count() : friends);
    EXPECT_EQ(screen_->smsFriendArr().size(), c.reloads ? bus_->closeFriends.count() : close);
    // The table has to follow the list in both cases: the friends plus the title row.
    EXPECT_EQ(main().numberOfRowsInSection(1), screen_->campusFriendArr().size() + 1);
  }
  // The secretary left out, and two friends came after the last reload.
  EXPECT_EQ(told().size(), bus_->friends.count() - 1 - 2);
  EXPECT_EQ(bus_->argsOf(kTaskMsgFriends).size(), 1u) << "reloads ask the server nothing";
  // Both "true" and "1" count as the secretary's flag, so only "b" with "false" remains.
  const std::vector<Value> rows = {friendRow("a", "a", "", false, "true"), friendRow("b", "b", ""),
                                   friendRow("c", "c", "", false, "1")};
  EXPECT_EQ(namesOf(FriendListViewControllerNew::remvoeSecretary(rows)), std::vector<std::string>{"b"});
}

TEST_F(FriendListNewTest, OnlineFriendsComeFirstInStoreOrder) {
  // Friend 5 comes online before friend 2, yet 2 is expected first: within the online group the
  // store's order decides, not the order of arrival.
  setOnline("5");
  setOnline("2");
  open();
  EXPECT_EQ(namesOf(screen_->campusFriendArr()),
            (std::vector<std::string>{"李四", "back\\slash", "张三", "Li Lei", "O'Brien \"Bob\"", "小秘书"}));
  auto first = cellAt(main(), 1, 1);
  ASSERT_TRUE(first);
  // Row 1 is the first friend under the title, and its cell is known by the row id "f2", not by
  // the user id "2".
  EXPECT_EQ(first->contentId(), "f2");
}

TEST_F(FriendListNewTest, HeaderGeometryAndWhatItsEntriesOpen) {
  struct Case {
    bool canEdit;
    gfx::Rect bar;
  };
  // With editing, the bar ends at 176, six points before the first add button at 182; without the
  // buttons it takes the full 320.
  for (const Case& c : {Case{true, gfx::Rect(0, 83, 176, 45)}, Case{false, gfx::Rect(0, 83, 320, 45)}}) {
    SCOPED_TRACE(c.canEdit);
    open(c.canEdit);
    EXPECT_EQ(main().tableHeaderView()->frame(), gfx::Rect(0, 0, 320, 127));
    EXPECT_EQ(screen_->menuBoard()->frame(), gfx::Rect(2, 0, 316, 83));
    EXPECT_EQ(screen_->searchBarFrame(), c.bar);
    EXPECT_EQ(screen_->searchBar()->frame(), c.bar);
    EXPECT_EQ(screen_->searchBar()->placeholder(), "搜索好友");
    ASSERT_TRUE(screen_->tmpSearchBarBackground());
    EXPECT_EQ(screen_->tmpSearchBarBackground()->alpha(), 0);
    // Without editing the buttons are not made at all, rather than made and hidden.
    EXPECT_EQ(screen_->addFriendButton() != nullptr, c.canEdit);
    EXPECT_EQ(screen_->addSMSFriendButton() != nullptr, c.canEdit);
  }
  EXPECT_EQ(screen_->searchController()->searchContentsController(), screen_->resultController());
  // The loop ended on a screen without editing, which has no add buttons, so a fresh one is opened
  // for the rest of the test.
  open(true);
  EXPECT_EQ(screen_->addFriendButton()->frame(), gfx::Rect(182, 92, 54, 27));
  EXPECT_EQ(screen_->addSMSFriendButton()->frame(), gfx::Rect(242, 92, 54, 27));

  // The four entries: side (320 - 4 - 24 - 60) / 4 = 58, 20 apart.
  struct Entry {
    int tag;
    double x;
    int launched;          // -1 for none
    const char* pushed;    // the class on top afterwards, or null
  };
  // Each x is the one before plus 58 + 20: 12, 90, 168, 246. The last entry ends at 304, which
  // leaves the same 12 points free at the right of the 316-point board.
  const Entry entries[] = {
      {9630, 12, 7, nullptr},
      {9631, 90, 42, nullptr},
      {9632, 168, -1, "MyNearByViewController"},
      {9633, 246, 31, nullptr},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.tag);
    auto* button = dynamic_cast<ui::Button*>(screen_->menuBoard()->viewWithTag(e.tag));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), gfx::Rect(e.x, 12, 58, 58));
    // The picture, then the words under it: both open the entry.
    const gfx::Point caption = screen_->menuBoard()->convertPointToView(
        gfx::Point(button->frame().midX(), button->frame().maxY() + 6), nullptr);
    for (const bool onWords : {false, true}) {
      SCOPED_TRACE(onWords ? "the caption" : "the picture");
      recorder_->launched.clear();
      if (onWords) {
        // This point is 6 below the button's frame, at 12 + 58 + 6 = 76 in the 83-point board, so
        // the tap lands on the words and not on the picture. It was converted to window
        // coordinates for the driver.
        driver_->tap(caption);
      } else {
        ASSERT_TRUE(driver_->tap(*button));
      }
      env_.fastForwardUntilNoTasksRemain(60);
      // Comparing the whole list also catches an entry that launches twice, or one that both
      // pushes a screen and launches a component.
      EXPECT_EQ(recorder_->launched, e.launched < 0 ? std::vector<int>{} : std::vector<int>{e.launched});
      if (e.pushed) {
        ASSERT_NE(nav_->topViewController(), host_);
        EXPECT_EQ(nav_->topViewController()->className(), e.pushed);
        // Back to the host before the next tap, or the pushed screen would cover the menu.
        nav_->popToRootViewControllerAnimated(false);
        env_.fastForwardUntilNoTasksRemain(60);
      } else {
        EXPECT_EQ(nav_->topViewController(), host_);
      }
    }
  }
  // One past the last entry's tag.
  screen_->actionToMenuItem(9634);
  EXPECT_EQ(nav_->topViewController(), host_) << "an unknown tag does nothing";

  ASSERT_TRUE(driver_->tap(*screen_->addFriendButton()));
  env_.fastForwardUntilNoTasksRemain(60);
  EXPECT_EQ(nav_->topViewController()->className(), "InviteFriendContainer");
  nav_->popToRootViewControllerAnimated(false);
  env_.fastForwardUntilNoTasksRemain(60);
  // The invitation screen is another feature's: opened only when registered.
  ASSERT_TRUE(driver_->tap(*screen_->addSMSFriendButton()));
  env_.fastForwardUntilNoTasksRemain(60);
  // Both outcomes are accepted, depending on whether the class is registered in this test program:
  // without it the tap leaves the host on top and no controller is kept.
  if (!base::Class::named("AddSMSFriendController")) {
    EXPECT_EQ(nav_->topViewController(), host_);
    EXPECT_FALSE(screen_->addsmsFriendController());
  } else {
    EXPECT_EQ(nav_->topViewController(), screen_->addsmsFriendController());
  }
}

TEST_F(FriendListNewTest, ATwelveElementSectionTogglesBetweenOneAndThirteenRows) {
  // Replaced before open(), since the load there is what reads the list.
  bus_->closeFriends = Value::array();
  for (int i = 0; i < 12; ++i) bus_->closeFriends.append(friendRow("c" + std::to_string(i), "密友", "", true));
  open();
  // The section starts closed with one row, so the first tap opens it to 12 + 1, the second closes
  // it and the third opens it again.
  const std::size_t expected[] = {13, 1, 13};
  for (std::size_t rows : expected) {
    screen_->didSelectRowAtIndexPath(main(), ui::IndexPath(0, 0));
    env_.fastForwardUntilNoTasksRemain(60);
    // The table's own count and the screen's answer are compared separately, because a toggle has
    // to change both together.
    EXPECT_EQ(main().numberOfRowsInSection(0), rows);
    EXPECT_EQ(screen_->numberOfRowsInSection(main(), 0), rows);
  }
  EXPECT_EQ(main().numberOfRowsInSection(1), 7u) << "the other section stays";
  EXPECT_TRUE(spacesOpened().empty()) << "a title tap only toggles";
}

TEST_F(FriendListNewTest, TheSearchTableOverBothSections) {
  open();
  // Focus in the bar is what starts the search; the test makes no other call for it.
  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  ASSERT_TRUE(screen_->searchController()->isActive());
  // The bar and the results lie on the result view over the host.
  EXPECT_EQ(screen_->resultController()->view()->superview(), host_->view().get());
  // The bar itself moves out of the table header, so its frame changes from the narrow one beside
  // the buttons to the full width at the top of the result view.
  EXPECT_EQ(screen_->searchBar()->superview(), screen_->resultController()->view().get());
  EXPECT_EQ(screen_->searchBar()->frame(), gfx::Rect(0, 0, 320, 45));
  EXPECT_EQ(screen_->tmpSearchBarBackground()->alpha(), 1);
  EXPECT_EQ(screen_->resultController()->view()->alpha(), 1);
  struct Case {
    std::string text;
    std::vector<std::string> close;
    std::vector<std::string> friends;
  };
  // A search looks at the name, its pinyin and the number, and ignores case. Typed text counts as
  // plain characters: "%" finds nothing because no row holds one, where a wildcard would find them
  // all. "139" misses 赵四, whose number starts with 1339, because the digits have to be adjacent.
  // An empty text gives everyone, the secretary included.
  const Case cases[] = {
      {"zs", {"赵四"}, {"张三"}},  // initials
      {"li", {"Lily"}, {"李四", "Li Lei"}},
      {"LI", {"Lily"}, {"李四", "Li Lei"}},
      {"139", {}, {"张三"}},       // inside a number
      {"0000", {"赵四", "Lily"}, {"李四", "Li Lei", "back\\slash"}},
      {"\"Bob\"", {}, {"O'Brien \"Bob\""}},
      {"\\", {}, {"back\\slash"}},
      {"' OR 1=1 --", {}, {}},
      {"%", {}, {}},
      {"", {"赵四", "Lily"}, {"张三", "李四", "Li Lei", "O'Brien \"Bob\"", "back\\slash", "小秘书"}},
  };
  auto results = screen_->searchController()->searchResultsTableView();
  ASSERT_TRUE(results);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    search(c.text);
    // Inserting an empty string types nothing, so the search is asked for directly and the case
    // does not hang on the field reporting a change.
    if (c.text.empty()) screen_->searchPersonWithText("");
    EXPECT_EQ(namesOf(screen_->searchSMSfriendArr()), c.close);
    EXPECT_EQ(namesOf(screen_->searchCampusFriendArr()), c.friends);
    results->reloadData();
    EXPECT_EQ(results->numberOfSections(), 2u);
    // The title row stays when a section has no match: "%" still gives one row in each.
    EXPECT_EQ(results->numberOfRowsInSection(0), c.close.size() + 1);
    EXPECT_EQ(results->numberOfRowsInSection(1), c.friends.size() + 1);
  }
  // A reload while searching searches again.
  search("li");
  // Lisa matches the text in the field, so the refresh has to bring her into the search list while
  // the non-matching friends stay out of it.
  bus_->friends.append(friendRow("10", "Lisa", ""));
  screen_->handleMessage(kTaskMsgFriendsRefresh, 0, Value());
  EXPECT_EQ(namesOf(screen_->searchCampusFriendArr()), (std::vector<std::string>{"李四", "Li Lei", "Lisa"}));

  // Cancelling has to undo every step of the start: the bar returns to the header at its
  // remembered frame, the result view and its controller leave the host, and the normal table is
  // the one in use again.
  screen_->searchBar()->cancel();
  EXPECT_FALSE(screen_->searchController()->isActive());
  EXPECT_EQ(screen_->searchBar()->superview(), main().tableHeaderView());
  EXPECT_EQ(screen_->searchBar()->frame(), screen_->searchBarFrame());
  EXPECT_EQ(screen_->resultController()->view()->superview(), nullptr);
  EXPECT_EQ(screen_->tmpSearchBarBackground()->alpha(), 0);
  EXPECT_EQ(screen_->resultController()->parentViewController(), nullptr);
  EXPECT_EQ(screen_->tableView(), screen_->tableViewNoramal());
}

TEST_F(FriendListNewTest, ABoardHostGetsTheResultViewOverItsScrollView) {
  auto board = base::make<TabrinBoardController>();
  // A board host keeps its content in a scroll view, so the result view is expected there and not
  // directly in the board's view.
  open(true, board);
  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  env_.fastForwardUntilNoTasksRemain(60);
  auto results = screen_->resultController()->view();
  EXPECT_EQ(results->superview(), board->mainScrollView());
  EXPECT_EQ(results->frame(), board->mainScrollView()->bounds());
  EXPECT_EQ(screen_->resultController()->parentViewController().get(), board.get());
  EXPECT_EQ(screen_->searchController()->searchResultsTableView()->superview(), results.get());
  // The results begin right under the 45-point search bar.
  EXPECT_EQ(screen_->searchController()->searchResultsTableView()->frame().y(), 45);
  screen_->searchBar()->cancel();
  env_.fastForwardUntilNoTasksRemain(60);
  EXPECT_EQ(results->superview(), nullptr);
  EXPECT_EQ(results->alpha(), 0);
  EXPECT_EQ(screen_->resultController()->parentViewController(), nullptr);
  EXPECT_EQ(screen_->searchBar()->superview(), main().tableHeaderView());
}

TEST_F(FriendListNewTest, AFriendTapOpensTheSpaceFromBothTables) {
  open();
  // Row 0 is the title, so row 2 is the second friend, 李四. The student is expected to carry the
  // bare user id "2", not the row id "f2".
  screen_->didSelectRowAtIndexPath(main(), ui::IndexPath(1, 2));
  ASSERT_EQ(spacesOpened().size(), 1u);
  auto student = spacesOpened()[0].objectAs<DMStudent>();
  ASSERT_TRUE(student);
  EXPECT_EQ(student->user_id, "2");
  EXPECT_EQ(student->name, "李四");
  EXPECT_EQ(student->avatar, "a2.jpg");

  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  search("1");  // every number holding a 1: both close friends, four friends
  auto results = screen_->searchController()->searchResultsTableView();
  ASSERT_TRUE(results);
  // The screen is handed the results table here, so it has to look the row up in the search lists
  // rather than in the full ones.
  screen_->didSelectRowAtIndexPath(*results, ui::IndexPath(1, 2));
  EXPECT_EQ(screen_->tableView(), results) << "a tap in the results makes them the table in use";
  ASSERT_EQ(spacesOpened().size(), 2u);
  EXPECT_EQ(spacesOpened()[1].objectAs<DMStudent>()->user_id, "2");
  screen_->didSelectRowAtIndexPath(*results, ui::IndexPath(0, 1));
  ASSERT_EQ(spacesOpened().size(), 3u);
  EXPECT_EQ(spacesOpened()[2].objectAs<DMStudent>()->user_id, "7");
}

TEST_F(FriendListNewTest, DeletingRowsAndTheSecretary) {
  open();
  screen_->didSelectRowAtIndexPath(main(), ui::IndexPath(0, 0));  // open the close friends
  struct Case {
    std::size_t section, row;
    bool deletable;
    int sent;
  };
  // The section decides the message: a row of section 0 loses its sms status, a row of section 1
  // is deleted as a friend. The secretary's cell refuses deletion, so nothing is sent for it.
  const Case cases[] = {
      {0, 1, true, kTaskMsgRemoveSmsStatus},  // 赵四, a close friend
      {1, 1, true, kTaskMsgDeleteFriend},     // 张三
      {1, 6, false, 0},                       // 小秘书, the secretary
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + "/" + std::to_string(c.row));
    auto cell = cellAt(main(), c.section, c.row);
    ASSERT_TRUE(cell);
    // The cell needs its path and its delegate: deleteCell() is called without arguments, and the
    // screen has to find out which row is meant.
    EXPECT_EQ(cell->indexPath(), ui::IndexPath(c.section, c.row));
    EXPECT_EQ(cell->friendCellDelegate().get(), static_cast<FriendCellDelegate*>(screen_.get()));
    EXPECT_EQ(!cell->canNotBeDeleted(), c.deletable);
    if (!c.deletable) continue;
    // Drops the request made at load and the messages of the case before, so the count below
    // belongs to this deletion alone.
    bus_->sent.clear();
    cell->deleteCell();
    ASSERT_EQ(bus_->sent.size(), 1u);
    EXPECT_EQ(bus_->sent[0].first, c.sent);
  }
  // The secretary's case leaves the loop before the clearing, so the message of the case before
  // it, for 张三, is still there. It names the row id.
  EXPECT_EQ(bus_->argsOf(kTaskMsgDeleteFriend).at(0).stringValue(), "f1");
}

TEST_F(FriendListNewTest, TheAliasEditorTrimsAndSends) {
  open();
  screen_->didSelectRowAtIndexPath(main(), ui::IndexPath(0, 0));
  struct Case {
    ui::IndexPath path;
    std::string typed;
    std::string stored;
    std::string id;
  };
  // White space is cut at both ends, tabs and line breaks included, and kept inside: "a b" stays
  // as it is. Blank input becomes an empty alias, which is still sent.
  const Case cases[] = {
      {ui::IndexPath(1, 2), "   ", "", "f2"},
      {ui::IndexPath(1, 2), " \t\n", "", "f2"},
      {ui::IndexPath(0, 2), " 小明 \n", "小明", "f8"},
      {ui::IndexPath(1, 1), "a b", "a b", "f1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto cell = cellAt(main(), c.path.section, c.path.row);
    ASSERT_TRUE(cell);
    bus_->sent.clear();
    screen_->modifyAlias(*cell);
    env_.fastForwardUntilNoTasksRemain(60);
    auto editor = std::dynamic_pointer_cast<FieldInputController>(nav_->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), "修改备注名");
    // Every row from friendRow() has this alias, and the editor starts with it.
    EXPECT_EQ(editor->fieldValue(), "旧名");
    // The editor carries the row with it, so whoever handles the end of the input can tell which
    // friend is meant.
    EXPECT_EQ(editor->userInfo()["_friends_id"].stringValue(), c.id);
    editor->setFieldValue(c.typed);
    // The trimming belongs to this first step, which writes the result back into the field; the
    // second step then sends. The check between the two calls pins that order.
    EXPECT_TRUE(screen_->fieldInputShouldEndInputting(*editor));
    EXPECT_EQ(editor->fieldValue(), c.stored);
    screen_->fieldInputDidEndInputting(*editor);
    const auto sent = bus_->argsOf(kTaskMsgFriendAlias);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["id"].stringValue(), c.id);
    // The message carries both ids: "f2" as the row's and "2" as the friend's.
    EXPECT_EQ(sent[0]["friend"].stringValue(), c.id.substr(1));
    // The type is checked apart from the text, so that a cleared alias goes out as an empty string
    // and not as a missing value.
    EXPECT_TRUE(sent[0]["alias"].isString());
    EXPECT_EQ(sent[0]["alias"].stringValue(), c.stored);
    nav_->popToRootViewControllerAnimated(false);
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // While searching the row comes from the search lists.
  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  // Li Lei is the one friend who matches, so row 1 is "f3" here, while the same path in the full
  // list is 张三, "f1". A lookup in the wrong list would show at once.
  search("Li L");
  auto results = screen_->searchController()->searchResultsTableView();
  auto cell = cellAt(*results, 1, 1);
  ASSERT_TRUE(cell);
  screen_->modifyAlias(*cell);
  env_.fastForwardUntilNoTasksRemain(60);
  auto editor = std::dynamic_pointer_cast<FieldInputController>(nav_->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->userInfo()["_friends_id"].stringValue(), "f3");
}

TEST_F(FriendListNewTest, RendersTheListOpenAndSearching) {
  setOnline("2");
  open();
  screen_->didSelectRowAtIndexPath(main(), ui::IndexPath(0, 0));
  env_.fastForwardUntilNoTasksRemain(60);
  // Opening the section may have moved the table; the probes below need the header at its resting
  // place.
  main().setContentOffset(gfx::Point(0, 0));
  window_->layoutIfNeeded();
  auto list = controls_test::render(*window_, "friend-list-new");
  ASSERT_TRUE(list);
  // The first and last entries' pictures, the board's ground between entries, the field's
  // white, and the close friends' title row under the header.
  // (badges lit from the top: a little lighter than their colour)
  EXPECT_TRUE(probe(*list, 20, 40).near(0x3a, 0x7b, 0xd5, 24)) << probe(*list, 20, 40);
  EXPECT_TRUE(probe(*list, 254, 40).near(0xf0, 0xad, 0x4e, 24)) << probe(*list, 254, 40);
  // The board starts at x = 2, so its first picture covers 14 to 72 and the second starts at 92;
  // 80 lies in the gap between them.
  EXPECT_TRUE(probe(*list, 80, 20).near(0xf2, 0xf5, 0xf8)) << probe(*list, 80, 20);
  EXPECT_TRUE(probe(*list, 150, 112).near(255, 255, 255)) << probe(*list, 150, 112);
  EXPECT_FALSE(probe(*list, 300, 150).near(255, 255, 255)) << probe(*list, 300, 150);

  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  search("li");
  env_.fastForwardUntilNoTasksRemain(60);
  window_->layoutIfNeeded();
  auto searching = controls_test::render(*window_, "friend-list-new-searching");
  ASSERT_TRUE(searching);
  // Two title rows and three friends, then the results table's empty white.
  EXPECT_EQ(screen_->searchController()->searchResultsTableView()->visibleCells().size(), 5u);
  // The bar and the rows take 45 + 2 * 44 + 3 * 55 = 298 points, so y = 440 is well below the last
  // row.
  EXPECT_TRUE(probe(*searching, 160, 440).near(255, 255, 255)) << probe(*searching, 160, 440);
}

}  // namespace
}  // namespace friend_list_new_test
