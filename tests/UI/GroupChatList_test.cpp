// The group chat list and the group chat container: the rows in the order the store reads them,
// each group's badge from the counts, what makes the list read again, where a row leads, and the
// container's single chat tab; renders of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/MyGroup/Controllers/GroupChatContainerController.h"
#include "UI/MyGroup/Controllers/GroupChatConversationController.h"
#include "UI/MyGroup/Controllers/GroupChatViewController.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace group_chat_list_test {
namespace {

using base::Value;

// The signed-in user. The records below name other IDs as manager and publisher, so the user is
// neither of them there.
constexpr const char* kMe = "30001";

// One row holds the group's own columns together with those of its latest chat line, as the
// grouped read delivers them; _groups_chat_owner repeats the group ID.
Value record(const std::string& group, const std::string& name, const std::string& text, long long time) {
  return Value::dictionary({{"_groups_id", Value(group)},
                            {"_groups_name", Value(name)},
                            {"_groups_logo", Value("")},
                            {"_groups_type", Value("0")},
                            {"_groups_manager_id", Value("40000")},
                            {"_groups_chat_message", Value("m-" + group)},
                            {"_groups_chat_owner", Value(group)},
                            {"_groups_chat_text", Value(text)},
                            {"_groups_chat_time", Value(std::to_string(time))},
                            {"_groups_chat_name", Value("王同学")},
                            {"_groups_chat_publisher", Value("30002")},
                            {"_groups_chat_status", Value("0")}});
}

// Plays the store: 1900021 answers (as a broadcast) the grouped read, 700170 the counts.
class Bus : public MessageHandle {
 public:
  // The two replies take different ways back: the rows go out to the controllers as a message and
  // the call itself returns nothing, while the counts are the return value. Both members are read
  // at the time of the call, so a test can change them between two reads.
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back(type);
    if (type == kTaskMsgReadEachGroupChatLatest) Global::sendMessageToControllers(type, 0, records);
    if (type == kTaskMsgReadGroupCounters) return counts;
    (void)arg;
    return {};
  }
  // Tests compare this before and after a step, since opening the list has already caused reads.
  int count(int type) const { return static_cast<int>(std::count(sent.begin(), sent.end(), type)); }
  Value records = Value::array();
  Value counts = Value::dictionary();
  std::vector<int> sent;
};

class GroupChatListTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    base::UserDefaults::resetStandardForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    bus_ = base::make<Bus>();
    Global::registerMessageHandle(bus_);
    StandInScreen::registerStandIns();
  }
  void TearDown() override {
    // nav_ is empty when SetUp stopped early or no screen was shown. The window lets go of its
    // root first, then the controllers are released, and only after the framework's own teardown
    // does the session go.
    if (nav_) window_->setRootViewController(nullptr);
    nav_.reset();
    list_.reset();
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
    base::UserDefaults::resetStandardForTesting();
  }
  // Must run before open(), because the list reads its rows and counts on opening.
  void seed() {
    // Newest first, as the grouped read orders them.
    bus_->records = Value::array({record("g3", "摄影社", "周六外拍", 1400000300000LL),
                                  record("g1", "考研互助", "今天的题做完了吗", 1400000200000LL),
                                  record("g2", "羽毛球队", "[微笑]", 1400000100000LL),
                                  record("g4", "辩论队", "明天决赛", 1400000000000LL)});
    // The counts sit around the badge's limit: 99 is shown as it is and 100 becomes "99+". g3 is
    // left out on purpose, to stand for a group without an entry.
    bus_->counts = Value::dictionary({{"g1", Value(1)}, {"g2", Value(99)}, {"g4", Value(100)}});
  }
  void open() {
    list_ = base::make<GroupChatConversationController>();
    show(list_);
    settle();
  }
  // Gives null when the row has no cell or one of another class, so callers assert before they use
  // it.
  std::shared_ptr<PmListViewCell> cellAt(std::size_t row) {
    return std::dynamic_pointer_cast<PmListViewCell>(
        list_->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<GroupChatConversationController> list_;
};

TEST_F(GroupChatListTest, RowsFollowTheLatestLineWithEachGroupsBadge) {
  seed();
  open();
  EXPECT_EQ(GroupChatConversationController::kTitle, list_->tabrinNavigationItem()->title());
  ASSERT_EQ(4u, list_->tableView()->numberOfRowsInSection(0));
  struct Case {
    const char* group;
    const char* preview;
    const char* badge;  // "" for none
  };
  const Case cases[] = {
      {"g3", "周六外拍", ""},  // no entry in the counts
      {"g1", "今天的题做完了吗", "1"},
      {"g2", "[微笑]", "99"},
      {"g4", "明天决赛", "99+"},
  };
  for (std::size_t row = 0; row < 4; ++row) {
    const auto& c = cases[row];
    SCOPED_TRACE(c.group);
    EXPECT_EQ(c.group, list_->recordList()[row]["_groups_id"].stringValue());
    EXPECT_DOUBLE_EQ(63, list_->tableView()->rectForRowAtIndexPath(ui::IndexPath{0, row}).height());
    auto cell = cellAt(row);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->canNotBeDeleted());
    ASSERT_TRUE(cell->count());
    // An empty expected badge, whose first character is the terminator, means that the label
    // exists but is hidden.
    EXPECT_EQ(*c.badge == 0, cell->count()->isHidden());
    if (*c.badge) {
      EXPECT_EQ(c.badge, cell->count()->text());
    }
  }
}

