// The searchable friend list: the request at creation, the presence order, the header for
// editable and picking lists, what a search text finds (initials, any case, numbers, literal
// quotes and backslashes, an emptied text keeping its results), which rows may be deleted,
// the bar moving onto the host while searching, what taps open, and renders.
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
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/FullPinyin.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"
#include "UI/PersonalMessage/Controllers/FriendListViewController.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace friend_list_test {
namespace {

using base::Value;
using controls_test::probe;

// Id of the signed-in user. The account, the argument expected of the store read and the path of
// the friend request all have to carry it, so changing it here changes them together.
constexpr const char* kMe = "40001";

// Builds one store row. The record id and the friend's id differ on purpose ("1" gives "f1" and
// "1"), so code that takes one for the other shows up. The flag is the text "true" or "false", not
// a boolean, and the search key comes from the same FullPinyin call for each name instead of being
// written by hand.
Value friendRow(const std::string& id, const std::string& name, const std::string& mobile,
                const std::string& flag = "false") {
  return Value::dictionary({{"_friends_id", Value("f" + id)},
                            {"_friends_friend", Value(id)},
                            {"_friends_name", Value(name)},
                            {"_friends_alias", Value("")},
                            {"_friends_mobile", Value(mobile)},
                            {"_friends_avatar", Value("")},
                            {"_friends_status", Value("0")},
                            {"_friends_fstate", Value("2")},
                            {"_friends_ustate", Value("2")},
                            {"_friends_fsmsstate", Value("0")},
                            {"_friends_usmsstate", Value("0")},
                            {"_friends_flag", Value(flag)},
                            {"_friends_pinyin", Value(FullPinyin::stringByMixingWithPinyin(name))}});
}

// Plays the store's friend read (100023, for the signed-in user) and records the rest.
class Bus : public MessageHandle {
 public:
  // Answers the read at once, with a copy of the rows, so a row that a test appends later reaches
  // the list only through another read. Any other type is noted in order of arrival and gets an
  // empty value back.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadFriendsNotClose) {
      ++reads;
      EXPECT_EQ(arg.stringValue(), kMe);
      return rows.copy();
    }
    sent.push_back({type, arg});
    return {};
  }
  // The store's content. Tests add to it while the list is open to see whether a message leads to
  // a new read.
  Value rows = Value::array();
  std::vector<std::pair<int, Value>> sent;
  int reads = 0;
};

// Goes in through the handler's own stanza entry, so the presence data is built by the real
// parsing; "4" arrives as the sender "4@tabrin/a".
void setOnline(const std::string& id) {
  XMPPConnetHandle::sharedInstance()->didReceiveStanza(net::XmppStanza{
      "presence", "", "<presence from='" + id + "@tabrin/a'><show>chat</show></presence>"});
}

// Keeps the order of the rows, so comparing the result checks order and content at once.
std::vector<std::string> namesOf(const std::vector<Value>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r["_friends_name"].stringValue());
  return out;
}

