// The older activity detail screen: its opening requests in order, the results it takes,
// passes on or declines, the action button (join and quit told by toasts, the organiser's
// cancel after a confirmation, a refused cancel told by a toast), the member panel, the post
// rows' heights, the comment bar and its Return key, load-more before the first page, a PNG
// with pixel probes, and, against the demo server, the screen opened from the home's
// blackboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextField.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Controllers/ActiveDetailController.h"
#include "UI/Activity/Views/ActivitySpaceCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageCoverView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/MainBlackBoardView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_older_detail_test {
namespace {

using base::Value;

// By default the organiser is 20002 while the fixture signs in 20001, so the button offers to
// join. Sign in as 20002 to get the organiser's button. The numbers and the flag are held as text,
// which is why the tests compare them through description().
std::shared_ptr<DMActivity> sampleActivity(const std::string& type = "0", const std::string& owner = "20002") {
  auto a = base::make<DMActivity>();
  a->activityId = Value("81007");
  a->groupId = Value("91007");
  a->type = Value(type);
  a->name = Value("新生篮球友谊赛");
  a->des = Value("新生篮球友谊赛，欢迎同学们踊跃参加。");
  a->address = Value("演示大学体育馆");
  a->startTime = Value("1893801600000");
  a->owerId = Value(owner);
  a->owerName = Value("演示同学乙");
  a->userSum = Value("42");
  a->enterFlag = Value("false");
  return a;
}

// The screen tells its own activity's results from another's by the address in the reply. The body
// is taken by value, so the caller's dictionary is left without the address.
Value replyFor(const std::string& path, Value body = Value::dictionary()) {
  body.set("VxUploadModule_url", Value(ApiURL::user(path)));
  return body;
}

// A post as the local store answers its read.
Value storedPost(const std::string& id, const std::string& owner = "91007") {
  // The row is made by the app's own model and its own conversion instead of by hand, so it has
  // the shape the store's read returns even if the columns change. The owner is the activity's
  // group id, by which the screen decides whether the rows are its own.
  auto post = DMSpace::generateSpacewithContentArray(
      Value::array({Value(ContentInfo::generateContentWithMessage("周六下午两点体育馆集合"))}), 1700, 4, owner);
  post->messageId = id;
  post->publisher = "20003";
  if (auto campus = std::dynamic_pointer_cast<DMCampusSpace>(post)) campus->name = "演示同学丙";
  return DMCampusSpace::generateCampusSpaceDictionary(post, 0);
}

// The bus only records, so opening a screen or tapping its button changes nothing until a test
// hands in the result, either to handleMessage directly, to see what it returns, or through
// Global, to reach a screen the test no longer holds.
class ActivityOlderDetailTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    Global::registerMessageHandle(bus_);
    TabrinToast::instance()->msgLabel().setText("");
  }
  void TearDown() override {
    // The screen goes before the base class takes down what the screen was using.
    screen_.reset();
    FrameworkTest::TearDown();
  }
  // The screen pushed over a first screen, so that it can close.
  std::shared_ptr<ActiveDetailController> open(std::shared_ptr<DMActivity> activity = sampleActivity()) {
    // The fixture keeps a reference besides the one it returns. A test that watches a screen being
    // released must reset both.
    screen_ = base::make<ActiveDetailController>();
    // The opening requests leave in this call, before the screen is pushed, so the bus has to be
    // registered by then. They stay on the bus afterwards; clear it before counting what a later
    // action sends.
    screen_->initWithActivity(std::move(activity));
    show(base::make<BaseViewController>());
    nav_->pushViewController(screen_, false);
    settle();
    return screen_;
  }
  std::vector<int> sentTypes() const {
    std::vector<int> types;
    for (const auto& s : bus_->sent) types.push_back(s.type);
    return types;
  }
  // A fresh session of that user, with this test's bus as the handler.
  void signInAs(const char* userId) {
    // Call this before open(): the button depends on whether the signed-in user is the activity's
    // organiser.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = userId;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    Global::registerMessageHandle(bus_);
  }
  std::string buttonTitle() const { return screen_->activityHandlerBtn()->titleForState(ui::kControlStateNormal); }
  // The organiser cancels the activity (its row in that state) from its detail, which closes
  // and is watched until it leaves the bus.
  std::weak_ptr<ActiveDetailController> cancelActivity(const char* activityId, int status = 0) {
    // The weak pointer returned is the measure of the cancel. Both strong references are dropped
    // here, so while it has not expired something else, the waiting cancel, keeps the screen
    // alive; once it has, the cancel is over. The alert needs a settle before it can be tapped.
    auto activity = sampleActivity();
    activity->activityId = Value(activityId);
    activity->status = Value(std::to_string(status));
    auto screen = open(activity);
    screen->activitBtnHandle();
    settle();
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton(ActiveDetailController::kCancelYes));
    settle();
    std::weak_ptr<ActiveDetailController> closed = screen;
    screen.reset();
    screen_.reset();
    settle();
    return closed;
  }

  std::shared_ptr<controls_test::RecordingBus> bus_ = base::make<controls_test::RecordingBus>();
  std::shared_ptr<ActiveDetailController> screen_;
};