TEST_F(GroupChatListTest, CountedPushesAndResetCountsReadAgainAndComingBackRereadsTheCounts) {
  seed();
  open();
  struct Case {
    int type;
    bool readsRows;
  };
  // The first two messages can change the counts, so each must cause one read of the rows and one
  // of the counts. The third must cause neither.
  const Case cases[] = {{kTaskMsgCountPushedGroupChat, true}, {kTaskMsgGroupCountersStored, true},
                        {kTaskMsgGroupChatStored, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Taken anew for every case, so the reads made on opening and by earlier cases do not count.
    const int rows = bus_->count(kTaskMsgReadEachGroupChatLatest);
    const int counts = bus_->count(kTaskMsgReadGroupCounters);
    EXPECT_FALSE(list_->handleMessage(c.type, 0, Value()));
    EXPECT_EQ(rows + (c.readsRows ? 1 : 0), bus_->count(kTaskMsgReadEachGroupChatLatest));
    EXPECT_EQ(counts + (c.readsRows ? 1 : 0), bus_->count(kTaskMsgReadGroupCounters));
  }
  // A reply of the wrong shape keeps the rows.
  EXPECT_FALSE(list_->handleMessage(kTaskMsgReadEachGroupChatLatest, 0, Value::dictionary({{"x", 1}})));
  EXPECT_EQ(4u, list_->recordList().count());

  // Coming back from a chat that reset g1's count shows it gone.
  bus_->counts = Value::dictionary({{"g2", Value(99)}});
  list_->viewWillAppear(false);
  EXPECT_EQ(0, list_->countFor(list_->recordList()[1]));
  auto cell = cellAt(1);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->count()->isHidden());
}

TEST_F(GroupChatListTest, ARowOpensTheGroupsPageOnItsChatTab) {
  seed();
  open();
  // Row 1 is g1, the second newest line in seed().
  list_->didSelectRowAtIndexPath(*list_->tableView(), ui::IndexPath{0, 1});
  settle();
  auto top = nav_->topViewController();
  ASSERT_NE(top, list_);
  auto standIn = std::dynamic_pointer_cast<StandInScreen>(top);
  EXPECT_EQ(GroupChatConversationController::kGroupPageScreen,
            standIn ? standIn->standsForName() : std::string(top->className()));
  // What the page is opened with can be read while it is a stand-in.
  if (standIn) {
    auto group = standIn->argument()["group"].objectAs<DMGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ("g1", group->groupId);
    EXPECT_EQ("考研互助", group->name);
    // Index 1 is the chat tab; without it the page could open on another one.
    EXPECT_EQ(1, standIn->argument()["defaultIndex"].intValue());
  }
}

