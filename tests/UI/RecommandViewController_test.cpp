// The recommendations screen over a bus that plays the store: which stored rows become entries
// and which are deleted (the contacts unread or refused, a request without its friend row), the
// operation button, the results that end an operation, the empty header, leaving marking
// everything read, and a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/PersonalMessage/Controllers/RecommandViewController.h"
#include "UI/PersonalMessage/Models/AddressBookManager.h"
#include "UI/PersonalMessage/Views/RecommandUserCell.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace recommand_view_controller_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// Drives the recommendations screen from both ends: Bus records what the screen sends and answers
// its stored read from `rows`, while deliver() feeds results and change notices back in. A test
// normally fills `rows`, calls open(), then compares the screen's entries with the messages left
// in `sent`. The reduction of rows to entries and deletions is also called directly, without a
// screen, on a table of cases. The second fixture drops the bus and logs in to the whole app, so
// its checks read the demo server's request log instead. In both fixtures contacts access has to
// be settled before the screen opens, because it decides whether a contact's row is shown, hidden
// or deleted.
constexpr const char* kMe = "40001";

// One stored recommendation row; `friendStates` "fuFU" (fstate, ustate, fsmsstate, usmsstate)
// adds the joined friend row, "" leaves it out as the store's LEFT JOIN does.
Value row(const std::string& id, const std::string& other, int kind, const std::string& time,
          const std::string& friendStates = "", const std::string& mobile = "") {
  // Ids, times and states go in as strings, while the kind goes in as a number. A kind-0 row gets
  // content type "4" and the rest "0". The stored name and the recommended name differ on purpose
  // ("用户A" against "外号A"), so a test can tell which of them was shown.
  Value r = Value::dictionary({{"_personal_messages_message", Value(id)},
                               {"_personal_messages_other", Value(other)},
                               {"_personal_messages_name", Value("用户" + other)},
                               {"_personal_messages_avatar", Value("")},
                               {"_personal_messages_recomm_type", Value(kind)},
                               {"_personal_messages_recomm_name", Value("外号" + other)},
                               {"_personal_messages_mobile", Value(mobile)},
                               {"_personal_messages_text", Value("请求加你为好友")},
                               {"_personal_messages_content_type", Value(kind == 0 ? "4" : "0")},
                               {"_personal_messages_dir", Value("false")},
                               {"_personal_messages_message_type", Value("1")},
                               {"_personal_messages_time", Value(time)}});
  // Any length but four counts as no friend row. "2000" gives fstate 2, ustate 0, fsmsstate 0 and
  // usmsstate 0, and the friend id is the same as the row's other person.
  if (friendStates.size() == 4) {
    r.set("_friends_friend", Value(other));
    r.set("_friends_fstate", Value(std::string(1, friendStates[0])));
    r.set("_friends_ustate", Value(std::string(1, friendStates[1])));
    r.set("_friends_fsmsstate", Value(std::string(1, friendStates[2])));
    r.set("_friends_usmsstate", Value(std::string(1, friendStates[3])));
    r.set("_friends_status", Value("0"));
  }
  return r;
}

// Answers the stored read with `rows` (as the plug-in's broadcast) and records the rest.
class Bus : public MessageHandle {
 public:
  // The request is recorded before the answer goes out, so it is already in `sent` when the
  // controllers see the broadcast. The answer is a copy, which keeps `rows` unchanged for the next
  // read. Requests of other types get no answer here; a test supplies their results with
  // deliver().
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    if (type == kTaskMsgReadRecommandPM) Global::sendMessageToControllers(type, 0, rows.copy());
    return {};
  }
  std::vector<int> types() const {
    std::vector<int> out;
    for (const auto& [t, a] : sent) out.push_back(t);
    return out;
  }
  // One string for each message of the type, in the order sent, so the size of the result also
  // counts the messages.
  std::vector<std::string> argsOf(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a.stringValue());
    return out;
  }
  // Empty by default, so a test that sets nothing opens the screen on no entries.
  Value rows = Value::array();
  std::vector<std::pair<int, Value>> sent;
};

// Granted and GrantedNotRead end with the same setting. They differ in whether access was already
// granted when the manager was made, and so in whether its table is filled.
enum class Contacts { Granted, GrantedNotRead, Denied, NotAsked };

