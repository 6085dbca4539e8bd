// The temporary conversation list over a bus that plays the plug-in's store reads: rows and
// badges, a party known only by its number, which results read the store again, a tap opening
// the chat, a deletion under way and then gone, the entry row's geometry, and renders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Format.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Controllers/TMPPMListViewController.h"
#include "UI/PersonalMessage/Models/AddressBookManager.h"
#include "UI/PersonalMessage/Views/PMListActionCell.h"
#include "UI/PersonalMessage/Views/PmListViewCell.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace temporary_conversations_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// The signed-in account; the bus checks that the list is read for this id, and the chat request
// carries it as well.
constexpr const char* kMe = "40001";

// One store row as the list receives it, with keys made of table and column. The other id fills
// both the message and the friend columns and names the avatar file, so "50001" gives
// files/avatars/50001.jpg. The text message number is fixed and differs from the mobile argument,
// so a test can tell which of the two was used.
Value party(const std::string& other, const std::string& name, const std::string& text,
            const std::string& mobile = "", const std::string& pmFlag = "5") {
  return Value::dictionary({{"_personal_messages_other", Value(other)},
                            {"_personal_messages_mobile", Value(mobile)},
                            {"_personal_messages_text", Value(text)},
                            {"_personal_messages_content_type", Value("0")},
                            {"_personal_messages_time", Value("1400000000000")},
                            {"_friends_friend", Value(other)},
                            {"_friends_name", Value(name)},
                            {"_friends_avatar", Value("files/avatars/" + other + ".jpg")},
                            {"_friends_fstate", Value("0")},
                            {"_friends_ustate", Value("2")},
                            {"_friends_pmflag", Value(pmFlag)},
                            {"_sms_status_mobile", Value("13900002222")},
                            {"_sms_status_accept", Value("1")}});
}

// Plays the store: 100018 answers the rows, 100021 the unread count per party; every other
// message is recorded.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadTmpPMList) {
      ++rowReads;
      // A failed expectation here is reported against the running test but does not stop the read,
      // so the rows are still returned.
      EXPECT_EQ(arg.stringValue(), kMe);
      Value out = Value::array();
      for (const auto& r : rows) out.append(r);
      return out;
    }
    // The count sits under a key that is the text of the query's count expression, and it is a
    // string, as in a database row. Parties without unread messages are simply absent from the
    // answer.
    if (type == kTaskMsgReadUnreadTmpPM) {
      ++countReads;
      Value out = Value::array();
      for (const auto& [other, n] : unread)
        out.append(Value::dictionary({{"_personal_messages_other", Value(other)},
                                      {"count(_personal_messages_message)", Value(std::to_string(n))}}));
      return out;
    }
    // Whatever is not a store read ends up here and gets an empty answer, so sent holds just what
    // the screens asked for and the reads do not disturb its indexes.
    sent.push_back({type, arg});
    return {};
  }
  // Tests change rows and unread while the screen is up; the change shows once the screen reads
  // the store again.
  std::vector<Value> rows;
  std::vector<std::pair<std::string, int>> unread;
  std::vector<std::pair<int, Value>> sent;
  // Counts reads over the whole test, including those made in SetUp, so tests compare against a
  // value taken beforehand.
  int rowReads = 0;
  int countReads = 0;
};

