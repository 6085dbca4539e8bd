// The chat container on a recording bus: how it is opened by name, the bar for a friend and
// for someone who is not one (the call tab only after a stored friend change finds the friend
// online), the name shortening, the status-bar notice while it is open, the block answers'
// toasts, the friend request with and without a voice note and the close-friend switch, and
// marking the conversation read when it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/XmppStream.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "Platform/Graphics/Image.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Controllers/ChatRoomContainerController.h"
#include "UI/PersonalMessage/Controllers/ChatRoomViewController.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace chat_room_container_test {
namespace {

using base::Value;

// The signed-in account in SetUp is kMe; kOther is the user the tests chat with. They must differ,
// because the block answer test builds an address holding both ids and expects the second to be
// matched against the chat's user.
constexpr const char* kMe = "20001";
constexpr const char* kOther = "20002";

// Answers the friend record and the unread rows; records everything else.
class Bus : public MessageHandle {
 public:
  // Replies come back at once and the hook is ignored, so nothing sent here is answered later. A
  // test that needs an answer to a request passes it to the screen's handleMessage itself. The two
  // reads are kept out of sent, so counts taken from it cover requests alone.
  Value handMessage(int type, Value arg, TaskHook) override {
    switch (type) {
      case kTaskMsgReadFriendOfUser:
        // A null record is answered as an empty Value, which stands for having no friend entry.
        return record ? Value(std::static_pointer_cast<base::Object>(record)) : Value();
      case kTaskMsgReadUnreadPMOfOther:
        unreadAskedFor.push_back(arg.stringValue());
        // A copy goes out because the same rows are answered twice, once as the chat opens and
        // once as it closes.
        return unread.copy();
      default:
        sent.push_back({type, arg});
        return {};
    }
  }
  // Keeps the order of sending, so index 0 is the earliest request of that type. The list grows
  // until a test clears sent, which table-driven tests do before each case they count.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::shared_ptr<DMFriend> record;
  Value unread = Value::array();
  std::vector<std::string> unreadAskedFor;
  std::vector<std::pair<int, Value>> sent;
};

// The states "2" and "2" make a friend; "2" and "0" make a request still waiting for its answer.
// pmFlag is text here, while the chat reports it as a number.
std::shared_ptr<DMFriend> friendRecord(const std::string& fstate, const std::string& ustate,
                                       const std::string& pmFlag = "0") {
  auto record = base::make<DMFriend>();
  record->serverId = kOther;
  record->fstate = fstate;
  record->ustate = ustate;
  record->pmFlag = pmFlag;
  return record;
}

std::shared_ptr<UserInfo> other(const std::string& name = "小林") {
  return UserInfo::userInfoWithUserID(kOther, name, "http://example.com/a.png");
}

// The push channel learns who is online from presences.
void setOnline(bool online) {
  // The show value "chat" makes the friend count as online, "away" as offline.
  const std::string show = online ? "chat" : "away";
  // The stanza is handed straight to the shared handler, so no connection is needed. The sender's
  // id stands before the @ in the from attribute.
  XMPPConnetHandle::sharedInstance()->didReceiveStanza(net::XmppStanza{
      "presence", "", std::string("<presence from='") + kOther + "@tabrin/a'><show>" + show + "</show></presence>"});
}

// A button with just an icon gives an empty title, so the drop-down bar reads as a list holding
// one empty string, not as an empty list.
std::vector<std::string> titlesOf(const TabrinNavigationItem& item) {
  std::vector<std::string> out;
  for (const auto& bar : item.rightBarItems()) out.push_back(bar->title());
  return out;
}

class ChatRoomContainerTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session is dropped before the account is set, so the account lands on a fresh instance
    // and nothing of an earlier test's session remains.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The bus is registered before a chat is created, since the chat reads the friend record and
    // the unread rows while it opens.
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    // The presenter captures this fixture, so the former one is kept and must be put back before
    // the fixture goes.
    previousToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
    StandInScreen::registerStandIns();
    // Presences live in a shared object and outlast a test. Without this, a friend left online by
    // one test could bring the call tab into the next.
    XMPPConnetHandle::sharedInstance()->removeAllFriends();
    // A plain controller forms the bottom of the stack, so close() has something to pop back to.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    XMPPConnetHandle::sharedInstance()->removeAllFriends();
    // Leaving the lambda in place would let a later toast write to toasts_ of a destroyed fixture.
    ResourceHandler::setToastPresenter(previousToasts_);
    StatusBarHandle::sharedInstance()->setCurrentPageAlert(nullptr);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  // Creates the screen by its class name, as a link would, and gives it the argument before the
  // push, so that the user is known when the view comes up. EXPECT is used because ASSERT cannot
  // leave a function that returns a value; callers therefore assert that the result is not null.
  std::shared_ptr<ChatRoomContainerController> open(const Value& argument) {
    const base::Class* cls = base::Class::named("ChatRoomContainerController");
    EXPECT_TRUE(cls);
    auto screen = std::dynamic_pointer_cast<ChatRoomContainerController>(cls->createInstance());
    EXPECT_TRUE(screen) << "registered for real, not as a stand-in";
    if (!screen) return nullptr;
    screen->initWithJS(argument);
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Takes any UserInfo, including a DMStudent, which converts to it; the cast to base::Object lets
  // it travel inside a Value.
  std::shared_ptr<ChatRoomContainerController> openWith(std::shared_ptr<UserInfo> user) {
    return open(Value::dictionary({{"userInfo", Value(std::static_pointer_cast<base::Object>(user))}}));
  }
  // Pops without animation. A test that still holds the screen's pointer keeps it alive after
  // this, so work done when the chat is destroyed waits until that pointer is reset.
  void close() {
    nav_->popViewControllerAnimated(false);
    settle();
  }
  std::string topName() const {
    auto* screen = dynamic_cast<BaseViewController*>(nav_->topViewController().get());
    return screen ? screen->getClass()->name() : "";
  }

  std::shared_ptr<Bus> bus_;
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter previousToasts_;
};

TEST_F(ChatRoomContainerTest, NamesAreShortenedAfterTenCharacters) {
  // The limit counts characters, not bytes: ten Chinese characters take thirty bytes in UTF-8 and
  // stay whole, an eleventh is cut. The emoji counts as two UTF-16 units, so nine letters and an
  // emoji make eleven; a cut at ten would fall inside it, and the nine letters are kept.
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"小林", "小林"},
      {"一二三四五六七八九十", "一二三四五六七八九十"},
      {"一二三四五六七八九十壹", "一二三四五六七八九十..."},
      {"abcdefghijk", "abcdefghij..."},
      {"abcdefghi\xF0\x9F\x98\x80", "abcdefghi..."},  // an emoji across the limit is not split
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChatRoomContainerController::displayName(c.name), c.shown) << c.name;
  }
}

