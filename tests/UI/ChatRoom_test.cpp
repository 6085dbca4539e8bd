// The chat with one friend inside a container, on a bus that plays the personal-message store:
// the stored conversation and the draft, the pull-down, sending text and its reply, the bar
// raised and lowered, the conquest strip, the edit menu, media and cloud-file sends, what a
// tapped message opens, the friend request after the not-friends alert, and renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Testing/WaitCeiling.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/EditMenuView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Pasteboard.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TouchBackgroudView.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/PersonalMessage/Controllers/ChatRoomViewController.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "UI/PersonalMessage/Views/PersonalMessageCell.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace chat_room_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// The signed-in account and the friend. Both ids go into the draft key ("30001_DraftText_30002")
// and into the request paths the tests compare, so they must match what SetUp puts into the
// account and friend_.
constexpr const char* kMe = "30001";
constexpr const char* kFriend = "30002";
constexpr const char* kOtherParty = "30009";

// Builds one stored row. dir tells the side ("1" for the account's own message), while other names
// the friend whichever way the message went. contentType starts as "0" for text; a test that wants
// a file row sets it to "7" and fills attachment itself. The time is in milliseconds, kept as a
// string.
std::shared_ptr<DMPM> pm(const std::string& id, const std::string& text, bool mine, const std::string& status = "0",
                         long long time = 1400000000000LL) {
  auto m = base::make<DMPM>();
  m->messageId = id;
  m->text = text;
  m->dir = mine ? "1" : "0";
  m->other = kFriend;
  m->status = status;
  m->messageType = "0";
  m->contentType = "0";
  m->time = std::to_string(time);
  return m;
}

// Plays the store of one conversation: 100027 answers the rows (newest first), a send stores
// the message as "sending" and broadcasts 100032 with its task, as the plug-in does.
class Bus : public MessageHandle {
 public:
  // The conversation read and the picked-gift question return before the push into sent, so sent
  // holds only the requests a test wants to count. Everything else is recorded with its argument
  // and answered with an empty value; replies come later, when a test broadcasts them itself.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadConversation) {
      Value rows = Value::array();
      for (const auto& m : stored) rows.append(Value(std::static_pointer_cast<base::Object>(m)));
      return rows;
    }
    if (type == kTaskMsgTakePickedSpecialEmo) return Value();
    sent.push_back({type, arg});
    if (type == kTaskMsgSendPM) {
      // An argument that is not a MessageInfo is recorded but stores nothing. The row keeps the id
      // the chat gave the message and the text of its first content item; a file message is stored
      // as a plain text row too, which is enough for tests that count rows.
      if (auto message = arg.objectAs<MessageInfo>()) {
        auto row = pm(message->messageId, message->contentArray.empty() ? "" : message->contentArray[0]->contentMessage,
                      true, "1");
        // The newest row goes to the front, and it must be there before the broadcast below, so
        // that a chat rereading the store on that broadcast finds the new message.
        stored.insert(stored.begin(), row);
        Global::sendMessageToControllers(
            kTaskMsgRefreshPM, 0,
            Value::dictionary({{"key_task", Value::dictionary({{"_task_id", Value(message->messageId)}})}}));
      }
    }
    return {};
  }
  // Gives the arguments of the recorded requests of one type, in the order they were sent.
  // Clearing sent before a step therefore leaves just that step's requests.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::vector<std::shared_ptr<DMPM>> stored;
  std::vector<std::pair<int, Value>> sent;
};

// The container the chat is shown in: a bar on top, the chat in the content area.
class ChatHost : public TabrinContainerController {
 public:
  explicit ChatHost(std::shared_ptr<ChatRoomViewController> chat) : chat_(std::move(chat)) {}
  void viewDidLoad() override {
    // The base class loads first, so the content area exists when the chat is put into it.
    TabrinContainerController::viewDidLoad();
    presentChildViewController(chat_);
  }
  // Shared with the fixture's chat_, so the chat lives until both the host and the fixture let go
  // of it.
  std::shared_ptr<ChatRoomViewController> chat_;
};

// Each test gets fresh user defaults, a new session with the test account and its own Bus. A test
// fills bus_->stored, calls open(), then acts on the chat or broadcasts a reply, and after
// settle() reads the requests from the bus and the state from the views.
class ChatRoomTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    base::UserDefaults::resetStandardForTesting();
    // The old session is dropped before the account is set, so the account lands in a new instance
    // and nothing picked or cached by the test before is left in it.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    bus_ = base::make<Bus>();
    Global::registerMessageHandle(bus_);
    StandInScreen::registerStandIns();
    friend_ = UserInfo::userInfoWithUserID(kFriend, "林晓", "");
    // The toast label and the pasteboard are shared by the whole process. Emptied here, they can't
    // satisfy an expectation with text left by another test.
    TabrinToast::instance()->msgLabel().setText("");
    ui::Pasteboard::general().setString("");
  }
  void TearDown() override {
    // The menu and the alerts are shared as well, so they are closed before the screens go. The
    // loop below goes on until no alert is left, because closing one may bring up the next.
    ui::EditMenu::shared().setMenuVisible(false);
    while (ui::AlertPresenter::currentAlert()) ui::AlertPresenter::tapAlertButton(1);
    // The host goes before the chat, since it holds a reference to the chat. Both are gone before
    // the base class takes its environment down and before the session is released.
    host_.reset();
    chat_.reset();
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
    base::UserDefaults::resetStandardForTesting();
  }

  // Opens the chat (pmFlag as given) in its container at the bottom of the app's stack.
  void open(int pmFlag = 0) {
    // A test that loops over cases calls this once per case: the new controller and host replace
    // the old ones, so no state of the case before is carried along. Rows and drafts must be in
    // place before the call, as the chat reads them when it opens.
    chat_ = ChatRoomViewController::initWithUserInfo(friend_, pmFlag);
    host_ = base::make<ChatHost>(chat_);
    show(host_);
    settle();
  }
  // Replaces the store with count messages a minute apart. For count 3 the loop gives n = 2, 1, 0,
  // so the store reads m2, m1, m0; the even ones are the account's own. The number in the id is
  // also the row in the table, where the oldest stands first.
  void storeConversation(int count) {
    bus_->stored.clear();
    for (int i = 0; i < count; ++i) {
      // Newest first, as the store reads them.
      const int n = count - 1 - i;
      bus_->stored.push_back(pm(base::format("m%d", n), base::format("第%d条消息", n), n % 2 == 0, "0",
                                1400000000000LL + n * 60000LL));
    }
  }
  // The cell on screen for a table row, scrolled into view.
  std::shared_ptr<PersonalMessageCell> cellAt(std::size_t row) {
    // The scroll is not animated and the layout is forced, so the row's cell is built and placed
    // before it is asked for. The cast gives null when there is no cell or it is of another class,
    // which is why callers assert the result.
    auto& table = *chat_->tableView();
    table.scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::Middle, false);
    window_->layoutIfNeeded();
    return std::dynamic_pointer_cast<PersonalMessageCell>(table.cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }
  // The assertion ends only this helper, not the test that called it, so a test must still check
  // for itself that the menu came up.
  void pressRow(std::size_t row) {
    auto cell = cellAt(row);
    ASSERT_TRUE(cell);
    // The driver takes points in window coordinates, while the bubble's bounds are its own, hence
    // the conversion. The press lands in the middle of the bubble, not just somewhere on the row.
    const gfx::Rect bubble = cell->bubbleView().convertRectToView(cell->bubbleView().bounds(), window_.get());
    driver_->longPress(gfx::Point(bubble.midX(), bubble.midY()), 0.8);
    window_->layoutIfNeeded();
  }
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }
  // Gives the empty string when there is no stack or it has no top screen, so a comparison with a
  // class name fails cleanly instead of crashing.
  std::string topScreenClass() const {
    auto top = nav_ ? nav_->topViewController() : nullptr;
    return top ? top->className() : std::string();
  }
  // Builds the answer to a send: one entry in idList carries the server's status, and _task_id
  // names the message it answers. The chat needs both, the id to tell whether the row is its own
  // and the status to tell whether it was refused.
  Value reply(int status, const std::string& taskId) {
    return Value::dictionary(
        {{"recordidlist", Value::dictionary({{"idList", Value::array({Value::dictionary({{"status", Value(status)}})})}})},
         {"key_task", Value::dictionary({{"_task_id", Value(taskId)}})}});
  }

  // The test reads the requests from here after handing the same bus to Global, so it sees what
  // the chat sends.
  std::shared_ptr<Bus> bus_;
  std::shared_ptr<UserInfo> friend_;
  std::shared_ptr<ChatRoomViewController> chat_;
  std::shared_ptr<ChatHost> host_;
};