TEST_F(GroupChatListTest, RendersTheListWithItsBadges) {
  seed();
  open();
  auto image = controls_test::renderScreen("group_chat_list");
  ASSERT_TRUE(image);
  auto& table = *list_->tableView();
  // The image covers the whole screen, so frames are converted to window coordinates before they
  // are compared or probed.
  const gfx::Rect last = table.convertRectToView(table.rectForRowAtIndexPath(ui::IndexPath{0, 3}), window_.get());
  auto cell = cellAt(3);
  ASSERT_TRUE(cell);
  const gfx::Rect badge = cell->count()->convertRectToView(cell->count()->bounds(), window_.get());
  // Row 3 is g4 with "99+", the longest badge text in the list, and its centre must still lie in
  // its own row.
  EXPECT_TRUE(last.contains(gfx::Point(badge.midX(), badge.midY())));
  // Some ink in the badge (its text over its picture), and the name drawn on every row.
  EXPECT_FALSE(controls_test::probe(*image, badge.midX(), badge.midY()).clear());
  for (std::size_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    auto shown = cellAt(row);
    ASSERT_TRUE(shown && shown->nameLabel());
    const gfx::Rect name = shown->nameLabel()->convertRectToView(shown->nameLabel()->bounds(), window_.get());
    EXPECT_TRUE(controls_test::hasInk(*image, name, 90, 90, 90, 90));
  }
  // The emoji preview ("[微笑]", taller than a line of text) is whole: its label holds the line
  // it draws, and the label stays inside its row.
  auto emoji = cellAt(2);
  ASSERT_TRUE(emoji && emoji->pmContent());
  const auto& preview = *emoji->pmContent();
  // A height of 1000 puts no real limit on the label, so this is the height its content needs at
  // the present width. The label must be at least that tall and still end inside the cell.
  const gfx::Size line = preview.sizeThatFits(gfx::Size(preview.bounds().width(), 1000));
  EXPECT_GT(line.height, 18) << "the picture stands taller than the text";
  EXPECT_GE(preview.bounds().height(), line.height);
  EXPECT_LE(preview.frame().maxY(), emoji->bounds().height());
}

TEST_F(GroupChatListTest, TheContainerShowsOneChatTabByGroupIdWithoutManagerRights) {
  auto group = base::make<DMGroup>();
  group->groupId = "g1";
  // The user is made the manager on purpose: the chat in this container must still report no
  // manager rights.
  group->manager = UserInfo::userInfoWithUserID(kMe, "我", "");
  // The container is created by its class name and set up from a dictionary, so this also covers
  // its registration under that name.
  const base::Class* cls = base::Class::named("GroupChatContainerController");
  ASSERT_TRUE(cls);
  auto container = std::dynamic_pointer_cast<GroupChatContainerController>(cls->createInstance());
  ASSERT_TRUE(container);
  // The group has to be handed over before the container is shown; the chat tab takes its group ID
  // from it.
  container->initWithJS(Value::dictionary({{"group", Value(group)}}));
  show(container);
  settle();
  const auto& tabs = container->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(1u, tabs.size());
  auto tab = std::dynamic_pointer_cast<TabrinBarNavChildItem>(tabs[0]);
  ASSERT_TRUE(tab);
  auto chat = std::dynamic_pointer_cast<GroupChatViewController>(tab->childController());
  ASSERT_TRUE(chat);
  EXPECT_EQ("g1", chat->groupId());
  EXPECT_FALSE(chat->isManager());
  // The controller in the tab and the one chat() returns must be the same object, not two chats on
  // one group.
  EXPECT_EQ(chat.get(), container->chat().get());
  auto image = controls_test::renderScreen("group_chat_container");
  ASSERT_TRUE(image);
  // The chat's bar is on screen at the bottom of the container.
  ASSERT_TRUE(chat->messageBox());
  EXPECT_FALSE(controls_test::probe(*image, 160, chat->messageBox()->frame().minY() + 22).clear());
}

}  // namespace
}  // namespace group_chat_list_test
