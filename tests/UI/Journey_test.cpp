// The journey page and its task rows against a bus that records what the page sends and
// answers the store reads from tables the tests fill: the set-up's requests, the count labels,
// the latest messages, the rows of each tab, paging with one cursor per status, deleting tasks,
// friend requests, opening a row, and renders of the working and captured tabs.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/RecordTypeButton.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/MasterDisciple/Controllers/MyJourneyController.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/MasterDisciple/Views/GrabPersonCell.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace journey_test {
namespace {

using base::Value;
using controls_test::hasInk;

// The session's account and the owner written into each task that task() builds.
constexpr const char* kMe = "20001";
// 2026-12-21 in the tests' zone (Asia/Shanghai): 21:05, 09:05 and 12:00.
constexpr const char* kEvening = "1797858300000";
// Exactly twelve hours before kEvening (43,200,000 ms less), so both read 09:05 on a 12-hour clock
// and only the prefix tells them apart. It also serves as the start time of each built task.
constexpr const char* kMorning = "1797815100000";
// Two hours and 55 minutes after kMorning: the moment at which the prefix changes while the digits
// show 12, not 00.
constexpr const char* kNoon = "1797825600000";

// Answers the store reads the page and its rows make from tables the test fills.
class JourneyBus : public controls_test::RecordingBus {
 public:
  // Records the message through the base class first, then answers on the spot, so a read shows up
  // in `sent` even when its table is empty. The argument is used as the table key when it is text;
  // otherwise the key is empty. A type without a case, such as a server request, gets an absent
  // Value, and its reply has to be played by the test with broadcast().
  Value handMessage(int type, Value arg, TaskHook hook) override {
    RecordingBus::handMessage(type, arg, hook);
    const std::string key = arg.isString() ? arg.stringValue() : std::string();
    switch (type) {
      // Indexing the map creates an empty entry for a status the test did not fill, so the page
      // gets an empty list rather than an absent Value.
      case kTaskMsgReadJourneyTasks: return listOf(tasks[key]);
      case kTaskMsgReadJourneyLatestPM: return listOf(latest[key]);
      case kTaskMsgReadFriendOfUser: {
        auto it = friends.find(key);
        // Unlike the two lists, an unknown partner is answered with an absent Value, which stands
        // for "no friend record".
        return it == friends.end() ? Value() : Value(std::static_pointer_cast<base::Object>(it->second));
      }
      default: return Value();
    }
  }
  // Wraps task or message pointers as a list Value. The cast to base::Object is needed because the
  // vectors hold different element types; an empty vector gives an empty array, not an absent
  // Value.
  template <class T>
  static Value listOf(const std::vector<std::shared_ptr<T>>& items) {
    Value out = Value::array();
    for (const auto& item : items) out.append(Value(std::static_pointer_cast<base::Object>(item)));
    return out;
  }
  // The types sent, of the ones named, in order.
  std::vector<int> typesOf(std::initializer_list<int> wanted) const {
    // The outer loop runs over what was sent, so the result follows the order of sending and not
    // the order of `wanted`. Repeats are kept, which lets a test count three first-page requests
    // in a row. Name a type only once in `wanted`, or each of its messages is listed twice.
    std::vector<int> out;
    for (const auto& s : sent)
      for (int w : wanted)
        if (s.type == w) out.push_back(s.type);
    return out;
  }
  // Keyed by status as text: "0" critical, "1" working, "2" captured. Fill it before open() for
  // the set-up to see it, or change it later and broadcast a store announcement to have the page
  // read again.
  std::map<std::string, std::vector<std::shared_ptr<DMTaskUserInfo>>> tasks;
  // Keyed by status like `tasks`; each message finds its row through its `other` member.
  std::map<std::string, std::vector<std::shared_ptr<DMPM>>> latest;
  // Keyed by the partner's id, not by status.
  std::map<std::string, std::shared_ptr<DMFriend>> friends;
};

// What a test wants to say about a task, in an order that lets the trailing members be left out.
// For example {"30004", "丁", 1, 2} sets partner, name, sex and complete, and keeps zero counters
// and an empty update time.
struct TaskSpec {
  std::string partner;
  std::string name;
  int sex = 2;
  int complete = 0;
  std::string counters[4] = {"0", "0", "0", "0"};  // r_count, r_count_sys, u_count, u_count_sys
  std::string updateTime;
};

// Builds a task the way the store does, from a row of named text columns through
// convertDataFromTaskDB, so the tests also go through that conversion. Numbers are therefore
// turned into text first.
std::shared_ptr<DMTaskUserInfo> task(const TaskSpec& s) {
  auto t = base::make<DMTaskUserInfo>();
  // The task's own id is the partner's id with a "t" in front, so a mix-up of the two ids shows:
  // the deletion test expects "30001", not "t30001".
  t->convertDataFromTaskDB(Value::dictionary({{"_task_userInfo_id", Value("t" + s.partner)},
                                              {"_task_userInfo_obj_id", Value(s.partner)},
                                              {"_task_userInfo_user_id", Value(kMe)},
                                              {"_task_userInfo_name", Value(s.name)},
                                              {"_task_userInfo_avatar", Value("")},
                                              {"_task_userInfo_sex", Value(std::to_string(s.sex))},
                                              {"_task_userInfo_complete", Value(std::to_string(s.complete))},
                                              {"_task_userInfo_disabled", Value("false")},
                                              {"_task_userInfo_time", Value(kMorning)},
                                              {"_task_userInfo_update_time", Value(s.updateTime)},
                                              {"_task_userInfo_r_count", Value(s.counters[0])},
                                              {"_task_userInfo_r_count_sys", Value(s.counters[1])},
                                              {"_task_userInfo_u_count", Value(s.counters[2])},
                                              {"_task_userInfo_u_count_sys", Value(s.counters[3])}}));
  return t;
}

// Sets just the two members the tests rely on: `other`, by which the page finds the row, and
// `text`, which the row shows.
std::shared_ptr<DMPM> pm(const std::string& other, const std::string& text) {
  auto m = base::make<DMPM>();
  m->other = other;
  m->text = text;
  return m;
}

// The request expected for a tab's first page, with after=1 and no cursor. The placeholders are
// filled in order, so the status goes into the second one.
std::string firstPageURL(int status) {
  return ApiURL::user("/task/%@/personalmsg?status=%@&after=1&limit=20", {"1", std::to_string(status)});
}

// A list reply as the engine hands it on: the reply's members and its URL key (paging cut off).
Value listReply(int status, Value before = Value(), Value counts = Value()) {
  // The list itself stays empty because the tests take rows from the bus's tables, not from the
  // reply. `before` and `statusCount` are set only when given, so a reply without a cursor lacks
  // the key altogether, which is how the tests play a last page.
  Value infos = Value::dictionary({{"infos", Value::array()}});
  if (before.isPresent()) infos.set("before", before);
  if (counts.isPresent()) infos.set("statusCount", counts);
  // The status in this key is what ties a reply to its tab. The page has to use it rather than the
  // selected tab, since replies for the other tabs arrive too.
  const std::string key = ApiURL::user("/task/%@/personalmsg?status=%@", {"1", std::to_string(status)});
  return Value::dictionary({{"VxUploadModule_url", Value(key)}, {"taskUserInfos", infos}});
}

// The journey as the feature's home holds it: a child filling a content area.
class JourneyHost : public BaseTabrinController {
 public:
  // The frame's size is also the maximum size handed to the page, so keep the two the same. The
  // 296 width is the narrow list on which the header has its stated heights.
  static constexpr double kX = 12, kY = 40, kWidth = 296, kHeight = 428;
  void viewDidLoad() override {
    BaseTabrinController::viewDidLoad();
    journey = base::make<MyJourneyController>();
    // The child is added before its view and told of its parent after, the usual order of view
    // controller containment. viewDidLoadWithMaxSize comes last, when the view already has its
    // frame and its place in the hierarchy.
    addChildViewController(journey);
    journey->view()->setFrame(gfx::Rect(kX, kY, kWidth, kHeight));
    view()->addSubview(journey->view());
    journey->didMoveToParentViewController(this);
    journey->viewDidLoadWithMaxSize(gfx::Size(kWidth, kHeight));
  }
  std::shared_ptr<MyJourneyController> journey;
};

// Runs the page in a real window with a recording bus in place of the server and the store. A test
// fills the bus's tables, calls open(), acts through taps or delegate calls, then reads `sent` or
// the page; broadcast() plays the answers.
class JourneyTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Session state outlives a single test, so the old singleton is dropped before the account is
    // set on a new one.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The delete mode is kept per cell class, not per cell. Clearing the entry keeps a test that
    // switched it on from handing its marked rows to the next one.
    CampusSingleton::sharedInstance()->cellStatusDictionary().removeKey("GrabPersonCell");
    // Must be in place before open(), because the page sends its first requests while it is being
    // set up.
    Global::registerMessageHandle(bus_);
    previousToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
  }
  void TearDown() override {
    // The presenter installed in SetUp captures this fixture, so it has to be gone before the
    // fixture is destroyed.
    ResourceHandler::setToastPresenter(previousToasts_);
    // Lets go of the page while the framework that the base class tears down next is still there.
    host_.reset();
    FrameworkTest::TearDown();
  }
  // Shows the page and so runs its whole set-up. Whatever the first reads should find must be in
  // the bus's tables by now. The reference stays valid as long as host_ holds the page.
  MyJourneyController& open() {
    host_ = base::make<JourneyHost>();
    show(host_);
    return *host_->journey;
  }
  // Delivers a message to the controllers as the engine or the store would, then lets the page
  // finish its work. It does not pass through the bus: the deletion test broadcasts four answers
  // of one type and still counts a single recorded request.
  void broadcast(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    settle();
  }
  // Gives null when the table has no cell there or the cell is of another class, so callers check
  // it before use. Fetch the row again after a change of tab or a re-read, as cells are reused.
  std::shared_ptr<GrabPersonCell> row(MyJourneyController& j, std::size_t index) {
    return std::dynamic_pointer_cast<GrabPersonCell>(j.loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, index)));
  }
  // Sends a real touch to the button's centre in window coordinates, so the test also notices a
  // tab that is covered or misplaced. A failed ASSERT here leaves only this helper; the calling
  // test goes on.
  void tapTab(RecordTypeButton* button) {
    ASSERT_TRUE(button);
    driver_->tap(button->convertPointToView(button->bounds().center(), nullptr));
    settle();
  }
  // The arguments of the recorded messages of one type, in the order sent; meant for requests
  // whose argument is a plain URL.
  std::vector<std::string> urlsOf(int type) const {
    std::vector<std::string> out;
    for (const auto& v : bus_->of(type)) out.push_back(v.stringValue());
    return out;
  }

  // New for each test, since the framework builds a fixture object per test; no recorded message
  // or table entry carries over.
  std::shared_ptr<JourneyBus> bus_ = base::make<JourneyBus>();
  std::shared_ptr<JourneyHost> host_;
  // Filled by the presenter from SetUp in place of showing anything; tests clear it between cases.
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter previousToasts_;
};

