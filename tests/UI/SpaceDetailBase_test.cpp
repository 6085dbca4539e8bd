// The base of the space post pages, through a small page of its own: the requests of creation
// by space kind, the result table (post detail, first and older comment pages, likes, shares,
// comments, deletes) keeping the bar and the counters in step, results of other posts leaving
// the page alone, the ball-post rules, the share texts and document, the load-more guards on
// the mock clock, and the caught-ball pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Renderer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Controllers/SpaceDetailBaseChildController.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/SpaceCommentCell.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "UI/Xiuqiu/Controllers/EditCouplePostController.h"
#include "UI/Xiuqiu/Views/BollGettedView.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace space_detail_base_test {
namespace {

using base::Value;

// The viewer and the post's owner are different users, so pages open from a stranger's side unless
// a test signs in as kOwner.
constexpr const char* kMe = "20001";
constexpr const char* kOwner = "20002";
constexpr const char* kPost = "p1";

// The smallest page on the base: a header holding the bar, wired as pages wire it.
class BasePage : public SpaceDetailBaseChildController {
  BASE_DECLARE_CLASS(BasePage)

 public:
  using SpaceDetailBaseChildController::SpaceDetailBaseChildController;
  // The bar is created on the first call only. Later calls move the same bar into the new header,
  // so its counts and titles survive a rebuilt header; only its frame is set again for the new
  // width.
  std::shared_ptr<ui::View> createHeader() override {
    auto header = ui::View::create(gfx::Rect(0, 0, view()->bounds().width(), 80));
    if (!functionView()) {
      setFunctionView(SocialFunctionView::create(gfx::Rect(0, 0, header->bounds().width(), 36)));
      // The page holds the bar, the bar its button and the button this closure, so a strong
      // pointer here would be a cycle that keeps the page alive. shared_from_this() also needs the
      // page to be owned by a shared_ptr already, which rules out building the header in the
      // constructor.
      std::weak_ptr<BasePage> weak = std::static_pointer_cast<BasePage>(shared_from_this());
      functionView()->loveBtn()->addTarget(weak, [weak](ui::Control&) {
        if (auto page = weak.lock()) page->actionCommendate();
      }, ui::kControlEventTouchUpInside);
    }
    functionView()->setFrame(gfx::Rect(0, 40, header->bounds().width(), 36));
    header->addSubview(functionView());
    ++headers;
    return header;
  }
  int headers = 0;
};
// The registered name is what topName() reads back, so tests can compare the top screen with
// "BasePage".
BASE_REGISTER_CLASS(BasePage, SpaceDetailBaseChildController)

// Records what is sent; answers the stored comment rows.
class Bus : public MessageHandle {
 public:
  // Reads of stored comments are answered at once and logged in reads, apart from sent, so tests
  // that count requests are not disturbed by them. Other messages get an empty value; their
  // replies are played in later by calling handleMessage on the page.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kSpaceMsgReadCommentRows) {
      reads.push_back(arg.stringValue());
      // Hands out a copy, so nothing a page does to its answer can change the rows the next page
      // will read.
      return rows.copy();
    }
    sent.push_back({type, arg});
    return {};
  }
  // Returns the arguments of one message type in the order they were sent, so a count of 0 or 1
  // shows whether a request went out and whether it went out twice.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  std::vector<std::string> reads;
  Value rows = Value::array();
};

// Builds a row in the store's own key names, with every member as text, including floor, time and
// status. The name follows the publisher: kMe is 小周, anyone else 小刚.
Value commentRow(const std::string& id, const std::string& publisher, const std::string& text,
                 const std::string& floor = "1") {
  return Value::dictionary({{"_space_comments_id", Value(id)},
                            {"_space_comments_message", Value(kPost)},
                            {"_space_comments_publisher", Value(publisher)},
                            {"_space_comments_name", Value(publisher == kMe ? "小周" : "小刚")},
                            {"_space_comments_content_message", Value(text)},
                            {"_space_comments_floor", Value(floor)},
                            {"_space_comments_time", Value("1400000760000")},
                            {"_space_comments_status", Value("0")}});
}

// Fills a post that counts as complete, with publisher and time set. A caller may pass its own
// record, such as a DMCampusSpace, to test rules that go by the record's class and not by
// spaceType.
std::shared_ptr<DMPersonalSpace> post(int spaceType = 0, int messageType = 0,
                                      std::shared_ptr<DMPersonalSpace> record = nullptr) {
  auto p = record ? record : base::make<DMPersonalSpace>();
  p->messageId = kPost;
  p->owner = kOwner;
  p->publisher = kOwner;
  p->name = "小红";
  p->spaceType = spaceType;
  p->messageType = messageType;
  p->setTime("1400000700000");
  p->setContent("今天的晚霞真好看");
  return p;
}

// A reply as the engine hands it on: the members plus the URL it answers.
Value reply(const std::string& url, Value spacemessage = Value()) {
  Value r = Value::dictionary({{"VxUploadModule_url", Value(url)}});
  // The member is left out, not set to an empty value, when there is none, so failures and bare
  // acknowledgements reach the page with nothing but their URL.
  if (spacemessage.isPresent()) r.set("spacemessage", spacemessage);
  return r;
}

// The %@ marks are filled in order with the owner and the id. "p12" gives
// /myspace/20002/myspace/p12/comment?limit=20&after=1, an address that contains "p1" without
// belonging to that post.
std::string commentsURL(const std::string& id) {
  return ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&after=1", {kOwner, id});
}

class SpaceDetailBaseTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drops the session an earlier test may have left, before signIn() fills a new one. Pages read
    // the account through this singleton, so it has to be ready before any page is made.
    CampusSingleton::releaseInstance();
    signIn(kMe);
    bus_ = std::make_shared<Bus>();
    // The bus must be registered before a page is constructed, because the constructor already
    // reads the stored comments and asks for the post.
    Global::registerMessageHandle(bus_);
    previousToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
    StandInScreen::registerStandIns();
    // Puts a plain screen at the bottom of the stack. A page that pops itself then leaves
    // "BaseTabrinController" on top, which is how the tests recognise the pop.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(previousToasts_);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // An empty user makes a guest: the account is still set, with an empty id, but the student value
  // is absent. It may be called while a page is open to change the viewer under it.
  void signIn(const std::string& user) {
    auto account = base::make<DMAccount>();
    account->userID = user;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(
        user.empty() ? Value() : Value::dictionary({{"user_id", Value(user)}, {"name", Value("小周")}}));
  }
  // Pushes the page first and loads its view afterwards, then settles so that the work started by
  // both has run before the test looks. The constructor's requests are on the bus by then too.
  std::shared_ptr<BasePage> open(std::shared_ptr<DMPersonalSpace> p, bool withPublisher = true) {
    auto page = base::make<BasePage>(p, withPublisher ? UserInfo::userInfoWithUserID(kOwner, "小红", "") : nullptr);
    nav_->pushViewController(page, false);
    page->viewDidLoadWithMaxSize(gfx::Size(296, 400));
    settle();
    return page;
  }
  // The post detail and the first comment page as the server answers them.
  void answerOpening(BasePage& page, Value realtime = Value()) {
    // The detail has to come first, since it is what makes the page ask for comments. Without
    // realtime the comment page still counts as answered but brings no counters, so the bar keeps
    // what it had.
    Value detail = Value::dictionary({{"message", Value(kPost)}, {"owner", Value(kOwner)},
                                      {"content", Value::dictionary({{"publisher", Value(kOwner)},
                                                                     {"name", Value("小红")},
                                                                     {"time", Value("1400000700000")}})}});
    // The URL is derived from the page's own post, so this works for any post a test opens.
    page.handleMessage(kSpaceMsgPost, 0, reply(SpaceDetailBaseChildController::postURL(*page.msg()), detail));
    Value s = Value::dictionary({{"message", Value(kPost)}});
    if (realtime.isPresent()) s.set("realtimeInfo", realtime);
    page.handleMessage(kSpaceMsgCommentsFirst, 0, reply(commentsURL(kPost), s));
  }
  // Gives an empty string when the top screen is not a BaseViewController, so a comparison fails
  // cleanly instead of dereferencing null.
  std::string topName() const {
    auto* screen = dynamic_cast<BaseViewController*>(nav_->topViewController().get());
    return screen ? screen->getClass()->name() : "";
  }
  // Runs through all subviews and keeps the last match, which is the tip added most recently. An
  // empty string means no tip has been shown.
  static std::string lastTip(BasePage& page) {
    std::string text;
    for (const auto& sub : page.clipView()->subviews())
      if (auto tips = std::dynamic_pointer_cast<TipsView>(sub)) text = tips->textLb().text();
    return text;
  }
  static LoadMoreTableFooterView& footer(BasePage& page) { return *page.loadMoreTableView()->loadMoreFooter(); }
  std::string lastToast() const { return toasts_.empty() ? "" : toasts_.back(); }

  std::shared_ptr<Bus> bus_;
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter previousToasts_;
};

TEST_F(SpaceDetailBaseTest, CreationAsksForThePostAndTheCommentsOfItsSpaceKind) {
  struct Case {
    int spaceType;
    std::string commentURL;
  };
  // Kinds 1 and 5 share the group address, 0 and 4 have their own, and 2, 3 and 6 have none. The
  // order of the query parts differs between kinds and is compared literally.
  const Case cases[] = {
      {0, ApiURL::user("/myspace/20002/myspace/p1/comment?limit=20&after=1")},
      {1, ApiURL::user("/enterprise/1/group/20002/spacemessage/p1/comment?after=1&limit=30")},
      {5, ApiURL::user("/enterprise/1/group/20002/spacemessage/p1/comment?after=1&limit=30")},
      {4, ApiURL::user("/campus/myspace/20002/p1/comment?after=1&limit=20")},
      {2, ""},
      {3, ""},
      {6, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spaceType);
    // Creating a page is enough to send, so the log is emptied before each one. The pages here are
    // never pushed and have no view.
    bus_->sent.clear();
    bus_->reads.clear();
    auto page = base::make<BasePage>(post(c.spaceType), nullptr);
    EXPECT_EQ(bus_->reads, std::vector<std::string>{kPost}) << "the stored comments at once";
    ASSERT_EQ(bus_->args(kSpaceMsgPost).size(), 1u);
    // The detail address is the same for all kinds; only the comment address depends on the space.
    EXPECT_EQ(bus_->args(kSpaceMsgPost)[0].stringValue(), ApiURL::user("/myspace/20002/p1"));
    EXPECT_EQ(page->commentUrl(), c.commentURL);
    EXPECT_TRUE(bus_->args(kSpaceMsgCommentsFirst).empty()) << "not before the post detail";
    // The reply carries nothing but the id. It is enough to release the held-back comment request,
    // and for a kind with an address also to mark the post as complete.
    page->handleMessage(kSpaceMsgPost, 0, reply(ApiURL::user("/myspace/20002/p1"),
                                               Value::dictionary({{"message", Value(kPost)}})));
    const auto first = bus_->args(kSpaceMsgCommentsFirst);
    if (c.commentURL.empty()) {
      EXPECT_TRUE(first.empty()) << "no comment request without an address";
      EXPECT_FALSE(page->spaceMessageCompleted()) << "a kind the page cannot fill";
    } else {
      ASSERT_EQ(first.size(), 1u);
      EXPECT_EQ(first[0].stringValue(), c.commentURL);
      EXPECT_TRUE(page->spaceMessageCompleted());
      EXPECT_EQ(page->msg()->spaceType, c.spaceType) << "the kind is kept through the fill";
    }
  }
  // Complete at creation only with a publisher and a time.
  EXPECT_TRUE(base::make<BasePage>(post(), UserInfo::userInfoWithUserID(kOwner, "", ""))->spaceMessageCompleted());
  // Same publisher as above but an empty time: one missing member is enough to make the post
  // incomplete.
  auto bare = post();
  bare->setTime("");
  EXPECT_FALSE(base::make<BasePage>(bare, UserInfo::userInfoWithUserID(kOwner, "", ""))->spaceMessageCompleted());
}