// Holds the window's screen, the recording bus and the toasts for one test. SetUp and TearDown
// both reset the process-wide state (handlers, settings, session, contacts), so that nothing
// passes from one test to the next.
class RecommandViewControllerTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    base::Settings::reset();
    CampusSingleton::releaseInstance();
    // The first number carries a country code and dashes, while the rows below use 13800001111, so
    // a match depends on both forms being reduced to the same number.
    base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{
        {"王老师", {"+86 138-0000-1111"}}, {"李同学", {"13900002222"}}});
    // The manager returned here is dropped. What stays is the "granted" setting, which the
    // session's own manager finds later.
    useContacts(Contacts::Granted);
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    // The session user's id ends up in the request paths, which is why the first page is expected
    // under /40001/.
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    StandInScreen::registerStandIns();
    // Returns the presenter that was in place, kept for TearDown. The lambda captures the fixture,
    // so it has to be replaced before the fixture is destroyed.
    savedToasts_ = ResourceHandler::setToastPresenter([this](const std::string& t, bool) { toasts_.push_back(t); });
    bus_ = base::make<Bus>();
    // Registered after the session has been made, since making the session installs a message
    // handler of its own, and the bus has to be the one that receives the screen's requests.
    Global::registerMessageHandle(bus_);
  }
  void TearDown() override {
    // The window, the navigation controller and the fixture each hold a reference, so all three
    // let go before the loop runs. What the screen leaves queued is then finished while the bus
    // and the toast presenter are still in place.
    window_->setRootViewController(nullptr);
    nav_.reset();
    screen_.reset();
    env_.runUntilIdle();
    ResourceHandler::setToastPresenter(savedToasts_);
    Global::resetForTesting();
    base::AddressBook::setPeopleForTesting(std::nullopt);
    CampusSingleton::releaseInstance();
    base::Settings::reset();
    ControlsTest::TearDown();
  }
  // A manager whose table reflects `state`.
  std::shared_ptr<AddressBookManager> useContacts(Contacts state) {
    const char* setting = state == Contacts::Denied ? "denied" : state == Contacts::NotAsked ? "not_asked" : "granted";
    // For GrantedNotRead the manager starts under "not_asked" and has nothing to read; the setting
    // turns to "granted" only after the loop has gone idle. The other three states keep one
    // setting throughout.
    base::Settings::set(base::AddressBook::kAccessSettingName, Value(state == Contacts::GrantedNotRead ? "not_asked" : setting));
    auto manager = base::make<AddressBookManager>();
    env_.runUntilIdle();
    // Granted after the manager started: nothing has been read yet.
    if (state == Contacts::GrantedNotRead) base::Settings::set(base::AddressBook::kAccessSettingName, Value("granted"));
    return manager;
  }
  // The session's contacts are read on their own queue; a contact's entry shows once they are
  // (on a busy machine the screen would otherwise reduce its rows before the read ends).
  void waitForSessionContacts() {
    // Call it before open(), with the call wrapped in ASSERT_NO_FATAL_FAILURE: an ASSERT in a
    // helper returns from the helper alone, and the test would otherwise go on with contacts that
    // were never read.
    auto book = std::dynamic_pointer_cast<AddressBookManager>(CampusSingleton::sharedInstance()->addressBookManager());
    ASSERT_TRUE(book);
    ASSERT_TRUE(env_.runUntil([&] { return book->personDict() != nullptr; }));
  }
  // Puts the screen on top of a plain root, so that there is something to pop back to. It may be
  // called again within a test and then replaces the root, the screen and the navigation
  // controller. The second layout is for the rows that arrive while the queued tasks run; without
  // it their cells might not exist yet.
  void open() {
    root_ = base::make<controls_test::RecordingScreen>();
    screen_ = base::make<RecommandViewController>();
    nav_ = ui::NavigationController::create(root_);
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    nav_->pushViewController(screen_, false);
    window_->layoutIfNeeded();
    env_.fastForwardUntilNoTasksRemain(60);
    window_->layoutIfNeeded();
  }
  // Null when the row has no cell or its cell is of another class, so callers that check the
  // result with an ASSERT stop cleanly.
  std::shared_ptr<RecommandUserCell> cellAt(std::size_t r) {
    return std::dynamic_pointer_cast<RecommandUserCell>(screen_->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, r}));
  }
  // Sends a result as the message layer would and runs the queued work, so what the screen does in
  // response can be checked on the next line.
  void deliver(int type, int result, Value arg = Value()) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    env_.fastForwardUntilNoTasksRemain(60);
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<controls_test::RecordingScreen> root_;
  std::shared_ptr<RecommandViewController> screen_;
  std::shared_ptr<ui::NavigationController> nav_;
  ResourceHandler::ToastPresenter savedToasts_;
  std::vector<std::string> toasts_;
};

// "other:kind" of each entry, in display order.
std::vector<std::string> described(const RecommandViewController::Reduction& r) {
  // The time is added after the kind, as in "A:1@300", so a comparison also shows which of two
  // entries for the same person and kind survived.
  std::vector<std::string> out;
  for (const auto& e : r.entries) out.push_back(e->other + ":" + std::to_string(e->recommType) + "@" + e->time);
  return out;
}