TEST_F(JourneyTest, SetUpReadsTheStoreThenAsksTheCountsAndTheFirstPageOfEachStatus) {
  // Status "0" is left unfilled on purpose, to show the labels and the tips of an empty critical
  // tab beside two filled ones.
  bus_->tasks["1"] = {task({"30001", "甲"}), task({"30002", "乙"}), task({"30003", "丙"})};
  bus_->tasks["2"] = {task({"30004", "丁", 1, 2})};
  auto& j = open();

  // The counts go out before the three first pages; this comparison pins both the order and the
  // number of requests.
  EXPECT_EQ(bus_->typesOf({kTaskMsgJourneyCount, kTaskMsgJourneyFirst}),
            (std::vector<int>{kTaskMsgJourneyCount, kTaskMsgJourneyFirst, kTaskMsgJourneyFirst, kTaskMsgJourneyFirst}));
  EXPECT_EQ(urlsOf(kTaskMsgJourneyCount), std::vector<std::string>{ApiURL::user("/task/%@/count", {"1"})});
  EXPECT_EQ(urlsOf(kTaskMsgJourneyFirst),
            (std::vector<std::string>{firstPageURL(0), firstPageURL(1), firstPageURL(2)}));
  std::vector<std::string> reads;
  for (const auto& v : bus_->of(kTaskMsgReadJourneyTasks)) reads.push_back(v.stringValue());
  EXPECT_EQ(reads.front(), "0") << "the critical tab is read first";
  // All three statuses are counted from the store, but messages are read just for the tab on show.
  ASSERT_EQ(bus_->of(kTaskMsgReadJourneyLatestPM).size(), 1u);
  EXPECT_EQ(bus_->of(kTaskMsgReadJourneyLatestPM)[0].stringValue(), "0");

  // No reply has arrived yet, so these labels come from the stored rows alone. The working label
  // has the "/5" form only in this state; a server count replaces it with a plain number.
  EXPECT_EQ(j.criticalNum()->text(), "0人") << "no stored critical task";
  EXPECT_EQ(j.workingNum()->text(), "3/5人") << "the stored working tasks out of five";
  EXPECT_EQ(j.captureNum()->text(), "1人");
  EXPECT_EQ(j.tipsLabel()->text(), "还没抓到,要继续努力哦~");
  EXPECT_EQ(j.headerView()->frame().height(), MyJourneyController::headerHeight(j.headerView()->frame().width(), false));
  EXPECT_EQ(j.criticalBtn()->tag(), 0) << "shown selected, tag still 0";
}

