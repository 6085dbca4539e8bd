// The conversations page over a bus that plays the plug-in's store: the section table, badges,
// the temporary row's preview, parties known only by a number, the reminder texts, which
// results read the store again, what each tap opens, a deletion under way and then gone, and
// a render with every row kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/View/RemindListCell.h"
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"
#include "UI/PersonalMessage/Controllers/PMListViewController.h"
#include "UI/PersonalMessage/Controllers/TMPPMListViewController.h"
#include "UI/PersonalMessage/Views/PMListActionCell.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"
#include "UI/PersonalMessage/Views/RecommandTipCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace conversation_list_test {
namespace {

using base::Value;
using controls_test::hasInk;

// The signed-in user's id. SetUp puts it in the session, the expected addresses are built with it,
// and the reminder cases repeat it by hand as "40001" and 40001 inside their JSON, so a new value
// here has to be carried over there.
constexpr const char* kMe = "40001";

// Builds a conversation row as the store's flat dictionary of column names. There are two numbers
// in it: `mobile` is the party's own number on the message, while the _sms_status_mobile column is
// fixed at 13900002222, which is the number the chat is expected to open with in WhatEachTapOpens.
// The fixture gives parties known by a number, or by nothing, the id "0".
Value conversation(const std::string& other, const std::string& name, const std::string& text,
                   const std::string& mobile = "") {
  return Value::dictionary({{"_personal_messages_other", Value(other)},
                            {"_personal_messages_mobile", Value(mobile)},
                            {"_personal_messages_text", Value(text)},
                            {"_personal_messages_content_type", Value("0")},
                            {"_personal_messages_time", Value("1400000000000")},
                            {"_friends_friend", Value(other)},
                            {"_friends_name", Value(name)},
                            {"_friends_avatar", Value("files/avatars/" + other + ".jpg")},
                            {"_friends_fstate", Value("2")},
                            {"_friends_ustate", Value("2")},
                            {"_friends_pmflag", Value("0")},
                            {"_sms_status_mobile", Value("13900002222")},
                            {"_sms_status_accept", Value("1")}});
}

// Builds an unread system message. The id is "9" followed by the mobile, so two messages without a
// mobile share the id "9"; the tests tell such messages apart by position or name. In the tests,
// kind 4 is a phone contact, whose name is looked up in the address book, and kind 0 keeps the
// name given here.
Value systemMessage(int kind, const std::string& mobile, const std::string& name) {
  return Value::dictionary({{"_personal_messages_message", Value("9" + mobile)},
                            {"_personal_messages_message_type", Value("1")},
                            {"_personal_messages_recomm_type", Value(std::to_string(kind))},
                            {"_personal_messages_mobile", Value(mobile)},
                            {"_personal_messages_recomm_name", Value(name)},
                            {"_personal_messages_recomm_avatar", Value("files/avatars/r.jpg")}});
}

// A stored system notice: 小明 commented on a diary.
Value storedNotice() {
  // Type 1 is the comment on a diary, so the row is expected to read "小明评论了你的日志". The type is
  // stored as a number here while the ids and the time are strings.
  return Value::dictionary({{"_notice_notice_id", Value("7")}, {"_notice_type", Value(1)},
                            {"_notice_user_id", Value("50009")}, {"_notice_name", Value("小明")},
                            {"_notice_time", Value("1400000000000")}});
}

// Plays the store. Async reads answer with a broadcast (as the plug-in does); sync reads
// answer at once; everything is recorded.
class Bus : public MessageHandle {
 public:
  // Stands where the plug-in would: the bus hands it each message the page sends. Types without a
  // case, the network fetches among them, are recorded and get an empty value back, so a fetch
  // brings no result until a test delivers one itself.
  Value handMessage(int type, Value arg, TaskHook) override {
    // Recorded before the switch, so that whatever a broadcast answer sets off comes later in
    // `sent` than the read that caused it. The tests that check order depend on this.
    sent.push_back({type, arg});
    switch (type) {
      case kTaskMsgReadPMList: return answer(type, list(conversations));
      // The rows do not come back as the return value. They reach the page through its
      // handleMessage, as a result with the same type as the read.
      case kTaskMsgReadUnreadPM: {
        Value out = Value::array();
        // One row per party, under the column names the query itself yields: the count sits under
        // "count(_personal_messages_message)" and is text. {"50001", 100} becomes the other party
        // "50001" with the count "100".
        for (const auto& [other, n] : unread)
          out.append(Value::dictionary({{"_personal_messages_other", Value(other)},
                                        {"count(_personal_messages_message)", Value(std::to_string(n))}}));
        return out;
      }
      case kTaskMsgReadUnreadTmpPMCount: return Value(std::to_string(tmpCount));
      case kTaskMsgReadLatestTmpPM: return list(tmpLatest);
      case kTaskMsgReadRecommandPMUnread: return answer(type, list(recommendations));
      // The count read is answered with the rows themselves and not with a number, so the page has
      // to count them. That is why three stored messages give an unread count of 3 even when the
      // list shows fewer.
      case kTaskMsgReadRecommandPMUnreadCount: return answer(type, list(recommendations));
      case kTaskMsgReadAllNotices: return answer(type, list(notices));
      case kTaskMsgReadGroupNotices: {
        Value out = Value::array();
        // Group notices travel as DMGroupNotice objects wrapped in values, unlike the system
        // notices, which are dictionaries of columns. The cast to the base class is what lets a
        // value hold them.
        for (const auto& n : groupNotices) out.append(Value(std::static_pointer_cast<base::Object>(n)));
        return out;
      }
      case kTaskMsgReadGroupChatNewest: return list(groupChats);
      default: return {};
    }
  }
  static Value list(const std::vector<Value>& rows) {
    Value out = Value::array();
    for (const auto& r : rows) out.append(r);
    return out;
  }
  Value answer(int type, Value rows) {
    // Sends the rows out with result 0 to the controllers on the bus, then returns an empty value,
    // so the caller cannot mistake the return for data. Tests run the loop before they look at
    // what the rows changed.
    Global::sendMessageToControllers(type, 0, rows);
    return {};
  }
  // Counts by type alone; the argument is not looked at. It covers everything since `sent` was
  // last cleared, including what open() caused.
  int count(int type) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.first == type; }));
  }
  // What the store holds. The reads copy these lists at the moment they are answered, so a test
  // changes them first and then opens the page or delivers a result that makes it read again.
  std::vector<Value> conversations, tmpLatest, recommendations, notices, groupChats;
  std::vector<std::shared_ptr<DMGroupNotice>> groupNotices;
  std::vector<std::pair<std::string, int>> unread;
  int tmpCount = 0;
  // Grows for the whole test, across repeated calls of open(). Tests that check the answer to one
  // step clear it just before that step.
  std::vector<std::pair<int, Value>> sent;
};