// Within a run of rows for one person the newest row of a kind stays and the older ones go to the
// deletions. A row that cannot be judged yet, for want of a friend row, of contacts or of a rule
// for its kind, is neither shown nor deleted, because a deletion could not be taken back once the
// missing data came.
TEST_F(RecommandViewControllerTest, StoredRowsReduceToOneEntryPerPersonAndKind) {
  struct Case {
    const char* name;
    Contacts contacts;
    std::vector<Value> rows;
    std::vector<std::string> shown;
    std::vector<std::string> deleted;
  };
  // In the ordering case, B's newest time is 900 and A's is 500, so B comes first. The deletions
  // run the other way: m4 at 050, m2 at 100, m5 at 700. In the case of the changing id, A's rows
  // at 100 and 300 are parted by B's row, so they count as two runs and both stay.
  const Case cases[] = {
      {"the newer of two kind-1 entries and the kind-2 entry", Contacts::Granted,
       {row("m1", "A", 1, "100"), row("m2", "A", 1, "300"), row("m3", "A", 2, "200")},
       {"A:1@300", "A:2@200"}, {"m1"}},
      {"equal times: the row read first stays", Contacts::Granted,
       {row("m1", "A", 1, "100"), row("m2", "A", 1, "100")}, {"A:1@100"}, {"m2"}},
      {"a request with a friend state", Contacts::Granted, {row("m1", "A", 0, "100", "2000")}, {"A:0@100"}, {}},
      {"a request whose friend row shows nothing", Contacts::Granted, {row("m1", "A", 0, "100", "0000")}, {}, {"m1"}},
      {"a request whose friend row has not arrived: hidden, kept", Contacts::Granted,
       {row("m1", "A", 0, "100"), row("m2", "A", 0, "200")}, {}, {}},
      {"the older of two requests", Contacts::Granted,
       {row("m1", "A", 0, "100", "0020"), row("m2", "A", 0, "200", "0020")}, {"A:0@200"}, {"m1"}},
      {"a contact in the book", Contacts::Granted, {row("m1", "A", 4, "100", "", "13800001111")}, {"A:4@100"}, {}},
      {"a contact not in the book", Contacts::Granted, {row("m1", "A", 4, "100", "", "13700000000")}, {}, {"m1"}},
      {"the older of two contact entries", Contacts::Granted,
       {row("m1", "A", 4, "100", "", "13800001111"), row("m2", "A", 4, "200", "", "13900002222")}, {"A:4@200"}, {"m1"}},
      {"contacts refused: hidden, kept", Contacts::Denied,
       {row("m1", "A", 4, "100", "", "13800001111"), row("m2", "A", 4, "200", "", "13700000000")}, {}, {}},
      {"contacts never asked: hidden, kept", Contacts::NotAsked, {row("m1", "A", 4, "100", "", "13700000000")}, {}, {}},
      {"contacts granted but not read yet: hidden, kept", Contacts::GrantedNotRead,
       {row("m1", "A", 4, "100", "", "13700000000")}, {}, {}},
      {"a kind without a rule: hidden, kept", Contacts::Granted, {row("m1", "A", 7, "100")}, {}, {}},
      {"people newest first, deletions oldest first", Contacts::Granted,
       {row("m1", "A", 1, "500"), row("m2", "A", 1, "100"), row("m3", "B", 3, "900"), row("m4", "B", 3, "050"),
        row("m5", "C", 0, "700", "0000")},
       {"B:3@900", "A:1@500"}, {"m4", "m2", "m5"}},
      {"a person's run ends where the id changes", Contacts::Granted,
       {row("m1", "A", 1, "100"), row("m2", "B", 1, "200"), row("m3", "A", 1, "300")},
       {"A:1@300", "B:1@200", "A:1@100"}, {}},
      {"rows of the wrong shape are skipped", Contacts::Granted, {Value("x"), Value(3), row("m1", "A", 2, "10")},
       {"A:2@10"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager for each case, held in `book` for as long as the reduction uses the raw
    // pointer. The manager behind the session is not involved.
    auto book = useContacts(c.contacts);
    Value rows = Value::array();
    for (const auto& r : c.rows) rows.append(r);
    const auto reduced = RecommandViewController::reduce(rows, book.get());
    EXPECT_EQ(described(reduced), c.shown);
    EXPECT_EQ(reduced.deletions, c.deleted);
  }
  // Without a manager nothing is known of the contacts either.
  Value contact = Value::array({row("m1", "A", 4, "100", "", "13800001111")});
  // The number is in the book, but with no manager to ask, the row has to be kept, just as with
  // contacts that were refused.
  EXPECT_TRUE(RecommandViewController::reduce(contact, nullptr).deletions.empty());
}

TEST_F(RecommandViewControllerTest, TheScreenShowsEntriesAndDeletesTheRest) {
  // Four rows, three outcomes. m1 and m3 are shown, B at 300 ahead of A at 100. m2 is A's older
  // contact entry and is deleted. m4 is a request without a friend row, so it is hidden and must
  // not appear among the deletions.
  bus_->rows = Value::array({row("m1", "A", 4, "100", "", "+86 138-0000-1111"), row("m2", "A", 4, "050", "", "13800001111"),
                             row("m3", "B", 0, "300", "2000"), row("m4", "C", 0, "200")});
  ASSERT_NO_FATAL_FAILURE(waitForSessionContacts());
  open();
  EXPECT_EQ(screen_->tabrinNavigationItem()->title(), "朋友推荐信息");
  ASSERT_EQ(screen_->recommendList().size(), 2u);
  // The stored recommended name is "外号A", so "王老师" can only have come from the address book,
  // through the mobile number.
  EXPECT_EQ(screen_->recommendList()[1]->recommName, "王老师") << "named from the contacts";
  // Rows dropped by the reduction go out under a different message type from the deletion that
  // follows a finished operation, which the results test looks for as kTaskMsgDeletePM.
  EXPECT_EQ(bus_->argsOf(kTaskMsgDeletePMQuietly), std::vector<std::string>{"m2"});
  EXPECT_EQ(screen_->tableView()->numberOfRowsInSection(0), 2u);
  EXPECT_DOUBLE_EQ(screen_->heightForRowAtIndexPath(*screen_->tableView(), ui::IndexPath{0, 1}), 62);
  EXPECT_FALSE(screen_->tableView()->tableHeaderView()) << "no header with entries";
  auto cell = cellAt(1);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "RecommandUserCell");
  // The tag equals the row's index, which ties a tap on the button to its entry.
  EXPECT_EQ(cell->operationBtn()->tag(), 1);
  EXPECT_EQ(cell->currentPM(), screen_->recommendList()[1]);
  // The first requests: the stored rows, then the server's first page.
  const auto types = bus_->types();
  ASSERT_GE(types.size(), 2u);
  EXPECT_EQ(types[0], kTaskMsgReadRecommandPM);
  EXPECT_EQ(types[1], kTaskMsgRecommandPM);
  EXPECT_EQ(bus_->sent[1].second.stringValue(), ApiURL::user("/pm/type?after=0&limit=40&message_type=1"));
  // The line before builds its expected path with the same helper as the screen may use, so the
  // user id in the path is checked here as literal text.
  EXPECT_NE(bus_->sent[1].second.stringValue().find("/40001/pm/type?"), std::string::npos);

  // Every change of the stored messages or friends reads again; nothing is consumed.
  for (int type : {kTaskMsgSavePushPM, kTaskMsgSaveRecommendedMessage, kTaskMsgRefreshPM, kTaskMsgSaveRecommandPM,
                   kTaskMsgRecommandPMChanged, kTaskMsgSaveMoreFriends, kTaskMsgFriendsRefresh}) {
    SCOPED_TRACE(type);
    bus_->sent.clear();
    EXPECT_FALSE(screen_->handleMessage(type, 0, Value()));
    EXPECT_EQ(bus_->types().front(), kTaskMsgReadRecommandPM);
  }
  // Nothing left: the empty header.
  bus_->rows = Value::array();
  // The change notice makes the screen read again, the bus answers with the emptied rows, and the
  // list that was showing gives way to the header.
  deliver(kTaskMsgRecommandPMChanged, 0);
  EXPECT_TRUE(screen_->recommendList().empty());
  auto header = screen_->tableView()->tableHeaderView();
  ASSERT_TRUE(header);
  EXPECT_DOUBLE_EQ(header->frame().size.height, 50);
  ASSERT_EQ(header->subviews().size(), 1u);
  auto* label = dynamic_cast<ui::Label*>(header->subviews()[0].get());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "亲,暂无好友推荐,您可以通过<加好友>寻找更多好友");
  EXPECT_DOUBLE_EQ(label->frame().size.height, 30);
}