TEST_F(JourneyTest, CountAndListRepliesRewriteTheLabelsAsReplyCounts) {
  bus_->tasks["1"] = {task({"30001", "甲"}), task({"30002", "乙"})};
  auto& j = open();
  // The starting point for the cases below, still in the stored form.
  ASSERT_EQ(j.workingNum()->text(), "2/5人");
  struct Case {
    const char* what;
    int type;
    int result;
    Value arg;
    const char* critical;
    const char* working;
    const char* captured;
  } cases[] = {
      {"a failed count reply changes nothing", kTaskMsgJourneyCount, -1,
       Value::dictionary({{"taskUserInfos", Value::dictionary({{"statusCount", Value::dictionary({{"0", "9"}})}})}}),
       "0人", "2/5人", "0人"},
      {"the count reply fills the three labels", kTaskMsgJourneyCount, 0,
       Value::dictionary({{"taskUserInfos",
                           Value::dictionary({{"statusCount", Value::dictionary({{"0", "4"}, {"1", Value(2)}, {"2", "7"}})}})}}),
       "4人", "2人", "7人"},
      {"a missing key leaves its label", kTaskMsgJourneyCount, 0,
       Value::dictionary({{"taskUserInfos", Value::dictionary({{"statusCount", Value::dictionary({{"2", "8"}})}})}}),
       "4人", "2人", "8人"},
      {"a list reply counts for the tab of its own status", kTaskMsgJourneyFirst, 0,
       listReply(1, Value(), Value::dictionary({{"1", "5"}})), "4人", "5人", "8人"},
  };
  // The cases run on one page and build on each other: 0, 2/5, 0 stays after the failure, becomes
  // 4, 2, 7, then only the captured label moves to 8, then only the working one to 5. Reordering
  // them changes the expected values.
  for (const auto& c : cases) {
    broadcast(c.type, c.result, c.arg);
    EXPECT_EQ(j.criticalNum()->text(), c.critical) << c.what;
    EXPECT_EQ(j.workingNum()->text(), c.working) << c.what;
    EXPECT_EQ(j.captureNum()->text(), c.captured) << c.what;
  }
  // A store announcement re-reads the current tab: the store holds only the pages read, so the
  // server's count stands over the stored rows.
  bus_->tasks["0"] = {task({"30009", "戊"})};
  // Now one critical row is stored while the server said four: the list takes the row, the label
  // keeps 4.
  broadcast(kTaskMsgJourneyStored, 0, Value());
  EXPECT_EQ(j.criticalNum()->text(), "4人");
  EXPECT_EQ(j.journeyArr().size(), 1u);
}