TEST_F(ChatRoomTest, StoredConversationShowsOldestFirstScrolledToTheNewestWithTheDraftBack) {
  storeConversation(30);
  // Written before open(), because the chat puts the stored draft into its bar while opening.
  base::UserDefaults::standard().setObject(base::format("%@_DraftText_%@", kMe, kFriend), Value("还没写完的话"));
  open();

  ASSERT_EQ(30u, chat_->messages().size());
  auto& table = *chat_->tableView();
  ASSERT_EQ(30u, table.numberOfRowsInSection(0));
  // The store lists m29 first and the chat turns the order round, so row 0 is m0 and row 29 is
  // m29.
  EXPECT_EQ("m0", chat_->messageAtRow(0)->messageId);
  EXPECT_EQ("m29", chat_->messageAtRow(29)->messageId);
  // At rest on the newest message: the bottom of the content is the bottom of the table.
  EXPECT_NEAR(table.contentSize().height, table.contentOffset().y + table.bounds().height(), 1.0);
  EXPECT_EQ("还没写完的话", chat_->messageBox()->inputTextView()->text());

  // The bar is in the container's view at its bottom, the table ends where the bar begins.
  ASSERT_EQ(host_->view().get(), chat_->messageBox()->superview());
  // At rest the bar is 45 points high and ends at the bottom of the screen.
  EXPECT_DOUBLE_EQ(gfx::Screen::height() - 45, chat_->messageBox()->frame().minY());
  // The table and the bar are in different views, so the table's rectangle is converted to the
  // host's view before the two edges are compared.
  const gfx::Rect tableInHost = table.convertRectToView(table.bounds(), host_->view().get());
  EXPECT_NEAR(chat_->messageBox()->frame().minY(), tableInHost.maxY(), 0.5);

  // Closing keeps what is in the bar, an empty bar included.
  chat_->messageBox()->inputTextView()->setText("");
  // The window, the stack, the host and the fixture each hold a reference, and all are dropped so
  // the chat is really closed before the draft is read. The stored text must then be the empty
  // string, not the sentence the test began with.
  window_->setRootViewController(nullptr);
  nav_.reset();
  host_.reset();
  chat_.reset();
  settle();
  EXPECT_EQ(Value(""), base::UserDefaults::standard().objectForKey(base::format("%@_DraftText_%@", kMe, kFriend)));
}

// Typed text is on disk as the draft by the end of the turn that typed it, before the frame that
// shows it: a crash or a killed session while the chat is open loses none of it. A send empties
// the draft with the bar.
TEST_F(ChatRoomTest, TypedTextIsKeptOnDiskAsItIsTypedAndASendEmptiesIt) {
  storeConversation(2);
  open();
  const std::string key = base::format("%@_DraftText_%@", kMe, kFriend);
  // Builds a new UserDefaults on the same path at each call, so it reads what is in the file and
  // not what the standard object holds in memory.
  auto onDisk = [&] { return base::UserDefaults(base::UserDefaults::standardPath()).objectForKey(key); };
  auto& field = *chat_->messageBox()->inputTextView();
  // The text comes in two pieces, as typing does, and the draft must hold both joined together.
  ASSERT_TRUE(field.insertText("还没"));
  ASSERT_TRUE(field.insertText("写完"));
  // Only work already waiting in the loop is run and the clock is not moved on, so a draft saved
  // by a delayed timer would fail the next line.
  base::MainLoop::current().runUntilIdle();
  EXPECT_EQ(Value("还没写完"), onDisk());

  // A line break as the replacement text stands for the Return key, which sends what the bar
  // holds.
  chat_->messageBox()->shouldChangeTextInRange(field, base::Utf16Range{0, 0}, "\n");
  base::MainLoop::current().runUntilIdle();
  EXPECT_EQ(1u, bus_->args(kTaskMsgSendPM).size());
  EXPECT_EQ(Value(""), onDisk());
}

TEST_F(ChatRoomTest, EmptyConversationShowsAnEmptyTable) {
  open();
  EXPECT_EQ(0u, chat_->tableView()->numberOfRowsInSection(0));
  // With no rows the scroll to the newest message must leave the table at its top and not at a
  // negative offset.
  EXPECT_DOUBLE_EQ(0, chat_->tableView()->contentOffset().y);
}