TEST_F(RecommandViewControllerTest, TheOperationButtonAnswersOrOpensTheRequestPopup) {
  struct Case {
    const char* name;
    Value row;
    int type;  // 0: the popup
    std::vector<std::pair<const char*, const char*>> changed;
  };
  // The order of the tests decides the first case: "2020" has fstate 2 and fsmsstate 2, so it
  // would also pass as a friend request, yet the close-friend answer is sent. "2000" has fstate 2
  // alone and gets the friend answer. "0200" is the user's own side and "0022" has both
  // close-friend states set, so neither leaves anything to accept and the popup opens.
  const Case cases[] = {
      {"a close-friend request to the user (before the friend test)", row("m1", "A", 0, "1", "2020"), kTaskMsgChangeSmsStatus,
       {{"_friends_status", "2"}, {"_friends_fsmsstate", "2"}, {"_friends_usmsstate", "2"}, {"_friends_ustate", "2"}}},
      {"a friend request to the user", row("m1", "A", 0, "1", "2000"), kTaskMsgChangeFriendship,
       {{"_friends_ustate", "2"}, {"_friends_status", "1"}}},
      {"a recommendation without a friend row", row("m1", "A", 1, "1"), 0, {}},
      {"the user's own request", row("m1", "A", 0, "1", "0200"), 0, {}},
      {"close friends already asked by both", row("m1", "A", 0, "1", "0022"), 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->rows = Value::array({c.row});
    // A new screen for each case, so no operation or popup is left over from the one before. The
    // record is cleared afterwards to drop the requests that opening makes.
    open();
    bus_->sent.clear();
    ASSERT_EQ(screen_->recommendList().size(), 1u);
    cellAt(0)->operationBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    env_.fastForwardUntilNoTasksRemain(60);
    // The tapped entry is remembered on both paths: a later result or the popup's request has to
    // know which entry it belongs to.
    EXPECT_EQ(screen_->operatingPM(), screen_->recommendList()[0]);
    if (c.type == 0) {
      // Opening the popup sends nothing; the request goes out when the popup hands its data to
      // sendInviteFriendData.
      EXPECT_TRUE(bus_->sent.empty());
      ASSERT_TRUE(screen_->inviteView());
      EXPECT_TRUE(screen_->inviteView()->window()) << "shown";
      // The title uses the person's stored name, even for a kind-1 entry, whose other name is
      // "外号A".
      EXPECT_EQ(screen_->inviteView()->title()->text(), "加 用户A 为好友");
    } else {
      ASSERT_EQ(bus_->sent.size(), 1u);
      EXPECT_EQ(bus_->sent[0].first, c.type);
      const Value& sent = bus_->sent[0].second;
      EXPECT_EQ(sent["_personal_messages_message"].stringValue(), "m1") << "the entry's row";
      EXPECT_EQ(sent["_friends_friend"].stringValue(), "A") << "with its friend row";
      // `changed` lists the fields that the answer must carry in their new state. The two checks
      // above make sure that the message and friend parts of the entry travel in the same value.
      for (const auto& [key, value] : c.changed) EXPECT_EQ(sent[key].stringValue(), value) << key;
      EXPECT_TRUE(screen_->progressHUB()->isShowing());
      EXPECT_EQ(screen_->progressHUB()->labelText(), "请稍后...");
    }
  }
}

TEST_F(RecommandViewControllerTest, AFriendRequestFromThePopup) {
  bus_->rows = Value::array({row("m1", "A", 2, "1")});
  open();
  // The tap comes first because it makes this entry the one being operated on; the popup's data
  // names no person. Clearing the record after it leaves just the messages of the request itself.
  cellAt(0)->operationBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  bus_->sent.clear();
  screen_->sendInviteFriendData(Value::dictionary({{"content", Value("你好")}, {"closedFriend", Value(true)}}));
  env_.fastForwardUntilNoTasksRemain(60);
  const auto types = bus_->types();
  // closedFriend is true, so two messages are expected, the friend request first and the
  // close-friend invitation second.
  ASSERT_EQ(types, (std::vector<int>{kTaskMsgAddRecommendedFriend, kTaskMsgSmsInviteRequest}));
  const Value request = bus_->sent[0].second;
  EXPECT_EQ(request["friendId"].stringValue(), "A");
  EXPECT_EQ(request["recommType"].stringValue(), "2");
  EXPECT_TRUE(request["arg"].isPresent());
  // The "mobile" field carries the person's id, "A", as the row has no phone number. The two
  // dictionaries are compared through their printed form.
  EXPECT_EQ(bus_->sent[1].second.description(),
            Value::dictionary({{"type", Value("1")}, {"mobile", Value("A")}}).description());
  EXPECT_EQ(toasts_, std::vector<std::string>{"正在发送好友请求..."});
  EXPECT_TRUE(screen_->progressHUB()->isShowing());
}

// Whatever the result, the operation ends: the entry is let go and the progress view hides.
// Deletion depends on type, result and kind together. An accepted kind-0 request keeps its row
// while an acceptance on the kind-4 entry deletes it, and a finished rejection deletes the kind-0
// row but not the kind-1 row.
TEST_F(RecommandViewControllerTest, ResultsEndTheOperationInFlight) {
  struct Case {
    const char* name;
    int kind;
    int type;
    int result;
    bool deletes;
    const char* toast;
  };
  const Case cases[] = {
      {"request on a kind-2 entry done", 2, kTaskMsgAddRecommendedFriend, 0, true, ""},
      {"request failed", 2, kTaskMsgAddRecommendedFriend, 1, false, ""},
      {"friend accepted on a request", 0, kTaskMsgChangeFriendship, 0, false, ""},
      {"close friend accepted on a contact entry", 4, kTaskMsgChangeSmsStatus, 0, true, ""},
      {"acceptance failed", 1, kTaskMsgChangeFriendship, 3, false, ""},
      {"rejection of a request done", 0, kTaskMsgChangeFriendship572, 0, true, ""},
      {"rejection on another kind done", 1, kTaskMsgChangeFriendship572, 0, false, ""},
      {"rejection failed", 0, kTaskMsgChangeFriendship572, 2, false, "拒绝好友请求失败!"},
      {"close-friend rejection done", 0, kTaskMsgChangeSmsStatus472, 0, false, ""},
      {"close-friend rejection failed", 0, kTaskMsgChangeSmsStatus472, 2, false, "拒绝密友请求失败!"},
  };
  // One screen serves the whole table, so each case also relies on the one before having left
  // nothing in flight.
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built from a row but never put in the list: the screen has to work with the entry it is
    // handed, even when it is not showing it. Its id, m9, is what a deletion must name.
    auto entry = base::make<DMPM>();
    entry->convertFromDBDic(row("m9", "A", c.kind, "1"));
    // The profile card hands the entry over as it sends its answer.
    deliver(c.type == kTaskMsgChangeFriendship572 || c.type == kTaskMsgChangeSmsStatus472 ? kTaskMsgRecommendIgnoring
                                                                                            : kTaskMsgRecommendAdding,
            0, Value(std::static_pointer_cast<base::Object>(entry)));
    EXPECT_EQ(screen_->operatingPM(), entry);
    EXPECT_TRUE(screen_->progressHUB()->isShowing());
    bus_->sent.clear();
    toasts_.clear();
    deliver(c.type, c.result);
    // Releasing the entry is what makes a second result harmless, as the repeated delivery below
    // shows.
    EXPECT_FALSE(screen_->operatingPM());
    EXPECT_FALSE(screen_->progressHUB()->isShowing());
    EXPECT_EQ(bus_->argsOf(kTaskMsgDeletePM), c.deletes ? std::vector<std::string>{"m9"} : std::vector<std::string>{});
    EXPECT_EQ(toasts_.size(), std::string(c.toast).empty() ? 0u : 1u);
    if (!toasts_.empty()) {
      EXPECT_EQ(toasts_[0], c.toast);
    }
    // A late result finds nothing in flight and changes nothing.
    bus_->sent.clear();
    deliver(c.type, c.result);
    EXPECT_TRUE(bus_->argsOf(kTaskMsgDeletePM).empty());
    EXPECT_FALSE(screen_->progressHUB()->isShowing());
  }
}