TEST_F(JourneyTest, LatestMessagesAttachByPartnerAndStayWhenALaterPassBringsNone) {
  bus_->tasks["0"] = {task({"30001", "甲"}), task({"30002", "乙"})};
  // The second message belongs to no row in the list; it must neither attach to a neighbour nor
  // upset the matching.
  bus_->latest["0"] = {pm("30002", "在吗?"), pm("39999", "not a partner")};
  auto& j = open();
  ASSERT_EQ(j.journeyArr().size(), 2u);
  EXPECT_FALSE(j.journeyArr()[0]->simplePM);
  ASSERT_TRUE(j.journeyArr()[1]->simplePM);
  EXPECT_EQ(j.journeyArr()[1]->simplePM->text, "在吗?");
  // The message has to reach the visible cell too, not just the task behind it.
  EXPECT_EQ(row(j, 1)->latestMessageLabel()->text(), "在吗?");
  EXPECT_EQ(row(j, 0)->latestMessageLabel()->text(), "");

  // The new answer leaves out 30002, so the pass must merge into the rows: clearing them first
  // would lose the text that row already shows.
  bus_->latest["0"] = {pm("30001", "你好")};
  // Two separate announcements lead to the same pass: history stored for the journey, and a
  // message that came by push.
  for (int type : {kTaskMsgJourneyMessagesStored, kTaskMsgSavePushPM}) {
    broadcast(type, 0, Value());
    EXPECT_EQ(j.journeyArr()[0]->simplePM->text, "你好") << type;
    EXPECT_EQ(j.journeyArr()[1]->simplePM->text, "在吗?") << type << ": a row keeps its message";
  }
}