class FriendListTest : public controls_test::ControlsTest {
 protected:
  // The order matters: the process-wide singletons are emptied first, then the account is set,
  // because the list uses its id for the request and the read, and the bus is registered last but
  // still before open() makes the list, so the request sent at creation is recorded.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    XMPPConnetHandle::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    StandInScreen::registerStandIns();
    ChatRoomContainerController::staticClass();
    bus_ = base::make<Bus>();
    // Each name serves a search case: Chinese names for the pinyin, one in Latin letters for the
    // case, one with an accent, one with quotes, one with a backslash. The last row alone has its
    // flag set.
    for (Value row : {friendRow("1", "张三", "13912345678"), friendRow("2", "李四", "13800001111"),
                      friendRow("3", "Li Lei", "13700002222"), friendRow("4", "Émile", "13600003333"),
                      friendRow("5", "O'Brien \"Bob\"", ""), friendRow("6", "back\\slash", "13500004444"),
                      friendRow("7", "小秘书", "", "true")}) {
      // The order of appending is the store order, and tests address rows by it: index 1 is friend
      // "2", index 6 is friend "7".
      bus_->rows.append(row);
    }
    Global::registerMessageHandle(bus_);
  }
  // Takes the window's root away before the controllers are released, then drains the queued tasks
  // while the singletons are still there, since a late task may ask for them. Only then are they
  // reset.
  void TearDown() override {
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
  // The list hosted in a screen of a navigation stack, as a container hosts it.
  void open(bool canEdit = true) {
    // Some tests call this in a loop; each pass builds a new host, stack and list, and the new
    // stack replaces the old one as the window's root.
    host_ = base::make<BaseViewController>();
    nav_ = ui::NavigationController::create(host_);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    screen_ = base::make<FriendListViewController>();
    // Has to come before the view is asked for and loaded, because the header depends on it: the
    // bar is 240 wide beside an add button, or 320 wide without one.
    screen_->setCanEdit(canEdit);
    host_->addChildViewController(screen_);
    host_->view()->addSubview(screen_->view());
    // The test plays the container here and makes its calls by hand. The width of 320 is what the
    // header frames are measured against, and viewWillAppear makes the list read the store.
    screen_->viewDidLoadWithMaxSize(gfx::Size(320, 460));
    screen_->didMoveToParentViewController(host_.get());
    screen_->viewWillAppear(false);
    window_->layoutIfNeeded();
    // Lets delayed work finish, so the assertions look at a settled list.
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // The field is cleared first because insertText adds to what is there: after "zs", a search for
  // "zhan" would otherwise look for "zszhan". The text is inserted as typing would do it, so the
  // field must be editing before this is called.
  void search(const std::string& text) {
    ui::TextField* field = screen_->searchBar()->searchField();
    field->setText("");
    field->insertText(text);
  }
  std::shared_ptr<FriendListViewCell> cellAt(ui::TableView& table, std::size_t row) {
    return std::dynamic_pointer_cast<FriendListViewCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, row)));
  }

  // Shared with Global, so a test can read what was sent and change the rows while the list uses
  // the same bus.
  std::shared_ptr<Bus> bus_;
  std::shared_ptr<BaseViewController> host_;
  std::shared_ptr<ui::NavigationController> nav_;
  std::shared_ptr<FriendListViewController> screen_;
};

TEST_F(FriendListTest, AsksForTheFriendListWhenMadeAndReloadsOnFriendChanges) {
  open();
  ASSERT_FALSE(bus_->sent.empty());
  EXPECT_EQ(bus_->sent[0].first, kTaskMsgFriends);
  // The placeholder is filled with the user's id, so the path ends in
  // "/40001/friend?after=0&limit=500&version=1".
  EXPECT_EQ(bus_->sent[0].second.stringValue(), ApiURL::make("/%@/friend?after=0&limit=500&version=1", {kMe}));
  EXPECT_EQ(screen_->friends().size(), 7u);
  EXPECT_EQ(screen_->friendList()->numberOfRowsInSection(0), 7u);

  struct Case {
    int type;
    bool reloads;
  };
  // Each pass adds a row, so a reload shows as a larger count. The three reloading types bring the
  // list to 8, 9 and 10 rows; the presence message then finds 11 in the store while the list stays
  // at 10.
  for (const Case& c : {Case{kTaskMsgSaveFriends, true}, Case{kTaskMsgSaveMoreFriends, true},
                        Case{kTaskMsgFriendsRefresh, true}, Case{kTaskMsgPresenceChanged, false}}) {
    SCOPED_TRACE(c.type);
    bus_->rows.append(friendRow("9" + std::to_string(c.type), "新朋友", ""));
    const std::size_t before = screen_->friends().size();
    // False is expected for the reloading types too, so the return value says nothing about a
    // reload; only the row count does.
    EXPECT_FALSE(screen_->handleMessage(c.type, 0, Value()));
    EXPECT_EQ(screen_->friends().size(), c.reloads ? bus_->rows.count() : before);
    EXPECT_EQ(screen_->friendList()->numberOfRowsInSection(0), screen_->friends().size());
  }
}