// Holds the page inside a host screen on a navigation stack, with the Bus as its store. A test
// fills bus_, calls open(), then drives page_ and reads the cells back through the helpers below.
// The cell helpers dereference page_, so they are valid only after open().
class ConversationListTest : public controls_test::ControlsTest {
 protected:
  // The base set-up comes first because it makes the window and resets the application. The old
  // session is released before the new account goes in, and the account has its id before it is
  // turned into a session value. The bus is registered before a page exists, so the page's first
  // reads are already answered and recorded.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The first number is written with dashes on purpose of the lookup: the store has the same
    // party as 13800001111, and the row must still be named 王老师. The second person is used by the
    // tip row and by the SMS invitation.
    base::AddressBook::setPeopleForTesting(
        std::vector<base::AddressBookPerson>{{"王老师", {"138-0000-1111"}}, {"李同学", {"13611112222"}}});
    StandInScreen::registerStandIns();
    bus_ = base::make<Bus>();
    // Four kinds of party, whose row numbers the tests rely on: 0 is a friend with an id and a
    // name, 1 a number found in the contacts, 2 a number with a country code that is not in them,
    // and 3 has no number at all. They are also the 4 at the end of each expected section table.
    bus_->conversations = {conversation("50001", "林晓", "在吗？"), conversation("0", "", "短信", "13800001111"),
                           conversation("0", "", "陌生号码", "+86 13700009999"), conversation("0", "", "无号码")};
    bus_->unread = {{"50001", 100}, {"0", 1}};
    Global::registerMessageHandle(bus_);
    env_.fastForwardUntilNoTasksRemain(60);  // the contacts table
  }
  // Undone from the screen inwards: the window lets go of the stack, then the stack, page and host
  // are released, and the loop runs dry while the bus is still registered. Only then is the global
  // state reset. The base goes last because it destroys the window that the first step needs.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    page_.reset();
    host_.reset();
    env_.runUntilIdle();
    Global::resetForTesting();
    base::AddressBook::setPeopleForTesting(std::nullopt);
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // The page as the hub holds it: a child page of a screen on the navigation stack.
  void open() {
    // A call replaces the host, the stack and the page of an earlier call, which lets the
    // table-driven tests open a fresh page per case. The bus is left as it is: its contents are
    // what the new page reads, and its record keeps growing.
    host_ = base::make<controls_test::RecordingScreen>();
    nav_ = ui::NavigationController::create(host_);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    page_ = base::make<PMListViewController>();
    host_->addChildViewController(page_);
    // The page is loaded with its size before its view is put into the host, so the rows are laid
    // out for a width of 320 points. The badge test narrows a row further by hand.
    page_->viewDidLoadWithMaxSize(gfx::Size(320, 480));
    host_->view()->addSubview(page_->view());
    window_->layoutIfNeeded();
    // Runs the broadcast answers to the first reads, so the table is already filled when open()
    // returns.
    env_.fastForwardUntilNoTasksRemain(60);
  }
  ui::TableView& table() { return *page_->listView(); }
  std::shared_ptr<ui::TableViewCell> cellAt(std::size_t section, std::size_t row) {
    return table().cellForRowAtIndexPath(ui::IndexPath{section, row});
  }
  // Null when the row holds another kind of cell. Sections 3, 4 and 5 (group chats, temporary
  // messages, conversations) are the ones expected to hold this kind, and several tests
  // dereference the result there without a check.
  std::shared_ptr<PmListViewCell> pmCellAt(std::size_t section, std::size_t row) {
    return std::dynamic_pointer_cast<PmListViewCell>(cellAt(section, row));
  }
  // Row 0 is the system reminder and row 1 the group reminder.
  std::shared_ptr<RemindListCell> remindAt(std::size_t row) {
    return std::dynamic_pointer_cast<RemindListCell>(cellAt(PMListViewController::kRemindSection, row));
  }
  // The row counts in section order, to compare a whole table at once. {1, 0, 2, 1, 0, 4} reads:
  // one recommendation row, no topic, two reminders, one group-chat row, no temporary row, four
  // conversations.
  std::vector<std::size_t> rowsPerSection() {
    std::vector<std::size_t> out;
    for (std::size_t s = 0; s < table().numberOfSections(); ++s) out.push_back(table().numberOfRowsInSection(s));
    return out;
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<controls_test::RecordingScreen> host_;
  std::shared_ptr<ui::NavigationController> nav_;
  std::shared_ptr<PMListViewController> page_;
};