TEST_F(JourneyTest, RowsShowTheRingOnTheWorkingTabAndTheFinishTimeOnTheCapturedTab) {
  // These counters are the input of the ring, which is expected at 0.5 and labelled 50%.
  bus_->tasks["1"] = {task({"30001", "甲", 2, 1, {"5", "5", "0", "5"}})};
  bus_->tasks["2"] = {task({"30002", "乙", 1, 2, {"0", "0", "0", "0"}, kEvening}),
                      task({"30003", "丙", 2, 2, {"0", "0", "0", "0"}, kMorning})};
  // Only 30002 gets a friend record; 30003 has none, so the two captured rows show both states of
  // the add-friend button.
  bus_->friends["30002"] = base::make<DMFriend>();
  bus_->friends["30002"]->fstate = "2";
  bus_->friends["30002"]->ustate = "2";
  auto& j = open();

  // The page opens on the critical tab, so the working rows exist only after this tap.
  tapTab(j.workingBtn());
  ASSERT_EQ(j.currentJourneyType(), GrabPersonCell::kTypeWorking);
  EXPECT_EQ(j.tipsLabel()->text(), "48小时没完成任务Ta们就逃跑了哦~");
  auto working = row(j, 0);
  ASSERT_TRUE(working);
  EXPECT_FALSE(working->progressView()->isHidden());
  EXPECT_DOUBLE_EQ(working->progressView()->progress(), 0.5);
  EXPECT_EQ(working->percentLabel()->text(), "征服\n50%");
  EXPECT_TRUE(working->addFriendBtn()->isHidden());
  EXPECT_TRUE(working->timeLabel()->isHidden());
  {
    auto image = controls_test::renderScreen("md-journey-working");
    // The picture covers the whole screen, so the ring's bounds are converted to window
    // coordinates before looking for its colours.
    const gfx::Rect ring = working->progressView()->convertRectToView(working->progressView()->bounds(), nullptr);
    EXPECT_TRUE(hasInk(*image, ring, 236, 102, 126)) << "the pink arc of a female partner";
    EXPECT_TRUE(hasInk(*image, ring, 231, 231, 231)) << "the ring's grey rest";
    EXPECT_TRUE(hasInk(*image, ring, 0, 0, 0, 60)) << "the black percentage";
    const auto* tips = j.tipsLabel();
    EXPECT_TRUE(hasInk(*image, tips->convertRectToView(tips->bounds(), nullptr), 150, 150, 150, 40)) << "the tips";
  }

  tapTab(j.captureBtn());
  ASSERT_EQ(j.currentJourneyType(), GrabPersonCell::kTypeCaptured);
  // The captured tab uses the other header height, and it must follow the switch of tab.
  EXPECT_EQ(j.headerView()->frame().height(), MyJourneyController::headerHeight(j.headerView()->frame().width(), true));
  EXPECT_EQ(j.tipsLabel()->text(), "48小时没完成任务Ta们就逃跑了哦~") << "the captured tab keeps the tips";
  auto friendRow = row(j, 0);
  auto strangerRow = row(j, 1);
  ASSERT_TRUE(friendRow && strangerRow);
  EXPECT_TRUE(friendRow->progressView()->isHidden());
  EXPECT_EQ(friendRow->finishLabel()->text(), "完成时间");
  EXPECT_EQ(friendRow->timeLabel()->text(), "下午09:05");
  EXPECT_FALSE(friendRow->addFriendBtn()->isHidden());
  EXPECT_FALSE(friendRow->addFriendBtn()->isEnabled()) << "already a friend";
  EXPECT_EQ(strangerRow->timeLabel()->text(), "上午09:05");
  EXPECT_TRUE(strangerRow->addFriendBtn()->isEnabled());
  // A finished task is protected by the row itself; the deletion test shows that deleteCell() then
  // sends nothing.
  EXPECT_TRUE(friendRow->canNotBeDeleted());
  {
    auto image = controls_test::renderScreen("md-journey-captured");
    const auto* time = friendRow->timeLabel();
    EXPECT_TRUE(hasInk(*image, time->convertRectToView(time->bounds(), nullptr), 161, 161, 161, 40)) << "the time";
    const auto* add = strangerRow->addFriendBtn();
    EXPECT_TRUE(hasInk(*image, add->convertRectToView(add->bounds(), nullptr), 0x5c, 0xb8, 0x5c, 30))
        << "the green add-friend button";
    const auto* isFriend = friendRow->addFriendBtn();
    EXPECT_TRUE(hasInk(*image, isFriend->convertRectToView(isFriend->bounds(), nullptr), 0xb0, 0xb0, 0xb0, 20))
        << "the grey already-a-friend button";
  }

  // The selected tab again: nothing is read or asked.
  const std::size_t before = bus_->sent.size();
  // Compares the count of all messages, so a needless store read would fail this as well as a
  // request.
  tapTab(j.captureBtn());
  EXPECT_EQ(bus_->sent.size(), before);
}

// The header's picture grows with the list's width: on the narrow list the stated heights hold,
// on a wider one the header grows so the tabs (and the tips under them) are never cut.
TEST(JourneyHeaderTest, HoldsTheWholeTabsAtEveryWidth) {
  EXPECT_EQ(MyJourneyController::headerHeight(296, false), MyJourneyController::kHeaderHeight);
  EXPECT_EQ(MyJourneyController::headerHeight(296, true), MyJourneyController::kCapturedHeaderHeight);
  for (const double width : {296.0, 320.0, 375.0}) {
    // The picture keeps its 606 by 271 proportion and the tabs take 50 more. At 296 wide that is
    // 132.4 + 50 = 182.4, at 375 it is 167.7 + 50 = 217.7, so a fixed height would cut the tabs on
    // the wider list.
    const double tabsEnd = width * 271.0 / 606.0 + 50;
    EXPECT_GE(MyJourneyController::headerHeight(width, true), tabsEnd) << width;
    // Outside the captured tab the tips follow: 30 high and overlapping the tabs by 4. At width
    // 296 the header thus needs at least 208.4.
    EXPECT_GE(MyJourneyController::headerHeight(width, false), tabsEnd - 4 + 30) << width;
  }
}

TEST_F(JourneyTest, AReusedRowShowsOnlyItsNewTaskAndIgnoresOtherValues) {
  // Made without a table, so the test decides exactly which tasks pass through the one cell and in
  // what order.
  auto cell = base::make<GrabPersonCell>(ui::TableViewCellStyle::Default, MyJourneyController::kCellIdentifier);
  auto talked = task({"30001", "甲", 2, 2, {"0", "0", "0", "0"}, kEvening});
  talked->simplePM = pm("30001", "师父好");
  cell->updatePersonWithData(Value(std::static_pointer_cast<base::Object>(talked)), 3, GrabPersonCell::kTypeCaptured);
  ASSERT_EQ(cell->latestMessageLabel()->text(), "师父好");
  EXPECT_EQ(cell->currentIndex(), 3);

  // The index and the type are refused along with the value: taking 5 or the working look while
  // keeping the old task would make the row's taps act on the wrong entry.
  cell->updatePersonWithData(Value("not a task"), 5, GrabPersonCell::kTypeWorking);
  EXPECT_EQ(cell->currTaskUser(), talked) << "a value that is no task leaves the row";
  EXPECT_EQ(cell->currentIndex(), 3);
  EXPECT_FALSE(cell->addFriendBtn()->isHidden());

  // Goes from a captured task with a message to a critical one without. Each view the old task had
  // shown must be emptied or hidden, because the new task sets nothing in its place.
  cell->updatePersonWithData(Value(std::static_pointer_cast<base::Object>(task({"30002", "乙"}))), 0,
                             GrabPersonCell::kTypeCritical);
  EXPECT_EQ(cell->latestMessageLabel()->text(), "") << "no message of the previous task";
  EXPECT_TRUE(cell->addFriendBtn()->isHidden());
  EXPECT_TRUE(cell->finishLabel()->isHidden());
  EXPECT_TRUE(cell->progressView()->isHidden());
  EXPECT_FALSE(cell->canNotBeDeleted());
}