TEST_F(ActivityOlderDetailTest, OpeningSendsMembersNewestPageStoredPostsAndLiveStateInOrder) {
  struct Case {
    const char* typeCode;
    // The wall's message type expected for the activity's type code: "0", "3" and "5" have one of
    // their own, 1700, 1703 and 1705. The other codes listed, the empty one among them, give 0,
    // and the requests are still sent.
    int postType;
  } cases[] = {{"0", 1700}, {"3", 1703}, {"5", 1705}, {"6", 0}, {"205", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeCode);
    bus_->sent.clear();
    // No view is made and nothing is pushed, so what is on the bus comes from initWithActivity
    // alone.
    auto screen = base::make<ActiveDetailController>();
    screen->initWithActivity(sampleActivity(c.typeCode));
    EXPECT_EQ(screen->type(), c.postType);
    EXPECT_EQ(sentTypes(), (std::vector<int>{kTaskMsgActivityDetail, kTaskMsgActivityPostsNewest,
                                             kTaskMsgReadCampusPosts237, kTaskMsgActivityRealtimeList}));
    // In the addresses the group comes first and the activity second. The read of the stored posts
    // takes the group id by itself.
    EXPECT_EQ(bus_->sent[0].arg.stringValue(), ApiURL::user("/campus/activity/91007/81007/users?after=1&limit=500"));
    EXPECT_EQ(bus_->sent[1].arg.stringValue(),
              ApiURL::user("/campus/myspace/91007/" + std::to_string(c.postType) + "?after=1&limit=30"));
    EXPECT_EQ(bus_->sent[2].arg.stringValue(), "91007");
    EXPECT_EQ(bus_->sent[3].arg.stringValue(), ApiURL::user("/campus/activity/91007/81007/realtime_info"));
    // The organiser is listed from the activity's own fields before the member request is
    // answered.
    ASSERT_EQ(screen->membersArr().size(), 1u) << "the organiser";
    EXPECT_EQ(screen->membersArr()[0]->user_id, "20002");
  }
}

TEST_F(ActivityOlderDetailTest, ResultsAreTakenPassedOnOrDeclined) {
  // One screen goes through all the cases, so what one of them changes stays for the next. The
  // live state in the first case leaves the count at 43 and the flag at "true", and the checks
  // after the loop rely on no later case undoing that.
  auto screen = open();
  const Value live = replyFor("/campus/activity/91007/81007/realtime_info",
                              Value::dictionary({{"realtimeInfo", Value::dictionary({{"enter_flag", "true"}, {"user_sum", "43"}})}}));
  const Value otherLive = replyFor("/campus/activity/91001/81001/realtime_info");
  // One empty message is enough for a page to be handed on to the store. An older page with no
  // messages has nothing to store and sends nothing, though it is still claimed.
  const Value page = Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array({Value::dictionary()})}})}});
  const Value emptyPage = Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array()}})}});
  struct Case {
    const char* what;
    int type;
    int result;
    Value arg;
    // The value handleMessage returns. True means that the screen keeps the result for itself,
    // false that other screens get it too, even where this one has acted on it, as with the newest
    // page.
    bool claimed;
    int sends;  // 0: nothing
  } cases[] = {
      {"live state", kTaskMsgActivityRealtimeList, 0, live, true, kTaskMsgSaveActivityRealtime},
      {"another activity's live state", kTaskMsgActivityRealtimeList, 0, otherLive, false, 0},
      {"failed live state", kTaskMsgActivityRealtimeList, 1, live, true, 0},
      {"live state stored", kTaskMsgSaveActivityRealtime, 0, live, true, kTaskMsgReadActivity},
      {"newest page", kTaskMsgActivityPostsNewest, 0, page, false, kTaskMsgSaveActivityWall},
      {"failed newest page", kTaskMsgActivityPostsNewest, 1, page, false, 0},
      {"older page", kTaskMsgActivityPostsOlder, 0, page, true, kTaskMsgSaveMoreActivityWall},
      {"empty older page", kTaskMsgActivityPostsOlder, 0, emptyPage, true, 0},
      {"page stored", kTaskMsgSaveActivityWall, 0, Value(), false, kTaskMsgReadCampusPosts237},
      {"older page stored", kTaskMsgSaveMoreActivityWall, 0, Value(), false, kTaskMsgReadCampusPosts237},
      {"a post written", kTaskMsgActivityWallStored, 0, Value(), false, kTaskMsgReadCampusPosts237},
      {"members", kTaskMsgActivityDetail, 0, Value(), false, 0},
      {"a deletion", kTaskMsgActivityDeleted, 0, Value(), false, 0},
      {"a deletion's outcome", kTaskMsgDeleteActivity, 0, replyFor("/campus/activity/91007/81007"), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bus_->sent.clear();
    EXPECT_EQ(screen->handleMessage(c.type, c.result, c.arg), c.claimed);
    if (c.sends) {
      // Exactly one follow-up message: a network page goes to the store, and the store's answer
      // leads to a read, so the rows shown come from the store and not from the reply.
      ASSERT_EQ(bus_->sent.size(), 1u);
      EXPECT_EQ(bus_->sent[0].type, c.sends);
      if (c.sends == kTaskMsgReadActivity) {
        EXPECT_EQ(bus_->sent[0].arg.stringValue(), "81007");
      }
    } else {
      EXPECT_TRUE(bus_->sent.empty());
    }
  }
  EXPECT_EQ(screen->memberCountLB()->text(), "已报名 43人") << "from the live state";
  EXPECT_EQ(buttonTitle(), ActiveDetailController::kQuitTitle);

  // The stored activity replaces the shown one; no rows keep it.
  auto stored = sampleActivity();
  // 44 and "false" both differ from the 43 and "true" now shown, so a screen that ignored the
  // stored row would fail on the count and on the button.
  stored->userSum = Value("44");
  stored->enterFlag = Value("false");
  EXPECT_TRUE(screen->handleMessage(kTaskMsgReadActivity, 0, Value::array({stored->converToDBDic()})));
  EXPECT_EQ(screen->activity()->userSum.description(), "44");
  EXPECT_EQ(buttonTitle(), ActiveDetailController::kJoinTitle);
  // An empty answer is claimed but changes nothing; the count stays at 44.
  EXPECT_TRUE(screen->handleMessage(kTaskMsgReadActivity, 0, Value::array()));
  EXPECT_EQ(screen->memberCountLB()->text(), "已报名 44人");

  // The stored posts replace the shown ones; another owner's rows are left alone.
  screen->handleMessage(kTaskMsgReadCampusPosts237, 0, Value::array({storedPost("3"), storedPost("2")}));
  EXPECT_EQ(screen->spaceArr().size(), 2u);
  screen->handleMessage(kTaskMsgReadCampusPosts237, 0, Value::array({storedPost("9", "91001")}));
  EXPECT_EQ(screen->spaceArr().size(), 2u);
  // Unlike the activity's own read above, an empty read of the posts does count: with no row there
  // is no foreign owner to decline, and the wall is emptied.
  screen->handleMessage(kTaskMsgReadCampusPosts237, 0, Value::array());
  EXPECT_TRUE(screen->spaceArr().empty());
}

