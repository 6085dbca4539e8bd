// A group's chat inside a container, on a bus that plays the group chat store: the fetch at
// creation and its marker, the unread count reset, the newest 20 and the older pages, pushes of
// this group and of others, what is sent for text, gifts, clips and cloud files, the edit menu
// with its delete rights, and a render.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Pasteboard.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/MyGroup/Controllers/GroupChatViewController.h"
#include "UI/MyGroup/Views/GroupChatCell.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace group_chat_test {
namespace {

using base::Value;
using controls_test::probe;

// Puts a real chat controller in a window and lets a recording message handler stand behind it.
// The fixture signs in kMe and registers the bus before a chat exists; a test then fills the bus
// with lines, opens the chat, drives it by calls or long presses and compares the recorded
// messages and table rows. Two of the reads are answered by a global broadcast, so tests call
// settle() before they look at the table. User defaults, session, pasteboard and edit menu are
// shared by the whole process, which is why set-up and tear-down reset them.
constexpr const char* kMe = "30001";
constexpr const char* kMember = "30002";
constexpr const char* kGroup = "g1";

// Builds one stored row the way the chat reads it, with numbers and flags kept as strings. The
// sender's name follows from the publisher, so a line by kMe is an own line in both id and name.
// Passing another owner makes a row of a different group.
Value line(const std::string& id, const std::string& text, const std::string& publisher,
           const std::string& status = "0", long long time = 1400000000000LL, const std::string& owner = kGroup) {
  return Value::dictionary({{"_groups_chat_message", Value(id)},
                            {"_groups_chat_text", Value(text)},
                            {"_groups_chat_owner", Value(owner)},
                            {"_groups_chat_time", Value(std::to_string(time))},
                            {"_groups_chat_publisher", Value(publisher)},
                            {"_groups_chat_name", Value(publisher == kMe ? "我自己" : "王同学")},
                            {"_groups_chat_avatar", Value("")},
                            {"_groups_chat_status", Value(status)},
                            {"_groups_chat_attachment", Value("")},
                            {"_groups_chat_special_emo", Value("")},
                            {"_groups_chat_delete", Value("false")}});
}

// Plays the group chat store: the reads answer slices of `stored` (newest first) as the
// handler does, a read by type broadcast under that type.
class Bus : public MessageHandle {
 public:
  // Returns at most 20 rows from the offset on. An offset at or past the end gives an empty array,
  // not a failure: with 40 rows stored, page 3 starts at 60 and comes back empty.
  Value slice(std::size_t offset) const {
    Value out = Value::array();
    for (std::size_t i = offset; i < stored.size() && i < offset + 20; ++i) out.append(stored[i]);
    return out;
  }
  Value handMessage(int type, Value arg, TaskHook) override {
    // Answered ahead of the recording, so a question about picked gifts does not appear among the
    // messages the tests count.
    if (type == kTaskMsgTakePickedSpecialEmo) return picked;
    sent.push_back({type, arg});
    // This read gets its rows as the return value, while the two below broadcast theirs and return
    // an empty value.
    if (type == kTaskMsgReadGroupChat151) return slice(0);
    if (type == kTaskMsgReadGroupChat) Global::sendMessageToControllers(type, 0, slice(0));
    // The argument is the group id and the page number: for g1 and page 2 the slice starts at 40
    // and covers rows 40 to 59.
    if (type == kTaskMsgReadGroupChatPage)
      Global::sendMessageToControllers(type, 0, slice(static_cast<std::size_t>(arg[1].intValue()) * 20));
    return {};
  }
  // Gives the arguments of one message type in sending order, so a test can check the count with
  // size() and the latest with back().
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  // Index 0 is the newest line. The table shows them the other way round, with the newest in its
  // last row.
  std::vector<Value> stored;
  // Grows until a test clears it, so a test that counts the messages of a single step clears it
  // just before that step.
  std::vector<std::pair<int, Value>> sent;
  // Absent means no gift was picked. Handing it out does not empty it, so a test that sets it has
  // to reset it before sending anything without a gift.
  Value picked;
};

// Container that takes the chat as its child when its own view loads. It shares ownership of the
// chat, so the chat lives on until both this host and the fixture have let go of it.
class ChatHost : public TabrinContainerController {
 public:
  explicit ChatHost(std::shared_ptr<GroupChatViewController> chat) : chat_(std::move(chat)) {}
  void viewDidLoad() override {
    TabrinContainerController::viewDidLoad();
    presentChildViewController(chat_);
  }
  std::shared_ptr<GroupChatViewController> chat_;
};

class GroupChatTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The fetch marker is kept here under the group id, so a value left by an earlier test would
    // change the first fetch of the next one.
    base::UserDefaults::resetStandardForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    // The signed-in id decides which lines count as the user's own, and it is also part of the
    // request paths checked below.
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    bus_ = base::make<Bus>();
    // Has to come before a chat is created, because creation already sends the fetch that the
    // first test counts.
    Global::registerMessageHandle(bus_);
    StandInScreen::registerStandIns();
    // The pasteboard outlives a test, and cleared text keeps the copy check from passing on
    // something copied earlier.
    ui::Pasteboard::general().setString("");
  }
  // Takes the screens down first, while the bus and the session they may still send to exist, and
  // releases the session and defaults after the base fixture is done.
  void TearDown() override {
    ui::EditMenu::shared().setMenuVisible(false);
    // The first test drops the navigation controller itself to watch the chat leave, and then
    // there is nothing here to detach.
    if (nav_) window_->setRootViewController(nullptr);
    nav_.reset();
    host_.reset();
    chat_.reset();
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
    base::UserDefaults::resetStandardForTesting();
  }
  // The group's manager is what the chat compares with the signed-in user: passing kMe makes the
  // user the manager, any other id leaves them a member.
  static std::shared_ptr<DMGroup> groupManagedBy(const std::string& manager) {
    auto group = base::make<DMGroup>();
    group->groupId = kGroup;
    group->name = "摄影社";
    group->manager = UserInfo::userInfoWithUserID(manager, "社长", "");
    return group;
  }
  // Can be called several times in one test. Each call puts a fresh host and chat in the window,
  // as the table of delete rights needs.
  void open(std::shared_ptr<GroupChatViewController> chat) {
    chat_ = std::move(chat);
    host_ = base::make<ChatHost>(chat_);
    show(host_);
    settle();
  }
  // Opened by id the chat is given no group record, so it does not know the manager.
  void openById() { open(GroupChatViewController::initWithGroupId(kGroup)); }
  // `count` lines, newest first; even ones are the user's own.
  void storeLines(int count) {
    bus_->stored.clear();
    for (int i = 0; i < count; ++i) {
      // Numbers count down as the index rises: for 45 lines, index 0 is c44 and index 44 is c0.
      // The time grows by one minute per number, so order and time agree.
      const int n = count - 1 - i;
      bus_->stored.push_back(line(base::format("c%d", n), base::format("第%d句", n), n % 2 == 0 ? kMe : kMember, "0",
                                  1400000000000LL + n * 60000LL));
    }
  }
  // Scrolls to the row and lays out before asking for the cell, since a table holds cells just for
  // rows on screen. The result is null if there is no cell or it is of another class, and callers
  // check for that.
  std::shared_ptr<GroupChatCell> cellAt(std::size_t row) {
    auto& table = *chat_->tableView();
    table.scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::Middle, false);
    window_->layoutIfNeeded();
    return std::dynamic_pointer_cast<GroupChatCell>(table.cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }
  // Presses the middle of the bubble for 0.8 seconds to bring up the edit menu. A failed assertion
  // in here ends this helper and not the calling test, which therefore checks the menu itself.
  void pressRow(std::size_t row) {
    auto cell = cellAt(row);
    ASSERT_TRUE(cell);
    const gfx::Rect bubble = cell->bubbleView().convertRectToView(cell->bubbleView().bounds(), window_.get());
    driver_->longPress(gfx::Point(bubble.midX(), bubble.midY()), 0.8);
    window_->layoutIfNeeded();
  }
  // The content items of the last line sent, as dictionaries.
  std::vector<std::shared_ptr<ContentInfo>> lastSentItems() const {
    std::vector<std::shared_ptr<ContentInfo>> out;
    // A sent line is the pair of group id and DMSpace, and the content items are read out of the
    // second part.
    const auto sent = bus_->args(kTaskMsgSendGroupChat);
    // Nothing sent, a second part that is no DMSpace and content that is no array all give an
    // empty list, so the size check in the caller fails instead of a null being read.
    if (sent.empty()) return out;
    auto space = sent.back()[1].objectAs<DMSpace>();
    if (!space) return out;
    if (auto items = space->contentArray.arrayRef()) {
      for (const auto& item : *items)
        if (auto info = item.objectAs<ContentInfo>()) out.push_back(info);
    }
    return out;
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<GroupChatViewController> chat_;
  std::shared_ptr<ChatHost> host_;
};