// Checks what a newly opened page sends, by type and exact argument. Only the first four entries
// have their order pinned; the remaining fetches must be there but may come anywhere.
TEST_F(ConversationListTest, StartsWithTheReadsAndFetchesInOrder) {
  open();
  const std::vector<std::pair<int, std::string>> expected = {
      {kTaskMsgReadPMList, kMe},
      {kTaskMsgPersonalMessages, ApiURL::make("/%@/pm/enterprise/1/all?after=0&limit=500", {kMe})},
      {kTaskMsgPMStatusListPaged, ApiURL::make("/%@/pm/enterprise/1/status?status=0&after=0&limit=500", {kMe})},
      {kTaskMsgPMStatusList, ApiURL::make("/%@/pm/enterprise/1/status?status=5&after=0&limit=500", {kMe})},
      {kTaskMsgRecommandPM, ApiURL::make("/%@/pm/type?after=0&limit=40&message_type=1", {kMe})},
      {kTaskMsgGroupChatLatestOfAll,
       ApiURL::make("/%@/enterprise/1/group/0/spacemessage/2005/latest?after=0&limit=500", {kMe})},
      {kTaskMsgNoticeList, ApiURL::make("/%@/notice?type=1&after=1&limit=20", {kMe})},
      {kTaskMsgGroupNotices, ApiURL::make("/%@/notice?type=2&after=1&limit=20", {kMe})},
  };
  // Type and argument are paired so that one search matches both; a fetch with the right type and
  // a wrong address counts as not found.
  std::vector<std::pair<int, std::string>> seen;
  for (const auto& [type, arg] : bus_->sent) seen.push_back({type, arg.stringValue()});
  // Each fetch once, with its exact argument; the conversation rows, the messages and the two
  // status lists in this order.
  std::vector<std::size_t> at;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.first);
    // The stored conversations may be read more than once while the page starts, so their count is
    // left open. The position found below is that of the first read.
    if (e.first != kTaskMsgReadPMList) {
      EXPECT_EQ(bus_->count(e.first), 1);
    }
    const auto it = std::find(seen.begin(), seen.end(), e);
    // Stops the test here when an entry is not found, since `at` is indexed by position in
    // `expected` and a gap would shift the comparisons that follow.
    ASSERT_NE(it, seen.end());
    at.push_back(static_cast<std::size_t>(it - seen.begin()));
  }
  EXPECT_LT(at[0], at[1]);
  EXPECT_LT(at[1], at[2]);
  EXPECT_LT(at[2], at[3]);
}

// Checks which rows exist for each mix of news. The section numbers stay fixed and an absent row
// leaves its section empty: with a new topic only section 1 goes from 0 to 1, and the
// conversations stay in section 5.
TEST_F(ConversationListTest, TheSectionTable) {
  struct Case {
    const char* name;
    int unreadSystem;  // unread system messages
    bool newTopic;
    bool tmp;
    std::vector<std::size_t> rows;
    double firstHeight;
  } cases[] = {
      {"nothing new", 0, false, false, {1, 0, 2, 1, 0, 4}, 63},
      {"unread system messages: the tip row", 2, false, false, {1, 0, 2, 1, 0, 4}, RecommandTipCell::kCellHeight},
      {"a new topic", 0, true, false, {1, 1, 2, 1, 0, 4}, 63},
      {"temporary messages", 0, false, true, {1, 0, 2, 1, 1, 4}, 63},
      {"everything", 1, true, true, {1, 1, 2, 1, 1, 4}, RecommandTipCell::kCellHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->recommendations.clear();
    for (int i = 0; i < c.unreadSystem; ++i) bus_->recommendations.push_back(systemMessage(0, "", "张三"));
    bus_->tmpLatest.clear();
    if (c.tmp) bus_->tmpLatest.push_back(conversation("60001", "路人", "你好"));
    // Opened inside the loop, after the store is filled, so each case starts from a page that has
    // read just its own data.
    open();
    // The topic row follows what the home reports, read at each reload.
    bool topic = c.newTopic;
    // The source holds a reference to the local `topic`, and the page outlives this pass of the
    // loop. That is why it is taken away again at the end of the pass, before the variable goes.
    page_->setTopicSource([&topic] { return topic; });
    // The page loaded its table in open(), before it had a source, so the topic row can only
    // appear after this reload.
    table().reloadData();
    EXPECT_EQ(rowsPerSection(), c.rows);
    EXPECT_DOUBLE_EQ(page_->heightForRowAtIndexPath(table(), ui::IndexPath{0, 0}), c.firstHeight);
    for (std::size_t s = 1; s < 6; ++s)
      if (table().numberOfRowsInSection(s) > 0) {
        EXPECT_DOUBLE_EQ(page_->heightForRowAtIndexPath(table(), ui::IndexPath{s, 0}), 63) << s;
      }
    EXPECT_DOUBLE_EQ(page_->heightForHeaderInSection(table(), 0), 0);
    auto first = cellAt(0, 0);
    if (c.unreadSystem > 0) {
      // Compared by identity: the row has to be the very cell the page holds as its tip cell, not
      // another one of the same kind.
      ASSERT_EQ(first.get(), page_->recommandTipCell());
    } else {
      auto entry = std::dynamic_pointer_cast<PMListActionCell>(first);
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->titleLabel()->text(), "好友推荐");
    }
    if (c.newTopic) {
      auto entry = std::dynamic_pointer_cast<PMListActionCell>(cellAt(1, 0));
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->titleLabel()->text(), "今日话题");
    }
    // Summary rows cannot be deleted; conversations can.
    EXPECT_TRUE(pmCellAt(3, 0)->canNotBeDeleted());
    if (c.tmp) {
      EXPECT_TRUE(pmCellAt(4, 0)->canNotBeDeleted());
    }
    EXPECT_FALSE(pmCellAt(5, 0)->canNotBeDeleted());
    // Flips the answer behind the page's back and reloads. A page that had kept the first answer
    // would still show the old number of rows in section 1.
    topic = !topic;
    table().reloadData();
    EXPECT_EQ(table().numberOfRowsInSection(1), c.newTopic ? 0u : 1u);
    page_->setTopicSource(nullptr);
  }
}