TEST_F(ActivityOlderDetailTest, JoinAndQuitSettleTitleFlagMembersAndCount) {
  auto screen = open();
  // Both addresses name this activity, and the quit's has one more part at the end. The screen has
  // to recognise itself in either.
  const Value joinURL = replyFor("/campus/activity/91007/81007");
  const Value quitURL = replyFor("/campus/activity/91007/81007/quit");
  // The steps run on one screen, and each starts where the one before it ended: 42 after the
  // failed join, 43 after the join, still 43 after the failed quit, and 42 again after the quit.
  // They cannot be reordered or left out singly.
  struct Step {
    const char* what;
    int sends;            // the message the tap sends
    const char* pending;  // the title while it is under way
    int result;
    const char* title;
    const char* flag;
    std::size_t members;
    const char* sum;  // the activity's count, 42 at opening: a page of members is not all of them
    const char* toast;  // what the user is told of the outcome
  } steps[] = {
      {"a failed join", kTaskMsgJoinActivity, ActiveDetailController::kJoiningTitle, 1, ActiveDetailController::kJoinTitle, "false", 1, "42", ActiveDetailController::kJoinFailedToast},
      {"a join", kTaskMsgJoinActivity, ActiveDetailController::kJoiningTitle, 0, ActiveDetailController::kQuitTitle, "true", 2, "43", ActiveDetailController::kJoinedToast},
      {"a failed quit", kTaskMsgQuitActivity, ActiveDetailController::kQuittingTitle, 1, ActiveDetailController::kQuitTitle, "true", 2, "43", ActiveDetailController::kQuitFailedToast},
      {"a quit", kTaskMsgQuitActivity, ActiveDetailController::kQuittingTitle, 0, ActiveDetailController::kJoinTitle, "false", 1, "42", ActiveDetailController::kQuitToast},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    bus_->sent.clear();
    screen->activitBtnHandle();
    ASSERT_EQ(bus_->sent.size(), 1u);
    EXPECT_EQ(bus_->sent[0].type, s.sends);
    // The message carries the very object the screen shows, not an equal copy; the comparison is
    // between pointers.
    EXPECT_EQ(bus_->sent[0].arg["dmActivity"].objectAs<DMActivity>(), screen->activity());
    EXPECT_EQ(buttonTitle(), s.pending);
    EXPECT_FALSE(screen->handleMessage(s.sends, s.result, s.sends == kTaskMsgJoinActivity ? joinURL : quitURL))
        << "older screens see it too";
    EXPECT_EQ(buttonTitle(), s.title);
    EXPECT_EQ(screen->activity()->enterFlag.description(), s.flag);
    // The member list and the count move separately. The list goes from the organiser alone to two
    // and back, while the count goes from 42 to 43 and back; setting the count from the list's
    // size would show 2.
    EXPECT_EQ(screen->membersArr().size(), s.members);
    EXPECT_EQ(screen->activity()->userSum.description(), s.sum);
    EXPECT_EQ(screen->memberCountLB()->text(), base::format("已报名 %@人", std::string(s.sum)));
    settle();
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), s.toast);
  }
  // Another activity's join leaves this one alone, and says nothing.
  TabrinToast::instance()->msgLabel().setText("");
  // The flag is "false" at this point, so a join wrongly taken for this activity's would turn it
  // to "true" and raise a toast.
  screen->handleMessage(kTaskMsgJoinActivity, 0, replyFor("/campus/activity/91001/81001"));
  settle();
  EXPECT_EQ(screen->activity()->enterFlag.description(), "false");
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "");
}