TEST_F(JourneyTest, TimeTextTakesThePrefixFromTheHourAndTheDigitsFromTheTwelveHourClock) {
  struct Case {
    const char* millis;
    const char* text;
  } cases[] = {{kMorning, "上午09:05"}, {kEvening, "下午09:05"}, {kNoon, "下午12:00"}, {"1797784200000", "上午12:30"}};
  // The prefix changes at 12:00, while the digits of both hour 0 and hour 12 read 12: noon is
  // 下午12:00 and half past midnight 上午12:30.
  for (const auto& c : cases) EXPECT_EQ(GrabPersonCell::timeText(c.millis), c.text) << c.millis;
}

TEST_F(JourneyTest, LoadMoreOnEachTabPagesWithThatStatussOwnCursor) {
  auto& j = open();
  // All three replies arrive with the critical tab selected, so each cursor must be filed by the
  // status in the reply's key.
  broadcast(kTaskMsgJourneyFirst, 0, listReply(0, Value("1797000000000")));
  // The cursor comes as a number here and as text above; both must end up as the same plain
  // digits, since it goes into a URL.
  broadcast(kTaskMsgJourneyFirst, 0, listReply(1, Value(1797111111111LL)));
  broadcast(kTaskMsgJourneyFirst, -1, listReply(2, Value("999")));
  EXPECT_EQ(j.beforeTime(0), "1797000000000");
  EXPECT_EQ(j.beforeTime(1), "1797111111111");
  EXPECT_EQ(j.beforeTime(2), "") << "a failed reply sets no cursor";

  // A next page carries the cursor as `before`, where a first page has after=1.
  auto moreURL = [](int status, const char* cursor) {
    return ApiURL::user("/task/%@/personalmsg?status=%@&before=%@&limit=20", {"1", std::to_string(status), cursor});
  };
  struct Case {
    RecordTypeButton* (MyJourneyController::*tab)() const;
    std::string expected;  // "" sends nothing
  } cases[] = {
      {&MyJourneyController::criticalBtn, moreURL(0, "1797000000000")},
      {&MyJourneyController::workingBtn, moreURL(1, "1797111111111")},
      {&MyJourneyController::captureBtn, ""},
  };
  for (const auto& c : cases) {
    // Calls the accessor through its member pointer. For the first case the tab is already
    // selected, so the tap changes nothing.
    tapTab((j.*c.tab)());
    const std::size_t sentBefore = bus_->of(kTaskMsgJourneyMore).size();
    // Called directly as the footer would do it, so no scrolling is needed to trigger a page.
    j.loadMoreTableFooterDidTriggerLoadMore(*j.footer());
    const auto urls = urlsOf(kTaskMsgJourneyMore);
    if (c.expected.empty()) {
      EXPECT_EQ(urls.size(), sentBefore) << "no cursor, no request";
      // The footer is returned to idle only once pending work has run, so the check waits for it.
      settle();
      EXPECT_FALSE(j.pullTableIsLoadingMore()) << "the footer stops at once";
    } else {
      ASSERT_EQ(urls.size(), sentBefore + 1);
      EXPECT_EQ(urls.back(), c.expected);
      EXPECT_TRUE(j.pullTableIsLoadingMore());
      // The engine's answers to this request: the list read to its end, or a failure.
      if (&c == &cases[0]) {
        // The loop variable is a reference, so its address tells the first case apart. This answer
        // ends the list without moving the cursor: status 0 still has 1797000000000 further down.
        broadcast(kTaskMsgJourneyMore, 0, UpLoadResource::completeListAnswer(urls.back()));
      } else {
        // A failed answer names its list by the URL without paging and the very request by the
        // full URL. The footer must stop on it too, or no further page could be asked for.
        broadcast(kTaskMsgJourneyMore, -1,
                  Value::dictionary({{UpLoadResource::kKeyURL, Value(PagingTable::withoutPagingPart(urls.back()))},
                                     {UpLoadResource::kKeyRequestURL, Value(urls.back())},
                                     {UpLoadResource::kKeyHttpCode, Value(0)}}));
      }
      EXPECT_FALSE(j.pullTableIsLoadingMore()) << "any answer returns the footer to idle";
    }
  }

  // A next page moves its own status's cursor; a first page without one clears it.
  broadcast(kTaskMsgJourneyMore, 0, listReply(1, Value("1796000000000")));
  // Only the working cursor moves, though the captured tab is on show.
  EXPECT_EQ(j.beforeTime(1), "1796000000000");
  EXPECT_EQ(j.beforeTime(0), "1797000000000");
  broadcast(kTaskMsgJourneyFirst, 0, listReply(0));
  // An old cursor kept after a fresh first page would ask for a page that does not follow it, so
  // the missing `before` has to empty it.
  EXPECT_EQ(j.beforeTime(0), "");
  EXPECT_EQ(j.beforeTime(1), "1796000000000");

  // The plug-in's announcement that a next page is stored re-reads the tab.
  bus_->tasks["2"] = {task({"30005", "己", 2, 2})};
  // The argument is absent here, so there is no status to read; the page re-reads the tab on show,
  // the captured one.
  broadcast(kTaskMsgJourneyMore, 0, Value());
  EXPECT_EQ(j.journeyArr().size(), 1u);
}