// Each case pulls down, checks the one request that goes out, and then broadcasts one message to
// see whether it ends the loading. A failed fetch and a save both end it; a fetch that succeeded
// does not, since its rows still have to be stored.
TEST_F(ChatRoomTest, PullDownFetchesTheHistoryAndEveryEndClosesTheHeader) {
  struct Case {
    const char* name;
    int type;
    int result;
    Value arg;
    bool stillLoading;
  };
  // The string "complete" is a marker, not an answer: the loop replaces it with one built from the
  // request that was really sent.
  const Case cases[] = {
      {"history stored", kTaskMsgSavePMConversationBefore, 0, Value(), false},
      {"newest stored by the list", kTaskMsgSavePMConversation, 0, Value(), false},
      {"fetch failed", kTaskMsgPMConversationBefore, 500, Value(), false},
      // The engine's own answer to a history already read to its end, naming the fetch.
      {"history read to its end", kTaskMsgPMConversationBefore, 0, Value("complete"), false},
      {"fetch answered, save still to come", kTaskMsgPMConversationBefore, 0, Value::dictionary({{"pmessages", Value::dictionary()}}), true},
      {"another screen's save", kTaskMsgRefreshPM, 0, Value(), true},
  };
  storeConversation(3);
  open();
  // The cases share one chat, so each must leave the header closed, or the next pull would find
  // the chat still loading.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    chat_->egoRefreshTableHeaderDidTriggerRefresh(*chat_->refreshHeaderView());
    ASSERT_TRUE(chat_->reloading());
    EXPECT_TRUE(chat_->isLoadMore());
    const auto fetches = bus_->args(kTaskMsgPMConversationBefore);
    ASSERT_EQ(1u, fetches.size());
    // Only the end of the address is compared, since the part before it is not this test's
    // concern. The expected tail is "/30001/pm/enterprise/1/friend/30002/?before=0&limit=500". An
    // address shorter than that would make the subtraction wrap round and substr throw.
    EXPECT_EQ(base::format("/%@/pm/enterprise/1/friend/%@/?before=0&limit=500", kMe, kFriend),
              fetches[0].stringValue().substr(fetches[0].stringValue().size() -
                                              base::format("/%@/pm/enterprise/1/friend/%@/?before=0&limit=500", kMe, kFriend).size()));
    // While loading, the header refuses a second pull.
    EXPECT_TRUE(chat_->egoRefreshTableHeaderDataSourceIsLoading(*chat_->refreshHeaderView()));
    // The answer that says the history is at its end has to name its fetch, and that address is
    // known only after the pull.
    const Value answer = c.arg == Value("complete") ? UpLoadResource::completeListAnswer(fetches[0].stringValue()) : c.arg;
    Global::sendMessageToControllers(c.type, c.result, answer);
    settle();
    EXPECT_EQ(c.stillLoading, chat_->reloading());
    // The two cases that rightly leave the chat loading are ended by hand here, so the next case
    // can pull again.
    if (chat_->reloading()) chat_->doneLoadingTableViewData();
  }
}

TEST_F(ChatRoomTest, SentTextShowsAsSendingAndLeavesAsOneMessage) {
  storeConversation(2);
  // The flag given here must come back in the sent message, which is checked below as pmFlag 3.
  open(3);
  // Return in the bar sends what is typed; an empty bar sends nothing.
  auto& field = *chat_->messageBox()->inputTextView();
  // The field is still empty, so Return must send nothing at all, not an empty message.
  chat_->messageBox()->shouldChangeTextInRange(field, base::Utf16Range{0, 0}, "\n");
  EXPECT_TRUE(bus_->args(kTaskMsgSendPM).empty());

  field.setText("你好 hi");
  chat_->messageBox()->shouldChangeTextInRange(field, base::Utf16Range{0, 0}, "\n");
  settle();
  const auto sends = bus_->args(kTaskMsgSendPM);
  ASSERT_EQ(1u, sends.size());
  auto message = sends[0].objectAs<MessageInfo>();
  ASSERT_TRUE(message);
  EXPECT_EQ(kFriend, message->otherUserId);
  EXPECT_EQ("0", message->messageType);
  EXPECT_TRUE(message->direction);
  // Status "1" is the sending state. The Bus stores the row with the same status, and the cell
  // shows it as the sending text in place of a date.
  EXPECT_EQ("1", message->status);
  EXPECT_EQ(3, message->pmFlag);
  ASSERT_EQ(1u, message->contentArray.size());
  EXPECT_EQ("0", message->contentArray[0]->contentType);
  EXPECT_EQ("你好 hi", message->contentArray[0]->contentMessage);
  EXPECT_EQ("1400000000000", message->messageTime);  // the mock clock's wall time, in ms
  // The bar is emptied by the send itself; no reply has been broadcast at this point.
  EXPECT_EQ("", field.text());

  // The broadcast of the stored row redraws the table: the newest row is the new one, sending.
  ASSERT_EQ(3u, chat_->messages().size());
  // Two stored rows and the new one make three. The new one is at the front of the store and so at
  // the end of the table, in row 2.
  auto cell = cellAt(2);
  ASSERT_TRUE(cell);
  EXPECT_EQ(message->messageId, cell->currentPM()->messageId);
  EXPECT_EQ("发送中...", cell->dateLabel()->text());
}

// Two results are at play: result says whether the request got through, status is the server's
// word on the message. The alert needs result 0, a refusing status and a row of this chat; a
// status of 0 asks for the conquest progress again, and 3 does neither.
TEST_F(ChatRoomTest, SendReplyAlertsOnlyForARefusedRowOfThisChat) {
  struct Case {
    const char* name;
    int result;
    int status;
    bool ownRow;
    bool alert;
    bool progressAsked;
  };
  const Case cases[] = {
      {"delivered", 0, 0, true, false, true},
      {"taken without an id", 0, 3, true, false, false},
      {"refused in this chat", 0, 7, true, true, false},
      {"refusal of another party's row", 0, 7, false, false, false},
      {"transport failure", 500, 7, true, false, false},
  };
  bus_->stored = {pm("sent-1", "在吗", true, "1")};
  // Flag 1 is one of those with the conquest strip, so a delivered message has a progress to ask
  // for.
  open(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the progress request that opening the chat made and the traces of the case before, so
    // the checks below see only this reply's effects.
    bus_->sent.clear();
    root_->results.clear();
    // "other-row" is not in the stored conversation, so the chat must take that refusal as
    // somebody else's.
    Global::sendMessageToControllers(kTaskMsgSendPM, c.result, reply(c.status, c.ownRow ? "sent-1" : "other-row"));
    settle();
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    EXPECT_EQ(c.alert, alert != nullptr);
    if (alert) {
      EXPECT_EQ("你们还没建立好友关系", alert->message());
      // This button declines. The last check of the loop then proves that declining sends no
      // friend request.
      ui::AlertPresenter::tapAlertButton("别来烦我");
      settle();
    }
    EXPECT_EQ(c.progressAsked, !bus_->args(kTaskMsgMasterTaskProgress).empty());
    // The chat claims the reply and hands it to the root, which applies it to the row.
    EXPECT_EQ(std::vector<int>{c.result}, rootResults(kTaskMsgSendPM));
    // Holds for all the cases: no reply sends a friend request by itself, it takes the other
    // button of the alert.
    EXPECT_TRUE(bus_->args(kTaskMsgAddRecommendedFriend).empty());
  }
}