TEST_F(ActivityOlderDetailTest, TheOrganiserCancelsOnlyAfterConfirmingAndARefusalIsToasted) {
  signInAs("20002");  // the organiser
  struct Case {
    const char* button;
    bool sent;
    // The result code the server's answer is played with. It is used only where the cancel was
    // sent.
    int answer;
    const char* toast;
  } cases[] = {{ActiveDetailController::kCancelNo, false, 0, ""},
               {ActiveDetailController::kCancelYes, true, 0, ""},
               {ActiveDetailController::kCancelYes, true, 202, ActiveDetailController::kCancelRefused}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.answer));
    auto screen = open();
    EXPECT_EQ(buttonTitle(), ActiveDetailController::kCancelTitle);
    // Drops the opening requests, so that the bus holds only what the tap and the alert cause.
    bus_->sent.clear();
    screen->activitBtnHandle();
    settle();
    EXPECT_TRUE(bus_->of(kTaskMsgDeleteActivity).empty()) << "nothing before the answer";
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), ActiveDetailController::kCancelQuestion);
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton(c.button));
    settle();
    const auto deletes = bus_->of(kTaskMsgDeleteActivity);
    ASSERT_EQ(deletes.size(), c.sent ? 1u : 0u);
    // The screen closes on the confirmation itself, without waiting for the server. A refusal
    // therefore has to be told by a toast, as there is no open screen left to show it.
    EXPECT_EQ(nav_->topViewController() == screen, !c.sent) << "the screen closes when it cancels";
    // After a "no" the screen is still open and held by the navigation, so there is no release to
    // watch.
    if (!c.sent) continue;
    // The activity's id comes first here and the group's second, the reverse of their order in the
    // addresses.
    EXPECT_EQ(deletes[0], Value::array({Value("81007"), Value("91007")}));
    // From here on the test holds the screen only weakly. What keeps it alive is the cancel under
    // way, so its end shows that the cancel was answered.
    std::weak_ptr<ActiveDetailController> closed = screen;
    screen.reset();
    screen_.reset();
    settle();
    ASSERT_FALSE(closed.expired()) << "kept until the server answers";
    // The store reports its own change under another message type. It may arrive before the
    // server's answer, and if it released the screen, a refusal coming after it would have nobody
    // to toast it.
    Global::sendMessageToControllers(kTaskMsgActivityDeleted, 0, Value());
    settle();
    ASSERT_FALSE(closed.expired()) << "the store's own change is no answer";
    Global::sendMessageToControllers(kTaskMsgDeleteActivity, c.answer, replyFor("/campus/activity/91007/81007"));
    settle();
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    EXPECT_TRUE(closed.expired());
  }
}

// Two cancels waiting at once: each outcome is the cancel's whose activity its address names; a
// failure naming none is the older cancel's; the store's change answers neither, so no screen
// toasts for another's refusal and both leave the bus once answered.
TEST_F(ActivityOlderDetailTest, EachCancelTakesOnlyTheOutcomeOfItsOwnActivity) {
  signInAs("20002");  // the organiser
  // The order of the two calls decides which cancel is the older one, and the failure without an
  // address below goes by that order.
  auto older = cancelActivity("81007");
  auto newer = cancelActivity("81008");
  ASSERT_FALSE(older.expired());
  ASSERT_FALSE(newer.expired());

  // The result 5 is a failure of the store. Taken for an answer, it would raise the refusal toast
  // or let one of the screens go.
  Global::sendMessageToControllers(kTaskMsgActivityDeleted, 5, Value());
  settle();
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "") << "the store's change is no cancel's answer";
  EXPECT_FALSE(older.expired());
  EXPECT_FALSE(newer.expired());

  // This reply has no address, as when the request never got an answer, so no activity can be read
  // from it and the waiting order decides.
  Global::sendMessageToControllers(kTaskMsgDeleteActivity, -1, Value::dictionary({{"VxUploadModule_httpcode", Value(0)}}));
  settle();
  EXPECT_TRUE(older.expired()) << "a failure naming no activity answers the oldest cancel";
  EXPECT_FALSE(newer.expired());
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), ActiveDetailController::kCancelRefused);

  // Cleared so that a toast for the second outcome, which is a success and should be silent, would
  // show.
  TabrinToast::instance()->msgLabel().setText("");
  Global::sendMessageToControllers(kTaskMsgDeleteActivity, 0, replyFor("/campus/activity/91007/81008"));
  settle();
  EXPECT_TRUE(newer.expired()) << "its own activity's outcome";
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "");
}