// A grab made on the other tab is a new task under way: its first page and the counts are
// asked again; a refused grab asks nothing.
TEST_F(JourneyTest, AGrabAsksTheWorkingTabsFirstPageAndTheCountsAgain) {
  open();
  for (const int result : {96, 0}) {
    SCOPED_TRACE(result);
    // Drops the set-up's own requests, and those of the previous pass, so that only the grab's
    // effect is counted.
    bus_->sent.clear();
    broadcast(kTaskMsgGrabDisciple, result, Value::dictionary());
    if (result != 0) {
      EXPECT_TRUE(bus_->typesOf({kTaskMsgJourneyCount, kTaskMsgJourneyFirst}).empty());
      continue;
    }
    EXPECT_EQ(bus_->typesOf({kTaskMsgJourneyCount, kTaskMsgJourneyFirst}),
              (std::vector<int>{kTaskMsgJourneyCount, kTaskMsgJourneyFirst}));
    // Status 1 is asked although the critical tab is selected: the refresh goes by where the new
    // task belongs, not by what is on show.
    EXPECT_EQ(urlsOf(kTaskMsgJourneyFirst), std::vector<std::string>{firstPageURL(1)});
  }
}

TEST_F(JourneyTest, PullToRefreshAsksTheTabAndEndsWithTheNextListReply) {
  auto& j = open();
  // The set-up has already asked this page, so the test counts one more rather than one.
  const std::size_t firstPages = bus_->of(kTaskMsgJourneyFirst).size();
  j.egoRefreshTableHeaderDidTriggerRefresh(*j.refreshHeaderView());
  EXPECT_TRUE(j.reloading());
  EXPECT_TRUE(j.egoRefreshTableHeaderDataSourceIsLoading(*j.refreshHeaderView()));
  ASSERT_EQ(bus_->of(kTaskMsgJourneyFirst).size(), firstPages + 1);
  EXPECT_EQ(urlsOf(kTaskMsgJourneyFirst).back(), firstPageURL(0));
  EXPECT_EQ(bus_->sent.back().type, kTaskMsgJourneyCount);
  // An error, of another message type and without an argument, still ends the refresh; otherwise
  // the header would keep spinning after a failure.
  broadcast(kTaskMsgJourneyMore, 436, Value());
  EXPECT_FALSE(j.reloading()) << "whatever the reply's status or code";
}

TEST_F(JourneyTest, DeletingATaskAsksThePlugInAndTheAnswersAreToldApart) {
  bus_->tasks["0"] = {task({"30001", "甲"}), task({"30002", "乙"})};
  bus_->tasks["2"] = {task({"30003", "丙", 2, 2})};
  auto& j = open();
  auto first = row(j, 0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->canNotBeDeleted());

  // The long press puts the critical rows into delete mode.
  driver_->longPress(first->convertPointToView(first->bounds().center(), nullptr), 1.0);
  settle();
  EXPECT_EQ(first->status(), 1);
  // Calls the row's deletion directly; the long press before it is what sets the delete mode
  // checked above.
  first->deleteCell();
  ASSERT_EQ(bus_->of(kTaskMsgDiscipleTaskUserGone).size(), 1u);
  EXPECT_EQ(bus_->of(kTaskMsgDiscipleTaskUserGone)[0].stringValue(), "30001");
  EXPECT_EQ(j.journeyArr().size(), 2u) << "the row stays until the store says so";

  struct Case {
    int result;
    const char* toast;  // null: none
  } cases[] = {{440, "亲,任务已经结束,不能被删除!"}, {439, "亲,任务不存在!"}, {-1, "亲,网络超时,请稍后再试!"}, {0, nullptr}};
  for (const auto& c : cases) {
    toasts_.clear();
    // Each result stands for one answer to the same request: two refusals with their own words, a
    // general failure, and success, which stays silent because the row's disappearance says
    // enough.
    broadcast(kTaskMsgDiscipleTaskUserGone, c.result, Value());
    if (c.toast) {
      ASSERT_EQ(toasts_.size(), 1u) << c.result;
      EXPECT_EQ(toasts_[0], c.toast);
    } else {
      EXPECT_TRUE(toasts_.empty()) << c.result;
    }
  }
  // The table changes before the announcement, since the page reads the store again when it hears
  // of it.
  bus_->tasks["0"] = {task({"30002", "乙"})};
  broadcast(kTaskMsgJourneyTaskDeleted, 0, Value());
  ASSERT_EQ(j.journeyArr().size(), 1u);
  EXPECT_EQ(j.journeyArr()[0]->obj_id, "30002");

  // A captured row is never deleted.
  tapTab(j.captureBtn());
  auto captured = row(j, 0);
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->status(), 0) << "no delete mark, even in delete mode";
  captured->deleteCell();
  // Still the one request from the critical row: deleteCell() on a captured row sent nothing.
  EXPECT_EQ(bus_->of(kTaskMsgDiscipleTaskUserGone).size(), 1u);
}