TEST_F(RecommandViewControllerTest, LeavingMarksEverythingRead) {
  open();
  EXPECT_TRUE(bus_->argsOf(kTaskMsgPutRecommandPMAllRead).empty());
  // The screen is left by a plain pop, and the queued work is run so that the message has gone out
  // before it is counted.
  nav_->popViewControllerAnimated(false);
  env_.fastForwardUntilNoTasksRemain(60);
  EXPECT_EQ(bus_->argsOf(kTaskMsgPutRecommandPMAllRead).size(), 1u) << "right after opening, with nothing shown";
}

// The friend requests are answered on this screen: opening it takes the strip's notices of
// requests and of their answers away, and leaves those of personal messages.
TEST_F(RecommandViewControllerTest, OpeningTakesTheFriendRequestNoticesOffTheStrip) {
  auto bar = StatusBarHandle::sharedInstance();
  // The strip is a shared instance that outlives a test, so it is emptied at both ends: notices
  // from elsewhere would upset the counts here, and those left here would upset the next test.
  bar->cleanup();
  const auto notice = [](int type, const std::string& id) {
    auto alert = base::make<DMAlert>();
    alert->type = type;
    alert->alertId = id;
    alert->content = "小明";
    return alert;
  };
  bar->addAlert(notice(DMAlert::kPersonalMessage, "7"));
  // Shares the id "7" with the personal message above, so taking notices off by id alone would
  // remove the wrong one. The type has to decide.
  bar->addAlert(notice(DMAlert::kFriendRequest, "7"));
  bar->addAlert(notice(DMAlert::kFriendRequest, "8"));
  bar->addAlert(notice(DMAlert::kFriendRequestAnswer, "9"));
  env_.fastForwardUntilNoTasksRemain(60);
  // Confirms that the four notices are pending before the screen opens; otherwise a single one
  // left at the end would prove little.
  ASSERT_EQ(bar->alertArr().size(), 4u);
  open();
  const auto pending = bar->alertArr();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending.front()->type, DMAlert::kPersonalMessage);
  EXPECT_EQ(pending.front()->alertId, "7");
  bar->cleanup();
  env_.fastForwardUntilNoTasksRemain(60);
}