// Last n bytes of the text, or all of it when it is shorter. Addresses are compared by their
// ending, which leaves the server part in front open.
std::string tail(const std::string& s, std::size_t n) { return s.size() < n ? s : s.substr(s.size() - n); }

TEST_F(GroupChatTest, CreationFetchesAfterTheMarkerAndOpeningShowsTheNewest20) {
  struct Case {
    const char* name;
    Value marker;
    const char* after;
  };
  const Case cases[] = {
      {"no marker yet", Value(), "1"},
      {"stored marker", Value("1400000123456"), "1400000123456"},
      {"number marker", Value(88), "88"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base::UserDefaults::resetStandardForTesting();
    // Without a marker the key stays missing, and the fetch then has to fall back to after=1.
    if (c.marker.isPresent()) base::UserDefaults::standard().setObject(std::string(kGroup) + "GroupChatAfter", c.marker);
    bus_->sent.clear();
    auto chat = GroupChatViewController::initWithGroupId(kGroup);
    const auto fetches = bus_->args(kTaskMsgGroupChatMessages);
    ASSERT_EQ(1u, fetches.size());
    // The marker goes into the address as text whether it was stored as a string or a number: 88
    // ends in limit=100&after=88.
    const std::string expected = base::format("/%@/enterprise/1/group/%@/spacemessage/2005?limit=100&after=%@", kMe, kGroup, c.after);
    EXPECT_EQ(expected, tail(fetches[0].stringValue(), expected.size()));
    // The exit address does not depend on the marker; it is limit=1 and after=1 in all three
    // cases.
    const std::string exit = base::format("/%@/enterprise/1/group/%@/spacemessage/2005?limit=1&after=1", kMe, kGroup);
    EXPECT_EQ(exit, tail(chat->exitUrl(), exit.size()));
  }

  storeLines(45);
  bus_->sent.clear();
  openById();
  // Opening resets the group's unread count and reads the stored lines.
  ASSERT_EQ(1u, bus_->args(kTaskMsgClearGroupCounter).size());
  EXPECT_EQ(Value(kGroup), bus_->args(kTaskMsgClearGroupCounter)[0]);
  // Of c0 to c44 the newest 20 are c25 to c44, so row 0 holds c25 and row 19 holds c44.
  ASSERT_EQ(20u, chat_->tableView()->numberOfRowsInSection(0));
  EXPECT_EQ("c25", chat_->lineAtRow(0)["_groups_chat_message"].stringValue());
  EXPECT_EQ("c44", chat_->lineAtRow(19)["_groups_chat_message"].stringValue());
  auto& table = *chat_->tableView();
  // Offset plus visible height equals the content height when the table is scrolled to its end.
  EXPECT_NEAR(table.contentSize().height, table.contentOffset().y + table.bounds().height(), 1.0);

  // Going away records the newest marker through the exit request.
  bus_->sent.clear();
  // Read before the chat is released, as there is no controller left to ask afterwards.
  const std::string exitUrl = chat_->exitUrl();
  // The window, the navigation controller, the host and the fixture are all let go, so that the
  // chat really leaves and sends its exit request.
  window_->setRootViewController(nullptr);
  nav_.reset();
  host_.reset();
  chat_.reset();
  settle();
  ASSERT_EQ(1u, bus_->args(kTaskMsgChat498).size());
  EXPECT_EQ(Value(exitUrl), bus_->args(kTaskMsgChat498)[0]);
}

TEST_F(GroupChatTest, TwoPullsReadOffsets20And40AndANewLineGoesBackToTheNewest20) {
  storeLines(70);
  openById();
  auto& header = *chat_->refreshHeaderView();
  for (int pull = 1; pull <= 2; ++pull) {
    SCOPED_TRACE(pull);
    const std::size_t before = bus_->args(kTaskMsgReadGroupChatPage).size();
    chat_->egoRefreshTableHeaderDidTriggerRefresh(header);
    // The bus broadcasts the page during the call above, yet the pull still counts as loading
    // here; the rows are taken in by the time settle() returns.
    EXPECT_TRUE(chat_->egoRefreshTableHeaderDataSourceIsLoading(header));
    const auto pages = bus_->args(kTaskMsgReadGroupChatPage);
    ASSERT_EQ(before + 1, pages.size());
    EXPECT_EQ(Value::array({Value(kGroup), Value(pull)}), pages.back());
    // The page is added above and the pull is over.
    settle();
    EXPECT_FALSE(chat_->isload());
    EXPECT_EQ(static_cast<std::size_t>(20 * (pull + 1)), chat_->tableView()->numberOfRowsInSection(0));
    // The line that was at the top before the pull is at the top again, the older page above it.
    auto& table = *chat_->tableView();
    // Twenty older rows went in above, so the former row 0 is now row 20 and must sit at the top
    // edge of the visible part.
    EXPECT_NEAR(table.rectForRowAtIndexPath(ui::IndexPath{0, 20}).minY(), table.contentOffset().y, 1.0);
  }
  // Sixty rows are loaded, c69 down to c10, and the oldest of them is on top.
  EXPECT_EQ("c10", chat_->lineAtRow(0)["_groups_chat_message"].stringValue());

  // An empty older page ends the pull and changes nothing.
  storeLines(70);
  // Keeps the newest 40 lines. The third pull asks for offset 60, which is past the end, and gets
  // an empty page.
  bus_->stored.resize(40);
  chat_->egoRefreshTableHeaderDidTriggerRefresh(header);
  settle();
  EXPECT_FALSE(chat_->egoRefreshTableHeaderDataSourceIsLoading(header));
  EXPECT_EQ(60u, chat_->tableView()->numberOfRowsInSection(0));

  // A new line stored: back to the newest 20, page count reset.
  storeLines(71);
  // The message carries no line, so c70 can reach the table only through a new read of the store.
  Global::sendMessageToControllers(kTaskMsgGroupChatStored, 0, Value());
  settle();
  EXPECT_EQ(0, chat_->page());
  ASSERT_EQ(20u, chat_->tableView()->numberOfRowsInSection(0));
  EXPECT_EQ("c70", chat_->lineAtRow(19)["_groups_chat_message"].stringValue());

  // Another group's read (a second chat open elsewhere) leaves this one alone.
  Value others = Value::array({line("x1", "别的组", kMember, "0", 1, "g9")});
  Global::sendMessageToControllers(kTaskMsgReadGroupChat, 0, others);
  settle();
  EXPECT_EQ(20u, chat_->tableView()->numberOfRowsInSection(0));
}

TEST_F(GroupChatTest, APushOfThisGroupIsClaimedAndStoredOthersAreLeftToBeCounted) {
  openById();
  struct Case {
    const char* owner;
    bool claimed;
  };
  const Case cases[] = {{kGroup, true}, {"g2", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owner);
    bus_->sent.clear();
    const Value push = Value::dictionary({{"owner", Value(c.owner)}, {"message", Value("p1")}});
    // Called directly first to see the return value and the store message; the same push is
    // broadcast afterwards to see whether it travels on to the root.
    EXPECT_EQ(c.claimed, chat_->handleMessage(kTaskMsgGroupChatPush, 0, push));
    const auto stores = bus_->args(kTaskMsgSavePushedGroupChat);
    ASSERT_EQ(c.claimed ? 1u : 0u, stores.size());
    if (c.claimed) {
      EXPECT_EQ(push, stores[0]);
    }
    // Delivered as the push channel delivers it: a claimed push never reaches the root, which
    // stores and counts the others.
    const std::size_t before = rootResults(kTaskMsgGroupChatPush).size();
    Global::sendMessageToControllers(kTaskMsgGroupChatPush, 0, push);
    settle();
    EXPECT_EQ(before + (c.claimed ? 0u : 1u), rootResults(kTaskMsgGroupChatPush).size());
  }
}

TEST_F(GroupChatTest, TextWithGiftsClipsAndCloudFilesLeaveAsOneGroupLine) {
  openById();
  // Blank text is dropped.
  for (const char* blank : {"", "  ", " \n\t "}) chat_->sendMessage(std::string(blank));
  EXPECT_TRUE(bus_->args(kTaskMsgSendGroupChat).empty());

  // Picked gifts carry keys beginning with _goods_. In the sent line the same four values stand
  // under id, type, name and src.
  bus_->picked = Value::array({Value::dictionary(
      {{"_goods_id", "g7"}, {"_goods_type", "1"}, {"_goods_name", "玫瑰"}, {"_goods_src", "goods/rose.png"}})});
  chat_->sendMessage("送你一朵花");
  auto sent = bus_->args(kTaskMsgSendGroupChat);
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(Value(kGroup), sent[0][0]);
  auto space = sent[0][1].objectAs<DMSpace>();
  ASSERT_TRUE(space);
  EXPECT_EQ(2005, space->messageType);
  EXPECT_EQ(5, space->spaceType);
  EXPECT_EQ(kGroup, space->owner);
  EXPECT_FALSE(space->messageId.empty());
  auto items = lastSentItems();
  // The text comes first and the gift follows as an item of its own within the same line.
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ("送你一朵花", items[0]->contentMessage);
  EXPECT_EQ(ContentInfo::kSpecialEmo, items[1]->contentKind());
  EXPECT_EQ("g7", items[1]->contentItem);
  EXPECT_EQ(Value::dictionary({{"id", "g7"}, {"type", "1"}, {"name", "玫瑰"}, {"src", "goods/rose.png"}}),
            base::Json::parse(items[1]->object_data));
  // The bus would hand the same gift to later sends too, and the file cases below expect exactly
  // one item.
  bus_->picked = Value();

  struct FileCase {
    const char* name;
    std::function<void()> send;
    const char* item;
    const char* url;
    const char* duration;
    const char* itemType;
  };
  // A clip of 1.2 seconds leaves with duration 2, a begun second counting as a whole one, while
  // files without a length have 0.
  const FileCase files[] = {
      {"voice clip of 1.2 s", [&] { chat_->passSyncFile("/tmp/voice/a.amr", 6, 1.2f); }, "", "/tmp/voice/a.amr", "2", "6"},
      {"picture", [&] { chat_->passSyncFile("/tmp/p.jpg", 3, 0); }, "", "/tmp/p.jpg", "0", "3"},
      {"cloud file on the phone",
       [&] {
         // This record and the next differ in the locate field alone. A local file goes out with
         // its path on the phone and no file id; a cloud file goes out with its server path and
         // the id F1.
         chat_->passFile(Value::dictionary({{"_sync_files_locate", "local"}, {"_sync_files_local_uri", "/data/f.pdf"},
                                            {"_sync_files_file_id", "F1"}, {"_sync_files_uri", "u/f.pdf"},
                                            {"_sync_files_type", "2"}}));
       },
       "", "/data/f.pdf", "0", "2"},
      {"cloud file on the server",
       [&] {
         chat_->passFile(Value::dictionary({{"_sync_files_locate", "cloud"}, {"_sync_files_local_uri", "/data/f.pdf"},
                                            {"_sync_files_file_id", "F1"}, {"_sync_files_uri", "u/f.pdf"},
                                            {"_sync_files_type", "2"}}));
       },
       "F1", "u/f.pdf", "0", "2"},
  };
  // The four addresses differ, so a case that sent nothing would show the values of the case
  // before it and fail.
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    f.send();
    auto fileItems = lastSentItems();
    ASSERT_EQ(1u, fileItems.size());
    EXPECT_EQ(ContentInfo::kFile, fileItems[0]->contentKind());
    EXPECT_EQ(f.item, fileItems[0]->contentItem);
    EXPECT_EQ(f.url, fileItems[0]->itemURL);
    EXPECT_EQ(f.duration, fileItems[0]->duration());
    EXPECT_EQ(f.itemType, fileItems[0]->itemType);
  }
}