// The class of the record decides here. A group record of kind 1 uses the /myspace path, although
// its first page comes from /enterprise, and differs from a plain record only in the order of the
// query. With before=0 the paging starts from no known comment.
TEST_F(SpaceDetailBaseTest, OlderCommentPagesByRecordClass) {
  EXPECT_EQ(SpaceDetailBaseChildController::olderCommentPageURL(*post(4, 0, base::make<DMCampusSpace>())),
            ApiURL::user("/campus/myspace/20002/p1/comment?before=0&limit=20"));
  EXPECT_EQ(SpaceDetailBaseChildController::olderCommentPageURL(*post(1, 0, base::make<DMGroupSpace>())),
            ApiURL::user("/myspace/20002/myspace/p1/comment?before=0&limit=20"));
  EXPECT_EQ(SpaceDetailBaseChildController::olderCommentPageURL(*post()),
            ApiURL::user("/myspace/20002/myspace/p1/comment?limit=20&before=0"));
}

TEST_F(SpaceDetailBaseTest, PostDetailResults) {
  const std::string url = ApiURL::user("/myspace/20002/p1");
  struct Case {
    const char* name;
    int result;
    Value arg;
    bool filled;
    bool asksComments;
    bool gone;
  };
  // "p12" begins with "p1", so a page that only searched for its id inside another would take
  // these replies for its own. A reply of the wrong shape fills nothing but still lets the
  // comments be requested, whereas a failure other than 19 stops there.
  const Case cases[] = {
      {"this post", 0, reply(url, Value::dictionary({{"message", Value(kPost)}, {"content", Value::dictionary({{"name", Value("新名字")}})}})), true, true, false},
      {"another post", 0, reply(url, Value::dictionary({{"message", Value("p12")}, {"content", Value::dictionary({{"name", Value("新名字")}})}})), false, false, false},
      {"deleted (text)", 0, reply(url, Value::dictionary({{"message", Value(kPost)}, {"delete", Value("true")}})), false, false, true},
      {"deleted (boolean)", 0, reply(url, Value::dictionary({{"message", Value(kPost)}, {"delete", Value(true)}})), false, false, true},
      {"gone", 19, reply(url), false, false, true},
      {"another post gone", 19, reply(ApiURL::user("/myspace/20002/p12")), false, false, false},
      {"a reply of the wrong shape", 0, reply(url, Value("junk")), false, true, false},
      {"another failure", 3, reply(url), false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    toasts_.clear();
    auto page = open(post());
    EXPECT_EQ(topName(), "BasePage");
    // The page reacts but never claims the message, so the return value is false even when the
    // post is gone.
    EXPECT_FALSE(page->handleMessage(kSpaceMsgPost, c.result, c.arg));
    // The post starts out as 小红, so the new name can only come from the reply's content.
    EXPECT_EQ(page->msg()->name == "新名字", c.filled);
    EXPECT_EQ(bus_->args(kSpaceMsgCommentsFirst).size(), c.asksComments ? 1u : 0u);
    // Lets the delayed pop happen. Without it a gone page would still be on top when its name is
    // checked.
    settle();
    EXPECT_EQ(lastToast(), c.gone ? SpaceDetailBaseChildController::kPostGoneToast : "");
    EXPECT_EQ(topName(), c.gone ? "BaseTabrinController" : "BasePage") << "popped a second after the toast";
    // A gone page has already left the stack. The others are popped here so that the next case
    // starts from the bottom screen again.
    if (!c.gone) {
      nav_->popViewControllerAnimated(false);
      settle();
    }
  }
}

TEST_F(SpaceDetailBaseTest, TopicDetailBecomesATopic) {
  auto page = open(post(0, DMPersonalSpace::kNoTitleMessageType));
  page->handleMessage(kSpaceMsgPost, 0, reply(ApiURL::user("/myspace/20002/p1"),
                                             Value::dictionary({{"message", Value(kPost)}, {"message_type", Value(15)}})));
  // The fill swaps the record for one of another class, so msg() returns a different object than
  // the one passed in. Code that keeps the old pointer would go on reading a post the page no
  // longer uses.
  EXPECT_TRUE(std::dynamic_pointer_cast<DMTopic>(page->msg()));
  EXPECT_TRUE(page->isTopicDetail());
  // The reply names no space kind, so the new record must take it over from the old one.
  EXPECT_EQ(page->msg()->spaceType, 0);
}

TEST_F(SpaceDetailBaseTest, FirstCommentPageMergesCountersAndALikedPostSendsNoLike) {
  auto page = open(post());
  // Numbers and text are mixed on purpose: the count 7 is a number and "4" is text, and both must
  // be read as counts.
  const Value realtime = Value::dictionary({{"commendation_count", Value(7)}, {"comment_count", Value("4")},
                                            {"share_count", Value(2)}, {"commendation_flag", Value("true")},
                                            {"share_flag", Value("false")}});
  // Another post's page, even one whose id holds this one's, changes nothing.
  for (const char* other : {"p12", "xp1"}) {
    // "p12" holds the id at its start and "xp1" at its end, so neither a prefix nor a suffix match
    // will do. The reply carries counters and "all", both of which would show if it were taken.
    Value s = Value::dictionary({{"message", Value(other)}, {"realtimeInfo", realtime}, {"all", Value("true")}});
    page->handleMessage(kSpaceMsgCommentsFirst, 0, reply(commentsURL(other), s));
  }
  EXPECT_TRUE(page->isFirstRequest());
  EXPECT_EQ(page->functionView()->getCommendationCount(), 0);
  EXPECT_FALSE(footer(*page).noMoreData() && !page->spaceCommentsArr().empty());

  answerOpening(*page, realtime);
  EXPECT_FALSE(page->isFirstRequest());
  EXPECT_EQ(page->functionView()->loveBtn()->titleForState(ui::kControlStateNormal), "已喜欢");
  EXPECT_EQ(page->functionView()->getCommendationCount(), 7);
  EXPECT_EQ(page->functionView()->getCommentCount(), 4);
  EXPECT_EQ(page->functionView()->getShareCount(), 2);
  // The counters live in two forms that must agree: integers on the post, and text in the realtime
  // record, where 7 is kept as "7".
  EXPECT_EQ(page->msg()->commentCount, 4);
  ASSERT_TRUE(page->msg()->realtimeInfo());
  EXPECT_EQ(page->msg()->realtimeInfo()->commendation_flag, "true");
  ASSERT_TRUE(page->realTime());
  EXPECT_EQ(page->realTime()->commendation_count, "7");

  bus_->sent.clear();
  // The tap itself has to succeed, so a liked button stays enabled; it is the page's own check of
  // the flag that holds the request back.
  ASSERT_TRUE(driver_->tap(*page->functionView()->loveBtn()));
  EXPECT_TRUE(bus_->args(kTaskMsgPraiseNewsAgain).empty()) << "liked already";

  // "all" ends the paging; status 2 moves the post to the kind the server names.
  Value all = Value::dictionary({{"message", Value(kPost)}, {"all", Value("true")}, {"space_type", Value("4")}});
  // Result 2 is a failure, yet "all" and the space kind in its body are still used. The kind
  // arrives as the text "4" and is stored as the number 4.
  page->handleMessage(kSpaceMsgCommentsFirst, 2, reply(commentsURL(kPost), all));
  EXPECT_TRUE(footer(*page).noMoreData());
  EXPECT_EQ(page->msg()->spaceType, 4);
  EXPECT_EQ(page->functionView()->getCommendationCount(), 7) << "a failure leaves the counters";
}

// The viewer's share is the server's to remember: a page opened again (a reload, a later run)
// reads it from the first comment page, as the like, and a share answered on the page marks the
// post so that the page read again agrees.
TEST_F(SpaceDetailBaseTest, TheSharedTitleComesBackWithTheFirstCommentPage) {
  struct Case {
    const char* name;
    Value flag;  // "share_flag" of the page; absent: not sent
    bool sharedHere;
    const char* title;
  };
  const Case cases[] = {
      {"shared before", Value("true"), false, "已分享"},
      {"shared before, as a boolean", Value(true), false, "已分享"},
      {"not shared", Value("false"), false, "分享"},
      {"no flag sent", Value(), false, "分享"},
      {"shared on this page, the page then read again", Value("true"), true, "已分享"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open(post());
    // Here the server first says "not shared" with 4 shares, and then a share is reported. The
    // flag must turn to "true" on the post itself, before any new page of comments confirms it.
    if (c.sharedHere) {
      answerOpening(*page, Value::dictionary({{"share_count", Value(4)}, {"share_flag", Value("false")}}));
      page->handleMessage(kTaskMsgShareReported, 0, reply(ApiURL::user("/campus/myspace/newshare/p1?type=1")));
      EXPECT_EQ(page->functionView()->shareBtn()->titleForState(ui::kControlStateNormal), "已分享");
      EXPECT_EQ(page->msg()->shareFlag, "true");
    }
    // The count changes to 5 in each case, which proves that the second reply was really merged,
    // whatever the flag says. A missing flag is left out of the reply altogether.
    Value realtime = Value::dictionary({{"share_count", Value(5)}});
    if (c.flag.isPresent()) realtime.set("share_flag", c.flag);
    answerOpening(*page, realtime);
    EXPECT_EQ(page->functionView()->shareBtn()->titleForState(ui::kControlStateNormal), c.title);
    EXPECT_EQ(page->functionView()->getShareCount(), 5);
    EXPECT_EQ(page->msg()->shareFlag == "true", std::string(c.title) == "已分享") << "flag and title agree";
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

// Plays a series of results into one open page and checks the bar, the post's integers and the
// realtime text after each. They are separate stores of the same counts, and updating only one of
// them would let the page drift.
TEST_F(SpaceDetailBaseTest, LikesSharesCommentsAndDeletesKeepBarAndCountersInStep) {
  auto page = open(post());
  answerOpening(*page, Value::dictionary({{"commendation_count", Value(3)}, {"comment_count", Value(2)},
                                          {"share_count", Value(0)}, {"commendation_flag", Value("false")}}));
  const std::string praise = ApiURL::user("/campus/myspace/praise/space_message/p1?version=1");
  struct Step {
    const char* name;
    int type;
    int result;
    std::string url;
    // What handleMessage should return. A like result for this post is claimed even when it was
    // refused; shares, comments and deletes are passed on for others to handle.
    bool claimed;
    int likes, comments, shares;
    const char* likeTitle;
    const char* shareTitle;
  };
  // The steps share one page, so the numbers are running totals and the order matters. From 3
  // likes, 2 comments and 0 shares, the like makes 4, the two shares make 2, the comment makes 3
  // and its deletion 2 again. A step put in between shifts all totals after it.
  const Step steps[] = {
      {"like refused", kTaskMsgPraiseNewsAgain, 5, praise, true, 3, 2, 0, "喜欢", "分享"},
      {"like of another post", kTaskMsgPraiseNewsAgain, 0, ApiURL::user("/campus/myspace/praise/space_message/p12?version=1"), false, 3, 2, 0, "喜欢", "分享"},
      {"liked", kTaskMsgPraiseNewsAgain, 0, praise, true, 4, 2, 0, "已喜欢", "分享"},
      {"liked again: counted once", kTaskMsgPraiseNewsAgain, 0, praise, true, 4, 2, 0, "已喜欢", "分享"},
      {"shared to the hall", kTaskMsgShareToCampusSpace, 0, ApiURL::user("/campus/myspace/share/p1/9"), false, 4, 2, 1, "已喜欢", "已分享"},
      {"shared to one's space", kTaskMsgShareToPersonalSpace, 0, ApiURL::user("/myspace/share/p1"), false, 4, 2, 2, "已喜欢", "已分享"},
      {"share of another post", kTaskMsgShareReported, 0, ApiURL::user("/myspace/share/xp1"), false, 4, 2, 2, "已喜欢", "已分享"},
      {"share failed", kTaskMsgShareToPersonalSpace, 1, ApiURL::user("/myspace/share/p1"), false, 4, 2, 2, "已喜欢", "已分享"},
      {"commented", kTaskMsgPublishSpaceComment, 0, ApiURL::user("/myspace/20002/p1/comment"), false, 4, 3, 2, "已喜欢", "已分享"},
      {"comment on another post", kTaskMsgPublishSpaceComment, 0, ApiURL::user("/myspace/20002/p12/comment"), false, 4, 3, 2, "已喜欢", "已分享"},
      {"comment deleted", kSpaceMsgDeleteComment, 0, ApiURL::user("/myspace/p1/c9"), false, 4, 2, 2, "已喜欢", "已分享"},
      {"delete refused", kSpaceMsgDeleteComment, 1, ApiURL::user("/myspace/p1/c9"), false, 4, 2, 2, "已喜欢", "已分享"},
      {"delete on another post", kSpaceMsgDeleteComment, 0, ApiURL::user("/myspace/p12/c9"), false, 4, 2, 2, "已喜欢", "已分享"},
      // Another post's comment numbered like this post, and the comment list's own address.
      {"a comment named like the post", kSpaceMsgDeleteComment, 0, ApiURL::user("/myspace/p12/p1"), false, 4, 2, 2, "已喜欢", "已分享"},
      {"no delete's address", kSpaceMsgDeleteComment, 0, ApiURL::user("/myspace/20002/myspace/p1/comment"), false, 4, 2, 2, "已喜欢", "已分享"},
  };
  auto& bar = *page->functionView();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(page->handleMessage(s.type, s.result, reply(s.url)), s.claimed);
    EXPECT_EQ(bar.getCommendationCount(), s.likes);
    EXPECT_EQ(bar.getCommentCount(), s.comments);
    EXPECT_EQ(bar.getShareCount(), s.shares);
    EXPECT_EQ(bar.loveBtn()->titleForState(ui::kControlStateNormal), s.likeTitle);
    EXPECT_EQ(bar.shareBtn()->titleForState(ui::kControlStateNormal), s.shareTitle);
    // Fetched again in each step, because a result may replace the post's record.
    const auto& m = *page->msg();
    EXPECT_EQ(m.commendationCount, s.likes);
    EXPECT_EQ(m.commentCount, s.comments);
    EXPECT_EQ(m.shareCount, s.shares);
    ASSERT_TRUE(m.realtimeInfo());
    EXPECT_EQ(m.realtimeInfo()->commendation_count, std::to_string(s.likes));
    EXPECT_EQ(m.realtimeInfo()->comment_count, std::to_string(s.comments));
    EXPECT_EQ(m.realtimeInfo()->share_count, std::to_string(s.shares));
    // The flag decides whether a later tap sends a like, and the title is what the viewer sees; a
    // mismatch would make the button act against its label.
    EXPECT_EQ(m.commendationFlag == "true", std::string(s.likeTitle) == "已喜欢") << "flag and title agree";
  }
  EXPECT_TRUE(bus_->args(kTaskMsgDeleteConfirmed).empty()) << "the root finishes deletes";
}

TEST_F(SpaceDetailBaseTest, LikeTapSendsOnceWhilePendingAndAGuestGetsTheLoginPrompt) {
  auto page = open(post());
  auto love = page->functionView()->loveBtn();
  ASSERT_TRUE(driver_->tap(*love));
  ASSERT_EQ(bus_->args(kTaskMsgPraiseNewsAgain).size(), 1u);
  EXPECT_EQ(bus_->args(kTaskMsgPraiseNewsAgain)[0].stringValue(),
            ApiURL::user("/campus/myspace/praise/space_message/p1?version=1"));
  // Disabling the button until the answer comes keeps a quick second tap from sending a second
  // like. A failed answer has to enable it again, or the viewer could never retry.
  EXPECT_FALSE(love->isEnabled());
  driver_->tap(*love);
  EXPECT_EQ(bus_->args(kTaskMsgPraiseNewsAgain).size(), 1u) << "disabled while pending";
  page->handleMessage(kTaskMsgPraiseNewsAgain, 1, reply(ApiURL::user("/campus/myspace/praise/space_message/p1?version=1")));
  EXPECT_TRUE(love->isEnabled());

  // The viewer turns into a guest while the page stays open, so the page has to look at the
  // session at the time of the action and not when it was created.
  signIn("");
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  bus_->sent.clear();
  root_->results.clear();
  // Called directly, not through the button, so the guest check is tested in the action itself.
  // The like and the comment each give one refusal, hence two results, and nothing reaches the
  // bus.
  page->actionCommendate();
  page->actionComment();
  settle();
  EXPECT_TRUE(bus_->sent.empty());
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 2u);
  EXPECT_EQ(topName(), "BasePage");
  page->actionShare();
  settle();
  EXPECT_EQ(rootResults(kTaskMsgShowSharePad).size(), 1u) << "guests share";
}

TEST_F(SpaceDetailBaseTest, OlderCommentPagesTipsAndGuardsOnTheMockClock) {
  // No comments: a pull does not start.
  auto empty = open(post());
  // With no stored comments there is nothing older to ask for, so the footer is closed from the
  // start.
  EXPECT_TRUE(footer(*empty).noMoreData());
  EXPECT_FALSE(empty->LoadMoreTableShouldBegin(footer(*empty)));
  nav_->popViewControllerAnimated(false);
  settle();

  // Set before the page is made, because the constructor reads the rows.
  bus_->rows = Value::array({commentRow("c2", kOwner, "第二条", "2"), commentRow("c1", kMe, "第一条", "1")});
  auto page = open(post());
  ASSERT_EQ(page->spaceCommentsArr().size(), 2u);
  EXPECT_EQ(page->spaceCommentsArr()[0]->commentId, "c2") << "the store's order, newest first";
  EXPECT_FALSE(footer(*page).noMoreData());
  EXPECT_TRUE(page->LoadMoreTableShouldBegin(footer(*page)));
  // Before the first page has answered: the footer stops a second later, nothing is sent.
  bus_->sent.clear();
  // The pull is played by hand: starting the animation and triggering the load are separate calls,
  // so the test makes both.
  footer(*page).startAnimatingWithScrollView(*page->loadMoreTableView());
  page->loadMoreTableFooterDidTriggerLoadMore(footer(*page));
  EXPECT_TRUE(footer(*page).isLoading());
  // 0.9 s and then another 0.2 s bracket the one-second delay: the footer must still be turning at
  // 0.9 and have stopped by 1.1.
  env_.fastForwardBy(0.9);
  EXPECT_TRUE(footer(*page).isLoading());
  env_.fastForwardBy(0.2);
  EXPECT_FALSE(footer(*page).isLoading());
  EXPECT_TRUE(bus_->args(kSpaceMsgCommentsOlder).empty());

  answerOpening(*page);
  const std::string older = ApiURL::user("/myspace/20002/myspace/p1/comment?limit=20&before=0");
  // Makes a reply with n comments that hold only an id. That is enough here, since the page uses
  // the reply for its tip and its end mark, not to fill the list.
  auto comments = [](int n) {
    Value list = Value::array();
    for (int i = 0; i < n; ++i) list.append(Value::dictionary({{"id", Value(std::to_string(i))}}));
    return list;
  };
  struct Case {
    const char* name;
    int result;
    Value s;
    std::string tip;
    bool ends;
  };
  // Three comments keep the paging open. A reply with one comment is treated like an empty one: it
  // gives the "nothing new" tip and closes the footer. A failure only tips, so the viewer may pull
  // again.
  const Case cases[] = {
      {"three more", 0, Value::dictionary({{"comments", comments(3)}}), "更新3条新数据", false},
      {"failure", 1, Value(), "数据请求失败！", false},
      {"none", 0, Value::dictionary({{"comments", comments(0)}}), "没有更新数据", true},
      {"one", 0, Value::dictionary({{"comments", comments(1)}}), "没有更新数据", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a page that may still pull.
    auto fresh = open(post());
    // Needed before the pull: until the first comment page has answered, the trigger sends
    // nothing.
    answerOpening(*fresh);
    bus_->sent.clear();
    fresh->loadMoreTableFooterDidTriggerLoadMore(footer(*fresh));
    ASSERT_EQ(bus_->args(kSpaceMsgCommentsOlder).size(), 1u);
    EXPECT_EQ(bus_->args(kSpaceMsgCommentsOlder)[0].stringValue(), older);
    // Another post's older page neither stops this footer nor tips.
    footer(*fresh).startAnimatingWithScrollView(*fresh->loadMoreTableView());
    // An empty page for "p12" would stop the footer, show a tip and end the paging if it were
    // mistaken for this post's.
    fresh->handleMessage(kSpaceMsgCommentsOlder, 0, reply(ApiURL::user("/myspace/20002/myspace/p12/comment?before=0"),
                                                          Value::dictionary({{"comments", comments(0)}})));
    EXPECT_TRUE(footer(*fresh).isLoading());
    EXPECT_EQ(lastTip(*fresh), "");
    fresh->handleMessage(kSpaceMsgCommentsOlder, c.result, reply(older, c.s));
    EXPECT_FALSE(footer(*fresh).isLoading());
    EXPECT_EQ(lastTip(*fresh), c.tip);
    EXPECT_EQ(footer(*fresh).noMoreData(), c.ends);
    EXPECT_EQ(fresh->LoadMoreTableShouldBegin(footer(*fresh)), !c.ends) << "paging ends for the page's life";
    // Still the two rows of the store. New comments become visible only after they are saved and a
    // store message makes the page read again.
    EXPECT_EQ(fresh->spaceCommentsArr().size(), 2u) << "replies only go to the store";
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(SpaceDetailBaseTest, StoreChangesReReadTheComments) {
  auto page = open(post());
  EXPECT_TRUE(page->spaceCommentsArr().empty());
  // Changed after the page has opened, so the new row can only appear through a fresh read.
  bus_->rows = Value::array({commentRow("c1", kOwner, "新评论")});
  for (int type : {kSpaceMsgSaveCommentsFirst, kSpaceMsgSaveCommentsOlder, kSpaceMsgCommentsChanged,
                   kTaskMsgReloadPostComments}) {
    SCOPED_TRACE(type);
    bus_->reads.clear();
    // The messages carry no argument, so the page reads by its own post id. It leaves them
    // unclaimed, and exactly one read follows from each.
    EXPECT_FALSE(page->handleMessage(type, 0, Value()));
    EXPECT_EQ(bus_->reads, std::vector<std::string>{kPost});
  }
  ASSERT_EQ(page->spaceCommentsArr().size(), 1u);
  EXPECT_EQ(page->loadMoreTableView()->numberOfRowsInSection(0), 1u);
  // 700124 is the hall's older-page save here, not a comment deletion.
  page->handleMessage(kTaskMsgSaveOlderCampusPosts, 0, reply(ApiURL::user("/myspace/p1/c1")));
  EXPECT_EQ(page->functionView()->getCommentCount(), 0);
}

TEST_F(SpaceDetailBaseTest, ReportAndBrowseAndDeletedPost) {
  auto page = open(post(0, 7));
  ASSERT_TRUE(page->reportButton());
  ASSERT_TRUE(driver_->tap(*page->reportButton()));
  ASSERT_EQ(bus_->args(kTaskMsgReportPost).size(), 1u);
  // The report is an array of the message type, then the post id. Both are text, although the type
  // is an integer on the post.
  EXPECT_EQ(base::Json::write(bus_->args(kTaskMsgReportPost)[0]), R"(["7","p1"])");
  page->actionBrowseResource();
  settle();
  EXPECT_EQ(rootResults(kTaskMsgBrowseResource).size(), 1u);
  // The post itself deleted elsewhere: another post's delete leaves the page.
  page->handleMessage(kSpaceMsgDeleteOwnPost, 0, reply(ApiURL::user("/myspace/p12")));
  // A hall post of the space "p1", and a comment "p1" of another post: neither is this post.
  page->handleMessage(kSpaceMsgDeleteCampusPost, 0, reply(ApiURL::user("/campus/myspace/p1/p12")));
  // In a delete address the part right after /myspace/ is the post. Here that is "p12", and "p1"
  // is only the comment.
  page->handleMessage(kSpaceMsgDeleteOwnPost, 0, reply(ApiURL::user("/myspace/p12/p1")));
  // A wrongly accepted delete would pop the page with a delay, so the check must wait for that to
  // have had time to happen.
  settle();
  EXPECT_EQ(topName(), "BasePage");
  page->handleMessage(kSpaceMsgDeleteOwnPost, 0, reply(ApiURL::user("/myspace/p1")));
  settle();
  EXPECT_EQ(topName(), "BaseTabrinController");
}

TEST_F(SpaceDetailBaseTest, BallPostRules) {
  // Row 0 is from user 20003, who is neither of the viewers, so selecting it below tests answering
  // somebody else's comment in all three cases.
  bus_->rows = Value::array({commentRow("c2", "20003", "抢！", "2"), commentRow("c1", kMe, "我也抢", "1")});
  struct Case {
    const char* name;
    const char* viewer;
    bool luckyShown;
    const char* commentTitle;
    bool answersOthers;
  };
  const Case cases[] = {
      {"another user, not caught", kMe, false, "抢绣球", false},
      {"another user, caught", kMe, true, "评论", false},
      {"the owner", kOwner, false, "抢绣球", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before the page is made, since the comment title and the right to answer depend on who
    // is looking.
    signIn(c.viewer);
    auto ball = post(0, SpaceDetailBaseChildController::kBallMessageType);
    // The lucky number needs both values: the entry "19" set to true and the item with the number.
    // Without them the ball is shown with no number on it.
    if (c.luckyShown) {
      ball->messageInfo = Value::dictionary({{"19", Value("true")}});
      ball->extendInfo = Value::dictionary({{"item", Value("8")}});
    }
    auto page = base::make<BasePage>(ball, UserInfo::userInfoWithUserID(kOwner, "小红", ""));
    // The dig button is set by hand and before the view loads, so that loading has a button to
    // hide for a ball post.
    page->setDigBtn(ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 40, 40)));
    nav_->pushViewController(page, false);
    page->viewDidLoadWithMaxSize(gfx::Size(296, 400));
    settle();
    EXPECT_TRUE(page->digBtn()->isHidden());
    ASSERT_TRUE(page->bollView());
    {
      // The ball is round in its 40 x 60 frame: nothing of it in the frame's top strip, above
      // the middle 40 x 40 square, where a ball stretched to the frame's height would show.
      auto drawn = ui::renderToImage(*page->bollView(), 1);
      ASSERT_TRUE(drawn);
      // In a 40 x 60 frame a centred 40 x 40 square begins at y = 10, so rows 0 to 8 keep one row
      // clear of the ball's edge. The threshold of 40 out of 255 ignores faint edge pixels. Row 30
      // is the middle and must have ink, so an empty drawing cannot pass.
      int topInk = 0;
      int middleInk = 0;
      for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 9; ++y) topInk += (drawn->pixelAt(x, y) >> 24) > 40;
        middleInk += (drawn->pixelAt(x, 30) >> 24) > 40;
      }
      EXPECT_EQ(0, topInk);
      EXPECT_GT(middleInk, 0);
    }
    // Only the beginning is compared, because the title may go on after the word, for instance
    // with a count.
    EXPECT_EQ(page->functionView()->commentBtn()->titleForState(ui::kControlStateNormal).find(c.commentTitle), 0u);
    bool foundNumber = false;
    // Walks the whole view tree under the ball with an explicit stack, so the check does not
    // depend on how deep the number's label sits.
    std::vector<std::shared_ptr<ui::View>> stack{page->bollView()};
    while (!stack.empty()) {
      auto v = stack.back();
      stack.pop_back();
      if (auto label = std::dynamic_pointer_cast<ui::Label>(v); label && label->text() == "8") foundNumber = true;
      for (const auto& s : v->subviews()) stack.push_back(s);
    }
    EXPECT_EQ(foundNumber, c.luckyShown);
    // Every row is non-deletable; only the owner answers another's comment.
    auto& table = *page->loadMoreTableView();
    table.layoutIfNeeded();
    for (std::size_t row = 0; row < 2; ++row) {
      auto cell = std::dynamic_pointer_cast<SpaceCommentCell>(page->cellForRowAtIndexPath(table, ui::IndexPath::forRow(row, 0)));
      ASSERT_TRUE(cell);
      EXPECT_TRUE(cell->canNotBeDeleted());
    }
    // Only the owner gets the comment editor from this tap. For the other viewers BasePage must
    // stay on top.
    page->didSelectRowAtIndexPath(table, ui::IndexPath::forRow(0, 0));
    settle();
    EXPECT_EQ(topName() == "WriteCommentController", c.answersOthers);
    // An opened editor lies above the page, so it takes one pop more to get back to the bottom
    // screen for the next case.
    if (c.answersOthers) {
      nav_->popViewControllerAnimated(false);
      settle();
    }
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(SpaceDetailBaseTest, CatchingTheBall) {
  signIn(kMe);
  auto page = open(post(0, SpaceDetailBaseChildController::kBallMessageType));
  const std::string url = ApiURL::user("/myspace/20002/p1/comment");
  // Starting a catch shows the progress view; whatever the answer is, the page has to hide it
  // again, which the loop checks for each result.
  page->handleMessage(kTaskMsgBallCatchBegins, 0, Value());
  ASSERT_TRUE(page->progressHUB());
  EXPECT_FALSE(page->progressHUB()->isHidden());

  struct Case {
    const char* name;
    int result;
    Value s;
    bool popup;
    int comments;
    const char* toast;
  };
  // The floors 3 and 9 differ so that the test can tell the last comment from the first. The flag
  // "20" is the text "true" here and a real boolean in the next reply, and both must count.
  Value caught = Value::dictionary({{"messageInfo", Value::dictionary({{"20", Value("true")}})},
                                    {"comments", Value::array({Value::dictionary({{"floor", Value("3")}}),
                                                               Value::dictionary({{"floor", Value("9")}})})},
                                    {"userCredit", Value::dictionary({{"now_credit", Value(-5)}})}});
  // Caught, but with no comment to take a floor from: the comment is still counted, yet there is
  // no number to show and so no pop-up.
  Value caughtNoFloor = Value::dictionary({{"messageInfo", Value::dictionary({{"20", Value(true)}})},
                                           {"comments", Value::array()}});
  Value missed = Value::dictionary({{"messageInfo", Value::dictionary({{"20", Value("false")}})}});
  // All cases run on one page, so the comment counts add up: the refusal adds nothing, and the
  // three successful answers lead to 1, 2 and 3. "caught" has to stay last, because the page keeps
  // its pop-up and a later case expecting none would fail.
  const Case cases[] = {
      {"refused", 472, Value(), false, 0, SpaceDetailBaseChildController::kCatchDoneToast},
      {"missed", 0, missed, false, 1, ""},
      {"caught without a floor", 0, caughtNoFloor, false, 2, ""},
      {"caught", 0, caught, true, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    toasts_.clear();
    page->handleMessage(kTaskMsgPublishSpaceComment610, c.result, reply(url, c.s));
    settle();
    EXPECT_TRUE(page->progressHUB()->isHidden());
    EXPECT_EQ(page->functionView()->getCommentCount(), c.comments);
    EXPECT_EQ(lastToast(), c.toast);
    auto popup = page->bollGettedView();
    EXPECT_EQ(popup != nullptr, c.popup);
    if (popup) {
      EXPECT_EQ(popup->number(), 9) << "the floor of the last comment";
      EXPECT_EQ(popup->credit(), -5) << "credits are signed";
      EXPECT_EQ(popup->numberLabel()->text(), "9");
      EXPECT_EQ(popup->tipsLabel()->text(), "获得-5积分\r\n发牵手帖,牵手小红,得奖品") << "the thrower's name";
      // Centred across a 320-point screen: 15 + 290 + 15. The height is worked out with 366 and
      // not with the frame's own 330, so the pop-up sits 18 points above the true middle; on a
      // 568-point screen y is 101.
      EXPECT_EQ(popup->frame(), gfx::Rect(15, (gfx::Screen::height() - 366) / 2, 290, 330));
      EXPECT_TRUE(popup->window()) << "over the page, on its own background";
    }
  }
  // None of the replies contained an entry 21, so the page has written it into the post itself.
  EXPECT_EQ(page->msg()->messageInfoForType(21).stringValue(), "false");
  // Another try only toasts.
  toasts_.clear();
  page->actionComment();
  settle();
  // The viewer is signed in, so it is the finished catch that stops the comment editor from
  // opening, not the guest check.
  EXPECT_EQ(lastToast(), SpaceDetailBaseChildController::kCatchDoneToast);
  EXPECT_EQ(topName(), "BasePage");
  // The pop-up's button takes it away and opens the couple-post editor on the post.
  auto popup = page->bollGettedView();
  ASSERT_TRUE(popup);
  settle();
  ASSERT_TRUE(driver_->tap(*popup->doneBtn()));
  settle();
  EXPECT_FALSE(popup->window()) << "the pop-up goes first";
  EXPECT_EQ(topName(), "EditCouplePostController");
  auto* editor = dynamic_cast<EditCouplePostController*>(nav_->topViewController().get());
  ASSERT_TRUE(editor);
  // Compares pointers: the editor works on the page's own post, not on a copy.
  EXPECT_EQ(editor->spaceMessage, page->msg());
}

TEST_F(SpaceDetailBaseTest, ShareTexts) {
  // Makes an attachment of any item type, not only a picture. It is cast to base::Object because
  // that is the form in which a Value holds an object.
  auto picture = [](const char* type) {
    auto item = base::make<ContentInfo>();
    item->contentType = "7";
    item->itemType = type;
    item->itemURL = "/files/a";
    return Value(std::static_pointer_cast<base::Object>(item));
  };
  struct Case {
    const char* name;
    int messageType;
    std::string content;
    Value items;
    std::string text;
  };
  // The order of the rules shows in the cases: a ball post has its fixed sentence even with text
  // of its own, then the text wins, and only an empty text falls back to a sentence chosen by the
  // attachment.
  const Case cases[] = {
      {"ball post", 14, "快来抢", Value::array(), "小红抛了一个绣球，大家赶紧来抢啊！"},
      {"text kept", 0, "今天的晚霞", Value::array(), "今天的晚霞"},
      {"no attachment", 0, "", Value::array(), "小红发布了一条帖子，马上围观"},
      {"picture", 0, "", Value::array({picture("3")}), "小红发布了一张惊天地、泣鬼神的图片，马上围观"},
      {"music", 0, "", Value::array({picture("4")}), "小红发布了一首音乐，马上围观"},
      {"video", 0, "", Value::array({picture("5")}), "小红发布了一段精彩视频，马上围观"},
      {"voice", 0, "", Value::array({picture("6")}), "小红发布了一段语音，马上围观"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = post(0, c.messageType);
    p->setContent(c.content);
    p->contentArray = c.items;
    auto page = base::make<BasePage>(p, nullptr);
    auto share = page->shareObject();
    ASSERT_TRUE(share);
    EXPECT_EQ(share->shareText, c.text);
  }
  auto other = base::make<ContentInfo>();
  other->itemType = "9";
  // An item type without a sentence of its own gets the general one. The function returns the
  // pattern with %@ still in it; the name is put in afterwards.
  EXPECT_EQ(SpaceDetailBaseChildController::shareFormatWithAttachment(other.get()), "%@发布了一条帖子，马上围观");

  // The share document, and the two targets sending 700347 / 700346.
  auto page = base::make<BasePage>(post(), nullptr);
  // The comment and the recipients add two parts behind the post's own content, which makes three.
  // With neither given, as in the last check, only the first part remains.
  const Value doc = page->generateSpaceMessageData("看看这个", Value::array({Value("20005")}));
  EXPECT_EQ(doc["message"].stringValue(), kPost);
  EXPECT_EQ(doc["delete"].stringValue(), "false");
  EXPECT_EQ(doc["enterprise_id"].intValue(), 1);
  EXPECT_EQ(doc["comments"].count(), 0u);
  EXPECT_EQ(doc.valueForKeyPath("content.time").stringValue(), "1400000700000");
  const Value parts = doc.valueForKeyPath("content.content");
  ASSERT_EQ(parts.count(), 3u);
  EXPECT_EQ(parts[0]["message"].stringValue(), "今天的晚霞真好看");
  EXPECT_EQ(parts[1]["type"].intValue(), 42);
  EXPECT_EQ(parts[2]["type"].intValue(), 23);
  EXPECT_EQ(parts[2]["item"].stringValue(), kMe);
  // The recipient list is JSON written out as text inside the document, so a reader has to parse
  // it a second time.
  EXPECT_EQ(parts[2]["object_data"].stringValue(), R"({"ids":["20005"]})");
  EXPECT_EQ(page->generateSpaceMessageData().valueForKeyPath("content.content").count(), 1u);
  bus_->sent.clear();
  page->shareToPersonalSpace();
  page->shareToCampusSpace();
  ASSERT_EQ(bus_->args(kTaskMsgShareToPersonalSpace).size(), 1u);
  ASSERT_EQ(bus_->args(kTaskMsgShareToCampusSpace).size(), 1u);
  // The argument is an array with the address first, unlike the like and comment requests, whose
  // argument is the address itself.
  EXPECT_EQ(bus_->args(kTaskMsgShareToPersonalSpace)[0][0].stringValue(), ApiURL::user("/myspace/share/p1"));
}

}  // namespace
}  // namespace space_detail_base_test