TEST_F(RecommandViewControllerTest, TheAddFriendItemOpensItsScreenByName) {
  open();
  const auto items = screen_->tabrinNavigationItem()->rightBarItems();
  ASSERT_EQ(items.size(), 1u);
  // The add-friend menu, by its name.
  screen_->findFriend();
  env_.fastForwardUntilNoTasksRemain(60);
  ASSERT_TRUE(nav_->topViewController());
  EXPECT_EQ(nav_->topViewController()->className(), "AddNewFriendViewController");
  // Back to the recommendations before the second half, so that the card found on top later was
  // pushed by the row and not left from the menu.
  nav_->popViewControllerAnimated(false);
  env_.fastForwardUntilNoTasksRemain(60);
  ASSERT_EQ(nav_->topViewController(), screen_);
  // A row opens the profile card by name.
  bus_->rows = Value::array({row("m1", "A", 1, "1")});
  deliver(kTaskMsgRecommandPMChanged, 0);
  screen_->didSelectRowAtIndexPath(*screen_->tableView(), ui::IndexPath{0, 0});
  env_.fastForwardUntilNoTasksRemain(60);
  // What is pushed is the container; the profile itself is the child controller of its right bar
  // item, which is why the class name is read two steps down.
  auto card = std::dynamic_pointer_cast<TabrinContainerController>(nav_->topViewController());
  ASSERT_TRUE(card) << "the card comes in a container with the way back";
  EXPECT_EQ(card->tabrinNavigationItem()->title(), "详细资料");
  ASSERT_EQ(card->tabrinNavigationItem()->rightBarItems().size(), 1u);
  auto child = std::dynamic_pointer_cast<TabrinBarNavChildItem>(card->tabrinNavigationItem()->rightBarItems()[0]);
  ASSERT_TRUE(child && child->childController());
  EXPECT_EQ(child->childController()->className(), "ProfileViewController");
  EXPECT_TRUE(card->tabrinNavigationItem()->leftBarItem());
}