// An activity whose creation never reached the server is removed from the store alone: no
// server answer comes, and the store's change ends its cancel, never a cancel the server owes.
TEST_F(ActivityOlderDetailTest, ACancelOfAnActivityNeverSentEndsWithTheStoresChange) {
  signInAs("20002");  // the organiser
  // The status 201 marks the activity as one that was never sent. Its cancel is started first so
  // that it is the oldest one waiting; going by age alone would then give the server's failure
  // below to the wrong screen.
  auto local = cancelActivity("81008", 201);
  auto sent = cancelActivity("81007");
  ASSERT_FALSE(local.expired());
  ASSERT_FALSE(sent.expired());
  // Both cancels leave the screen as the same message. The difference lies only in which answer
  // ends them.
  EXPECT_EQ(bus_->of(kTaskMsgDeleteActivity).size(), 2u);

  // A failure naming no activity is the server's: it answers the cancel that was sent, not the
  // local one waiting before it.
  Global::sendMessageToControllers(kTaskMsgDeleteActivity, -1, Value::dictionary({{"VxUploadModule_httpcode", Value(0)}}));
  settle();
  EXPECT_TRUE(sent.expired());
  EXPECT_FALSE(local.expired());
  EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), ActiveDetailController::kCancelRefused);

  // A second cancel owed by the server now waits beside the local one, so a change in the store
  // that ended every waiting cancel would be noticed.
  auto sentAgain = cancelActivity("81009");
  Global::sendMessageToControllers(kTaskMsgActivityDeleted, 3, Value());
  settle();
  EXPECT_FALSE(local.expired()) << "a failed store change ends nothing";
  // The result 0 ends the local cancel. The store's message names no activity, so the kind of the
  // cancel is what tells the two apart.
  Global::sendMessageToControllers(kTaskMsgActivityDeleted, 0, Value());
  settle();
  EXPECT_TRUE(local.expired()) << "the pending list lets the local cancel go";
  EXPECT_FALSE(sentAgain.expired()) << "the server still owes its answer";
  // With no local cancel left, a further change in the store must not fall to the one that waits
  // for the server. Only the reply with the address of 81009 ends that.
  Global::sendMessageToControllers(kTaskMsgActivityDeleted, 0, Value());
  settle();
  EXPECT_FALSE(sentAgain.expired());
  Global::sendMessageToControllers(kTaskMsgDeleteActivity, 0, replyFor("/campus/activity/91007/81009"));
  settle();
  EXPECT_TRUE(sentAgain.expired());
}

TEST_F(ActivityOlderDetailTest, MembersFillThePanelWhoseHeaderWritesSmallCountsWithTwoDigits) {
  struct Case {
    std::size_t count;
    const char* text;
  } cases[] = {{0, "  已报名  0人"}, {1, "  已报名  01人"}, {7, "  已报名  07人"}, {9, "  已报名  09人"},
               {10, "  已报名  10人"}, {123, "  已报名  123人"}};
  // Counts from 1 to 9 get a leading zero, so 7 is written 07. Zero stays a single 0, and from 10
  // on the number stands as it is.
  for (const auto& c : cases) EXPECT_EQ(ActiveDetailController::memberHeaderText(c.count), c.text) << c.count;

  auto screen = open();
  Value users = Value::array();
  for (const char* id : {"20002", "20003", "20004"})
    users.append(Value::dictionary({{"id", Value(id)}, {"name", Value(std::string("同学") + id)}, {"avatar", ""}}));
  // The list sits two levels down, under "users" within "users". It includes the organiser, whom
  // the screen already lists, so three members and not four shows that he is not entered twice.
  screen->handleMessage(kTaskMsgActivityDetail, 0,
                        replyFor("/campus/activity/91007/81007/users", Value::dictionary({{"users", Value::dictionary({{"users", users}})}})));
  ASSERT_EQ(screen->membersArr().size(), 3u);
  EXPECT_EQ(screen->membersArr()[2]->user_id, "20004");
  screen->handleMessage(kTaskMsgActivityDetail, 1, Value());
  EXPECT_EQ(screen->membersArr().size(), 3u) << "a failure keeps the list";

  // The panel slides in and out by its position alone.
  EXPECT_FALSE(screen->memberListViewBg());
  const gfx::Rect area = screen->contentView()->contentArea();
  // Three switches: in, out and in again. The odd number leaves the panel open for the table
  // checks that follow.
  for (double alpha : {1.0, 0.0, 1.0}) {
    screen->actionSwitch();
    settle();
    ASSERT_TRUE(screen->memberListViewBg());
    EXPECT_DOUBLE_EQ(screen->memberListViewBg()->alpha(), alpha);
    // Shown, the panel begins halfway across the content area; hidden, its left edge is at the
    // area's width. For an area 320 wide starting at 0 that is 160 and 320.
    EXPECT_DOUBLE_EQ(screen->memberListViewBg()->frame().minX(),
                     alpha == 1.0 ? area.minX() + area.width() / 2 : area.width());
  }
  auto table = screen->memberListView();
  EXPECT_EQ(table->numberOfRowsInSection(0), 3u);
  // The screen answers for more than one table, so the member table is passed in to get the member
  // rows' height and not a post row's.
  EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(*table, ui::IndexPath::forRow(0, 0)), 52);
}