TEST_F(ChatRoomTest, BuildingTheFriendshipFromTheAlertSendsTheRequest) {
  bus_->stored = {pm("sent-1", "在吗", true, "1")};
  open();
  // Status 9 here and 7 in the test above both raise the alert, so it does not hang on one single
  // refusal code.
  Global::sendMessageToControllers(kTaskMsgSendPM, 0, reply(9, "sent-1"));
  settle();
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("马上建立"));
  settle();
  const auto requests = bus_->args(kTaskMsgAddRecommendedFriend);
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(kFriend, requests[0]["friendId"].stringValue());
  auto message = requests[0]["arg"].objectAs<MessageInfo>();
  ASSERT_TRUE(message);
  // The request carries a message even though nothing was written: one content item with an empty
  // text.
  ASSERT_EQ(1u, message->contentArray.size());
  EXPECT_EQ("", message->contentArray[0]->contentMessage);
  env_.fastForwardBy(1);
  // SetUp emptied the toast, so this text can only come from the request just made.
  EXPECT_EQ("正在发送好友请求...", toastText());
}

TEST_F(ChatRoomTest, RaisingAndLoweringTheBarMovesTableBarAndBackdrop) {
  storeConversation(12);
  open();
  // The resting sizes are taken once, before anything is raised. Each case must come back to
  // exactly these, so a small drift per raise would show up in a later case.
  const double restHeight = chat_->msgTableViewHeight();
  const double restY = chat_->msgBoxY();
  auto& table = *chat_->tableView();
  const double tableY = table.frame().minY();

  struct Case {
    const char* name;
    float offset;
    bool keyboard;
    double keyboardExtra;
  };
  // The extra height counts only when the keyboard is up. The keyboard case takes 252 + 30 = 282
  // points from the table but lifts the bar by 252; the emoji panel has the same 30 set and still
  // takes only 216.
  const Case cases[] = {{"emoji panel", 216, false, 30}, {"keyboard", 252, true, 30}, {"media box", 100, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the bar is raised, because the table's new height is worked out from it during
    // the raise.
    chat_->setOffsetYWhenKeyboardShowing(c.keyboardExtra);
    chat_->frameUpOffset(c.offset, c.keyboard);
    settle();
    EXPECT_DOUBLE_EQ(restHeight - c.offset - (c.keyboard ? c.keyboardExtra : 0), table.frame().height());
    EXPECT_DOUBLE_EQ(restY - c.offset, chat_->messageBox()->frame().minY());
    // The backdrop is in the chat's view only while the bar is up; it takes the touch that lowers
    // the bar. Once the bar is down it must be gone, or it would lie over the messages.
    EXPECT_EQ(chat_->view().get(), chat_->backgroundView()->superview());
    EXPECT_NEAR(table.contentSize().height, table.contentOffset().y + table.bounds().height(), 1.0);

    // A touch on the messages lowers the bar.
    const gfx::Rect backdrop = chat_->backgroundView()->convertRectToView(chat_->backgroundView()->bounds(), window_.get());
    // The point is 40 points below the backdrop's top edge, in its upper part and away from the
    // bar.
    driver_->tap(gfx::Point(backdrop.midX(), backdrop.minY() + 40));
    settle();
    EXPECT_DOUBLE_EQ(restY, chat_->messageBox()->frame().minY());
    EXPECT_DOUBLE_EQ(restHeight, table.frame().height());
    EXPECT_DOUBLE_EQ(tableY, table.frame().minY());
    EXPECT_EQ(nullptr, chat_->backgroundView()->superview());
  }
  // The side menu starting to open lowers the bar too.
  chat_->frameUpOffset(216, false);
  settle();
  Global::sendMessageToControllers(kTaskMsgRevealDragBeganRight, 0, Value());
  settle();
  EXPECT_DOUBLE_EQ(restY, chat_->messageBox()->frame().minY());

  // A text of several lines grows the field over the bar's top: the list ends where the field
  // begins, raised or not, and gets its height back once the text is sent.
  auto& field = *chat_->messageBox()->inputTextView();
  ASSERT_TRUE(field.insertText("今天下午三点在图书馆门口见面好吗？我们一起去看樱花吧，带上相机"));
  settle();
  const double growth = chat_->messageBox()->inputGrowth();
  // Without any growth the height checks below would compare the resting height with itself and
  // prove nothing.
  ASSERT_GT(growth, 0);
  EXPECT_DOUBLE_EQ(restHeight - growth, table.frame().height());
  chat_->frameUpOffset(216, false);
  settle();
  // The raise and the growth are taken off independently. With a growth of 20, say, the table
  // would lose 236 points while raised and still 20 after resetFrame.
  EXPECT_DOUBLE_EQ(restHeight - 216 - growth, table.frame().height());
  chat_->resetFrame();
  settle();
  EXPECT_DOUBLE_EQ(restHeight - growth, table.frame().height());
  // False means the line break was not put into the text: Return was taken as a send, which
  // empties the field and lets it shrink back.
  ASSERT_FALSE(field.insertText("\n"));
  settle();
  EXPECT_EQ(chat_->messageBox()->inputGrowth(), 0);
  EXPECT_DOUBLE_EQ(restHeight, table.frame().height());
}

// Flags 1 and 3 have the strip, 0 and 5 do not. The strip is the section header of the table, 55
// points high or nothing, and the chat asks for the progress once on opening only when it is
// shown.
TEST_F(ChatRoomTest, ConquestStripShowsForDisciplesOnly) {
  struct Case {
    int pmFlag;
    bool strip;
  };
  const Case cases[] = {{0, false}, {1, true}, {3, true}, {5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pmFlag);
    bus_->sent.clear();
    storeConversation(2);
    open(c.pmFlag);
    EXPECT_EQ(c.strip, chat_->shouldShowProgress());
    EXPECT_DOUBLE_EQ(c.strip ? 55 : 0, chat_->heightForHeaderInSection(*chat_->tableView(), 0));
    const auto asked = bus_->args(kTaskMsgMasterTaskProgress);
    ASSERT_EQ(c.strip ? 1u : 0u, asked.size());
    // Without a strip no progress was asked for, so the rest of the case has nothing to check.
    if (!c.strip) continue;
    EXPECT_NE(std::string::npos, asked[0].stringValue().find(base::format("/%@/task/1/%@/progress", kMe, kFriend)));
    // Before any reply: the fallback tip, an empty ring, 0 percent.
    EXPECT_EQ(ChatRoomViewController::kProgressFallback, chat_->progressText());
    EXPECT_EQ("征服\n0%", chat_->progressRingText());

    // The expected ratio fits counts capped at their "_sys" values: 3 of 4, and 9 cut down to 4 of
    // 4, together 7 of 8. That is 87.5 percent, shown rounded as 88, and the tip in this reply is
    // filed under that same "88".
    Global::sendMessageToControllers(
        kTaskMsgMasterTaskProgress, 0,
        Value::dictionary({{"taskProgressInfo",
                            Value::dictionary({{"r_count", Value(3)}, {"r_count_sys", Value(4)},
                                               {"u_count", Value(9)}, {"u_count_sys", Value(4)},
                                               {"messages", Value::dictionary({{"88", Value("快要征服TA了")}})}})}}));
    settle();
    ASSERT_TRUE(chat_->taskProgress());
    EXPECT_FLOAT_EQ(7.0f / 8.0f, chat_->taskProgress()->ratio);
    EXPECT_EQ("快要征服TA了", chat_->progressText());
    EXPECT_EQ("征服\n88%", chat_->progressRingText());
    // A failed progress request leaves an empty progress: the fallback again.
    Global::sendMessageToControllers(kTaskMsgMasterTaskProgress, 500, Value());
    settle();
    // The tip from the good reply must not stay on after a failed one, so the text goes back to
    // the fallback.
    EXPECT_EQ(ChatRoomViewController::kProgressFallback, chat_->progressText());
  }
}

// Of the five statuses only "201" is a failed message. Copy and delete are offered for every
// status here.
TEST_F(ChatRoomTest, EditMenuOffersResendOnlyForAFailedMessage) {
  struct Case {
    const char* status;
    bool resend;
  };
  const Case cases[] = {{"0", false}, {"1", false}, {"2", false}, {"202", false}, {"201", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    bus_->stored = {pm("msg-x", "一条消息", true, c.status)};
    bus_->sent.clear();
    open();
    pressRow(0);
    auto& menu = ui::EditMenu::shared();
    ASSERT_TRUE(menu.isMenuVisible());
    // The press stores its row, and the menu's actions later work on that row.
    EXPECT_EQ(0, chat_->selectedRow());
    const auto actions = menu.visibleActions();
    EXPECT_NE(actions.end(), std::find(actions.begin(), actions.end(), "copy:"));
    EXPECT_NE(actions.end(), std::find(actions.begin(), actions.end(), "delete:"));
    EXPECT_EQ(c.resend, std::find(actions.begin(), actions.end(), "resend:") != actions.end());
    if (c.resend) {
      // Copy and delete are among the visible actions but not among the menu's own items, so a
      // list of one means that resend alone was added.
      ASSERT_EQ(1u, menu.menuItems().size());
      EXPECT_EQ("重发", menu.menuItems()[0].title);
      ASSERT_TRUE(menu.performAction("resend:"));
      const auto resends = bus_->args(kTaskMsgResendTask);
      ASSERT_EQ(1u, resends.size());
      // The request names the row to send again and the message type kTaskMsgRefreshPM, the same
      // type that makes the chat redraw after a send.
      EXPECT_EQ(Value::array({Value("msg-x"), Value(kTaskMsgRefreshPM)}), resends[0]);
    } else {
      EXPECT_TRUE(menu.menuItems().empty());
      // The menu is shared by all cases; left open, it would make the next case's visibility check
      // pass without a press.
      menu.setMenuVisible(false);
    }
  }
}

TEST_F(ChatRoomTest, CopyAndDeleteActOnThePressedRow) {
  auto gift = pm("msg-gift", "送你一朵花[玫瑰]", false);
  // The gift is kept in the row as a JSON list, apart from the text that mentions it.
  gift->specialEmo = R"([{"id":"g7","name":"玫瑰","src":"goods/rose.png","type":"1"}])";
  // The store is newest first, so in the table row 0 is msg-old, row 1 the gift and row 2 msg-new.
  // The presses below use these table rows.
  bus_->stored = {pm("msg-new", "最新一条", true), gift, pm("msg-old", "", false)};
  open();

  pressRow(1);
  ASSERT_TRUE(ui::EditMenu::shared().performAction("copy:"));
  EXPECT_EQ("送你一朵花[玫瑰]", ui::Pasteboard::general().string().value_or("?"));
  // The copied gift travels with the next text sent.
  const Value picked = CampusSingleton::sharedInstance()->specialEmo();
  // Copying files the gift under its own id in the session, with its picture source kept.
  ASSERT_TRUE(picked["g7"].isDictionary());
  EXPECT_EQ("goods/rose.png", picked["g7"]["src"].stringValue());

  // A message without text copies as the empty string.
  pressRow(0);
  ASSERT_TRUE(ui::EditMenu::shared().performAction("copy:"));
  // The "?" sets an empty string apart from a pasteboard without any string. The copy before left
  // the gift's text there, so the empty string must come from this copy.
  EXPECT_EQ("", ui::Pasteboard::general().string().value_or("?"));

  pressRow(2);
  ASSERT_TRUE(ui::EditMenu::shared().performAction("delete:"));
  // The request carries the id of the pressed row. The Bus only records it and leaves its stored
  // rows as they were.
  EXPECT_EQ(std::vector<Value>{Value("msg-new")}, bus_->args(kTaskMsgDeletePM));
}

TEST_F(ChatRoomTest, MediaAndCloudFilesLeaveAsOneFileMessage) {
  open();
  // A song exported before (under its library id) is sent again without a second export.
  const std::string song = PersistentDirectory::exportedSongPath("0123456789abcdef", "/nowhere/library/qingtian.mp3");
  ASSERT_FALSE(song.empty());
  ASSERT_TRUE(base::FileUtil::writeFile(song, "ID3"));
  media::MusicLibrary::Item item;
  item.persistentID = "0123456789abcdef";
  item.title = "晴天";
  item.playbackDuration = 269.5;
  item.assetPath = "/nowhere/library/qingtian.mp3";

  // Each act sends one thing; the strings after it are what the message's single content item must
  // hold. Durations are compared as text, which is how the message gives them: 269.5 becomes
  // "269.5".
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string url, item, sub, duration, type;
  };
  auto& box = *chat_->messageBox();
  // Types 3 and 5, photo and video, get a preview path made from the file's path plus
  // "_thumbnail"; voice (6) and song (4) have none. The voice case goes through the bar's
  // delegate, so it also checks that the bar is wired to this chat.
  const Case cases[] = {
      {"photo", [&] { chat_->passSyncFile("/tmp/image/20140513.jpg", 3, 0); }, "/tmp/image/20140513.jpg", "", "/tmp/image/20140513.jpg_thumbnail", "0", "3"},
      {"video", [&] { chat_->passSyncFile("/tmp/image/clip.mp4", 5, 12); }, "/tmp/image/clip.mp4", "", "/tmp/image/clip.mp4_thumbnail", "12", "5"},
      {"voice from the bar", [&] { box.delegate()->passSyncFile("/tmp/voice/v1.amr", 6, 2); }, "/tmp/voice/v1.amr", "", "", "2", "6"},
      {"song already exported", [&] { chat_->exportMusic(item); }, song, "", "", "269.5", "4"},
      {"cloud file", [&] {
         // A file in the cloud is sent by its cloud address, its file id and its cloud preview.
         // The local path in the same dictionary must not be used.
         chat_->passFile(Value::dictionary({{"_sync_files_locate", Value("cloud")},
                                            {"_sync_files_local_uri", Value("/local/a.jpg")},
                                            {"_sync_files_uri", Value("files/a.jpg")},
                                            {"_sync_files_file_id", Value("f-88")},
                                            {"_sync_files_sub_uri", Value("files/a_s.jpg")},
                                            {"_sync_files_type", Value("3")}}));
       }, "files/a.jpg", "f-88", "files/a_s.jpg", "0", "3"},
      {"file kept on the phone", [&] {
         // A file marked local is sent by its path on the phone, and its file id "f-89" must be
         // left out although the dictionary holds it.
         chat_->passFile(Value::dictionary({{"_sync_files_locate", Value("local")},
                                            {"_sync_files_local_uri", Value("/local/b.mp3")},
                                            {"_sync_files_uri", Value("files/b.mp3")},
                                            {"_sync_files_file_id", Value("f-89")},
                                            {"_sync_files_sub_uri", Value("")},
                                            {"_sync_files_type", Value("4")}}));
       }, "/local/b.mp3", "", "", "0", "4"},
  };
  // After a pull-down, file sends keep the scroll position (unlike a text).
  chat_->egoRefreshTableHeaderDidTriggerRefresh(*chat_->refreshHeaderView());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    c.act();
    settle();
    const auto sends = bus_->args(kTaskMsgSendPM);
    ASSERT_EQ(1u, sends.size());
    auto message = sends[0].objectAs<MessageInfo>();
    ASSERT_TRUE(message);
    EXPECT_EQ(kFriend, message->otherUserId);
    ASSERT_EQ(1u, message->contentArray.size());
    const auto& content = *message->contentArray[0];
    // Content type "7" marks a file of any kind; which kind it is stands in itemType, which
    // differs between the cases.
    EXPECT_EQ("7", content.contentType);
    EXPECT_EQ(c.url, content.itemURL);
    EXPECT_EQ(c.item, content.contentItem);
    EXPECT_EQ(c.sub, content.itemSubURL);
    EXPECT_EQ(c.duration, content.duration());
    EXPECT_EQ(c.type, content.itemType);
    EXPECT_TRUE(chat_->isLoadMore());
  }
  // The store was empty at the start and every case added one row, so six rows also prove that no
  // case sent twice.
  EXPECT_EQ(6u, chat_->messages().size());
  // The rows came in without moving the table; the next text brings the newest into view.
  EXPECT_DOUBLE_EQ(0, chat_->tableView()->contentOffset().y);
  // A text ends the load-more state that the pull-down set, and the table may scroll to its end
  // again.
  chat_->sendMessage("看到了吗");
  settle();
  EXPECT_FALSE(chat_->isLoadMore());
  auto& table = *chat_->tableView();
  // An offset above 0 shows that the rows really are taller than the table; otherwise the check at
  // the end could pass without a scroll.
  EXPECT_GT(table.contentOffset().y, 0);
  EXPECT_NEAR(table.contentSize().height, table.contentOffset().y + table.bounds().height(), 1.0);
}