// Runs the same counts through a conversation's badge and both reminder badges. 0 hides the badge,
// 99 is shown as it is, and from 100 on it reads "99+".
TEST_F(ConversationListTest, BadgesOfConversationsAndReminders) {
  struct Case {
    int count;
    const char* badge;  // "" for none
  } cases[] = {{0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {250, "99+"}};
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    bus_->unread = {{"50001", c.count}};
    // Component 5 feeds the system reminder and component 7 the group reminder. One counter is set
    // as a number and the other as text, so both forms have to be understood.
    CampusSingleton::setAppComponentData(Value(c.count), 5);
    CampusSingleton::setAppComponentData(Value(std::to_string(c.count)), 7);
    // Delivers the conversation rows again by hand. The unread counts are not part of them; the
    // page fetches those from the bus, which is why bus_->unread is changed first.
    page_->handleMessage(kTaskMsgReadPMList, 0, Bus::list(bus_->conversations));
    auto cell = pmCellAt(5, 0);
    EXPECT_EQ(cell->count()->isHidden(), std::string(c.badge).empty());
    if (*c.badge) {
      EXPECT_EQ(cell->count()->text(), c.badge);
    }
    for (std::size_t row : {0u, 1u}) {
      auto remind = remindAt(row);
      ASSERT_TRUE(remind);
      EXPECT_EQ(remind->countLabel()->isHidden(), std::string(c.badge).empty()) << row;
      EXPECT_EQ(remind->countBgView()->isHidden(), std::string(c.badge).empty()) << row;
      if (*c.badge) {
        EXPECT_EQ(remind->countLabel()->text(), c.badge) << row;
      }
      // In the hub the list sits inside a framed panel, narrower than the screen: the time and
      // the badge keep inside the row.
      remind->setFrame(gfx::Rect(0, 0, 286, remind->frame().height()));
      remind->layoutIfNeeded();
      const double width = remind->contentView().bounds().width();
      EXPECT_LE(width, 286);
      EXPECT_LE(remind->TimeLabel()->frame().maxX(), width) << row;
      EXPECT_LE(remind->countBgView()->frame().maxX(), width) << row;
      // The title must end where the time begins, or the two texts would overlap in the narrower
      // row.
      EXPECT_LE(remind->UpperLabel()->frame().maxX(), remind->TimeLabel()->frame().minX()) << row;
    }
  }
  // A missing counter hides the badge too.
  CampusSingleton::setAppComponentData(Value(), 5);
  EXPECT_TRUE(remindAt(0)->countLabel()->isHidden());
}