TEST_F(ActivityOlderDetailTest, PostRowsAreAtLeast65AndGrowWithTheirText) {
  auto post = [](const std::string& text) {
    auto p = base::make<DMCampusSpace>();
    p->setContent(text);
    return p;
  };
  const double empty = ActivitySpaceCell::cellHeightForData(post(""), 300);
  const double line = ActivitySpaceCell::cellHeightForData(post("好"), 300);
  // Sixty letters without a break, used three times with spaces between, make a text that needs
  // several lines at either width and more of them at the smaller one.
  const std::string longText(60, 'x');
  const double wide = ActivitySpaceCell::cellHeightForData(post(longText + " " + longText + " " + longText), 300);
  const double narrow = ActivitySpaceCell::cellHeightForData(post(longText + " " + longText + " " + longText), 200);
  EXPECT_DOUBLE_EQ(empty, 65);
  // At least and not exactly 65: a single line may or may not reach beyond the minimum, depending
  // on the font's measure. The longer text must then be strictly higher than it.
  EXPECT_GE(line, 65);
  EXPECT_GT(wide, line);
  EXPECT_GT(narrow, wide) << "measured at the row width less 55";
  // A row without data gets the minimum too, so the table can ask for a height before the post is
  // there.
  EXPECT_DOUBLE_EQ(ActivitySpaceCell::cellHeightForData(nullptr, 300), 65);
}

// Return in the comment field sends as the send button does, and never types a line break.
TEST_F(ActivityOlderDetailTest, ReturnInTheCommentFieldSends) {
  auto screen = open();
  // The typed text and the Return go to the first responder, so the field has to take the focus
  // first.
  ASSERT_TRUE(screen->commentField()->becomeFirstResponder());
  ui::Keyboard::shared().typeText("周六见");
  bus_->sent.clear();
  ui::Keyboard::shared().pressReturn();
  settle();
  EXPECT_EQ(bus_->of(kTaskMsgPublishActivityWallPost).size(), 1u);
  EXPECT_EQ(screen->commentField()->text(), "");
  EXPECT_FALSE(screen->commentField()->isFirstResponder()) << "the keyboard goes down as after the button";
}

TEST_F(ActivityOlderDetailTest, TheCommentBarSendsUntrimmedTextAndKeepsABlankOne) {
  auto screen = open();
  // A text of blanks, tabs and line breaks alone counts as nothing to send and stays in the field.
  // One with real words goes out with the blanks around it, and the field is emptied.
  struct Case {
    const char* text;
    bool sent;
  } cases[] = {{"", false}, {"  \n \t", false}, {"  周六见 ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bus_->sent.clear();
    screen->commentField()->setText(c.text);
    screen->sendSpace();
    const auto posts = bus_->of(kTaskMsgPublishActivityWallPost);
    ASSERT_EQ(posts.size(), c.sent ? 1u : 0u);
    EXPECT_EQ(screen->commentField()->text(), c.sent ? "" : c.text);
    if (!c.sent) continue;
    auto post = posts[0].objectAs<DMCampusSpace>();
    ASSERT_TRUE(post);
    // 1700 follows from the sample's type code "0", the same type its page requests use. The owner
    // is the group's id, so the post will be among the rows this screen accepts when it reads the
    // store again.
    EXPECT_EQ(post->messageType, 1700);
    EXPECT_EQ(post->spaceType, 4);
    EXPECT_EQ(post->owner, "91007");
    // "1" is the state of a post still waiting to go out; the server's copy later brings another.
    EXPECT_EQ(post->status, "1");
    EXPECT_EQ(post->publisher, "20001");
    // The post needs an id before the server has given it one, so a local one is filled in when it
    // is made.
    EXPECT_FALSE(post->messageId.empty());
    auto item = post->contentArray[0].objectAs<ContentInfo>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->contentMessage, c.text) << "untrimmed";
  }
}