TEST_F(FriendListTest, OnlineFriendsComeFirstInStoreOrderAtTheNextRead) {
  open();
  EXPECT_EQ(namesOf(screen_->friends()).front(), "张三");
  // Friend "4" goes online before "2", the reverse of the store order. The expected list still
  // puts "2" first, which shows that the time of going online plays no part.
  setOnline("4");
  setOnline("2");
  // Presence moves a row only when the list reads the store again.
  EXPECT_EQ(namesOf(screen_->friends()).front(), "张三");
  screen_->viewWillAppear(false);
  EXPECT_EQ(namesOf(screen_->friends()),
            (std::vector<std::string>{"李四", "Émile", "张三", "Li Lei", "O'Brien \"Bob\"", "back\\slash", "小秘书"}));
  // The same rule on its own, with presence counts above one and ids missing from the map.
  const Value rows = Value::array({friendRow("a", "a", ""), friendRow("b", "b", ""), friendRow("c", "c", ""),
                                   friendRow("d", "d", ""), friendRow("e", "e", "")});
  // Higher counts come first and equal ones keep their row order: c has 2, then b and e have 1
  // each, then a and d, which are missing from the map and rank last.
  const Value presence = Value::dictionary({{"b", Value(1)}, {"c", Value(2)}, {"e", Value(1)}});
  EXPECT_EQ(namesOf(FriendListViewController::sortedByPresence(rows, presence)),
            (std::vector<std::string>{"c", "b", "e", "a", "d"}));
  // A value that is not an array gives an empty list instead of failing.
  EXPECT_TRUE(FriendListViewController::sortedByPresence(Value("not rows"), presence).empty());
}

TEST_F(FriendListTest, HeaderOfAnEditableAndOfAPickingList) {
  struct Case {
    bool canEdit;
    gfx::Rect bar;
    bool addButton;
  };
  // The button starts 6 right of the 240 wide bar, at 246, and its height of 32 leaves 6 above and
  // below in the 44 high header.
  for (const Case& c : {Case{true, gfx::Rect(0, 0, 240, 44), true}, Case{false, gfx::Rect(0, 0, 320, 44), false}}) {
    SCOPED_TRACE(c.canEdit);
    open(c.canEdit);
    EXPECT_EQ(screen_->searchBarFrame(), c.bar);
    EXPECT_EQ(screen_->searchBar()->frame(), c.bar);
    EXPECT_EQ(screen_->searchBarImage()->frame(), c.bar);
    EXPECT_EQ(screen_->searchBar()->placeholder(), "搜索好友");
    EXPECT_EQ(screen_->searchBar()->autocorrectionType, ui::TextAutocorrectionType::No);
    EXPECT_EQ(screen_->searchBar()->autocapitalizationType, ui::TextAutocapitalizationType::None);
    // The bar's own background is gone, so the strip picture shows through.
    EXPECT_EQ(screen_->searchBar()->backgroundView()->superview(), nullptr);
    EXPECT_EQ(screen_->tmpSearchBarBackground(), screen_->searchBar()->searchField());
    EXPECT_EQ(screen_->addButton() != nullptr, c.addButton);
    if (c.addButton) {
      EXPECT_EQ(screen_->addButton()->frame(), gfx::Rect(246, 6, 56, 32));
    }
    EXPECT_EQ(screen_->friendList()->rectForRowAtIndexPath(ui::IndexPath(0, 1)).height(), 54);
    // The search works on the host, not on the list itself, which is why the bar and the results
    // are put into the host's view while searching.
    EXPECT_EQ(screen_->searchController()->searchContentsController(), host_);
  }
}