// Checks the preview "[sender] : text", with the sender cut after six characters. "abcdef" has six
// and stays whole, "abcdefg" has seven and becomes "abcdef...". The Chinese name shows that
// characters are counted and not bytes, since each of its characters takes three bytes in UTF-8.
TEST_F(ConversationListTest, TheTemporaryRowPreviewsTheNewestMessage) {
  struct Case {
    const char* sender;
    const char* preview;
  } cases[] = {
      {"abcdefgh", "[abcdef...] : 文字"},
      {"abcdefg", "[abcdef...] : 文字"},
      {"abcdef", "[abcdef] : 文字"},
      {"林晓晓晓晓晓晓", "[林晓晓晓晓晓...] : 文字"},
      {"", "[] : 文字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sender);
    bus_->tmpLatest = {conversation("60001", c.sender, "文字")};
    bus_->tmpCount = 3;
    open();
    auto cell = pmCellAt(PMListViewController::kTmpPMSection, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->pmContent()->contentStr(), c.preview);
    // The row carries the fixed title of the temporary conversations; the sender's name appears in
    // the preview alone.
    EXPECT_EQ(cell->nameLabel()->user()->name, "临时会话");
    EXPECT_EQ(cell->count()->text(), "3");
    EXPECT_FALSE(cell->avatarButton()->isUserInteractionEnabled());
  }
  EXPECT_EQ(PMListViewController::displayName("一二三四五六"), "一二三四五六");
  EXPECT_EQ(PMListViewController::displayName("一二三四五六七"), "一二三四五六...");
}

// Checks the name a row gets when the store has none: the contact's name if the number is found,
// else the number exactly as stored, country code included, else an empty name. Row 1 finds
// 13800001111 under 138-0000-1111.
TEST_F(ConversationListTest, APhoneOnlyPartyIsNamedFromTheContactsOrByItsNumber) {
  open();
  struct Case {
    std::size_t row;
    const char* name;
  } cases[] = {{0, "林晓"}, {1, "王老师"}, {2, "+86 13700009999"}, {3, ""}};
  // The rows are indexed directly below, so a wrong length has to stop the test first.
  ASSERT_EQ(page_->pmList().size(), 4u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(page_->pmList()[c.row]["_friends_name"].stringValue(), c.name);
    EXPECT_EQ(pmCellAt(5, c.row)->nameLabel()->user()->name, c.name);
  }
  EXPECT_EQ(bus_->conversations[1]["_friends_name"].stringValue(), "") << "the store's rows are not changed";
  // The tip row: a phone contact only while the contacts have its number, under their name.
  bus_->recommendations = {systemMessage(4, "13611112222", "旧名字"), systemMessage(4, "13999999999", "不认识"),
                           systemMessage(0, "", "张三")};
  // Sends the two recommendation reads. Their answers are broadcasts, so the list holds the new
  // rows only after the loop has run.
  page_->refreshRecomm();
  env_.runUntilIdle();
  ASSERT_EQ(page_->recommendList().count(), 2u);
  // The name in the address book wins over the one stored with the message: 旧名字 is shown as 李同学.
  // The second message, 13999999999, is in no contact and is left out, so 张三 moves up to index 1.
  EXPECT_EQ(page_->recommendList()[0].objectAs<DMPM>()->recommName, "李同学");
  EXPECT_EQ(page_->recommendList()[1].objectAs<DMPM>()->recommName, "张三");
  // The message left out of the list still counts: three unread rows, two of them listed.
  EXPECT_EQ(page_->recommandPMUnreadCount(), 3);
}

// Checks the texts first through the static functions, type by type, and then on the page's rows.
// For type 113 the owner of the space decides: an id equal to the viewer's, as text or as a
// number, gives "你空间的留言", while another id or unreadable JSON gives the plain reply text. A type
// without a text of its own, such as 6, gives an empty string.
TEST_F(ConversationListTest, TheReminderTexts) {
  struct SystemCase {
    int type;
    const char* object;
    const char* text;
  } system[] = {
      {0, "", "系统提示"},
      {1, "", "小明评论了你的日志"},
      {3, "", "小明回复了你的评论"},
      {4, "", "小明 @你"},
      {104, "", "挑战者被系统踢出，现在可以继续应战"},
      {113, R"({"space_owner_id":"40001"})", "小明回复你空间的留言"},
      {113, R"({"space_owner_id":40001})", "小明回复你空间的留言"},
      {113, R"({"space_owner_id":"40002"})", "小明回复你的留言"},
      {113, "not json", "小明回复你的留言"},
      {115, R"({"boll_credit":20})", "TA抢了你的绣球,奖励20积分"},
      {116, R"({"message":"5"})", "配你的牵手帖,奖励5积分"},
      {120, R"({"boll_credit":"8"})", "被选为精选帖，加8积分"},
      {124, "", "你的粉丝给你留言了！"},
      {6, "", ""},
  };
  for (const auto& c : system) {
    SCOPED_TRACE(c.type);
    DMNotice notice;
    notice.type = c.type;
    notice.user_id = "50009";
    notice.name = "小明";
    notice.object_json = c.object;
    EXPECT_EQ(PMListViewController::systemRemindText(&notice, kMe), c.text);
  }
  // Without a notice the text is the same as for type 0, which is what the row shows while the
  // store is empty.
  EXPECT_EQ(PMListViewController::systemRemindText(nullptr, kMe), "系统提示");

  struct GroupCase {
    int type;
    const char* name;
    const char* message;
    const char* object;
    // An empty text and no text at all are different results. For type 11 the message comes first,
    // then the "message" inside the JSON, then an empty text if there is no JSON; broken JSON
    // gives no text, and so does a type without a case, such as 12.
    std::optional<std::string> text;
  } group[] = {
      {10, "小明", "", "", "小明已退出篮球社"},
      {11, "小明", "想加入", R"({"message":"别的"})", "想加入"},
      {11, "小明", "", R"({"message":"我想加入"})", "我想加入"},
      {11, "小明", "", "", ""},
      {11, "小明", "", "{broken", std::nullopt},
      {14, "小明", "", "", "亲,小明邀请您加入篮球社"},
      {16, "小明", "", "", "旧社名已全新改名为:篮球社"},
      {20, "", "", "", "新成员加入小组篮球社"},
      {22, "小明", "", "", "篮球社 发布了公告"},
      {12, "小明", "", "", std::nullopt},
  };
  for (const auto& c : group) {
    SCOPED_TRACE(c.type);
    DMGroupNotice notice;
    notice.type = c.type;
    notice.userId = "50009";
    notice.name = c.name;
    notice.message = c.message;
    notice.object_dataStr = c.object;
    notice.groupName = "篮球社";
    notice.groupOldName = "旧社名";
    EXPECT_EQ(PMListViewController::groupRemindText(&notice), c.text);
  }
  EXPECT_EQ(PMListViewController::groupRemindText(nullptr), "当前没有更新通知");

  // On the rows: the newest of each, with its time; without notices the fixed texts.
  open();
  // At this point the store has no notices, so the rows show their fixed texts and the system row
  // has no time.
  EXPECT_EQ(remindAt(0)->UpperLabel()->text(), "系统提醒");
  EXPECT_EQ(remindAt(0)->LowerLabel()->text(), "系统提示");
  EXPECT_EQ(remindAt(0)->TimeLabel()->text(), "");
  EXPECT_EQ(remindAt(1)->UpperLabel()->text(), "小组提醒");
  EXPECT_EQ(remindAt(1)->LowerLabel()->text(), "当前没有更新通知");
  bus_->notices = {storedNotice()};
  auto groupNotice = base::make<DMGroupNotice>();
  groupNotice->type = 10;
  groupNotice->userId = "50010";
  groupNotice->name = "小红";
  groupNotice->groupName = "篮球社";
  groupNotice->time = "1400000000000";
  bus_->groupNotices = {groupNotice};
  // The result carries no rows; it tells the page that the store has changed, and the page reads
  // the notices again. The new ones therefore have to be in the bus before this call.
  page_->handleMessage(kTaskMsgSaveNotices, 0, Value());
  page_->handleMessage(kTaskMsgSaveGroupNotices, 0, Value());
  env_.runUntilIdle();
  ASSERT_TRUE(page_->spaceRemindContent());
  EXPECT_EQ(remindAt(0)->LowerLabel()->text(), "小明评论了你的日志");
  EXPECT_FALSE(remindAt(0)->TimeLabel()->text().empty());
  EXPECT_EQ(remindAt(1)->LowerLabel()->text(), "小红已退出篮球社");
  // A notice list of the wrong shape keeps nothing stale and breaks nothing.
  page_->handleMessage(kTaskMsgReadAllNotices, 0, Value("garbage"));
  EXPECT_FALSE(page_->spaceRemindContent());
  EXPECT_EQ(remindAt(0)->LowerLabel()->text(), "系统提示");
}

// Pins, for each result, which reads the page sends in answer and in what order. A result with an
// empty list must cause no read.
TEST_F(ConversationListTest, WhichResultsReadWhatAgain) {
  open();
  struct Case {
    int type;
    std::vector<int> reads;  // messages sent in answer
  } cases[] = {
      {kTaskMsgSaveRequestedPM, {kTaskMsgReadPMList}},
      {kTaskMsgSavePMStatusList, {kTaskMsgReadPMList}},
      {kTaskMsgSavePMStatusListPaged, {kTaskMsgReadPMList}},
      {kTaskMsgSavePMConversation, {kTaskMsgReadPMList}},
      {kTaskMsgSavePMConversationBefore, {kTaskMsgReadPMList}},
      {kTaskMsgPersonalMessageCount, {kTaskMsgReadPMList}},
      {kTaskMsgConversationDeleteDone, {kTaskMsgReadPMList}},
      {kTaskMsgSavePushPM, {kTaskMsgReadRecommandPMUnread, kTaskMsgReadRecommandPMUnreadCount, kTaskMsgReadPMList}},
      {kTaskMsgSaveRecommendedMessage, {kTaskMsgReadRecommandPMUnread, kTaskMsgReadRecommandPMUnreadCount}},
      // A sent message stored: its conversation's row shows it as the newest.
      {kTaskMsgRefreshPM, {kTaskMsgReadRecommandPMUnread, kTaskMsgReadRecommandPMUnreadCount, kTaskMsgReadPMList}},
      {kTaskMsgSaveRecommandPM, {kTaskMsgReadRecommandPMUnread, kTaskMsgReadRecommandPMUnreadCount}},
      {kTaskMsgRecommandPMChanged, {kTaskMsgReadRecommandPMUnread, kTaskMsgReadRecommandPMUnreadCount}},
      {kTaskMsgSaveNotices, {kTaskMsgReadAllNotices}},
      {kTaskMsgSaveGroupNotices, {kTaskMsgReadGroupNotices}},
      {kTaskMsgGroupChatStored, {kTaskMsgReadGroupChatNewest}},
      {kTaskMsgCountPushedGroupChat, {kTaskMsgReadGroupChatNewest}},
      {kTaskMsgGroupCountersStored, {kTaskMsgReadGroupChatNewest}},
      {700178, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Drops what open() or the case before it sent, so that `sent` holds the answer to this result
    // alone.
    bus_->sent.clear();
    EXPECT_FALSE(page_->handleMessage(c.type, 0, Value())) << "never consumed";
    std::vector<int> types;
    for (const auto& [t, a] : bus_->sent) types.push_back(t);
    // Compared before the loop runs, so the reads have to go out during handleMessage itself.
    // Running the loop first would deliver the store's broadcast answers, and the further reads
    // they cause would be counted too. The loop is emptied afterwards to keep them out of the next
    // case.
    EXPECT_EQ(types, c.reads);
    env_.runUntilIdle();
  }
  // The group-chat row: the last stored record, named as all group chats.
  bus_->groupChats = {Value::dictionary({{"_groups_id", Value("g1")}, {"_groups_chat_text", Value("旧")}}),
                      Value::dictionary({{"_groups_id", Value("g2")}, {"_groups_chat_text", Value("晚上训练")},
                                         {"_groups_chat_time", Value("1400000000000")}})};
  // Sent over the bus and not straight to the page, so that the host screen receives it as well.
  // The check of host_->results at the end of the test needs that.
  Global::sendMessageToControllers(kTaskMsgGroupChatStored, 0, Value());
  env_.runUntilIdle();
  auto groupRow = pmCellAt(3, 0);
  EXPECT_EQ(groupRow->pmContent()->contentStr(), "晚上训练");
  EXPECT_EQ(groupRow->nameLabel()->title(), "群聊消息");
  // A line longer than the row previews on one line, its emoji included, inside the row.
  bus_->groupChats = {Value::dictionary({{"_groups_id", Value("g2")},
                                         {"_groups_chat_text", Value("明天的探访照片我晚上发到群相册，大家记得看[微笑]")}})};
  Global::sendMessageToControllers(kTaskMsgGroupChatStored, 0, Value());
  env_.runUntilIdle();
  groupRow = pmCellAt(3, 0);
  // The row is laid out first, since the frame read next is only meaningful for the new text after
  // that.
  groupRow->layoutIfNeeded();
  const gfx::Rect preview = groupRow->pmContent()->frame();
  EXPECT_LE(preview.maxY(), groupRow->bounds().height());
  // Two lines of 14-point text would need at least 28 points, so a smaller height means the text
  // did not wrap.
  EXPECT_LT(preview.height(), 2 * 14.0) << "one line of 14-pt text";
  // The component counters of the messages and the two reminders reload the table.
  EXPECT_TRUE(host_->results.end() != std::find_if(host_->results.begin(), host_->results.end(),
                                                   [](const auto& r) { return r.type == kTaskMsgGroupChatStored; }))
      << "the other screens still see the result";
}

// Selects a row in each section and checks the screen on top of the stack. A topic and a temporary
// message are supplied so that sections 1 and 4 have a row to select.
TEST_F(ConversationListTest, WhatEachTapOpens) {
  bus_->tmpLatest = {conversation("60001", "路人", "你好")};
  open();
  page_->setTopicSource([] { return true; });
  table().reloadData();
  struct Case {
    std::size_t section;
    std::size_t row;
    const char* opens;
  } cases[] = {
      {0, 0, "RecommandViewController"},
      {1, 0, "TopicListController"},
      {2, 0, "SpaceRemindController"},
      {2, 1, "GroupRemindController"},
      {3, 0, "GroupChatConversationController"},
      {4, 0, "TMPPMListViewController"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.section << "," << c.row);
    // Calls the page's selection handler directly, without a finger, so the row need not be
    // scrolled into view.
    page_->didSelectRowAtIndexPath(table(), ui::IndexPath{c.section, c.row});
    env_.fastForwardUntilNoTasksRemain(60);
    auto top = nav_->topViewController();
    if (!*c.opens) {
      EXPECT_EQ(top, host_) << "nothing to open: nothing happens";
      continue;
    }
    ASSERT_NE(top, host_);
    // A screen of this class reports the name it was opened for, while a real page reports its own
    // class name. The expected name is the same in both cases.
    auto standIn = std::dynamic_pointer_cast<StandInScreen>(top);
    const std::string name = standIn ? standIn->standsForName() : std::string(top->className());
    EXPECT_EQ(name, c.opens);
    // Back to the host, without animation, so the next case cannot mistake this screen for its
    // own.
    nav_->popToRootViewControllerAnimated(false);
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // An avatar of the tip row: the profile card of that recommendation, under "详细资料".
  bus_->recommendations = {systemMessage(0, "", "张三"), systemMessage(0, "", "李四")};
  page_->refreshRecomm();
  env_.runUntilIdle();
  // Two recommendations are listed, so 5 is past the end and must be ignored. Index 1 is the
  // second, 李四.
  page_->didSelectRecommandUserAtIndex(5);
  EXPECT_EQ(nav_->topViewController(), host_) << "no such avatar: nothing opens";
  page_->didSelectRecommandUserAtIndex(1);
  env_.fastForwardUntilNoTasksRemain(60);
  auto card = std::dynamic_pointer_cast<TabrinContainerController>(nav_->topViewController());
  ASSERT_TRUE(card);
  EXPECT_EQ(card->tabrinNavigationItem()->title(), "详细资料");
  ASSERT_EQ(card->tabrinNavigationItem()->rightBarItems().size(), 1u);
  auto child = std::dynamic_pointer_cast<TabrinBarNavChildItem>(card->tabrinNavigationItem()->rightBarItems()[0]);
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->childController());
  EXPECT_EQ(child->childController()->className(), "ProfileViewController");
  nav_->popToRootViewControllerAnimated(false);
  env_.fastForwardUntilNoTasksRemain(60);

  // A conversation: its newest page is fetched, the chat opens with that person.
  bus_->sent.clear();
  // Row 0 of the conversations is 林晓. The record was cleared just above, so the fetch of her
  // newest messages must be the first thing the tap sends.
  page_->didSelectRowAtIndexPath(table(), ui::IndexPath{5, 0});
  env_.fastForwardUntilNoTasksRemain(60);
  ASSERT_FALSE(bus_->sent.empty());
  EXPECT_EQ(bus_->sent[0].first, kTaskMsgPMConversation);
  EXPECT_EQ(bus_->sent[0].second.stringValue(),
            ApiURL::make("/%@/pm/enterprise/1/friend/%@/?after=1&limit=20", {kMe, "50001"}));
  auto chat = std::dynamic_pointer_cast<ChatRoomContainerController>(nav_->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->user()->user_id, "50001");
  EXPECT_EQ(chat->user()->name, "林晓");
  // This is the number from the _sms_status_mobile column; the row's own message number is empty.
  EXPECT_EQ(chat->user()->mobile, "13900002222");
}

// Checks that the number decides whether an invitation is sent: 18912345678 goes out, while
// 13912345678 and an empty number send nothing and show the toast.
TEST_F(ConversationListTest, AnSmsInvitationGoesOutOnlyForATelecomNumber) {
  open();
  struct Case {
    const char* mobile;
    bool sent;
  } cases[] = {{"18912345678", true}, {"13912345678", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mobile);
    bus_->sent.clear();
    page_->sendSMSinvite(c.mobile);
    env_.runUntilIdle();
    ASSERT_EQ(bus_->count(kTaskMsgSmsInviteRequest), c.sent ? 1 : 0);
    if (c.sent) {
      EXPECT_EQ(bus_->sent.back().second, Value::dictionary({{"mobile", Value(c.mobile)}}));
    } else {
      EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "只有对方是电信用户才能邀请！");
    }
  }
}

// Walks the whole path: contacts picker, a person, any notices, then the composer with number and
// text filled in. The link and the "sms" handler are set for the whole process, not for the page,
// so both are taken back at the end.
TEST_F(ConversationListTest, AContactIsInvitedBySmsWithTheTextAndTheShortLink) {
  base::Settings::set("invite_short_link", Value("https://t.example/q"));
  // A device that sends SMS: an application answers "sms:".
  ui::Application::sharedApplication().registerURLHandler("sms", [](const std::string&) { return true; });
  open();
  page_->inviteSMS();
  env_.fastForwardUntilNoTasksRemain(60);
  auto picker = std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(nav_->presentedViewController());
  ASSERT_NE(nullptr, picker) << "the contacts picker";
  std::shared_ptr<ui::TableViewCell> cell;
  // Looks the person up by the name on the row, so the test does not depend on how the picker
  // sorts its contacts. The loop ends at the first match.
  for (std::size_t row = 0; row < picker->peopleTable().numberOfRowsInSection(0) && !cell; ++row) {
    auto candidate = picker->peopleTable().cellForRowAtIndexPath(ui::IndexPath(0, row));
    if (candidate && candidate->textLabel()->text() == "李同学") cell = candidate;
  }
  ASSERT_NE(nullptr, cell);
  ASSERT_TRUE(driver_->tap(*cell));
  env_.fastForwardUntilNoTasksRemain(60);
  // Answers however many alerts come, one after the other, with their first button. The loop is
  // run after each so that a following alert can appear.
  while (ui::AlertPresenter::currentAlert()) {  // the charges notice
    ui::AlertPresenter::tapAlertButton(0);
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // The composer is presented by the picker, not by the navigation stack, so both are still up
  // here.
  auto composer = std::dynamic_pointer_cast<ui::MessageComposeViewController>(picker->presentedViewController());
  ASSERT_NE(nullptr, composer);
  EXPECT_EQ(composer->recipients(), (std::vector<std::string>{"13611112222"}));
  EXPECT_EQ(composer->bodyView().text(), std::string(PMListViewController::kSmsInviteText) + "https://t.example/q");
  // Cancelled: nothing is recorded and the picker goes.
  ASSERT_TRUE(driver_->tap(composer->cancelButton()));
  env_.fastForwardUntilNoTasksRemain(60);
  // Cancelling must leave no invitation record, and it closes the picker along with the composer.
  EXPECT_EQ(bus_->count(kTaskMsgNewInviteRecord), 0);
  EXPECT_EQ(nav_->presentedViewController(), nullptr);
  base::Settings::set("invite_short_link", Value());
  ui::Application::sharedApplication().registerURLHandler("sms", nullptr);
}

// Follows a deletion through its stages: the request is sent with the party's id, the row shows
// "删除中..." in place of its time while the session lists that id as being deleted, and the row goes
// once the store no longer has it.
TEST_F(ConversationListTest, ADeletedConversationShowsItsStateThenGoes) {
  open();
  auto cell = pmCellAt(5, 0);
  bus_->sent.clear();
  cell->deleteCell();
  env_.runUntilIdle();
  ASSERT_FALSE(bus_->sent.empty());
  EXPECT_EQ(bus_->sent[0].first, kTaskMsgConversationDeleted);
  EXPECT_EQ(bus_->sent[0].second.stringValue(), "50001");
  // The state is kept in the session under the party's id, outside the store's rows. The page sees
  // it when the next result makes it read and draw its rows again.
  CampusSingleton::sharedInstance()->deletingPmConversation().set("50001", Value(2));
  page_->handleMessage(kTaskMsgSaveRequestedPM, 0, Value());
  env_.runUntilIdle();
  EXPECT_EQ(pmCellAt(5, 0)->time()->text(), "删除中...");
  CampusSingleton::sharedInstance()->deletingPmConversation().removeKey("50001");
  // The row is taken out of the store before the result is sent, because the page answers that
  // result by reading the store again. Three rows remain, and 王老师 moves up to row 0.
  bus_->conversations.erase(bus_->conversations.begin());
  Global::sendMessageToControllers(kTaskMsgConversationDeleteDone, 0, Value());
  env_.runUntilIdle();
  ASSERT_EQ(table().numberOfRowsInSection(5), 3u);
  EXPECT_EQ(pmCellAt(5, 0)->nameLabel()->user()->name, "王老师");
  // Rows of the wrong shape list nothing and break nothing.
  page_->handleMessage(kTaskMsgReadPMList, 0, Value::dictionary({{"rows", Value(1)}}));
  EXPECT_EQ(table().numberOfRowsInSection(5), 0u);
}

// Fills each section, renders the page and looks for the colours of its pictures and badges.
// render() also writes the picture to a PNG file and checks that its texts can be read.
TEST_F(ConversationListTest, RendersEveryRowKind) {
  bus_->recommendations = {systemMessage(0, "", "张三"), systemMessage(0, "", "李四")};
  bus_->tmpLatest = {conversation("60001", "路人甲乙丙丁戊", "你好")};
  bus_->tmpCount = 2;
  bus_->groupChats = {Value::dictionary({{"_groups_id", Value("g2")}, {"_groups_chat_text", Value("晚上训练")},
                                         {"_groups_chat_time", Value("1400000000000")}})};
  bus_->notices = {storedNotice()};
  // These feed the two reminder rows, and are set before open() so the rows are built with them.
  // 120 goes to the group row, which is past the limit of 99.
  CampusSingleton::setAppComponentData(Value(5), 5);
  CampusSingleton::setAppComponentData(Value(120), 7);
  open();
  page_->setTopicSource([] { return true; });
  table().reloadData();
  window_->layoutIfNeeded();
  env_.fastForwardUntilNoTasksRemain(60);
  auto image = controls_test::render(*page_->view(), "conversation-list");
  ASSERT_TRUE(image);
  // Each row kind in its place: find the rows' frames and look for their pictures and texts.
  auto rowFrame = [&](std::size_t s, std::size_t r) { return table().rectForRowAtIndexPath(ui::IndexPath{s, r}); };
  const gfx::Rect tip = rowFrame(0, 0);
  EXPECT_DOUBLE_EQ(tip.size.height, RecommandTipCell::kCellHeight);
  // An area to search and the colour expected in it. One matching pixel is enough, so the area has
  // to be tight enough to leave out another row's picture: icons are sought at the left edge,
  // badges at the right.
  struct Probe {
    const char* what;
    gfx::Rect area;
    int r, g, b;
  } probes[] = {
      {"topic icon", gfx::Rect(8, rowFrame(1, 0).minY() + 3, 44, rowFrame(1, 0).size.height - 6), 0xf0, 0xad, 0x4e},
      {"system reminder icon", gfx::Rect(0, rowFrame(2, 0).minY(), 80, 63), 0x3a, 0x7b, 0xd5},
      {"group reminder icon", gfx::Rect(0, rowFrame(2, 1).minY(), 80, 63), 0x8a, 0x5f, 0xc2},
      {"group chat picture", gfx::Rect(0, rowFrame(3, 0).minY(), 80, 63), 0x2f, 0xa3, 0x9a},
      {"tip badge", gfx::Rect(240, tip.minY(), 80, tip.size.height), 0xd6, 0x6c, 0x70},
      {"reminder badge", gfx::Rect(270, rowFrame(2, 0).minY(), 50, 63), 0xe8, 0x50, 0x3a},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(p.what);
    EXPECT_TRUE(hasInk(*image, p.area, p.r, p.g, p.b, 30));
  }
  // The rows are in the order of the section table, each below the one before.
  double y = -1;
  for (std::size_t s = 0; s < 6; ++s) {
    for (std::size_t r = 0; r < table().numberOfRowsInSection(s); ++r) {
      EXPECT_GT(rowFrame(s, r).minY(), y) << s << "," << r;
      y = rowFrame(s, r).minY();
    }
  }
  EXPECT_EQ(table().numberOfRowsInSection(4), 1u);
  // The sender has seven characters, so the last one, 戊, gives way to the dots.
  EXPECT_EQ(pmCellAt(4, 0)->pmContent()->contentStr(), "[路人甲乙丙丁...] : 你好");
}

}  // namespace
}  // namespace conversation_list_test