TEST_F(ActivityOlderDetailTest, LoadMoreWaitsForTheFirstPageAndThenAsksBeforeTheOldestPost) {
  auto screen = open();
  auto footer = screen->loadMoreTableView()->loadMoreFooter();
  bus_->sent.clear();
  // The opening request for the newest page is still unanswered, so the footer's pull is dropped.
  screen->loadMoreTableFooterDidTriggerLoadMore(*footer);
  settle();
  EXPECT_TRUE(bus_->of(kTaskMsgActivityPostsOlder).empty()) << "before the first page";
  // Even a failed first page ends the waiting, but with no post shown there is none to ask before,
  // so the next pull sends nothing either.
  screen->handleMessage(kTaskMsgActivityPostsNewest, 1, Value());
  screen->loadMoreTableFooterDidTriggerLoadMore(*footer);
  EXPECT_TRUE(bus_->of(kTaskMsgActivityPostsOlder).empty()) << "no post shown";
  screen->handleMessage(kTaskMsgReadCampusPosts237, 0, Value::array({storedPost("5"), storedPost("4")}));
  screen->loadMoreTableFooterDidTriggerLoadMore(*footer);
  // The bus was cleared before the first of the three pulls, so a count of one covers them all.
  // The address has before=4, the older of the posts 5 and 4.
  const auto older = bus_->of(kTaskMsgActivityPostsOlder);
  ASSERT_EQ(older.size(), 1u);
  EXPECT_EQ(older[0].stringValue(), ApiURL::user("/campus/myspace/91007/1700?before=4&limit=30"));
}

TEST_F(ActivityOlderDetailTest, ThePageShowsTheCardTheButtonTheBarAndThePosts) {
  auto screen = open();
  screen->handleMessage(kTaskMsgReadCampusPosts237, 0, Value::array({storedPost("5"), storedPost("4")}));
  // Opens the member panel, so that it is in the picture and can be probed with the rest.
  screen->actionSwitch();
  settle();
  auto image = controls_test::renderScreen("activity-older-detail");
  ASSERT_TRUE(image);
  // Gives a view's bounds in window coordinates, the ones the image is probed in, so the probes
  // follow the layout instead of fixed numbers.
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->activityHandlerBtn()), 0x16, 0x80, 0x8f, 30))
      << "the button's ground";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->commentView()), 0xe8, 0xe8, 0xe8, 12)) << "the bar";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->commentField()), 255, 255, 255, 4)) << "the field";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->memberListViewBg()), 0xf6, 0xf6, 0xf6, 6)) << "the panel";
  // The table hands out a cell only for a row that is on the screen; the check after it stops the
  // test before an empty pointer is used.
  auto cell = screen->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*cell), 60, 60, 60, 90)) << "the first post's text";
}

// ---- against the demo server ------------------------------------------------------------

// Keeps what goes on the bus and hands it to the core.
class ForwardingBus : public controls_test::RecordingBus {
 public:
  explicit ForwardingBus(std::shared_ptr<MessageHandle> core) : core_(std::move(core)) {}
  // The message is noted first, with a copy of the argument and no hook, because the argument and
  // the hook are then moved on to the core. Only the core gets the hook, so it cannot be run
  // twice, and the caller gets the core's own return value.
  base::Value handMessage(int type, base::Value arg, TaskHook hook) override {
    RecordingBus::handMessage(type, arg, {});
    return core_->handMessage(type, std::move(arg), std::move(hook));
  }

  // Lets a test put the wrapped handler back when it is done.
  const std::shared_ptr<MessageHandle>& core() const { return core_; }

 private:
  std::shared_ptr<MessageHandle> core_;
};

class ActivityOlderDetailRoadTest : public apptest::DemoAppTest {
 protected:
  // The home, once the blackboard holds the sample, and the sample's index on it.
  std::shared_ptr<HomePageViewController> homeWithSample(int* index) {
    // The blackboard fills after the login, so the home is looked up again on each try until it
    // holds at least one activity. If the time runs out or the sample is missing, the index stays
    // -1, and the caller has to check it before using the home.
    std::shared_ptr<HomePageViewController> home;
    EXPECT_TRUE(waitFor([&] {
      home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
      return home && !home->majorActivity().empty();
    }));
    *index = -1;
    // The home may still be null when the wait failed; the loop's condition covers that too.
    for (std::size_t i = 0; home && i < home->majorActivity().size(); ++i)
      if (home->majorActivity()[i]->activityId.description() == "81007") *index = static_cast<int>(i);
    return home;
  }
};

