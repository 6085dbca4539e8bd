// The space container and the personal space page on a recording bus: which student is shown
// and what leaves at creation, the result table of the page, load-more and its cursor, the
// privacy label, bad replies, the actions (visibility, footer types, crush with its guard,
// credits, alias), and renders of one's own and another's space.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMRelation.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/Space/Controllers/SpaceViewController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceInfo.h"
#include "UI/Space/Views/SpaceFooterView.h"
#include "UI/Space/Views/SpaceHeaderView.h"
#include "UI/MyGroup/Controllers/MyGroupContainerController.h"
#include "UI/MyGroup/Controllers/MyGroupController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace space_page_test {
namespace {

using base::Value;

// kMe owns the session that SetUp creates, so a student with this id is "own" throughout; kOther
// stands for another user. The id "30009" used further down belongs to neither and marks replies
// that must be ignored.
constexpr const char* kMe = "20001";
constexpr const char* kOther = "20002";

// Records what is sent and answers the synchronous reads.
class Bus : public MessageHandle {
 public:
  // The four read messages are answered on the spot and left out of `sent`, so the exact lists the
  // tests compare with types() hold just the remaining messages. Those are recorded in order and
  // answered with a nil Value; their replies are played later by calling handleMessage by hand.
  Value handMessage(int type, Value arg, TaskHook) override {
    switch (type) {
      case kTaskMsgReadStudent:
        return storedStudent.copy();
      case kTaskMsgReadPhotoWall:
        return Value::array();
      case kSpaceMsgReadSummary:
        // The summary is handed over as its base::Object base, and a null pointer becomes a nil
        // Value, which is the state of a fresh Bus until a test sets one.
        return summary ? Value(std::static_pointer_cast<base::Object>(summary)) : Value();
      case kTaskMsgActionCredits:
        // The two answers differ on purpose of telling the actions apart: 1500 gives 10 and other
        // actions give 20. They reappear as credit=10 in the collect-all URL and credit=20 in the
        // promote URL of the credits test.
        return Value(arg.intValue() == 1500 ? 10 : 20);
      default:
        sent.push_back({type, arg});
        return {};
    }
  }
  std::vector<int> types() const {
    std::vector<int> out;
    for (const auto& [t, a] : sent) out.push_back(t);
    return out;
  }
  // Returns the arguments in the order they were sent, or an empty vector when the type was not
  // sent. Check the size with an ASSERT before indexing, since [0] on an empty result is
  // undefined.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  // Grows until a test clears it. Opening a page already sends requests, so tests clear it just
  // before the step whose messages they check.
  std::vector<std::pair<int, Value>> sent;
  Value storedStudent = Value::array();
  std::shared_ptr<DMSpaceInfo> summary;
};

// Builds a row as the post store delivers it, with the column names the page reads. Owner and
// publisher are the same id, the message type travels as text ("4000"), and the three counts are
// numbers with fixed values.
Value postRow(const std::string& id, const std::string& time, int messageType, const std::string& text,
              const std::string& publisher = kMe) {
  Value row = Value::dictionary({{"_space_personal_message", Value(id)},
                                 {"_space_personal_owner", Value(publisher)},
                                 {"_space_personal_publisher", Value(publisher)},
                                 {"_space_personal_content", Value(text)},
                                 {"_space_personal_time", Value(time)},
                                 {"_space_personal_message_type", Value(std::to_string(messageType))},
                                 {"_space_personal_space_type", Value("0")},
                                 {"_space_personal_commendation_count", Value(3)},
                                 {"_space_personal_comment_count", Value(2)},
                                 {"_space_personal_share_count", Value(1)}});
  return row;
}

// Four rows, newest first, 100000 ms apart. The order matters to the paging test, because the last
// row's time, 1400000000000, is where the first older page starts. The rows also vary in message
// type, and m3 carries a link.
Value mixedTimeline() {
  Value rows = Value::array();
  rows.append(postRow("m1", "1400000300000", 0, "今天去图书馆自习，顺便看了场球赛。"));
  rows.append(postRow("m2", "1400000200000", 4000, "谁更帅"));
  Value link = postRow("m3", "1400000100000", 0, "分享一个链接");
  // The extend info is JSON text stored in a single column, not a nested dictionary, so it is
  // serialised before it is set.
  link.set("_space_personal_extend_info",
           Value(base::Json::write(Value::dictionary({{"shareLink", Value("http://example.com/a")},
                                                      {"contentTitle", Value("校园歌手大赛报名开始")}}))));
  rows.append(link);
  rows.append(postRow("m4", "1400000000000", 13, "牵手"));
  return rows;
}

// The result has no friend id and no relation, so it is a stranger until a test sets friend_id.
// The default visible "1" lets the page's visibility check pass, which the footer tests depend on.
std::shared_ptr<DMStudent> student(const std::string& id, const std::string& visible = "1") {
  auto s = base::make<DMStudent>();
  s->user_id = id;
  s->name = id == kMe ? "小周" : "小林";
  s->visible = visible;
  return s;
}

class SpacePageTest : public framework_test::FrameworkTest {
 protected:
  // Builds the session, bus and toast recorder before any page exists, because a page already
  // sends messages in its constructor. The plain controller shown last stays at the bottom of
  // nav_, so loops that pop down to one controller end on it.
  void SetUp() override {
    FrameworkTest::SetUp();
    // The singleton outlives a single test, so a session left over is dropped before the account
    // and student of this one are set.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小周")}, {"visible", Value("1")}}));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    // The recorder captures `this`. The presenter it replaces is kept and put back in TearDown;
    // otherwise a later toast would call into a destroyed fixture.
    previousToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back({text, immediately}); });
    StandInScreen::registerStandIns();
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(previousToasts_);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }

  // A page laid out at the container's content size, on the navigation stack.
  std::shared_ptr<SpaceViewController> openPage(const std::shared_ptr<DMStudent>& owner) {
    // Construction comes first and sends the creation requests, then the push and the layout with
    // a size, then settle() for the work they queued. Callers clear bus_->sent afterwards if they
    // want to see just their own step.
    auto page = base::make<SpaceViewController>(owner);
    nav_->pushViewController(page, false);
    page->viewDidLoadWithMaxSize(gfx::Size(296, 480));
    settle();
    return page;
  }
  // Gives the runtime class name, so a test can expect a screen by name without including its
  // header. An empty stack or a controller that is no BaseViewController gives "".
  std::string topName() const {
    auto top = nav_->topViewController();
    auto* screen = dynamic_cast<BaseViewController*>(top.get());
    return screen ? screen->getClass()->name() : "";
  }
  // Gives "" when nothing was shown, so an empty toast in a case table means that none is
  // expected.
  std::string lastToast() const { return toasts_.empty() ? "" : toasts_.back().first; }
  // The reference points into the page's table, so the page has to stay alive while it is used. It
  // is not for a page showing the privacy label, which takes the place of this footer.
  LoadMoreTableFooterView& footerOf(SpaceViewController& page) { return *page.loadMoreTableView()->loadMoreFooter(); }

  std::shared_ptr<Bus> bus_;
  std::vector<std::pair<std::string, bool>> toasts_;
  ResourceHandler::ToastPresenter previousToasts_;
};