// A tap either pushes a screen or, for a contestant, sends a broadcast, or does nothing. The cases
// check both outcomes each time, so a tap that does one thing too many fails as well.
TEST_F(ChatRoomTest, TappedMessageOpensWhatItLinksTo) {
  // The shared object is JSON inside JSON: it is written to a string first, and that string
  // becomes object_data of an entry of type 54. A test that put the object in directly would not
  // look like a real row.
  auto link = [](const Value& shared) {
    return base::Json::write(Value::array(
        {Value::dictionary({{"type", Value(54)}, {"object_data", Value(base::Json::write(shared))}})}));
  };
  struct Case {
    const char* name;
    std::string extras;
    bool mine;
    std::string screen;  // "" : nothing pushed
    bool contestant;
  };
  // The link's fields pick the screen: news_flag for news, otherwise message_type, for example
  // 4000 for the duel. A contestant is an entry of type 56 whose message is the activity's id; it
  // counts even with other entries around it, but only in a message from the friend.
  const Case cases[] = {
      {"news", link(Value::dictionary({{"news_flag", Value(true)}, {"message_id", Value("n1")}, {"message_type", Value(3)}})),
       false, "NewsDetailController", false},
      {"duel", link(Value::dictionary({{"message_type", Value(4000)}, {"message_id", Value("d1")}, {"space_owner_id", Value("7")}})),
       false, "PhotoPKViewController", false},
      {"hand holding", link(Value::dictionary({{"message_type", Value(13)}, {"message_id", Value("b1")}})), true,
       "BreakPageDetailController", false},
      {"group activity", link(Value::dictionary({{"message_type", Value(1707)}, {"space_type", Value(4)}, {"space_owner_id", Value("g5")}})),
       false, "ActiveDetailNewController", false},
      {"post", link(Value::dictionary({{"message_type", Value(0)}, {"space_type", Value(0)}, {"message_id", Value("p1")}, {"space_owner_id", Value("7")}})),
       false, "PostBrowserController", false},
      {"contestant from the friend", R"([{"type":12},{"type":56,"message":"act-3"},{"type":54,"object_data":"{}"}])", false, "", true},
      {"contestant sent by me", R"([{"type":56,"message":"act-3"}])", true, "", false},
      {"nothing linked", "", false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = pm("link-1", "看看这个", c.mine);
    m->extraContents = c.extras;
    bus_->stored = {m};
    open();
    // Taken after open(), so that a case which should push nothing can be held against the screen
    // that was on top before the tap.
    const std::string before = topScreenClass();
    std::vector<Value> details;
    // Created anew for each case, after the chat is open, so it has recorded only what this tap
    // broadcasts.
    auto watcher = base::make<controls_test::RecordingScreen>();
    chat_->didSelectRowAtIndexPath(*chat_->tableView(), ui::IndexPath{0, 0});
    settle();
    EXPECT_EQ(c.screen.empty() ? before : c.screen, topScreenClass());
    int contestantPages = 0;
    for (const auto& r : watcher->results)
      if (r.type == kTaskMsgActivityUserDetail) {
        ++contestantPages;
        // The contestant is the friend who sent the message, and the activity comes from the entry
        // itself.
        EXPECT_EQ(kFriend, r.arg["_user_id"].stringValue());
        EXPECT_EQ("act-3", r.arg["_activity_id"].stringValue());
      }
    EXPECT_EQ(c.contestant ? 1 : 0, contestantPages);
  }
}

// Unlike the song sent by its existing export, these songs have real source files, or none at all,
// and the target is removed first so that the export has to run.
TEST_F(ChatRoomTest, NewSongIsExportedOnceAndAFailedExportSendsNothing) {
  open();
  const std::string source = std::string(::testing::TempDir()) + "chat_room_song.mp3";
  ASSERT_TRUE(base::FileUtil::writeFile(source, "ID3 some audio"));
  const std::string other = std::string(::testing::TempDir()) + "chat_room_song_2.mp3";
  // The two files differ in content, which is what lets the comparison further down notice one
  // song being sent in place of the other.
  ASSERT_TRUE(base::FileUtil::writeFile(other, "ID3 other audio"));
  struct Case {
    const char* name;
    std::string id;
    std::string title;
    std::string asset;
    bool sent;
  };
  // The first two songs share a title but not an id or a source. Were the export named after the
  // title, the second would meet the first one's file.
  const Case cases[] = {
      {"exported", "00000000000000aa", "七里香", source, true},
      // Another song of the same title: its own file, never the first one's export.
      {"same title", "00000000000000ab", "七里香", other, true},
      {"source gone", "00000000000000ac", "稻香", std::string(::testing::TempDir()) + "missing_song.mp3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    // The wait below ends on a send or on any toast text, so a toast left from the case before
    // would end it at once.
    TabrinToast::instance()->msgLabel().setText("");
    media::MusicLibrary::Item item;
    item.persistentID = c.id;
    item.title = c.title;
    item.playbackDuration = 200;
    item.assetPath = c.asset;
    const std::string target = PersistentDirectory::exportedSongPath(c.id, c.asset);
    // An export left by an earlier run would be sent without exporting, and the case would no
    // longer test the export.
    base::FileUtil::removeItem(target);
    chat_->exportMusic(item);
    // The export does not finish within the call, so the test waits for whichever end comes first:
    // the send or the failure toast. Settling afterwards gives a wrong second send the chance to
    // show up before the count.
    ASSERT_TRUE(env_.runUntil([&] { return !bus_->args(kTaskMsgSendPM).empty() || !toastText().empty(); },
                              base::test::waitCeiling(30)));
    settle();
    const auto sends = bus_->args(kTaskMsgSendPM);
    EXPECT_EQ(c.sent ? 1u : 0u, sends.size());
    if (c.sent) {
      auto message = sends[0].objectAs<MessageInfo>();
      ASSERT_TRUE(message);
      EXPECT_EQ(target, message->contentArray[0]->itemURL);
      EXPECT_EQ("4", message->contentArray[0]->itemType);
      EXPECT_TRUE(base::FileUtil::exists(target));
      // Compares the whole content with this case's own source, not just that some file is there.
      EXPECT_EQ(base::FileUtil::readFile(c.asset), base::FileUtil::readFile(target)) << "the picked song's own audio";
    } else {
      // The failure names the song by its title with the file's extension, here "稻香.mp3", and no
      // message goes out.
      EXPECT_EQ(c.title + ".mp3 导出失败", toastText());
    }
  }
}

TEST_F(ChatRoomTest, InvitationSendsTheRequestWithItsVoiceNoteAndTheCloseFriendAsk) {
  open();
  // Set to false beforehand, so that finding it true at the end shows that sending the invitation
  // switched the bar back to chat text.
  chat_->messageBox()->setIsChatText(false);
  chat_->sendInviteFriendData(Value::dictionary({{"content", Value("我是你的同学")},
                                                 {"file", Value(std::static_pointer_cast<base::Object>(FileData::create(6, "/tmp/voice/hello.amr", 3)))},
                                                 {"closedFriend", Value(true)}}));
  settle();
  const auto requests = bus_->args(kTaskMsgAddRecommendedFriend);
  ASSERT_EQ(1u, requests.size());
  EXPECT_EQ(kFriend, requests[0]["friendId"].stringValue());
  auto message = requests[0]["arg"].objectAs<MessageInfo>();
  ASSERT_TRUE(message);
  // The written text comes first and the voice note second, both in the one message of the
  // request.
  ASSERT_EQ(2u, message->contentArray.size());
  EXPECT_EQ("我是你的同学", message->contentArray[0]->contentMessage);
  EXPECT_EQ("/tmp/voice/hello.amr", message->contentArray[1]->itemURL);
  EXPECT_EQ("3", message->contentArray[1]->duration());
  EXPECT_EQ("6", message->contentArray[1]->itemType);
  // The close-friend switch adds a second, separate request. Its mobile field holds the friend's
  // user id.
  EXPECT_EQ(std::vector<Value>{Value::dictionary({{"type", Value("1")}, {"mobile", Value(kFriend)}})},
            bus_->args(kTaskMsgSmsInviteRequest));
  EXPECT_TRUE(chat_->messageBox()->isChatText());

  // Without a voice note or the close-friend switch: one text item, no SMS request.
  bus_->sent.clear();
  // With no content given, the message still has its one text item, so the receiver of the request
  // can rely on a first item being there.
  chat_->sendInviteFriendData(Value::dictionary({{"closedFriend", Value(false)}}));
  settle();
  ASSERT_EQ(1u, bus_->args(kTaskMsgAddRecommendedFriend).size());
  EXPECT_EQ(1u, bus_->args(kTaskMsgAddRecommendedFriend)[0]["arg"].objectAs<MessageInfo>()->contentArray.size());
  EXPECT_TRUE(bus_->args(kTaskMsgSmsInviteRequest).empty());
}

TEST_F(ChatRoomTest, FriendAnswersFromACellToastTheirOutcome) {
  // Result 0 gives the success text and any other result here, 3 or 500, the failure text,
  // whichever of the three message types brings it.
  struct Case {
    int type;
    int result;
    const char* toast;
  };
  const Case cases[] = {{kTaskMsgChangeSmsStatus, 0, "消息已成功发出"},
                        {kTaskMsgChangeSmsStatus472, 3, "发送失败"},
                        {kTaskMsgChangeFriendship, 0, "消息已成功发出"},
                        {kTaskMsgChangeFriendship, 500, "发送失败"}};
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    settle();  // the toast before has gone
    // Emptied before the broadcast, since two cases expect the same text and the old one would
    // pass for the new.
    TabrinToast::instance()->msgLabel().setText("");
    Global::sendMessageToControllers(c.type, c.result, Value());
    env_.fastForwardBy(1);
    EXPECT_EQ(c.toast, toastText());
  }
}

// The entries are called through the bar's delegate, the way the bar itself reaches the chat, so
// the test fails if the chat is not set as the delegate.
TEST_F(ChatRoomTest, BarEntriesOpenTheirScreens) {
  struct Case {
    const char* name;
    std::function<void(SendMessageBoxDelegate&)> act;
    const char* screen;
  };
  const Case cases[] = {
      {"push-to-talk", [](SendMessageBoxDelegate& d) { d.openPushToTallk(); }, "Push2TalkController"},
      {"cloud files", [](SendMessageBoxDelegate& d) { d.openSyncFile(); }, "SharedStorageContainerController"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own chat on top, because the one before has left another screen pushed
    // over it.
    open();
    c.act(*chat_->messageBox()->delegate());
    settle();
    EXPECT_EQ(c.screen, topScreenClass());
  }
  // The cloud road keeps the container's frame and gives it back when the file comes.
  EXPECT_FALSE(chat_->parentViewFrame().isEmpty());
}

// ---- renders ------------------------------------------------------------------------------------

std::string fileItem(int kind, const std::string& extra) {
  // The extra text is pasted straight behind the kind, so it must be empty or begin with a comma.
  // fileItem(6, ",\"name\":\"a\"") gives {"contentType":"7","item_fileType":"6","name":"a"}.
  // Callers add the square brackets, as an attachment is a list.
  return base::format("{\"contentType\":\"7\",\"item_fileType\":\"%d\"%@}", kind, extra);
}

TEST_F(ChatRoomTest, RendersAChatWithEveryKindOfBubble) {
  auto text = pm("r1", "晚上一起去图书馆吗？", false, "0", 1400000000000LL);
  auto emoji = pm("r2", "好呀[微笑][鼓掌]", true, "0", 1400000060000LL);
  auto gift = pm("r3", "送你一朵花", false, "0", 1400000120000LL);
  gift->specialEmo = R"([{"id":"g7","name":"玫瑰","src":"goods/rose.png","type":"1"}])";
  auto picture = pm("r4", "", true, "0", 1400000180000LL);
  picture->contentType = "7";
  // meta_data is itself a JSON string inside the item, so its quotes are escaped once more than
  // the others. It gives the picture's size, 400 by 300.
  picture->attachment = "[" + fileItem(3, ",\"meta_data\":\"{\\\"thumbnailWidth\\\":400,\\\"thumbnailHeight\\\":300}\",\"item_url\":\"files/p.jpg\"") + "]";
  auto voice = pm("r5", "", false, "0", 1400000240000LL);
  voice->contentType = "7";
  voice->attachment = "[" + fileItem(6, ",\"name\":\"clip.amr\",\"item_url\":\"files/clip.amr\",\"item_duration\":\"4\"") + "]";
  auto music = pm("r6", "这首歌好听", true, "0", 1400000300000LL);
  music->contentType = "7";
  music->attachment = "[" + fileItem(4, ",\"name\":\"晴天.mp3\",\"item_url\":\"files/song.mp3\",\"item_duration\":\"269\"") + "]";
  // Newest first again, matching the times, which are a minute apart. In the table the text is row
  // 0 and the music row 5.
  bus_->stored = {music, voice, picture, gift, emoji, text};
  open();
  auto image = controls_test::renderScreen("chat_room_bubbles");
  ASSERT_TRUE(image);
  // The bar at the bottom is drawn, and the newest (my music message) sits right above it.
  const double barY = chat_->messageBox()->frame().minY();
  // 22 points down is the middle of the bar, which is 45 points high.
  EXPECT_FALSE(probe(*image, 160, barY + 22).clear());
  auto cell = cellAt(5);
  ASSERT_TRUE(cell);
  const gfx::Rect bubble = cell->bubbleView().convertRectToView(cell->bubbleView().bounds(), window_.get());
  const gfx::Rect avatar = cell->avatarButton().convertRectToView(cell->avatarButton().bounds(), window_.get());
  EXPECT_GT(avatar.minX(), bubble.maxX());  // mine: the avatar on the right
  // One point of tolerance is allowed for rounding; beyond that, the newest bubble would be hidden
  // behind the bar.
  EXPECT_LE(bubble.maxY(), barY + 1);
  EXPECT_TRUE(hasInk(*image, bubble, 0, 0, 0, 120) || hasInk(*image, bubble, 255, 255, 255, 30));

  // The whole conversation at once: the table stretched over its content.
  auto& table = *chat_->tableView();
  // The offset goes back to the top before the frame grows to the full content height; otherwise
  // the rows would be drawn shifted, and the first ones would fall outside the picture.
  table.setContentOffset(gfx::Point(0, 0));
  table.setFrame(gfx::Rect(0, 0, table.bounds().width(), table.contentSize().height));
  table.layoutIfNeeded();
  auto all = controls_test::render(table, "chat_room_bubbles_all");
  ASSERT_TRUE(all);
  for (std::size_t row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    auto shown = std::dynamic_pointer_cast<PersonalMessageCell>(table.cellForRowAtIndexPath(ui::IndexPath{0, row}));
    ASSERT_TRUE(shown);
    // This picture is of the table alone, so the bubble is converted to the table's coordinates
    // and not to the window's.
    const gfx::Rect b = shown->bubbleView().convertRectToView(shown->bubbleView().bounds(), &table);
    // Inside each bubble, away from its edge: the bubble's own fill, never the page.
    EXPECT_FALSE(probe(*all, b.minX() + 12, b.minY() + 12).near(245, 245, 245, 3)) << probe(*all, b.minX() + 12, b.minY() + 12);
  }
}

TEST_F(ChatRoomTest, RendersAFailedMessageWithItsMenu) {
  // The failed message, status "201", is the newer one and so stands in row 1, which is the row
  // pressed below.
  bus_->stored = {pm("f1", "这条没发出去", true, "201", 1400000060000LL), pm("f0", "在吗？", false, "0")};
  open();
  pressRow(1);
  ASSERT_TRUE(ui::EditMenu::shared().isMenuVisible());
  auto image = controls_test::renderScreen("chat_room_failed_menu");
  ASSERT_TRUE(image);
  auto cell = cellAt(1);
  ASSERT_TRUE(cell);
  // A failed row shows this text in the label where a sent one has its date.
  EXPECT_EQ("发送失败", cell->dateLabel()->text());
  ASSERT_TRUE(ui::EditMenu::shared().menuView());
  const gfx::Rect menu = ui::EditMenu::shared().menuView()->convertRectToView(ui::EditMenu::shared().menuView()->bounds(), nullptr);
  // The middle of the menu must have been painted, so the menu is part of the rendered screen and
  // not only marked as visible.
  EXPECT_FALSE(probe(*image, menu.midX(), menu.midY()).clear());
}

TEST_F(ChatRoomTest, RendersTheBarRaisedWithTheEmojiPanel) {
  storeConversation(8);
  open();
  auto& box = *chat_->messageBox();
  // The button is handed to its own handler, which raises the bar as a tap on it would.
  box.emoButtonClick(*box.emoIconButton());
  settle();
  // msgBoxY keeps the resting position while the bar is up, so the raised top is that value less
  // the height of the panel.
  EXPECT_DOUBLE_EQ(chat_->msgBoxY() - SendMessageBox::kPanelHeight, box.frame().minY());
  auto image = controls_test::renderScreen("chat_room_emoji_panel");
  ASSERT_TRUE(image);
  // The panel fills the lower 216 points of the screen.
  const double panelTop = box.frame().minY() + 45;
  EXPECT_FALSE(probe(*image, 160, panelTop + 100).clear());
  // The box has to grow by as much as it rises: if it only moved up, its lower edge would leave a
  // gap above the bottom of the screen.
  EXPECT_NEAR(box.convertRectToView(box.bounds(), window_.get()).maxY(), gfx::Screen::height(), 1);
}

}  // namespace
}  // namespace chat_room_test