class TemporaryConversationsTest : public controls_test::ControlsTest {
 protected:
  // The order matters: shared state is cleared, the account and the contacts are set, the number
  // table is awaited, and the bus is filled and registered before the list screen is created and
  // makes its first read.
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The number is written with dashes while the lookup below uses plain digits, so the contacts'
    // table has to normalise it.
    base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{{"王老师", {"138-0000-1111"}}});
    // The contacts' number table is rebuilt on a queue of its own: the rows are named from it,
    // so the screen is made only once it knows the number.
    auto contacts = std::dynamic_pointer_cast<AddressBookManager>(CampusSingleton::sharedInstance()->addressBookManager());
    ASSERT_TRUE(contacts);
    ASSERT_TRUE(env_.runUntil([&] { return contacts->findPersonWithMobile("13800001111") != nullptr; }, 120));
    StandInScreen::registerStandIns();
    bus_ = base::make<Bus>();
    // Three kinds of party: a friend with an id and a name, a number found in the contacts, and a
    // number that is not. The last two have id 0 and an empty name.
    bus_->rows = {party("50001", "林晓", "在吗？"), party("0", "", "短信里的话", "13800001111"),
                  party("0", "", "陌生号码", "+86 13700009999")};
    // Keyed by party id, so the single entry for "0" serves both phone-only rows. The 100 is just
    // over what the badge shows as a number.
    bus_->unread = {{"50001", 100}, {"0", 1}};
    Global::registerMessageHandle(bus_);
    // Lies under the list in the navigation stack and records the results it is handed, which
    // shows whether the list lets them through.
    root_ = base::make<controls_test::RecordingScreen>();
    screen_ = base::make<TMPPMListViewController>();
    nav_ = ui::NavigationController::create(root_);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    nav_->pushViewController(screen_, false);
    window_->layoutIfNeeded();
    // Lets the first reads and the layout finish, so tests start with a filled list.
    env_.fastForwardUntilNoTasksRemain(60);
  }
  // The controllers are released and waiting tasks run before the shared state is reset, so that
  // none of that work meets a cleared Global or a new session. Removing the test contacts keeps
  // them out of later tests.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    screen_.reset();
    root_.reset();
    env_.runUntilIdle();
    Global::resetForTesting();
    base::AddressBook::setPeopleForTesting(std::nullopt);
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  // Asks the table for the cell anew, so it reflects the latest refresh. The result is null when
  // there is no such cell or it is of another class, which is why callers that hold on to it check
  // it first.
  std::shared_ptr<PmListViewCell> cellAt(std::size_t row) {
    auto* table = screen_->listView();
    return std::dynamic_pointer_cast<PmListViewCell>(table->cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }
  // Just the types, in order of sending; entry i belongs to bus_->sent[i], where the argument can
  // be looked up.
  std::vector<int> sentTypes() const {
    std::vector<int> out;
    for (const auto& [t, a] : bus_->sent) out.push_back(t);
    return out;
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<controls_test::RecordingScreen> root_;
  std::shared_ptr<TMPPMListViewController> screen_;
  std::shared_ptr<ui::NavigationController> nav_;
};

TEST_F(TemporaryConversationsTest, RowsBadgesAndNamesFromTheStore) {
  EXPECT_EQ(screen_->tabrinNavigationItem()->title(), "临时会话");
  ASSERT_EQ(screen_->pmList().size(), 3u);
  ASSERT_EQ(screen_->listView()->numberOfRowsInSection(0), 3u);
  EXPECT_DOUBLE_EQ(screen_->heightForRowAtIndexPath(*screen_->listView(), ui::IndexPath{0, 0}),
                   PmListViewCell::kRowHeight);
  struct Case {
    std::size_t row;
    const char* name;
    const char* badge;  // "" for none
    const char* preview;
  } cases[] = {
      {0, "林晓", "99+", "在吗？"},
      {1, "王老师", "1", "短信里的话"},          // a phone-only party named from the contacts
      {2, "+86 13700009999", "1", "陌生号码"},  // ... or by its number (the count is per party id)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // The name is filled into the screen's own list and not just into the label: the contact's
    // name for the second row, the number as stored, with its prefix and space, for the third.
    EXPECT_EQ(screen_->pmList()[c.row]["_friends_name"].stringValue(), c.name);
    auto cell = cellAt(c.row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "pmListCell");
    ASSERT_TRUE(cell->nameLabel()->user());
    EXPECT_EQ(cell->nameLabel()->user()->name, c.name);
    // Without unread messages the badge is hidden, so its text is compared only when one is
    // expected.
    EXPECT_EQ(cell->count()->isHidden(), std::string(c.badge).empty());
    if (!std::string(c.badge).empty()) {
      EXPECT_EQ(cell->count()->text(), c.badge);
    }
    EXPECT_EQ(cell->pmContent()->contentStr(), c.preview);
  }
  // The store's own rows are not changed by the naming.
  EXPECT_EQ(bus_->rows[1]["_friends_name"].stringValue(), "");
  // A party without unread messages has no badge.
  bus_->unread.clear();
  // Changing the bus does nothing on its own; the refresh reads the counts again and an absent
  // party loses its badge.
  screen_->refresh();
  EXPECT_TRUE(cellAt(0)->count()->isHidden());
}

// A fetched page causes a read only when its pmessages say all is true, so a run of pages is shown
// once, after the last. The saved, read-mark and deletion results cause one read each, whatever
// their argument.
TEST_F(TemporaryConversationsTest, WhichResultsReadTheStoreAgain) {
  struct Case {
    const char* name;
    int type;
    Value arg;
    bool reads;
  };
  const Case cases[] = {
      {"fetched page without pmessages", kTaskMsgSaveRequestedPM, Value::dictionary(), false},
      {"fetched page, more to come", kTaskMsgSaveRequestedPM,
       Value::dictionary({{"pmessages", Value::dictionary({{"all", Value(false)}})}}), false},
      {"fetched last page", kTaskMsgSaveRequestedPM,
       Value::dictionary({{"pmessages", Value::dictionary({{"all", Value(true)}})}}), true},
      {"conversation saved", kTaskMsgSavePMConversation, Value(), true},
      {"older page saved", kTaskMsgSavePMConversationBefore, Value(), true},
      {"push saved", kTaskMsgSavePushPM, Value(), true},
      {"read marks", kTaskMsgPersonalMessageCount, Value(), true},
      {"conversation deleted", kTaskMsgConversationDeleteDone, Value(), true},
      {"a message refreshed in a chat", kTaskMsgRefreshPM, Value(), false},
      {"friends changed", 700178, Value(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = bus_->rowReads;
    const int countsBefore = bus_->countReads;
    // False also for the results that make the list read again: other screens need the same
    // message.
    EXPECT_FALSE(screen_->handleMessage(c.type, 0, c.arg)) << "never consumed";
    // Rows and counts are read together, once each; a second read for the same result would fail
    // here.
    EXPECT_EQ(bus_->rowReads - before, c.reads ? 1 : 0);
    EXPECT_EQ(bus_->countReads - countsBefore, c.reads ? 1 : 0);
  }
  // The rows themselves as a result: taken as they come, counts read again.
  const int before = bus_->rowReads;
  Value one = Value::array();
  one.append(party("50002", "周周", "新的"));
  screen_->handleMessage(kTaskMsgReadTmpPMList, 0, one);
  // The row passed in is shown directly; going back to the store would bring the bus's three rows
  // instead.
  EXPECT_EQ(bus_->rowReads, before);
  ASSERT_EQ(screen_->listView()->numberOfRowsInSection(0), 1u);
  EXPECT_EQ(cellAt(0)->nameLabel()->user()->name, "周周");
  // A broadcast reaches the screen through the bus and the root still sees it.
  Global::sendMessageToControllers(kTaskMsgSavePushPM, 0, Value());
  env_.runUntilIdle();
  // The broadcast makes the list read the store, so the single row handed in above gives way to
  // the three of the bus.
  EXPECT_EQ(screen_->listView()->numberOfRowsInSection(0), 3u);
  bool rootSaw = false;
  for (const auto& r : root_->results) rootSaw = rootSaw || r.type == kTaskMsgSavePushPM;
  EXPECT_TRUE(rootSaw);
}

// The list row is the source of the chat's user: id, name, avatar and text message details are
// taken from its columns, so the chat has them before any record is read again.
TEST_F(TemporaryConversationsTest, ATapOpensTheChatWithThatPerson) {
  screen_->didSelectRowAtIndexPath(*screen_->listView(), ui::IndexPath{0, 0});
  env_.fastForwardUntilNoTasksRemain(60);
  // The newest page of the conversation is asked first; the chat then reads its own records.
  ASSERT_FALSE(sentTypes().empty());
  EXPECT_EQ(sentTypes()[0], kTaskMsgPMConversation);
  // The two placeholders take the account and then the other party, in that order.
  EXPECT_EQ(bus_->sent[0].second.stringValue(),
            ApiURL::make("/%@/pm/enterprise/1/friend/%@/?after=1&limit=20", {kMe, "50001"}));
  auto chat = std::dynamic_pointer_cast<ChatRoomContainerController>(nav_->topViewController());
  ASSERT_TRUE(chat);
  auto user = chat->user();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->user_id, "50001");
  EXPECT_EQ(user->name, "林晓");
  EXPECT_EQ(user->avatar, "files/avatars/50001.jpg");
  // Comes from the _sms_status_mobile column; the row's own message number is empty for this
  // party.
  EXPECT_EQ(user->mobile, "13900002222");
  EXPECT_EQ(user->smsStatus, "1");
  // The chat takes the friend record from the store again (700466), whatever the list gave.
  const std::vector<int> sent = sentTypes();
  EXPECT_NE(std::find(sent.begin(), sent.end(), kTaskMsgReadFriendOfUser), sent.end());
}

// Follows a deletion through its stages: the request, the mark kept in the session while it is
// under way, and the result after which the store no longer returns the party.
TEST_F(TemporaryConversationsTest, ADeletedConversationShowsItsStateThenGoes) {
  auto cell = cellAt(0);
  ASSERT_TRUE(cell);
  cell->deleteCell();
  env_.runUntilIdle();
  // Exactly one message, carrying the party's id.
  ASSERT_EQ(sentTypes(), std::vector<int>{kTaskMsgConversationDeleted});
  EXPECT_EQ(bus_->sent[0].second.stringValue(), "50001");
  // The plug-in marks the conversation while the server works; the list is read again.
  CampusSingleton::sharedInstance()->deletingPmConversation().set("50001", Value(2));
  // The state text comes from the session's mark and not from the store row, which is unchanged at
  // this point; the refresh is what makes the cell pick it up.
  screen_->refresh();
  EXPECT_EQ(cellAt(0)->time()->text(), "删除中...");
  // Done: the mark goes, the store no longer has the party, 100037 reads it again.
  CampusSingleton::sharedInstance()->deletingPmConversation().removeKey("50001");
  // The row has to be gone before the result is broadcast, since the list reads the store in
  // answer to it and would show the conversation again.
  bus_->rows.erase(bus_->rows.begin());
  Global::sendMessageToControllers(kTaskMsgConversationDeleteDone, 0, Value());
  env_.runUntilIdle();
  ASSERT_EQ(screen_->listView()->numberOfRowsInSection(0), 2u);
  // The former second row has moved up to the first place.
  EXPECT_EQ(cellAt(0)->nameLabel()->user()->name, "王老师");
}

TEST_F(TemporaryConversationsTest, EntryRowGeometryAndRenders) {
  struct Case {
    double height;
  } cases[] = {{63}, {60}, {95}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    auto cell = base::make<PMListActionCell>(ui::TableViewCellStyle::Default, PMListActionCell::kReuseIdentifier);
    cell->setFrame(gfx::Rect(0, 0, 320, c.height));
    cell->layoutIfNeeded();
    // The content is inset 3 points at top and bottom. A height of 63 leaves 57, which puts the
    // 44-point icon at y 6.5 and the 20-point title at 18.5; for 60 the inner height is 54 and
    // they sit at 5 and 17.
    const double inner = c.height - 6;
    EXPECT_EQ(cell->contentView().frame(), gfx::Rect(0, 3, 320, inner));
    EXPECT_EQ(cell->backgroundView()->frame(), gfx::Rect(0, 3, 320, inner));
    EXPECT_EQ(cell->selectedBackgroundView()->frame(), gfx::Rect(0, 3, 320, inner));
    EXPECT_EQ(cell->iconView()->frame(), gfx::Rect(8, (inner - 44) / 2, 44, 44));
    EXPECT_EQ(cell->titleLabel()->frame(), gfx::Rect(60, (inner - 20) / 2, 160, 20));
  }
  auto entry = base::make<PMListActionCell>(ui::TableViewCellStyle::Default, PMListActionCell::kReuseIdentifier);
  EXPECT_EQ(entry->reuseIdentifier(), "PMListActionCell");
  entry->setFrame(gfx::Rect(0, 0, 320, 63));
  entry->titleLabel()->setText("好友推荐");
  entry->iconView()->setImage(gfx::Image::named("defaultAvatar"));
  window_->addSubview(entry);
  env_.runUntilIdle();
  auto image = controls_test::render(*entry, "pmlist-action-entry");
  ASSERT_TRUE(image);
  // The title's frame is relative to the content view, which starts 3 points below the cell's top,
  // while the image covers the whole cell; hence the offset.
  EXPECT_TRUE(hasInk(*image, entry->titleLabel()->frame().offsetBy(0, 3), 141, 141, 141, 40));
  // The entry was put over the list in the same window and would otherwise appear in the picture
  // of the whole screen.
  entry->removeFromSuperview();

  // The whole list.
  env_.fastForwardUntilNoTasksRemain(60);
  auto screenImage = controls_test::renderScreen("tmp-pm-list");
  ASSERT_TRUE(screenImage);
}

}  // namespace
}  // namespace temporary_conversations_test