TEST_F(RecommandViewControllerTest, RendersTheRecommendations) {
  // One row for each look of the button: a request to accept, two recommendations to add, and a
  // friend with "2222", whose button is faded. The times fall from 500 to 200, so the display
  // order is the order written here.
  bus_->rows = Value::array({row("m1", "A", 0, "500", "2000"), row("m2", "B", 1, "400"), row("m3", "C", 4, "300", "", "13900002222"),
                             row("m4", "D", 0, "200", "2222")});
  ASSERT_NO_FATAL_FAILURE(waitForSessionContacts());
  open();
  ASSERT_EQ(screen_->recommendList().size(), 4u);
  auto image = controls_test::render(*screen_->view(), "recommendations");
  ASSERT_TRUE(image);
  // The image is drawn from the screen's whole view while the rows are laid out in the table, so
  // the table's origin is converted once and added to each row's offset. With rows 62 high, row 3
  // starts at top + 186.
  const double top = screen_->tableView()->convertPointToView(gfx::Point(0, 0), screen_->view().get()).y;
  // Row 0 "接受", row 3 "已添加"; names in grey ink, descriptions lighter.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(60, top + 5, 80, 25), 0x84, 0x84, 0x84, 16)) << "a name";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(60, top + 62 + 30, 100, 20), 0xc0, 0xc0, 0xc0, 12)) << "a description";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(277.5, 40, 20, 20), 0xff, 0xff, 0xff, 20)) << "the add-friends item";
  const auto below = probe(*image, 160, top + 62 * 4 + 20);
  EXPECT_TRUE(below.near(0xf4, 0xf4, 0xf4, 8)) << "the page below the rows";
  // The buttons' frames: "接受" and "添加" outlined, "已添加" faded.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(250, top + 20, 50, 26), 0x66, 0x66, 0x66, 30)) << "接受";
  // "已添加" is lighter than the live titles, yet a grey that still reads on the row.
  EXPECT_FALSE(hasInk(*image, gfx::Rect(250, top + 62 * 3 + 20, 50, 26), 0x66, 0x66, 0x66, 4)) << "已添加 is faded";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(250, top + 62 * 3 + 20, 50, 26), 111, 111, 111, 4)) << "已添加 reads";
}