TEST_F(FriendListTest, ASearchFindsInitialsAnyCaseNumbersAndLiteralSigns) {
  open();
  // Typing goes through the field's editing, so the bar has to be active before the first search.
  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  struct Case {
    std::string text;
    std::vector<std::string> found;
  };
  // Nobody is online here, so results come in store order. "li" finds 李四 by its pinyin and Li Lei
  // by the name. "0000" is inside four of the numbers but not in 13912345678. If "%" or "*" acted
  // as wildcards they would find every row; as plain characters they find none.
  const Case cases[] = {
      {"zs", {"张三"}},                        // the initials
      {"zhan", {"张三"}},                      // a prefix of the full pinyin
      {"san", {}},                             // a later syllable starts no word of the key
      {"hangsan", {}},                         // the pinyin only matches at a word's start
      {"li", {"李四", "Li Lei"}},              // the name in any case, and the pinyin
      {"LI", {"李四", "Li Lei"}},
      {"emile", {"Émile"}},                    // diacritics ignored
      {"139", {"张三"}},                       // inside a number
      {"0000", {"李四", "Li Lei", "Émile", "back\\slash"}},
      {"'", {"O'Brien \"Bob\""}},              // quotes and backslashes are plain characters
      {"\"Bob\"", {"O'Brien \"Bob\""}},
      {"\\", {"back\\slash"}},
      {"%", {}},
      {"*", {}},
      {"' OR 1=1 --", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    search(c.text);
    EXPECT_EQ(namesOf(screen_->searchResult()), c.found);
    // The results table has to agree with the result list, so a search that forgot to reload the
    // table fails here.
    EXPECT_EQ(screen_->searchController()->searchResultsTableView()->numberOfRowsInSection(0), c.found.size());
  }
  // Emptying the text keeps the last results on the screen.
  search("zs");
  // The first deletion leaves "z", which still starts the key of 张三 and finds the same row. The
  // second empties the field, and that result must stay.
  screen_->searchBar()->searchField()->deleteBackward();
  screen_->searchBar()->searchField()->deleteBackward();
  EXPECT_EQ(screen_->searchBar()->text(), "");
  EXPECT_EQ(namesOf(screen_->searchResult()), std::vector<std::string>{"张三"});
  EXPECT_EQ(screen_->searchController()->searchResultsTableView()->numberOfRowsInSection(0), 1u);
}

TEST_F(FriendListTest, OnlyEditableListsLetRowsWithoutTheFlagBeDeleted) {
  struct Case {
    bool canEdit;
    std::size_t row;  // 0 张三 (no flag), 6 小秘书 (flag set)
    bool deletable;
  };
  // All four combinations: a row can be deleted only if the list is editable and the row's flag is
  // not set.
  for (const Case& c : {Case{true, 0, true}, Case{true, 6, false}, Case{false, 0, false}, Case{false, 6, false}}) {
    SCOPED_TRACE(std::to_string(c.canEdit) + " row " + std::to_string(c.row));
    open(c.canEdit);
    screen_->friendList()->setContentOffset(gfx::Point(0, 0));
    // The screen is asked directly, as the table would ask its data source, so the answer does not
    // depend on which rows are on show.
    auto cell = std::dynamic_pointer_cast<FriendListViewCell>(
        screen_->cellForRowAtIndexPath(*screen_->friendList(), ui::IndexPath(0, c.row)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(!cell->canNotBeDeleted(), c.deletable);
    EXPECT_EQ(cell->reuseIdentifier(), "FriendListCell");
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::Gray);
  }
}

TEST_F(FriendListTest, TheBarMovesOntoTheHostWhileSearchingAndBack) {
  open();
  auto bar = screen_->searchBar();
  ASSERT_TRUE(bar->becomeFirstResponder());
  EXPECT_TRUE(screen_->searchController()->isActive());
  EXPECT_EQ(bar->superview(), host_->view().get());
  // The same frame is expected on the host and in the table header, so the bar does not jump when
  // it changes parents.
  EXPECT_EQ(bar->frame(), gfx::Rect(0, 0, 240, 44));
  auto results = screen_->searchController()->searchResultsTableView();
  ASSERT_TRUE(results);
  EXPECT_EQ(results->superview(), host_->view().get());

  bar->cancel();
  EXPECT_FALSE(screen_->searchController()->isActive());
  EXPECT_EQ(bar->superview(), screen_->friendList()->tableHeaderView());
  EXPECT_EQ(bar->frame(), gfx::Rect(0, 0, 240, 44));
  EXPECT_EQ(results->superview(), nullptr);
}

TEST_F(FriendListTest, TapsOpenTheChatAndTheInvitationScreen) {
  open();
  // A row of the list, then a row of the search results: each opens its own friend.
  screen_->didSelectRowAtIndexPath(*screen_->friendList(), ui::IndexPath(0, 1));
  env_.fastForwardUntilNoTasksRemain(60);
  auto chat = std::dynamic_pointer_cast<ChatRoomContainerController>(nav_->topViewController());
  ASSERT_TRUE(chat);
  ASSERT_TRUE(chat->user());
  EXPECT_EQ(chat->user()->user_id, "2");
  EXPECT_EQ(chat->user()->name, "李四");
  nav_->popToRootViewControllerAnimated(false);
  env_.fastForwardUntilNoTasksRemain(60);

  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  // "Li L" leaves out 李四, so row 0 of the results is friend "3", while row 0 of the full list is
  // friend "1". The id checked below thus shows that the index was looked up in the results.
  search("Li L");
  auto results = screen_->searchController()->searchResultsTableView();
  screen_->didSelectRowAtIndexPath(*results, ui::IndexPath(0, 0));
  env_.fastForwardUntilNoTasksRemain(60);
  chat = std::dynamic_pointer_cast<ChatRoomContainerController>(nav_->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->user()->user_id, "3");
  nav_->popToRootViewControllerAnimated(false);
  // Ends the search first, so the bar and the results have left the host before the add button is
  // tapped for real.
  screen_->searchController()->setActive(false);
  env_.fastForwardUntilNoTasksRemain(60);

  ASSERT_TRUE(driver_->tap(*screen_->addButton()));
  env_.fastForwardUntilNoTasksRemain(60);
  EXPECT_EQ(nav_->topViewController()->className(), "InviteFriendController");
}

TEST_F(FriendListTest, RendersTheListAndASearch) {
  // Presence is set before the list's first read, so 李四 already stands at the top in the picture.
  setOnline("2");
  open();
  window_->layoutIfNeeded();
  auto list = controls_test::render(*window_, "friend-list");
  ASSERT_TRUE(list);
  // The strip picture behind the bar, the add button beside it, the field on the strip.
  EXPECT_TRUE(probe(*list, 2, 2).near(0xd4, 0xdb, 0xe2)) << probe(*list, 2, 2);
  // The area starts 8 left of the button and reaches 16 into it, so ink of the button's colour
  // only has to appear somewhere near its left end.
  EXPECT_TRUE(controls_test::hasInk(*list, gfx::Rect(238, 10, 24, 24), 0x1f, 0xb5, 0xc9)) << probe(*list, 250, 22);
  EXPECT_TRUE(probe(*list, 120, 14).near(255, 255, 255)) << probe(*list, 120, 14);

  ASSERT_TRUE(screen_->searchBar()->becomeFirstResponder());
  search("li");
  env_.fastForwardUntilNoTasksRemain(60);
  window_->layoutIfNeeded();
  auto searching = controls_test::render(*window_, "friend-list-searching");
  ASSERT_TRUE(searching);
  // The results cover the list under the bar: two rows, then the table's empty white.
  EXPECT_TRUE(probe(*searching, 160, 300).near(255, 255, 255)) << probe(*searching, 160, 300);
  // "li" matches 李四 and Li Lei. The white probe at a height of 300 relies on there being so few
  // rows.
  EXPECT_EQ(screen_->searchController()->searchResultsTableView()->visibleCells().size(), 2u);
}

}  // namespace
}  // namespace friend_list_test