TEST_F(ChatRoomContainerTest, BarAndChatFollowTheStoredFriendRecord) {
  const struct {
    const char* name;
    std::shared_ptr<DMFriend> record;
    // The flag passed in gives way to the stored one: 0 with a stored "1" opens the chat with 1,
    // and 1 with a stored "0" opens it with 0. With no record, even 3 becomes 0.
    int givenFlag;
    std::vector<std::string> titles;
    int chatFlag;
  } cases[] = {
      {"a friend", friendRecord("2", "2"), 0, {"私聊", "空间"}, 0},
      {"a friend of master and disciple, opened without a flag", friendRecord("2", "2", "1"), 0,
       {"私聊", "空间"}, 1},
      {"a request not answered yet", friendRecord("2", "0"), 1, {""}, 0},
      {"no friend entry: the given flag counts for nothing", nullptr, 3, {""}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before opening, because the bar and the flag are checked right after the screen settles,
    // with no stored change sent in between.
    bus_->record = c.record;
    auto screen = open(Value::dictionary({{"userInfo", Value(std::static_pointer_cast<base::Object>(other()))},
                                          {"pmFlag", Value(c.givenFlag)}}));
    ASSERT_TRUE(screen);
    auto& item = *screen->tabrinNavigationItem();
    EXPECT_EQ(item.title(), "小林");
    EXPECT_TRUE(item.smartCenterTitle());
    EXPECT_EQ(titlesOf(item), c.titles);
    ASSERT_TRUE(screen->chatRoomViewController());
    EXPECT_EQ(screen->chatRoomViewController()->pmFlag(), c.chatFlag);
    EXPECT_EQ(screen->currentChildViewController(), screen->chatRoomViewController()) << "the chat is shown";
    // One untitled button means the other person is not a friend; its icon shows whether the
    // drop-down is open. The other branch has two titled tabs and checks their tags instead.
    if (c.titles == std::vector<std::string>{""}) {
      EXPECT_EQ(item.rightBarItems()[0]->image(), gfx::Image::named("PM_PopItemNomal"));
      screen->actionDropDown();
      ASSERT_TRUE(screen->popView());
      EXPECT_EQ(item.rightBarItems()[0]->image(), gfx::Image::named("PM_PopItemOpen"));
      // Hiding the pop view itself, not calling the action again, must also restore the icon.
      screen->popView()->hideWithAnmition(false);
      settle();
      EXPECT_EQ(item.rightBarItems()[0]->image(), gfx::Image::named("PM_PopItemNomal")) << "closed again";
    } else {
      EXPECT_EQ(item.rightBarItems()[0]->tag(), ChatRoomContainerController::kTagChat);
      EXPECT_EQ(item.rightBarItems()[1]->tag(), ChatRoomContainerController::kTagSpace);
    }
    // Leaves the root on top, so the next case opens its own chat with its own record.
    close();
  }
}

TEST_F(ChatRoomContainerTest, CallTabComesWithTheNextStoredFriendChangeWhileTheFriendIsOnline) {
  bus_->record = friendRecord("2", "2");
  // The friend is online before the chat opens, yet the first bar has no call tab; the presence
  // alone does not add it.
  setOnline(true);
  auto screen = openWith(other());
  ASSERT_TRUE(screen);
  EXPECT_EQ(titlesOf(*screen->tabrinNavigationItem()), (std::vector<std::string>{"私聊", "空间"}))
      << "not when the screen opens";

  // The order of the cases matters, as one screen runs through them: the first adds the call tab,
  // the second takes it away, and the third, without a record, must leave the two tabs it finds
  // although the friend is online again.
  const struct {
    const char* name;
    bool online;
    std::shared_ptr<DMFriend> record;
    std::vector<std::string> titles;
  } cases[] = {
      {"online friend", true, friendRecord("2", "2"), {"私聊", "对讲", "空间"}},
      {"offline friend", false, friendRecord("2", "2"), {"私聊", "空间"}},
      {"no longer a friend: the bar stays", true, nullptr, {"私聊", "空间"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->record = c.record;
    setOnline(c.online);
    // The record and the presence are set first because this message makes the screen look at
    // both. The false result means the message is not consumed and can go on to others.
    EXPECT_FALSE(screen->handleMessage(kTaskMsgSaveMoreFriends, 0, Value()));
    EXPECT_EQ(titlesOf(*screen->tabrinNavigationItem()), c.titles);
  }

  // The call tab opens the call screen with the user.
  bus_->record = friendRecord("2", "2");
  setOnline(true);
  // The last case left two tabs, so another change is needed to bring the call tab back; it then
  // sits at index 1, between chat and space.
  screen->handleMessage(kTaskMsgSaveMoreFriends, 0, Value());
  auto call = std::dynamic_pointer_cast<TabrinBarActionItem>(screen->tabrinNavigationItem()->rightBarItems()[1]);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->tag(), ChatRoomContainerController::kTagPush2Talk);
  EXPECT_TRUE(screen->handleTabrinBarActionItem(*call));
  settle();
  EXPECT_EQ(topName(), "Push2TalkController");
  // Pops the call screen; the chat beneath it stays open for the space tab.
  close();
  // The space tab opens the friend's space.
  screen->spaceItemAction();
  settle();
  auto space = std::dynamic_pointer_cast<SpaceContainerController>(nav_->topViewController());
  ASSERT_TRUE(space);
  EXPECT_EQ(space->student()->user_id, kOther);
  EXPECT_EQ(space->student()->name, "小林");
}

// The rows a chat opens on are marked read as it opens (an app ended while it is open keeps the
// marks); those that came while it was open, when it closes.
TEST_F(ChatRoomContainerTest, OpenChatQuietensItsNoticeAndOpeningAndClosingMarkTheUnreadRowsRead) {
  auto bar = StatusBarHandle::sharedInstance();
  // A notice with the same id and type as the chat about to open, so opening must remove it from
  // the list and put the chat's own page alert in its place.
  auto pending = base::make<DMAlert>();
  pending->alertId = kOther;
  pending->type = DMAlert::kPersonalMessage;
  pending->data = other();
  bar->addAlert(pending);
  settle();

  const struct {
    const char* name;
    Value unread;
    // Counts messages sent per pass, not rows: two unread rows travel together in one message, so
    // the value is 1.
    std::size_t marked;
  } cases[] = {
      {"nothing unread: nothing to mark", Value::array(), 0},
      {"two unread rows are marked", Value::array({Value::dictionary({{"_personal_messages_id", Value("m1")}}),
                                                   Value::dictionary({{"_personal_messages_id", Value("m2")}})}),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->unread = c.unread.copy();
    // Both lists are cleared before the chat opens, so the numbers below belong to this case
    // alone.
    bus_->unreadAskedFor.clear();
    bus_->sent.clear();
    auto screen = openWith(other());
    ASSERT_TRUE(screen);
    settle();
    for (const auto& alert : bar->alertArr()) EXPECT_NE(alert->alertId, kOther) << "the notice is dropped";
    ASSERT_TRUE(bar->currentPageAlert());
    EXPECT_EQ(bar->currentPageAlert()->alertId, kOther);
    EXPECT_EQ(bar->currentPageAlert()->type, DMAlert::kPersonalMessage);
    EXPECT_EQ(bus_->unreadAskedFor, std::vector<std::string>{kOther}) << "as it opens";
    ASSERT_EQ(bus_->args(kTaskMsgPersonalMessageCount).size(), c.marked);
    close();
    // The test's own pointer would keep the chat alive after the pop, so it is released before the
    // closing pass is checked.
    screen.reset();
    settle();
    EXPECT_EQ(bus_->unreadAskedFor, (std::vector<std::string>{kOther, kOther})) << "and as it closes";
    const auto marked = bus_->args(kTaskMsgPersonalMessageCount);
    // The bus does not remember what was marked and answers the same rows again on closing. For
    // two rows that makes one message on opening and one on closing, 2 in all; for none it stays
    // 0.
    ASSERT_EQ(marked.size(), 2 * c.marked);
    if (c.marked) {
      EXPECT_EQ(marked[0].count(), 2u);
    }
    EXPECT_FALSE(bar->currentPageAlert()) << "cleared when the chat goes";
  }
}

TEST_F(ChatRoomContainerTest, BlockAnswersBecomeToasts) {
  auto screen = openWith(other());
  ASSERT_TRUE(screen);
  // With result 0 the response decides: 10, as number or text, means blocked, while 0 or a missing
  // reply means unblocked. Result 438 has its own text for friends, and the other failures share
  // one. None of these replies carries an address, and they still count as this chat's.
  const struct {
    int result;
    Value reply;
    const char* toast;
  } cases[] = {
      {0, Value::dictionary({{"response", Value(10)}}), "已屏蔽对方的消息~"},
      {0, Value::dictionary({{"response", Value("10")}}), "已屏蔽对方的消息~"},
      {0, Value::dictionary({{"response", Value(0)}}), "已解开屏蔽~"},
      {0, Value(), "已解开屏蔽~"},
      {438, Value(), "不能屏蔽好友消息~"},
      {-1, Value(), "操作失败~"},
      {500, Value(), "操作失败~"},
  };
  for (const auto& c : cases) {
    toasts_.clear();
    EXPECT_FALSE(screen->handleMessage(kTaskMsgShieldFriendReply, c.result, c.reply.copy())) << "the root sees it too";
    EXPECT_EQ(toasts_, std::vector<std::string>{c.toast}) << c.result << " " << c.reply.description();
  }
  // The answer names whom it blocked: this chat's user is told here, another chat's user there.
  for (const std::string& who : {std::string(kOther), std::string("29999")}) {
    toasts_.clear();
    // The address is filled in order, so its path ends in /20001/friend/shield/20002 for this
    // chat's user and in 29999 for the other, whose answer must raise no toast here.
    const Value reply = Value::dictionary(
        {{"response", Value(10)},
         {"VxUploadModule_url", Value(ApiURL::make("/%@/friend/shield/%@?status=1", {kMe, who}))}});
    EXPECT_FALSE(screen->handleMessage(kTaskMsgShieldFriendReply, 0, reply));
    EXPECT_EQ(toasts_.size(), who == kOther ? 1u : 0u) << who;
  }
}

TEST_F(ChatRoomContainerTest, FriendRequestFromTheDropDown) {
  // Already a friend: refused here.
  bus_->record = nullptr;
  auto screen = openWith(other());
  ASSERT_TRUE(screen);
  // Changed after the chat has opened, so the refusal shows that addFriend reads the record afresh
  // and does not rely on what it saw at opening.
  bus_->record = friendRecord("2", "2");
  screen->addFriend();
  EXPECT_EQ(toasts_, std::vector<std::string>{"对方已经是您的好友~"});
  EXPECT_FALSE(screen->inviteView());

  bus_->record = nullptr;
  screen->addFriend();
  ASSERT_TRUE(screen->inviteView());
  EXPECT_TRUE(screen->inviteView()->superview()) << "shown over the window";
  // The message box may be absent, in which case the keyboard checks are skipped.
  if (auto box = screen->chatRoomViewController()->messageBox()) {
    EXPECT_FALSE(box->isChatText()) << "the bar ignores the mask's keyboard";
    screen->doSomeBeforeDismissView();
    EXPECT_TRUE(box->isChatText());
  }

  auto voice = base::make<FileData>();
  // The path, type 6 and duration 3 come back below as itemURL and as the texts "6" and "3" of the
  // second content item.
  voice->fileUrl = "/tmp/voice.amr";
  voice->fileType = 6;
  voice->duration = 3;
  const struct {
    const char* name;
    Value data;
    // The text item is there even without a greeting, with empty content, so a voice note is found
    // at index 1 and the count is 1 or 2.
    std::size_t items;
    bool closeFriend;
  } cases[] = {
      {"text only", Value::dictionary({{"content", Value("你好")}, {"closedFriend", Value(false)}}), 1, false},
      {"with a voice note and the close-friend switch",
       Value::dictionary({{"content", Value("你好")},
                          {"file", Value(std::static_pointer_cast<base::Object>(voice))},
                          {"closedFriend", Value(true)}}),
       2, true},
      {"no greeting", Value::dictionary({{"closedFriend", Value(false)}}), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    toasts_.clear();
    // Called directly with the data the mask would give, so the cases need no typing or recording.
    // The mask stays up throughout and is dismissed at the end.
    screen->sendInviteFriendData(c.data);
    const auto requests = bus_->args(kTaskMsgAddRecommendedFriend);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["friendId"].stringValue(), kOther);
    auto message = requests[0]["arg"].objectAs<MessageInfo>();
    ASSERT_TRUE(message);
    ASSERT_EQ(message->contentArray.size(), c.items);
    EXPECT_EQ(message->contentArray[0]->contentMessage, c.data["content"].isString() ? c.data["content"].stringValue() : "");
    if (c.items == 2) {
      EXPECT_EQ(message->contentArray[1]->itemURL, "/tmp/voice.amr");
      EXPECT_EQ(message->contentArray[1]->duration(), "3");
      EXPECT_EQ(message->contentArray[1]->itemType, "6");
    }
    EXPECT_EQ(toasts_, std::vector<std::string>{"正在发送好友请求..."});
    // The close-friend switch adds a second request beside the friend request. Its mobile field
    // carries the user's id, and it repeats the greeting and both content items.
    const auto closeRequests = bus_->args(kTaskMsgSmsInviteRequest);
    ASSERT_EQ(closeRequests.size(), c.closeFriend ? 1u : 0u);
    if (c.closeFriend) {
      EXPECT_EQ(closeRequests[0]["type"].stringValue(), "1");
      EXPECT_EQ(closeRequests[0]["mobile"].stringValue(), kOther);
      EXPECT_EQ(closeRequests[0]["text"].stringValue(), "你好");
      EXPECT_EQ(closeRequests[0]["mContents"].count(), 2u);
    }
  }
  screen->inviteView()->dismissView();
  settle();
}

TEST_F(ChatRoomContainerTest, OpensForAStudentOrAUserOrNobody) {
  auto student = base::make<DMStudent>();
  student->user_id = kOther;
  student->name = "学生小林";
  auto screen = openWith(student);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->userId(), kOther);
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "学生小林");
  // Released before the pop, so the chat can go during close() and its closing read is in the
  // count at the end.
  screen.reset();
  close();
  // The user may come as plain fields or as a nested dictionary, and the id as text or as a
  // number: 20002 must give the same userId as "20002".
  for (const Value& link : {Value::dictionary({{"user_id", Value(kOther)}, {"name", Value("链接小林")}}),
                            Value::dictionary({{"userInfo", Value::dictionary({{"user_id", Value(20002)},
                                                                              {"name", Value("链接小林")}})}})}) {
    auto linked = open(link);
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->userId(), kOther) << link.description();
    EXPECT_EQ(linked->tabrinNavigationItem()->title(), "链接小林");
    linked.reset();
    close();
  }
  // An empty argument still opens a chat, with an empty id. It asks for no unread rows, so the
  // total comes from the student and the two links: three chats, two reads each, 6.
  auto nobody = open(Value::dictionary());
  ASSERT_TRUE(nobody);
  EXPECT_EQ(nobody->userId(), "");
  nobody.reset();
  close();
  // Asked as each chat opens and as it closes; nobody has nothing unread.
  EXPECT_EQ(bus_->unreadAskedFor.size(), 6u);
}

}  // namespace
}  // namespace chat_room_container_test