// The real app logged in as the first sample user, against the demo server.
class RecommendationsOnTheDemoTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    logIn("20001");
    settle(2.0);
  }
  std::shared_ptr<RecommandViewController> open() {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
    // An EXPECT because ASSERT cannot be used in a function that returns a value. The screen is
    // returned in either case, and its view is loaded here so that it starts reading without
    // waiting to be displayed.
    EXPECT_TRUE(home);
    auto screen = base::make<RecommandViewController>();
    if (home) home->navigationController()->pushViewController(screen, false);
    screen->loadViewIfNeeded();
    return screen;
  }
  int requests(const std::string& method, const std::string& prefix) {
    int n = 0;
    // rfind from position 0 matches at the start of the path only, so "/20001/pm/" counts the
    // deletions of single messages whatever id follows.
    for (const auto& r : core.server().requests())
      if (r.method == method && r.path.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  // The stored rows as the screen's last read found them.
  std::size_t storedRows() {
    const auto reads = watch->of(kTaskMsgReadRecommandPM);
    // Zero before the first read. To learn what is stored at a given moment, call requestFromDB()
    // and settle first, as the tests do, or this gives the count of an earlier read.
    return reads.empty() ? 0 : reads.back().arg.count();
  }
  std::string deletes() {
    std::string out;
    for (const auto& r : core.server().requests())
      if (r.method == "DELETE") out += r.path + " ";
    return out;
  }
  // The times are left out here, as the people and their order are what the demo tests compare.
  static std::vector<std::string> people(const RecommandViewController& screen) {
    std::vector<std::string> out;
    for (const auto& e : screen.recommendList()) out.push_back(e->other + ":" + std::to_string(e->recommType));
    return out;
  }
};

TEST_F(RecommendationsOnTheDemoTest, TheServersPageShowsReducedAndAWrongShapeLosesNothing) {
  // Set before the screen opens: the kind-4 entry for 20004 is shown under the contact's name, and
  // that needs the number to be known when the rows are reduced.
  base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{{"丁同学", {"139-0000-0004"}}});
  settle();
  auto screen = open();
  // The older duplicate is deleted on the server, and only it.
  ASSERT_TRUE(waitFor([&] { return requests("DELETE", "/20001/pm/") == 1 && screen->recommendList().size() == 5; }));
  settle();
  EXPECT_EQ(people(*screen), (std::vector<std::string>{"20004:4", "20005:3", "20002:2", "20012:1", "20014:0"}));
  EXPECT_EQ(screen->recommendList()[0]->recommName, "丁同学");
  screen->requestFromDB();
  settle();
  const std::size_t rows = storedRows();
  EXPECT_EQ(rows, 5u);

  // The damage moves through the answer level by level: "pmessages" is not a dictionary,
  // "messages" is not an array, its elements are not dictionaries, and last the answer itself is
  // an array.
  const Value shapes[] = {Value::dictionary({{"pmessages", Value("x")}}),
                          Value::dictionary({{"pmessages", Value::dictionary({{"messages", Value::dictionary()}})}}),
                          Value::dictionary({{"pmessages", Value::dictionary({{"messages", Value::array({Value(1), Value("m")})}})}}),
                          Value::array()};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.description());
    Global::sendMessageToRootController(kTaskMsgRecommandPM, 0, shape.copy());
    settle(1.0);
    // The list on screen could be unchanged just because nothing was read again, so a new read is
    // forced and the stored rows are counted as well.
    screen->requestFromDB();
    settle();
    EXPECT_EQ(storedRows(), rows);
    EXPECT_EQ(screen->recommendList().size(), 5u);
  }
  EXPECT_EQ(requests("DELETE", "/20001/pm/"), 1) << "nothing more deleted: " << deletes();

  // Leaving marks every recommendation read, on the server too.
  EXPECT_EQ(requests("PUT", "/20001/pm/type"), 0);
  screen->navigationController()->popViewControllerAnimated(false);
  EXPECT_TRUE(waitFor([&] { return requests("PUT", "/20001/pm/type") == 1; }));
  base::AddressBook::setPeopleForTesting(std::nullopt);
}

TEST_F(RecommendationsOnTheDemoTest, RefusedContactsKeepTheContactsEntryStored) {
  // Access is refused before the screen opens, so the kind-4 row is hidden from the first
  // reduction on. The one deletion awaited below is the older duplicate, the same as with contacts
  // granted.
  base::Settings::set(base::AddressBook::kAccessSettingName, Value("denied"));
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return requests("DELETE", "/20001/pm/") == 1 && screen->recommendList().size() == 4; }));
  settle(1.0);
  EXPECT_EQ(people(*screen), (std::vector<std::string>{"20005:3", "20002:2", "20012:1", "20014:0"}));
  screen->requestFromDB();
  settle();
  // Four are shown and five are stored. The difference is the row for 20004, which the refusal
  // hides without deleting.
  EXPECT_EQ(storedRows(), 5u) << "the contact's row waits";
  EXPECT_EQ(requests("DELETE", "/20001/pm/"), 1) << deletes();
}

}  // namespace
}  // namespace recommand_view_controller_test