TEST_F(JourneyTest, AFriendRequestSendsTheGreetingWithTheVoiceAndTheCloseFriendRequest) {
  bus_->tasks["2"] = {task({"30003", "丙", 2, 2}), task({"30004", "丁", 2, 2})};
  auto& j = open();
  tapTab(j.captureBtn());
  // Two rows are loaded, so index 7 has no task behind it.
  j.turnToControllerForAddFriend(7);
  EXPECT_FALSE(j.inviteView()) << "a row out of range opens nothing";

  auto second = row(j, 1);
  ASSERT_TRUE(second);
  // The second row is chosen so that a page that just took the first one would be noticed by the
  // partner's id.
  driver_->tap(second->addFriendBtn()->convertPointToView(second->addFriendBtn()->bounds().center(), nullptr));
  settle();
  ASSERT_TRUE(j.inviteView());
  EXPECT_EQ(j.currTaskUser()->obj_id, "30004");

  struct Case {
    bool voice;
    bool closeFriend;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    // Both cases run on the same chosen partner, so records and toasts are cleared to count each
    // sending alone.
    bus_->sent.clear();
    toasts_.clear();
    Value data = Value::dictionary({{"content", "收我为徒吧"}, {"closedFriend", Value(c.closeFriend)}});
    // Without a voice the key is left out altogether. The message then has one content part, the
    // text, instead of two.
    if (c.voice) data.set("file", Value(std::static_pointer_cast<base::Object>(FileData::create(FileData::kVoice, "/f/voice.amr", 3))));
    j.sendInviteFriendData(data);
    const auto requests = bus_->of(kTaskMsgAddRecommendedFriend);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["friendId"].stringValue(), "30004");
    auto message = requests[0]["arg"].objectAs<MessageInfo>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->otherUserId, "30004");
    EXPECT_EQ(message->messageType, "0");
    EXPECT_EQ(message->contentArray.size(), c.voice ? 2u : 1u);
    EXPECT_EQ(toasts_, std::vector<std::string>{"正在发送好友请求..."});
    // The close-friend wish travels as a second message of its own, sent only when ticked, with
    // the partner's id in the "mobile" member.
    const auto close = bus_->of(kTaskMsgSmsInviteRequest);
    ASSERT_EQ(close.size(), c.closeFriend ? 1u : 0u);
    if (c.closeFriend) {
      EXPECT_EQ(close[0]["type"].stringValue(), "1");
      EXPECT_EQ(close[0]["mobile"].stringValue(), "30004");
    }
  }

  // Whatever the request's outcome, the chosen row's button goes; the other row keeps its own.
  broadcast(kTaskMsgAddRecommendedFriend, -1, Value());
  // The result is a failure on purpose: the button goes even then, and only on the row whose
  // partner was chosen.
  EXPECT_TRUE(row(j, 1)->addFriendBtn()->isHidden());
  EXPECT_FALSE(row(j, 0)->addFriendBtn()->isHidden());
}

TEST_F(JourneyTest, ARowOpensTheChatWhileRunningAndTheSpaceOnceCaptured) {
  bus_->tasks["0"] = {task({"30001", "甲"})};
  bus_->tasks["2"] = {task({"30003", "丙", 2, 2})};
  auto& j = open();
  struct Case {
    RecordTypeButton* (MyJourneyController::*tab)() const;
    const char* screen;
  } cases[] = {{&MyJourneyController::criticalBtn, "ChatRoomContainerController"},
               {&MyJourneyController::captureBtn, "SpaceContainerController"}};
  for (const auto& c : cases) {
    tapTab((j.*c.tab)());
    auto table = j.loadMoreTableView();
    // Calls the table's delegate method directly, so the test covers where a row leads and not the
    // touch on it.
    j.didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
    settle();
    // Two controllers mean the host plus exactly one pushed screen.
    ASSERT_EQ(nav_->viewControllers().size(), 2u) << c.screen;
    // Compares the class by name, so this test need not include the headers of the chat and space
    // screens.
    EXPECT_EQ(nav_->topViewController()->getClass()->name(), c.screen);
    // Returns to the journey without animation, so the next case again starts from a stack of one.
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

}  // namespace
}  // namespace journey_test