TEST_F(ActivityOlderDetailRoadTest, TheBlackboardSampleOpensTheOlderScreenWhichJoinsPostsAndPages) {
  logIn("20001");
  int index = -1;
  auto home = homeWithSample(&index);
  ASSERT_GE(index, 0) << "the sample is on the blackboard";
  // Wrapped after the login and before the screen opens, so the login's own messages are not
  // recorded and the first ones seen are the screen's.
  auto bus = base::make<ForwardingBus>(Global::messageHandle());
  Global::registerMessageHandle(bus);
  home->blackBoardToController(index);
  std::shared_ptr<ActiveDetailController> screen;
  // Both the posts and the members are waited for, as their replies may come in either order: 30
  // posts fill the first page, and the server lists 7 members.
  ASSERT_TRUE(waitFor([&] {
    screen = std::dynamic_pointer_cast<ActiveDetailController>(home->navigationController()->topViewController());
    return screen && screen->spaceArr().size() == 30 && screen->membersArr().size() == 7;
  }));
  std::vector<int> opening;
  // Only the first four are compared. The replies that have come by now have led to further
  // messages, such as the page going to the store.
  for (const auto& s : bus->sent)
    if (opening.size() < 4) opening.push_back(s.type);
  EXPECT_EQ(opening, (std::vector<int>{kTaskMsgActivityDetail, kTaskMsgActivityPostsNewest, kTaskMsgReadCampusPosts237,
                                       kTaskMsgActivityRealtimeList}));
  EXPECT_EQ(screen->spaceArr()[0]->messageId, "91007001036") << "newest first";
  EXPECT_EQ(screen->activity()->userSum.description(), "42");

  // The join reaches the server; the members and the button follow.
  screen->activitBtnHandle();
  ASSERT_TRUE(waitFor([&] { return screen->activity()->enterFlag.description() == "true"; }));
  EXPECT_EQ(requestsTo("/20001/campus/activity/91007/81007").size(), 1u);
  // The list grows from 7 to 8 while the count goes from 42 to 43: the server's list holds fewer
  // members than the activity counts.
  EXPECT_EQ(screen->membersArr().size(), 8u);
  EXPECT_EQ(screen->memberCountLB()->text(), "已报名 43人") << "42 signed up, and now this user";

  // An older page of the remaining six.
  screen->loadMoreTableFooterDidTriggerLoadMore(*screen->loadMoreTableView()->loadMoreFooter());
  // The wall has 36 posts in all, 30 on the first page and 6 on this one.
  ASSERT_TRUE(waitFor([&] { return screen->spaceArr().size() == 36; }));

  // A comment through the outbox joins the wall, and the server's copy replaces the pending one.
  screen->commentField()->setText("我来当裁判");
  screen->sendSpace();
  // The post is searched for anew on each try, because the row shown at first is replaced by
  // another object when the server's copy arrives; a pointer kept from before would go on showing
  // the old state.
  auto written = [&]() -> std::shared_ptr<DMCampusSpace> {
    for (const auto& post : screen->spaceArr())
      if (post->content() == "我来当裁判") return post;
    return nullptr;
  };
  ASSERT_TRUE(waitFor([&] { return written() && written()->status != "1"; }));
  // 36 and the new one. 38 would mean that the pending post stayed beside the server's copy.
  EXPECT_EQ(screen->spaceArr().size(), 37u);
  EXPECT_EQ(requestsTo("/20001/campus/myspace/91007").size(), 1u);
  // Gives the handler's place back to the core, so that nothing after this goes through the test's
  // recorder.
  Global::registerMessageHandle(bus->core());
}

TEST_F(ActivityOlderDetailRoadTest, TheOrganiserCancelsTheSampleAfterConfirming) {
  // 20002 is the sample's organiser, so the same screen now offers to cancel instead of to join.
  logIn("20002");
  int index = -1;
  auto home = homeWithSample(&index);
  ASSERT_GE(index, 0);
  home->blackBoardToController(index);
  std::shared_ptr<ActiveDetailController> screen;
  // Only the screen itself is waited for. The cancel needs neither the posts nor the members.
  ASSERT_TRUE(waitFor([&] {
    screen = std::dynamic_pointer_cast<ActiveDetailController>(home->navigationController()->topViewController());
    return screen != nullptr;
  }));
  EXPECT_EQ(screen->activityHandlerBtn()->titleForState(ui::kControlStateNormal), ActiveDetailController::kCancelTitle);
  screen->activitBtnHandle();
  settle();
  // dismissAlert taps the button and returns the alert's message, so this line both confirms and
  // checks the question.
  EXPECT_EQ(dismissAlert(ActiveDetailController::kCancelYes), ActiveDetailController::kCancelQuestion);
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20002/campus/activity/91007/81007").size() == 1; }));
  // The join in the test above goes to the same path under its own user, so the method is checked
  // to tell a cancel from a join.
  EXPECT_EQ(requestsTo("/20002/campus/activity/91007/81007")[0].method, "DELETE");
  EXPECT_NE(home->navigationController()->topViewController(), screen) << "closed at once";
  // No fixture member holds the screen here, so resetting this one pointer leaves only the
  // references the app itself keeps.
  std::weak_ptr<ActiveDetailController> closed = screen;
  screen.reset();
  ASSERT_TRUE(waitFor([&] { return closed.expired(); })) << "released once the server answered";
  EXPECT_FALSE(toasted(ActiveDetailController::kCancelRefused));
}

}  // namespace
}  // namespace activity_older_detail_test