TEST_F(GroupChatTest, DeleteIsOfferedBySenderAndRoleAndHowTheChatWasOpened) {
  struct Case {
    const char* name;
    bool manager;
    bool mine;
    bool openedWithGroup;
    bool deletable;
  };
  // Delete is offered for an own line, or for any line when the user manages the group and the
  // chat was opened with the group record. The last row shows that both halves are needed: a
  // manager who came in by id may not delete another's line.
  const Case cases[] = {
      {"member, own line, group page", false, true, true, true},
      {"member, other's line, group page", false, false, true, false},
      {"manager, own line, group page", true, true, true, true},
      {"manager, other's line, group page", true, false, true, true},
      {"member, own line, by id", false, true, false, true},
      {"member, other's line, by id", false, false, false, false},
      {"manager, own line, by id", true, true, false, true},
      {"manager, other's line, by id", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->stored = {line("l1", "一句话", c.mine ? kMe : kMember)};
    auto group = groupManagedBy(c.manager ? kMe : "40000");
    open(c.openedWithGroup ? GroupChatViewController::initWithGroup(group)
                           : GroupChatViewController::initWithGroupId(kGroup));
    EXPECT_EQ(c.manager && c.openedWithGroup, chat_->isManager());
    pressRow(0);
    ASSERT_TRUE(ui::EditMenu::shared().isMenuVisible());
    EXPECT_TRUE(chat_->canPerformAction("copy:"));
    EXPECT_FALSE(chat_->canPerformAction("resend:"));
    EXPECT_EQ(c.deletable, chat_->canPerformAction("delete:"));
    bus_->sent.clear();
    // Performed even where it is not offered, to check that the action itself refuses and sends
    // nothing.
    chat_->performAction("delete:");
    const auto deletes = bus_->args(kTaskMsgDelete1900026);
    ASSERT_EQ(c.deletable ? 1u : 0u, deletes.size());
    if (c.deletable) {
      EXPECT_EQ(Value::array({Value(kGroup), Value("l1")}), deletes[0]);
    }
    // The menu is shared, and left open it would satisfy the visibility check of the next case
    // without a press.
    ui::EditMenu::shared().setMenuVisible(false);
  }
}

TEST_F(GroupChatTest, AFailedLineOffersResendAndCopyKeepsItsGifts) {
  Value failed = line("f1", "[玫瑰]没发出去", kMe, "201", 1400000060000LL);
  // The stored gifts are JSON text within the row, which copying has to parse.
  failed.set("_groups_chat_special_emo", Value(R"([{"id":"g7","name":"玫瑰","src":"goods/rose.png","type":"1"}])"));
  // The failed line is the newer one, so it ends up in row 1 and the delivered one in row 0.
  bus_->stored = {failed, line("f0", "在吗？", kMember)};
  openById();
  pressRow(1);
  ASSERT_TRUE(ui::EditMenu::shared().isMenuVisible());
  // The menu's own list holds just the extra resend entry; copying is reported through
  // canPerformAction.
  ASSERT_EQ(1u, ui::EditMenu::shared().menuItems().size());
  EXPECT_EQ("重发", ui::EditMenu::shared().menuItems()[0].title);
  EXPECT_TRUE(chat_->canPerformAction("resend:"));
  chat_->performAction("resend:");
  const auto resends = bus_->args(kTaskMsgResendTask);
  ASSERT_EQ(1u, resends.size());
  EXPECT_EQ(Value::array({Value("f1"), Value(kTaskMsgGroupChatLineDeleted)}), resends[0]);

  chat_->performAction("copy:");
  EXPECT_EQ("[玫瑰]没发出去", ui::Pasteboard::general().string().value_or(""));
  // Copying also puts the line's gifts into the session under their ids, so the text on the
  // pasteboard is not all that is kept.
  EXPECT_EQ(Value("玫瑰"), CampusSingleton::sharedInstance()->specialEmo()["g7"]["name"]);

  // A delivered line has no extra item.
  ui::EditMenu::shared().setMenuVisible(false);
  pressRow(0);
  EXPECT_TRUE(ui::EditMenu::shared().menuItems().empty());
  EXPECT_FALSE(chat_->canPerformAction("resend:"));
}

TEST_F(GroupChatTest, RendersAGroupChatWithNamesUnderOtherMembersAvatars) {
  bus_->stored = {line("r3", "周六去西湖拍日落，大家带上三脚架", kMe, "1", 1400000120000LL),
                  line("r2", "好呀[微笑]", kMember, "0", 1400000060000LL),
                  line("r1", "这周的外拍去哪里？", kMember, "0", 1400000000000LL)};
  openById();
  // Drawn once before the loop. The rectangles below are compared with this picture, so the three
  // short rows must stay where they were drawn when cellAt scrolls.
  auto image = controls_test::renderScreen("group_chat");
  ASSERT_TRUE(image);
  for (std::size_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    auto cell = cellAt(row);
    ASSERT_TRUE(cell);
    const bool mine = row == 2;
    const gfx::Rect avatar = cell->avatarButton().convertRectToView(cell->avatarButton().bounds(), window_.get());
    const gfx::Rect bubble = cell->bubbleView().convertRectToView(cell->bubbleView().bounds(), window_.get());
    // Own lines have the avatar to the right of the bubble, other members' lines have it to the
    // left.
    EXPECT_EQ(mine, avatar.minX() > bubble.maxX());
    // The bubble is drawn, not the page behind it.
    EXPECT_FALSE(probe(*image, bubble.minX() + 12, bubble.minY() + 12).near(245, 245, 245, 3));
    ASSERT_TRUE(cell->userName());
    if (mine) {
      EXPECT_TRUE(cell->userName()->isHidden());
      // Nothing drawn where the name would be on the left.
      EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(0, bubble.minY() - 30, 60, 30), 170, 170, 170, 40));
    } else {
      EXPECT_EQ("王同学", cell->userName()->text());
      const gfx::Rect name = cell->userName()->convertRectToView(cell->userName()->bounds(), window_.get());
      EXPECT_GE(name.minY(), avatar.maxY());
      EXPECT_TRUE(controls_test::hasInk(*image, name, 170, 170, 170, 60));
    }
  }
  // Row 2 is r3, the line stored with status 1, which shows the sending text in place of a date.
  EXPECT_EQ("发送中...", cellAt(2)->dateLabel()->text());
}

}  // namespace
}  // namespace group_chat_test