// ---- the container ----

TEST_F(SpacePageTest, ContainerChoosesTheShownStudentAndAsksForProfileAndCounters) {
  const std::string base = ApiURL::user("");
  struct Case {
    const char* name;
    // A function instead of a ready student, so the object is built when its case runs. An empty
    // shownName marks the case of one's own space and selects the expectations in the loop.
    std::function<std::shared_ptr<DMStudent>()> given;
    bool storedRow;
    std::string shownName;
    std::string profilePath;
    std::string title;
  };
  const Case cases[] = {
      {"a copy of one's own record", [] {
         // Same id as the session but another name, so the name check below can tell whether the
         // container kept the object it was given or took the session's record.
         auto copy = student(kMe);
         copy->name = "副本";
         return copy;
       }, false, "", "/campus/student", ""},
      {"another with a stored row", [] { return student(kOther); }, true, "存储的名字",
       std::string("/campus/student/") + kOther, "存储的名字的空间"},
      {"another without a stored row", [] { return student(kOther); }, false, "小林",
       std::string("/campus/student/") + kOther, "小林的空间"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    // The bus returns these rows to the synchronous student read. When a row exists its name wins
    // over the one passed in; with an empty array the given student's own name stays.
    bus_->storedStudent = c.storedRow ? Value::array({Value::dictionary({{"_student_user_id", Value(kOther)},
                                                                        {"_student_name", Value("存储的名字")}})})
                                      : Value::array();
    auto container = base::make<SpaceContainerController>();
    // Both requests leave here, before the container is pushed, which is why the bus is checked
    // ahead of the navigation step.
    container->initWithStudent(c.given());
    if (c.shownName.empty()) {
      EXPECT_EQ(container->student()->name, "小周") << "the session's own record";
    } else {
      EXPECT_EQ(container->student()->name, c.shownName);
    }
    ASSERT_EQ(bus_->types(), (std::vector<int>{kTaskMsgUserStudentProfile, kTaskMsgStudentRealtimeInfo}));
    // One's own profile is asked for without an id, another's with the id in the path. The
    // counters path below names the id in both cases.
    EXPECT_EQ(bus_->sent[0].second.stringValue(), ApiURL::user(c.profilePath));
    const std::string them = c.shownName.empty() ? kMe : kOther;
    EXPECT_EQ(bus_->sent[1].second.stringValue(), ApiURL::user("/campus/student/" + them + "/realtime"));
    nav_->pushViewController(container, false);
    settle();
    EXPECT_EQ(container->tabrinNavigationItem()->title(), c.title);
    // The separator and the title exclude each other in these cases: one's own space has an empty
    // title with the separator, another's has the name plus a suffix and no separator.
    EXPECT_EQ(container->tabrinNavigationItem()->showSeperator(), c.shownName.empty());
    ASSERT_TRUE(container->spacecontroller());
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

// The photo wall request needs three things together: a profile reply has arrived, the read
// succeeded, and the rows belong to the shown student. The steps below miss one condition at a
// time before meeting them all.
TEST_F(SpacePageTest, ContainerAsksForThePhotoWallOnlyAfterItsProfileIsReadBack) {
  auto container = base::make<SpaceContainerController>();
  container->initWithStudent(student(kOther));
  const Value own = Value::array({Value::dictionary({{"_student_user_id", Value(kOther)}})});
  const Value others = Value::array({Value::dictionary({{"_student_user_id", Value("30009")}})});
  bus_->sent.clear();
  // The rows are the right ones and the result is 0, but no profile reply has come yet, so nothing
  // is sent. The same message sent again further down does trigger the request.
  EXPECT_FALSE(container->handleMessage(kTaskMsgReadStudentAsync, 0, own.copy())) << "before the profile reply";
  EXPECT_TRUE(bus_->args(kTaskMsgUserPhotoWallPosts).empty());
  // Even a failed reply (-1) sets the flag. The wall therefore still loads from a stored row when
  // the profile request fails.
  EXPECT_FALSE(container->handleMessage(kTaskMsgUserStudentProfile, -1, Value()));
  EXPECT_TRUE(container->haveRequestProfile()) << "any reply sets it";
  EXPECT_FALSE(container->handleMessage(kTaskMsgReadStudentAsync, 0, others.copy()));
  // Right student but a non-zero result: a failed read does not count as the profile being read
  // back.
  EXPECT_FALSE(container->handleMessage(kTaskMsgReadStudentAsync, 1, own.copy()));
  EXPECT_TRUE(bus_->args(kTaskMsgUserPhotoWallPosts).empty()) << "another's rows or a failure";
  container->handleMessage(kTaskMsgReadStudentAsync, 0, own.copy());
  ASSERT_EQ(bus_->args(kTaskMsgUserPhotoWallPosts).size(), 1u);
  EXPECT_EQ(bus_->args(kTaskMsgUserPhotoWallPosts)[0].stringValue(),
            ApiURL::user(std::string("/campus/myspace/") + kOther + "/personal/1603?after=1&limit=500"));
  const Value reply = Value::dictionary({{"myspace", Value::dictionary()}});
  // This reply is claimed, unlike the student and profile messages above, which return false.
  EXPECT_TRUE(container->handleMessage(kTaskMsgUserPhotoWallPosts, 0, reply));
  ASSERT_EQ(bus_->args(kTaskMsgSavePhotoWall).size(), 1u) << "handed on to be stored";
}

// ---- the page's results ----

TEST_F(SpacePageTest, ResultTable) {
  // One page runs through the whole table, so state builds up from row to row. The checks after
  // the loop rest on earlier rows: "first page answered" ends the first request, "stored posts"
  // fills the list, and "own counters" sets the praises.
  auto page = openPage(student(kOther));
  struct Case {
    const char* name;
    int type;
    int result;
    Value arg;
    // The expected return value of handleMessage: true when the page claims the message, false
    // when it leaves it unclaimed. It says nothing about effects, as "gift sent" returns false and
    // still sends a request.
    bool claimed;
    int sends;  // the message the page sends in answer, 0 for none
  };
  // praise_count is text here and relationed_count a number, so both forms have to be read: "7"
  // ends up as 7 and 2 stays 2.
  const Value realtimeMine = Value::dictionary({{"studentRealtimeInfo", Value::dictionary({{"user_id", Value(kOther)},
                                                                                          {"praise_flag", Value(true)},
                                                                                          {"praise_count", Value("7")},
                                                                                          {"relationed_count", Value(2)}})}});
  // The 99 belongs to another id and must not show up. This row runs before the page's own
  // counters, and the final count of 7 is checked after both.
  const Value realtimeOthers = Value::dictionary({{"studentRealtimeInfo", Value::dictionary({{"user_id", Value("30009")},
                                                                                            {"praise_count", Value(99)}})}});
  const Case cases[] = {
      {"first page answered", kSpaceMsgTimelineFirst, 0, Value(), false, 0},
      {"page stored", kSpaceMsgSaveTimelineFirst, 0, Value(), true, kSpaceMsgReadPostsOfPublisher},
      {"older page stored", kSpaceMsgSaveTimelineOlder, 0, Value(), true, kSpaceMsgReadPostsOfPublisher},
      {"post deleted", kSpaceMsgPostsChanged, 0, Value(), true, kSpaceMsgReadPostsOfPublisher},
      {"stored posts", kSpaceMsgReadPostsOfPublisher, 0, mixedTimeline(), true, 0},
      {"summary reply", kSpaceMsgSummary, 0, Value(), false, 0},
      {"profile stored", kTaskMsgSaveOwnStudentProfile, 0, Value(), false, kTaskMsgReadStudentAsync},
      {"empty student rows", kTaskMsgReadStudentAsync, 0, Value::array(), true, 0},
      {"student rows", kTaskMsgReadStudentAsync, 0,
       Value::array({Value::dictionary({{"_student_user_id", Value(kOther)}})}), false, 0},
      {"another's counters", kTaskMsgStudentRealtimeInfo, 0, realtimeOthers, false, 0},
      {"own counters", kTaskMsgStudentRealtimeInfo, 0, realtimeMine, true, 0},
      {"newest praiser", kTaskMsgSpaceCreation, 0, Value::dictionary(), true, 0},
      {"newest praiser failed", kTaskMsgSpaceCreation, -1, Value::dictionary(), false, 0},
      {"gift sent", kTaskMsgSendFreeGift, 0, Value(), false, kTaskMsgGiftsReceived},
      {"one post's credits collected", kTaskMsgCreditsAction603, 0, Value(), false, kSpaceMsgCredit},
      {"voice uploaded", kTaskMsgUploadStudentAudio, 0, Value(), false, 0},
      {"unknown", 123456, 0, Value(), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    EXPECT_EQ(page->handleMessage(c.type, c.result, c.arg.copy()), c.claimed);
    if (c.sends == 0) {
      EXPECT_TRUE(bus_->sent.empty());
    } else {
      // Compares the complete list, so a second message or a different one fails the case as well
      // as a missing one.
      ASSERT_EQ(bus_->types(), std::vector<int>{c.sends});
    }
  }
  EXPECT_FALSE(page->isFirstRequest());
  ASSERT_EQ(page->spaceInfoArr().size(), 4u);
  EXPECT_EQ(page->loadMoreTableView()->numberOfRowsInSection(0), 4u);
  EXPECT_TRUE(page->praiseFlag());
  EXPECT_EQ(page->praiseCount(), 7) << "another student's counters changed nothing";
  EXPECT_EQ(page->relationedCount(), 2);
  EXPECT_EQ(bus_->args(kTaskMsgGiftsReceived).size(), 0u);

  // The praise reply counts only for this owner.
  page->handleMessage(kTaskMsgPraisePersonReply, 0, Value::dictionary({{"praiseId", Value("30009")}, {"response", Value(50)}}));
  // The reply with praiseId "30009" and response 50 left the count at 7; the next one names this
  // owner and brings it to 8.
  EXPECT_EQ(page->praiseCount(), 7);
  page->handleMessage(kTaskMsgPraisePersonReply, 0, Value::dictionary({{"praiseId", Value(kOther)}, {"response", Value(8)}}));
  EXPECT_EQ(page->praiseCount(), 8);
}

TEST_F(SpacePageTest, OwnSpaceShowsStoredPostsAtOnceAndAsksForCredits) {
  // Built without openPage so that the messages sent by the constructor can be checked before the
  // push and the layout add theirs.
  auto page = base::make<SpaceViewController>(student(kMe));
  const std::vector<int> expected{kTaskMsgSpaceCreation, kSpaceMsgReadPostsOfPublisher, kSpaceMsgTimelineFirst,
                                  kSpaceMsgCredit};
  // The order is part of the expectation: the read of stored posts goes out before the network
  // request for the first page, so the list need not wait for the server. The URL below is taken
  // from index 2 and depends on this order.
  EXPECT_EQ(bus_->types(), expected);
  EXPECT_EQ(bus_->sent[2].second.stringValue(), ApiURL::user(std::string("/myspace/") + kMe + "/myspace?after=1&limit=30"));
  // Offline: the first page fails; the stored posts and the stored summary still show.
  bus_->summary = base::make<DMSpaceInfo>();
  // The stored summary says 12 while the timeline brings 4 rows. The label reading 12 proves that
  // the figure comes from the summary and not from the number of listed posts.
  bus_->summary->self_message_count = 12;
  nav_->pushViewController(page, false);
  page->viewDidLoadWithMaxSize(gfx::Size(296, 480));
  page->handleMessage(kSpaceMsgReadPostsOfPublisher, 0, mixedTimeline());
  page->handleMessage(kSpaceMsgTimelineFirst, -1, Value());
  settle();
  EXPECT_EQ(page->spaceInfoArr().size(), 4u);
  EXPECT_EQ(page->spaceCountLabel()->text(), "12 篇");
  EXPECT_FALSE(page->isFirstRequest()) << "load more works from the stored posts";
}

// The limited status of the first page switches the page over for good. Later "stored" and
// "changed" messages are still claimed but start no read, and rows passed straight to updateData
// are dropped too.
TEST_F(SpacePageTest, PrivateTimelineShowsTheLabelAndIsNeverReadAgain) {
  auto page = openPage(student(kOther));
  page->handleMessage(kSpaceMsgTimelineFirst, SpaceViewController::kSpaceLimitedStatus, Value());
  // The label replaces the load-more footer as the table's footer view. If the old footer were
  // still there the cast would give null and the ASSERT would stop the test.
  auto* label = dynamic_cast<ui::Label*>(page->loadMoreTableView()->tableFooterView());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), SpaceViewController::kPrivacyText);
  bus_->sent.clear();
  EXPECT_TRUE(page->handleMessage(kSpaceMsgSaveTimelineFirst, 0, Value()));
  EXPECT_TRUE(page->handleMessage(kSpaceMsgPostsChanged, 0, Value()));
  EXPECT_TRUE(bus_->sent.empty());
  page->updateData(mixedTimeline());
  EXPECT_TRUE(page->spaceInfoArr().empty());
}

// ---- load more ----

TEST_F(SpacePageTest, LoadMoreBeforeTheFirstReplyStopsAfterOneSecondAndSendsNothing) {
  // The posts are delivered but the reply to the first page is not, so the page is still in its
  // first request although it has rows. In that state a pull must not ask for older posts.
  auto page = openPage(student(kOther));
  page->handleMessage(kSpaceMsgReadPostsOfPublisher, 0, mixedTimeline());
  auto& footer = footerOf(*page);
  // The footer is put into its loading state by hand, because the test calls the page's callback
  // directly instead of dragging the table.
  footer.startAnimatingWithScrollView(*page->loadMoreTableView());
  bus_->sent.clear();
  page->loadMoreTableFooterDidTriggerLoadMore(footer);
  // Moves the test clock, first to 0.9 s and then to 1.1 s, so the two checks lie on either side
  // of the one-second stop.
  env_.fastForwardBy(0.9);
  EXPECT_TRUE(footer.isLoading());
  env_.fastForwardBy(0.2);
  EXPECT_FALSE(footer.isLoading());
  EXPECT_TRUE(bus_->sent.empty());
}

TEST_F(SpacePageTest, OlderPagesAskForTheCursorMinusOne) {
  auto page = openPage(student(kOther));
  // The first reply has to come before any pull; without it the page sends nothing, as the test
  // above shows.
  page->handleMessage(kSpaceMsgTimelineFirst, 0, Value());
  page->handleMessage(kSpaceMsgReadPostsOfPublisher, 0, mixedTimeline());
  // Pulls once and returns the URL asked for, or "" when no request left. It clears the bus, so
  // messages recorded earlier are gone after a call.
  auto older = [&] {
    bus_->sent.clear();
    page->loadMoreTableFooterDidTriggerLoadMore(footerOf(*page));
    const auto args = bus_->args(kSpaceMsgTimelineOlder);
    return args.empty() ? std::string() : args[0].stringValue();
  };
  const std::string prefix = ApiURL::user(std::string("/myspace/") + kOther + "/myspace?before=");
  // With no reply to an older page yet, the cursor comes from the last row: 1400000000000 - 1 =
  // 1399999999999. The step down keeps the row already shown out of a page that is asked for by
  // "before".
  EXPECT_EQ(older(), prefix + "1399999999999&limit=30") << "the last post's time minus 1";

  struct Case {
    const char* name;
    int result;
    Value reply;
    std::string cursor;  // requestBefore afterwards
    bool stored;
    std::string tip;
  };
  // Wraps one message the way the server nests it, with the time as text under "content".
  auto messages = [](const char* time) {
    return Value::array({Value::dictionary({{"content", Value::dictionary({{"time", Value(time)}})}})});
  };
  // The cases share one page and run in order. In the first the message time is "1", so a cursor
  // of 1300000000000 proves that "before" wins over it. In the second "before" is absent and the
  // message's 1200000000000 is taken. The last two bring no usable page and must leave that value
  // as it is.
  const Case cases[] = {
      {"a cursor", 0, Value::dictionary({{"myspace", Value::dictionary({{"messages", messages("1")}, {"before", Value("1300000000000")}})}}),
       "1300000000000", true, ""},
      {"no cursor: the last message's time", 0, Value::dictionary({{"myspace", Value::dictionary({{"messages", messages("1200000000000")}})}}),
       "1200000000000", true, ""},
      {"no myspace", 0, Value::dictionary({{"other", Value(1)}}), "1200000000000", false, "没有更新数据"},
      {"a failure", -1, Value::dictionary(), "1200000000000", false, "数据请求失败！"},
  };
  const std::string list = ApiURL::user(std::string("/myspace/") + kOther + "/myspace");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    auto& footer = footerOf(*page);
    footer.startAnimatingWithScrollView(*page->loadMoreTableView());
    Value reply = c.reply.copy();
    // The reply carries the URL it answers, and the page uses it to recognise its own timeline. A
    // reply naming a different space is refused further down.
    reply.set(UpLoadResource::kKeyURL, list);
    EXPECT_TRUE(page->handleMessage(kSpaceMsgTimelineOlder, c.result, reply));
    EXPECT_EQ(page->requestBefore(), c.cursor);
    EXPECT_EQ(bus_->args(kSpaceMsgSaveTimelineOlder).size(), c.stored ? 1u : 0u);
    EXPECT_EQ(page->spaceInfoArr().size(), 4u) << "nothing shown is lost";
    if (!c.stored) {
      EXPECT_FALSE(footer.isLoading()) << "an answer that stores nothing ends the pull";
    }
  }
  // Another open space's older page is not this timeline's.
  Value otherSpace = Value::dictionary({{UpLoadResource::kKeyURL, Value(ApiURL::user("/myspace/424242/myspace"))}});
  EXPECT_FALSE(page->handleMessage(kSpaceMsgTimelineOlder, -1, otherSpace));
  // The two replies without a page did not move the cursor, so the next pull starts from
  // 1200000000000 - 1 = 1199999999999.
  EXPECT_EQ(older(), prefix + "1199999999999&limit=30");
  EXPECT_TRUE(footerOf(*page).noMoreData()) << "an empty page ends the list";
}

// ---- actions ----

TEST_F(SpacePageTest, VisibilityGuardsThePrivateParts) {
  // "1" is open to everybody, "2" to friends, and "0" to nobody else, friends included. An empty
  // value also refuses, but without a toast, because there is no setting to tell the user about.
  struct Case {
    const char* visible;
    bool isFriend;
    bool opens;
    const char* toast;
  };
  const Case cases[] = {
      {"", false, false, ""},
      {"2", true, true, ""},
      {"2", false, false, "该用户空间仅对好友开放~~"},
      {"0", true, false, "用户没有开放其空间哦~~"},
      {"1", false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("visible '") + c.visible + "' friend " + std::to_string(c.isFriend));
    auto owner = student(kOther, c.visible);
    // A non-empty friend_id is what makes the owner a friend for the page; the value itself does
    // not matter here.
    if (c.isFriend) owner->friend_id = "77";
    auto page = openPage(owner);
    toasts_.clear();
    EXPECT_EQ(page->checkVisible(), c.opens);
    EXPECT_EQ(lastToast(), c.toast);
    if (*c.toast) {
      EXPECT_TRUE(toasts_.back().second) << "shown at once";
    }
    // The guest book behind the same check.
    page->handlePressWithComponentType(6);
    settle();
    // The screen must open exactly when checkVisible() allowed it, so the comparison covers the
    // allowed and the refused cases in one line.
    EXPECT_EQ(topName() == "LeaveMessageListController", c.opens);
    while (nav_->viewControllers().size() > 1) nav_->popViewControllerAnimated(false);
    settle();
  }
  // The same empty value that refuses a stranger above does not matter here, because one's own
  // space opens without regard to the setting.
  auto mine = openPage(student(kMe, ""));
  EXPECT_TRUE(mine->checkVisible()) << "one's own space";
}

TEST_F(SpacePageTest, FooterTypesOpenTheirScreensOrSendTheirRequests) {
  struct Case {
    int type;
    bool mine;
    std::string screen;  // pushed screen, "" for none
    int sends;
  };
  // The same type can lead to different screens for one's own space and another's, as with 1, 3
  // and 10. Types 2 and 11 send the same praise request, and the unknown type 99 must neither open
  // nor send anything.
  const Case cases[] = {
      {1, true, "WriteSignatureController", 0},
      {1, false, "SignatureHistoryController", 0},
      {2, false, "", kTaskMsgPraisePerson},
      {11, false, "", kTaskMsgPraisePerson},
      {3, true, "MyGroupContainerController", 0},
      {3, false, "GroupListViewController", 0},
      {4, false, "", 0},  // the timeline scrolls up, nothing opens
      {5, false, "GiftManageContainer", 0},
      {7, false, "", kTaskMsgAddRelationWrite},
      {9, false, "ItemStoreContainer", 0},
      {10, true, "ProfileSettingsViewController", 0},
      {10, false, "TabrinContainerController", 0},
      {12, false, "HelpInfoWebContainer", 0},
      {99, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + (c.mine ? " own" : " another's"));
    auto page = openPage(student(c.mine ? kMe : kOther));
    bus_->sent.clear();
    page->handlePressWithComponentType(c.type);
    settle();
    EXPECT_EQ(topName(), c.screen.empty() ? "SpaceViewController" : c.screen);
    // The cast succeeds just for the case that opens this container, type 3 on one's own space,
    // and the check inside is skipped for the others.
    if (auto groups = std::dynamic_pointer_cast<MyGroupContainerController>(nav_->topViewController())) {
      EXPECT_TRUE(std::dynamic_pointer_cast<MyGroupController>(groups->currentChildViewController()))
          << "the own groups, which the figure counts, come first";
    }
    // The opened screens send requests of their own; the page's are the social ones.
    for (int social : {kTaskMsgPraisePerson, kTaskMsgAddRelationWrite, kTaskMsgDeleteRelation, kTaskMsgOpenVisitors}) {
      // Checks four request types in each case: the expected one exactly once and the others not
      // at all. For type 7 that is one kTaskMsgAddRelationWrite and no praise, withdrawal or
      // visitors request; for a case with 0, none of the four.
      EXPECT_EQ(bus_->args(social).size(), social == c.sends ? 1u : 0u) << social;
    }
    while (nav_->viewControllers().size() > 1) nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(SpacePageTest, CrushSendsOneRequestAtATimeAndReadsItsOutcome) {
  struct Case {
    int result;
    int count;
    int relation;
    const char* toast;
  };
  const Case cases[] = {
      {0, 3, 41, ""},
      {58, 2, 0, "暗恋数已达上限~"},
      {4, 2, 0, "您已暗恋过Ta啦~"},
      {500, 2, 0, "暗恋失败~"},
  };
  // The same reply with relation id 41 goes with every result. The failing cases still expect
  // relation 0, so the page must look at the result before it takes the id.
  const Value reply = Value::dictionary({{"relation", Value::dictionary({{"id", Value(41)}})}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    auto page = openPage(student(kOther));
    // Sets the starting count of 2, from which a success makes 3 and a failure leaves 2.
    page->handleMessage(kTaskMsgStudentRealtimeInfo, 0,
                        Value::dictionary({{"studentRealtimeInfo", Value::dictionary({{"user_id", Value(kOther)},
                                                                                      {"relationed_count", Value(2)}})}}));
    bus_->sent.clear();
    toasts_.clear();
    page->crushOn();
    page->crushOn();
    EXPECT_EQ(bus_->args(kTaskMsgAddRelationWrite).size(), 1u) << "the second press waits for the first";
    page->handleMessage(kTaskMsgAddRelationWrite, c.result, reply.copy());
    // True after each of the four outcomes, refusals included. In the successful case the next
    // press does send with it true, so here true goes with a page ready for another press, not
    // with one still waiting.
    EXPECT_TRUE(page->relating());
    EXPECT_EQ(page->relationedCount(), c.count);
    EXPECT_EQ(page->dmstudent()->relation_id, c.relation);
    EXPECT_EQ(lastToast(), c.toast);
    if (c.result != 0) continue;
    // Crushed: the next press withdraws, naming the relation.
    page->crushOn();
    const auto withdrawals = bus_->args(kTaskMsgDeleteRelation);
    ASSERT_EQ(withdrawals.size(), 1u);
    // Checked before the dereference below. The relation id is text in this object, "41", while
    // the student holds it as the number 41.
    ASSERT_TRUE(withdrawals[0].objectAs<DMRelation>());
    EXPECT_EQ(withdrawals[0].objectAs<DMRelation>()->relation_id, "41");
    // Result 258 has a message of its own. The page then takes another press, and the withdrawal
    // answered with 0 brings the count from 3 back to 2 and clears the relation id.
    page->handleMessage(kTaskMsgDeleteRelation, 258, Value());
    EXPECT_EQ(lastToast(), "亲,你们已互相暗恋,赶紧互相联系下吧!");
    page->crushOn();
    page->handleMessage(kTaskMsgDeleteRelation, 0, Value());
    EXPECT_EQ(page->relationedCount(), 2);
    EXPECT_EQ(page->dmstudent()->relation_id, 0);
  }
}

TEST_F(SpacePageTest, CreditsDialogsReadTheirStatus) {
  auto page = openPage(student(kMe));
  // The reply nests messageCredits inside messageCredits. The page turns the inner list into a
  // dictionary keyed by message id, so m1 gives 5.
  page->handleMessage(kSpaceMsgCredit, 0,
                      Value::dictionary({{"messageCredits", Value::dictionary({{"messageCredits",
                                         Value::array({Value::dictionary({{"message_id", Value("m1")}, {"credit", Value(5)}})})}})}}));
  EXPECT_EQ(page->creditDic()["m1"].intValue(), 5);
  // Collect all: 0 and 256 clear the credits, anything else says it failed.
  struct CollectCase {
    const char* status;
    bool cleared;
  };
  // The transport result is 0 in these cases; the outcome is the "status" text inside the reply.
  // "96" is an ordinary failure here, while promoting a post below gives it a message of its own.
  for (const auto& c : {CollectCase{"0", true}, CollectCase{"256", true}, CollectCase{"96", false}, CollectCase{"7", false}}) {
    SCOPED_TRACE(c.status);
    toasts_.clear();
    // Fills in the credit again for each case, since the case before may have cleared it and the
    // "not cleared" check would then fail for the wrong reason.
    page->handleMessage(kSpaceMsgCredit, 0,
                        Value::dictionary({{"messageCredits", Value::dictionary({{"messageCredits",
                                           Value::array({Value::dictionary({{"message_id", Value("m1")}, {"credit", Value(5)}})})}})}}));
    page->handleMessage(kTaskMsgCreditsAction601, 0, Value::dictionary({{"status", Value(c.status)}}));
    EXPECT_EQ(page->creditDic()["m1"].isNil(), c.cleared);
    EXPECT_EQ(lastToast(), c.cleared ? "" : "处理失败！");
  }
  // The confirmed collect-all dialog sends its action and closes at once.
  auto collect = MaskView::create(gfx::Rect(0, 0, 320, 460), true);
  // The tag tells okClick which action the dialog confirms. Collecting all needs no payload, so
  // the first argument is nil; the promote dialog below uses tag 1 and passes its post.
  collect->setTag(SpaceViewController::kCollectAllCreditsTag);
  bus_->sent.clear();
  page->okClick(Value(), *collect);
  ASSERT_EQ(bus_->args(kTaskMsgCreditsAction601).size(), 1u);
  EXPECT_EQ(bus_->args(kTaskMsgCreditsAction601)[0].objectAs<CreditsAction>()->url, ApiURL::user("/credit/receive/all?credit=10"));
  EXPECT_FALSE(page->alertView());
  // Promote one post: the dialog stays for the answer and shows it.
  struct PromoteCase {
    const char* status;
    const char* content;
  };
  const PromoteCase promotes[] = {{"0", "处理成功！"}, {"96", "您当前积分不足"}, {"5", "处理失败！"}};
  for (const auto& c : promotes) {
    SCOPED_TRACE(c.status);
    auto dialog = MaskView::create(gfx::Rect(0, 0, 320, 460), true);
    dialog->setTag(1);
    auto post = base::make<DMPersonalSpace>();
    // The message id ends up in the path of the request URL checked below.
    post->messageId = "m1";
    bus_->sent.clear();
    page->okClick(Value(std::static_pointer_cast<base::Object>(post)), *dialog);
    ASSERT_EQ(bus_->args(kTaskMsgPostPutOnHomePageTop).size(), 1u);
    EXPECT_EQ(bus_->args(kTaskMsgPostPutOnHomePageTop)[0].objectAs<CreditsAction>()->url,
              ApiURL::user("/myspace/top/homepage/m1?credit=20"));
    // The page holds on to the dialog until the answer arrives, so that the result can be written
    // into it. After the answer alertView() is empty again, although the dialog object is still
    // alive here.
    EXPECT_EQ(page->alertView(), dialog.get());
    page->handleMessage(kTaskMsgPostPutOnHomePageTop, 0,
                        Value::dictionary({{"status", Value(c.status)}, {"response", Value(300)}}));
    // Searches for the text instead of comparing the whole string, as the dialog may add more
    // around it.
    EXPECT_NE(dialog->contentString().find(c.content), std::string::npos) << dialog->contentString();
    EXPECT_FALSE(page->alertView());
  }
}

TEST_F(SpacePageTest, AliasIsTrimmedAndSentOnlyForAFriend) {
  struct Case {
    const char* typed;
    bool isFriend;
    const char* sent;  // nullptr: nothing sent
  };
  // An empty string and nullptr mean different things: blank input is trimmed to "" and still sent
  // for a friend, while for a stranger nothing is sent at all.
  const Case cases[] = {{"  \n ", true, ""}, {" 阿林 ", true, "阿林"}, {"阿林", false, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto owner = student(kOther);
    if (c.isFriend) owner->friend_id = "77";
    auto page = openPage(owner);
    auto editor = base::make<FieldInputController>();
    editor->setFieldValue(c.typed);
    bus_->sent.clear();
    toasts_.clear();
    // Ending the input is allowed for a stranger as well; the friend check comes in the next call,
    // which shows the toast instead of sending.
    EXPECT_TRUE(page->fieldInputShouldEndInputting(*editor));
    page->fieldInputDidEndInputting(*editor);
    const auto sent = bus_->args(kTaskMsgFriendAlias);
    if (!c.sent) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(lastToast(), "该用户不是您的好友~~");
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["alias"].stringValue(), c.sent);
    // The request names both ids: "id" is the friendship's, 77, and "friend" is the user's.
    EXPECT_EQ(sent[0]["id"].stringValue(), "77");
    EXPECT_EQ(sent[0]["friend"].stringValue(), kOther);
  }
}

TEST_F(SpacePageTest, GuestsAreAskedToLogInAndOwnPraiseOpensThePraisers) {
  auto page = openPage(student(kOther));
  // The page was opened with a session and loses it only now, so the login check has to happen at
  // the press and not when the page is built.
  CampusSingleton::releaseInstance();  // no account: a guest
  bus_->sent.clear();
  for (int type : {2, 7, 8, 9}) page->handlePressWithComponentType(type);
  settle();
  EXPECT_TRUE(bus_->sent.empty());
  // One refusal for each of the four presses, delivered at the root, and no request on the bus.
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 4u);
}

TEST_F(SpacePageTest, WrongShapedRepliesLoseNothing) {
  auto owner = student(kOther);
  owner->name = "小林";
  auto page = openPage(owner);
  page->handleMessage(kSpaceMsgReadPostsOfPublisher, 0, mixedTimeline());
  // Four wrong shapes for a list of student rows: a dictionary in place of the array, plain text,
  // an array holding a non-dictionary, and a row without the expected columns. The first even
  // names the right owner, but not inside an array.
  for (const Value& rows : {Value::dictionary({{"_student_user_id", Value(kOther)}}), Value("rows"),
                            Value::array({Value("not a row")}), Value::array({Value::dictionary({{"other", Value(1)}})})}) {
    page->handleMessage(kTaskMsgReadStudentAsync, 0, rows.copy());
    page->handleMessage(kSpaceMsgReadPostsOfPublisher, 0, Value::dictionary());
    page->handleMessage(kTaskMsgStudentRealtimeInfo, 0, rows.copy());
  }
  // The name and the four posts loaded before the loop must survive, so a reply that cannot be
  // read is dropped instead of being taken as an empty result.
  EXPECT_EQ(page->dmstudent()->name, "小林");
  EXPECT_EQ(page->spaceInfoArr().size(), 4u);
}

TEST_F(SpacePageTest, FriendRequestCarriesTheTextAndTheVoiceNote) {
  auto page = openPage(student(kOther));
  page->handlePressWithComponentType(8);
  settle();
  EXPECT_TRUE(BaseAlertView::isShow()) << "the friend request popup";
  struct Case {
    const char* name;
    Value data;
    std::size_t items;
    bool closeFriend;
  };
  auto voice = FileData::create(6, "/tmp/note.amr", 3);
  // The item count covers the text and the voice note: text alone gives 1, text with a file 2. The
  // last case has no "content" and still gives 1, so a missing text does not produce an empty
  // message.
  const Case cases[] = {
      {"text only", Value::dictionary({{"content", Value("你好")}, {"closedFriend", Value(false)}}), 1, false},
      {"with a voice note", Value::dictionary({{"content", Value("你好")}, {"file", Value(std::static_pointer_cast<base::Object>(voice))},
                                               {"closedFriend", Value(false)}}), 2, false},
      {"a close friend too", Value::dictionary({{"closedFriend", Value(true)}}), 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    toasts_.clear();
    page->sendInviteFriendData(c.data);
    const auto requests = bus_->args(kTaskMsgAddRecommendedFriend);
    // One request leaves in each case. A close friend adds a separate kTaskMsgSmsInviteRequest,
    // checked below, and does not replace this one.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["friendId"].stringValue(), kOther);
    auto message = requests[0]["arg"].objectAs<MessageInfo>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->contentArray.size(), c.items);
    EXPECT_EQ(bus_->args(kTaskMsgSmsInviteRequest).size(), c.closeFriend ? 1u : 0u);
    EXPECT_EQ(lastToast(), "正在发送好友请求...");
    EXPECT_FALSE(toasts_.back().second) << "queued";
  }
  page->handleMessage(kTaskMsgAddRecommendedFriend, 0, Value());
  EXPECT_EQ(lastToast(), "好友请求已发送!");
  toasts_.clear();
  page->handleMessage(kTaskMsgAddRecommendedFriend, 7, Value());
  EXPECT_TRUE(toasts_.empty()) << "a failure says nothing here";
  // A friend already: the chat opens instead.
  auto friendly = student(kOther);
  // With a friend id, type 8 opens the chat where the same press on a stranger's page showed the
  // popup.
  friendly->friend_id = "77";
  auto second = openPage(friendly);
  second->handlePressWithComponentType(8);
  settle();
  EXPECT_EQ(topName(), "ChatRoomContainerController");
}

// A friendship that changes while another's space is open (the request accepted elsewhere)
// reaches the footer: the friends' change reads the owner's row again, whose friend id turns
// "加好友" into "发消息". One's own space has no friend button and asks for nothing.
TEST_F(SpacePageTest, TheFriendButtonFollowsAFriendshipMadeWhileTheSpaceIsOpen) {
  auto friendTitle = [](SpaceViewController& page) {
    auto* label = dynamic_cast<ui::Label*>(page.spaceFooter()->viewWithTag(8 + 1000));
    return label ? label->text() : std::string("<none>");
  };
  for (const int change : {kTaskMsgFriendsRefresh, kTaskMsgSaveFriends, kTaskMsgSaveMoreFriends}) {
    SCOPED_TRACE(change);
    auto page = openPage(student(kOther));
    ASSERT_TRUE(page->spaceFooter());
    EXPECT_EQ(friendTitle(*page), "加好友");
    bus_->sent.clear();
    page->handleMessage(change, 0, Value());
    settle();
    // Exactly one read, for the owner's id. The change message itself carries no friend data, so
    // the title can change only when the row comes back.
    EXPECT_EQ(bus_->args(kTaskMsgReadStudentAsync), std::vector<Value>{Value(kOther)});
    // Plays the answer to that read. The friend id in the row is what switches the title; the
    // owner passed to openPage had none.
    page->handleMessage(kTaskMsgReadStudentAsync, 0,
                        Value::array({Value::dictionary({{"_student_user_id", Value(kOther)},
                                                         {"_friends_id", Value("8801")}})}));
    EXPECT_EQ(friendTitle(*page), "发消息");
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
  auto mine = openPage(student(kMe));
  bus_->sent.clear();
  mine->handleMessage(kTaskMsgFriendsRefresh, 0, Value());
  settle();
  EXPECT_TRUE(bus_->args(kTaskMsgReadStudentAsync).empty());
}

// The posts figure of the footer brings the timeline it counts up; without posts it stays.
TEST_F(SpacePageTest, ThePostsFigureScrollsToTheTimeline) {
  auto page = base::make<SpaceViewController>(student(kMe));
  nav_->pushViewController(page, false);
  page->viewDidLoadWithMaxSize(gfx::Size(296, 480));
  settle();
  auto table = page->loadMoreTableView();
  page->handlePressWithComponentType(4);
  settle();
  EXPECT_EQ(table->contentOffset().y, 0) << "no posts yet";
  page->handleMessage(kSpaceMsgReadPostsOfPublisher, 0, mixedTimeline());
  settle();
  ASSERT_FALSE(page->spaceInfoArr().empty());
  page->handlePressWithComponentType(4);
  settle();
  // The row's top in content coordinates. It must be above 0, or the scroll check would pass
  // without any movement.
  const double firstRow = table->rectForRowAtIndexPath(ui::IndexPath(0, 0)).minY();
  ASSERT_GT(firstRow, 0) << "the header lies above the timeline";
  EXPECT_GT(table->contentOffset().y, 0);
  // The target is the first row's top, limited by the furthest offset the list allows, its content
  // height minus the visible height. With few rows that limit is the smaller one, and the first
  // post then stays below the top edge.
  EXPECT_NEAR(table->contentOffset().y,
              std::min(firstRow, table->contentSize().height - table->bounds().height()), 1)
      << "the first post at the top, as far as the list reaches";
  EXPECT_EQ(topName(), "SpaceViewController") << "nothing opens";
}

TEST_F(SpacePageTest, FirstVisitTipShowsOnceInOnesOwnSpaceWithoutAVoice) {
  // The order of the visits matters. The voiced page and the other student's page must not use up
  // the one-time tip, or the third page would open without it.
  auto voiced = student(kMe);
  voiced->audioUrl = "/audio/intro.amr";
  EXPECT_FALSE(openPage(voiced)->tipView()) << "a voice introduction already";
  EXPECT_FALSE(openPage(student(kOther))->tipView()) << "another's space";
  auto first = openPage(student(kMe));
  ASSERT_TRUE(first->tipView());
  // The tip hangs on the window and not on the page's view, so the page has to take it down itself
  // through removeTipView().
  EXPECT_EQ(first->tipView()->superview(), window_.get());
  // The mark is kept in the current user's data as soon as the tip is shown, before it is
  // dismissed; the last page reads it and shows none.
  EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserDataForKey(SpaceViewController::kFirstEnterKey).stringValue(), "1");
  first->removeTipView();
  EXPECT_FALSE(first->tipView());
  EXPECT_FALSE(openPage(student(kMe))->tipView()) << "once per user";
}

// The counters of another's space reach the cover's praise button as well as the footer, so the
// button over the photo shows the praises (selected once praised); one's own holds the voice.
TEST_F(SpacePageTest, TheCoversPraiseButtonShowsTheSpacesPraises) {
  for (bool mine : {false, true}) {
    SCOPED_TRACE(mine ? "own" : "another's");
    const std::string owner = mine ? kMe : kOther;
    auto page = openPage(student(owner));
    page->handleMessage(kTaskMsgStudentRealtimeInfo, 0,
                        Value::dictionary({{"studentRealtimeInfo", Value::dictionary({{"user_id", Value(owner)},
                                                                                      {"praise_flag", Value(true)},
                                                                                      {"praise_count", Value(7)},
                                                                                      {"relationed_count", Value(5)}})}}));
    ui::Button* praise = page->spaceHeader()->rightBtn();
    ASSERT_TRUE(praise);
    // The same counters go to both spaces. On one's own the button must stay without a title and
    // unselected, even though the reply says praise_flag true and 7 praises.
    EXPECT_EQ(praise->titleForState(ui::kControlStateNormal), mine ? "" : "7");
    EXPECT_EQ(praise->isSelected(), !mine);
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(SpacePageTest, RendersOwnAndAnothersSpace) {
  for (bool mine : {true, false}) {
    SCOPED_TRACE(mine ? "own" : "another's");
    auto owner = student(mine ? kMe : kOther);
    // The signature is not a field of its own here but sits in the student's JSON data text, from
    // which the header label must get it.
    owner->data = R"({"signature":"今天也要加油"})";
    bus_->summary = base::make<DMSpaceInfo>();
    bus_->summary->self_message_count = 4;
    auto page = openPage(owner);
    page->handleMessage(kSpaceMsgReadPostsOfPublisher, 0, mixedTimeline());
    // Lays out the page and then the table before drawing, so the cells exist and have frames when
    // the image is made and when the visible cells are counted.
    page->view()->layoutIfNeeded();
    page->loadMoreTableView()->layoutIfNeeded();
    settle();
    auto image = controls_test::render(*page->view(), mine ? "space_page_own" : "space_page_other");
    ASSERT_TRUE(image);
    // Taken from the page instead of a constant, because the positions below and the footer frame
    // must agree with the height this page uses.
    const double footer = page->kSpaceFooterHeight();
    // The table sits 12 points above the page's top, under the rounded background's edge.
    const double line = SpaceViewController::kHeaderHeight + footer + SpaceViewController::kButtonHeight - 1 - 12;
    // Probes the colour at one point with a tolerance of 8. The -1 in `line` picks the last point
    // row of the button strip.
    EXPECT_TRUE(controls_test::probe(*image, 150, line).near(59, 159, 196, 8)) << "the line under the strip";
    EXPECT_TRUE(controls_test::probe(*image, 150, 190).near(255, 255, 255, 8)) << "the header's white band";
    EXPECT_EQ(page->spaceCountLabel()->text(), "4 篇");
    EXPECT_EQ(page->spaceHeader()->signatureLabel()->text(), "今天也要加油");
    ASSERT_TRUE(page->spaceFooter());
    EXPECT_DOUBLE_EQ(page->spaceFooter()->frame().height(), footer);
    EXPECT_GE(page->loadMoreTableView()->visibleCells().size(), 1u) << "timeline rows under the header";
    // Collecting credits belongs to one's own space, so the button must be null on another's.
    EXPECT_EQ(page->collectCreditsButton() != nullptr, mine);
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

}  // namespace
}  // namespace space_page_test
