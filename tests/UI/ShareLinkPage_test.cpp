// The shared-link page: what it loads (web links only, never the bridge), the post asked for
// afresh, a post that is gone (toast, then the pop one second later on the mock clock), the
// bar's scroll table, likes that keep title, flag and count in step, counters from the replies,
// results of other posts left alone, the share data source, and renders with the bar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Controllers/CommentViewController.h"
#include "UI/Space/Controllers/ShareLinkDetailChildController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace share_link_page_test {
namespace {

using base::Value;
using Page = ShareLinkDetailChildController;

constexpr const char* kMe = "20001";
constexpr const char* kPost = "51044";
constexpr const char* kLink = "https://news.example/campus/week.html";

// Stands in for the root's message handling and records what the page sends, so a test can check
// requests without a server. Replies are then fed to the page by calling handleMessage() directly.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    // The comment list reads stored rows through this message and gets an empty array. It is
    // answered before the recording, so these reads never show up in sent.
    if (type == kSpaceMsgReadCommentRows) return Value::array();
    sent.push_back({type, arg});
    return {};
  }
  // The string arguments of the messages of one type, in the order they were sent. An empty result
  // means that no such message was sent.
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, arg] : sent)
      if (t == type) out.push_back(arg.stringValue());
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
};

// A reply naming its request as the engine does.
Value reply(const std::string& path, Value body = Value::dictionary()) {
  // The page tells by this address which post a reply belongs to. It is written into the body
  // itself, so tests that use one body for several replies pass a copy.
  body.set("VxUploadModule_url", Value("https://127.0.0.1:8443/20001" + path));
  return body;
}

class ShareLinkPageTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session lives in a singleton, so it is dropped before the account is set and again in
    // TearDown; otherwise a login or guest state would carry over into the next test.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    setGuest(false);
    bus_ = std::make_shared<Bus>();
    // Registered before any page is opened, because a page sends its first request while opening
    // and that request has to be recorded.
    Global::registerMessageHandle(bus_);
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // A guest is a student record whose user id is "0". It can be switched in the middle of a test;
  // pages opened afterwards then act for a guest.
  void setGuest(bool guest) {
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", Value(guest ? "0" : kMe)}, {"name", Value("小周")}}));
  }

  // The three counters start at different values, 4 likes, 2 comments and 1 share, so a mix-up
  // between them shows. The owner 20011 is part of the addresses the tests expect, while the
  // content title differs from the page title used later.
  std::shared_ptr<DMPersonalSpace> post(const std::string& link = kLink, int spaceType = 0) {
    auto p = base::make<DMPersonalSpace>();
    p->messageId = kPost;
    p->owner = "20011";
    p->publisher = "20011";
    p->spaceType = spaceType;
    p->commendationCount = 4;
    p->commentCount = 2;
    p->shareCount = 1;
    p->extendInfo = Value::dictionary({{"shareLink", Value(link)}, {"contentTitle", Value("校园周报")}});
    return p;
  }
  std::shared_ptr<Page> open(std::shared_ptr<DMPersonalSpace> p) {
    auto page = base::make<Page>(std::move(p));
    nav_->pushViewController(page, false);
    // The page is not inside its usual container here, so the test itself makes the call that
    // hands it the size to build its views for, after the push.
    page->viewDidLoadWithMaxSize(gfx::Size(296, 400));
    settle();
    return page;
  }
  SocialFunctionView& bar(Page& page) { return *page.functionView(); }
  std::string loveTitle(Page& page) { return bar(page).loveBtn()->titleForState(ui::kControlStateNormal); }
  // Searches the whole stack and not just its top, so a page covered by another one still counts
  // as present.
  bool onStack(const std::shared_ptr<ui::ViewController>& page) {
    for (const auto& c : nav_->viewControllers())
      if (c == page) return true;
    return false;
  }

  std::shared_ptr<Bus> bus_;
};

TEST_F(ShareLinkPageTest, OnlyWebLinksAreLoadedAndTheBridgeNeverAnswers) {
  struct Case {
    const char* link;
    bool loads;
  };
  const Case cases[] = {
      {kLink, true},
      {"http://127.0.0.1:8080/share/campus_week.html", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(document.cookie)", false},
      {"tabrinproxy://open?x=1", false},
      {"ftp://files.example/a.html", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // Each round compares the full list of post requests with a single entry, so the requests of
    // earlier rounds must go.
    bus_->sent.clear();
    auto page = open(post(c.link));
    EXPECT_EQ(std::vector<std::string>{ApiURL::user("/myspace/20011/51044")}, bus_->urls(kSpaceMsgPost))
        << "the post is asked for afresh";
    // The link is reported as it stands in the post even when it is refused; the refusal concerns
    // loading alone.
    EXPECT_EQ(c.link, page->shareLink());
    ASSERT_TRUE(page->functionView()) << "the post shows with its bar either way";
    if (c.loads) {
      auto web = page->sharedPageView();
      ASSERT_TRUE(web);
      auto* engine = web->headlessEngine();
      ASSERT_NE(nullptr, engine);
      ASSERT_EQ(1u, engine->loads().size());
      EXPECT_EQ(c.link, engine->loads()[0].url);
      EXPECT_EQ(page, web->delegate()) << "not the root's bridge";
      // The restriction holds for taps inside the loaded page as well: the two other schemes are
      // turned down, an ordinary web link is followed.
      EXPECT_TRUE(web->restrictToWebSchemes());
      EXPECT_FALSE(engine->clickLink("tabrinproxy://open?module=space"));
      EXPECT_FALSE(engine->clickLink("javascript:alert(1)"));
      EXPECT_TRUE(engine->clickLink("https://news.example/next.html"));
      EXPECT_FALSE(page->noteLabel());
    } else {
      // For a refused link no web view is created at all; the note takes its place.
      EXPECT_FALSE(page->sharedPageView());
      ASSERT_TRUE(page->noteLabel());
      EXPECT_EQ("无法打开", page->noteLabel()->text());
      // The conditional turns "there is a share object" into nullptr, so the comparison holds
      // exactly when shareObject() returned one.
      EXPECT_EQ(nullptr, page->shareObject() ? nullptr : page.get()) << "the share data still comes from the post";
    }
    nav_->popViewControllerAnimated(false);
    settle();
  }

  // The browser makes the page by name and hands it the record.
  const base::Class* cls = base::Class::named("ShareLinkDetailChildController");
  ASSERT_NE(nullptr, cls);
  auto made = std::dynamic_pointer_cast<Page>(cls->createInstance());
  ASSERT_TRUE(made);
  bus_->sent.clear();
  // No view is loaded for this page: taking over the record is enough to send the request for the
  // post, and it is sent once.
  made->initWithJS(Value::dictionary(
      {{"messageData", Value(post())}, {"usedForType", Value(3)}, {"isInSpecialArea", Value(true)}}));
  EXPECT_EQ(kLink, made->shareLink());
  EXPECT_EQ(3, made->usedForType());
  EXPECT_TRUE(made->isInSpecialArea());
  EXPECT_EQ(1u, bus_->urls(kSpaceMsgPost).size());
}

TEST_F(ShareLinkPageTest, AGonePostToastsAndLeavesAfterOneSecond) {
  struct Case {
    const char* name;
    std::string path;
    int result;
    Value body;
    bool leaves;
  };
  // Builds the reply of a server that still knows the post but marks it as deleted. The id must
  // match the path, as both tell which post is meant.
  auto gone = [](const char* id) {
    return Value::dictionary({{"spacemessage", Value::dictionary({{"message", Value(id)}, {"delete", Value(true)}})}});
  };
  // 510445 begins with this post's id, and 5104 is the beginning of it, so a comparison by part of
  // the text would take either for 51044. A result of -1 says nothing about the post's existence
  // and must leave the page where it is.
  const Case cases[] = {
      {"deleted", "/myspace/20011/51044", 0, gone(kPost), true},
      {"unknown to the server", "/myspace/20011/51044", 19, Value::dictionary(), true},
      {"another post deleted", "/myspace/20011/510445", 0, gone("510445"), false},
      {"another post unknown", "/myspace/20011/5104", 19, Value::dictionary(), false},
      {"a failure", "/myspace/20011/51044", -1, Value::dictionary(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open(post());
    // The toast is one shared object that keeps its text, so the text of the former round is
    // cleared before it is read again.
    TabrinToast::instance()->msgLabel().setText("");
    EXPECT_FALSE(page->handleMessage(kSpaceMsgPost, c.result, reply(c.path, c.body.copy()))) << "the root still stores it";
    // Two steps around the one-second mark: at 0.5 the toast is up and the page still there, at
    // 0.5 + 0.7 = 1.2 the page has left.
    env_.fastForwardBy(0.5);
    EXPECT_TRUE(onStack(page));
    EXPECT_EQ(c.leaves ? "该帖子不存在或者已被删除~~" : "", TabrinToast::instance()->msgLabel().text());
    env_.fastForwardBy(0.7);
    EXPECT_EQ(!c.leaves, onStack(page));
    settle();
    // Rounds in which the page stays have to remove it themselves, so the next one starts from the
    // same stack.
    if (onStack(page)) nav_->popViewControllerAnimated(false);
    settle();
  }

  // A deleted post of one's own leaves at once; another post's delete changes nothing, nor
  // does the delete of a comment of this post.
  for (const char* path : {"/myspace/51045", "/myspace/51044", "/myspace/51044/51045"}) {
    SCOPED_TRACE(path);
    auto page = open(post());
    EXPECT_FALSE(page->handleMessage(kSpaceMsgDeleteOwnPost, 0, reply(path)));
    settle();
    // The std::string makes this compare the characters; two bare const char pointers would be
    // compared by address.
    EXPECT_EQ(std::string(path) != "/myspace/51044", onStack(page));
    if (onStack(page)) nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ShareLinkPageTest, TheBarSlidesAwayDownAndBackUp) {
  auto page = open(post());
  struct Step {
    double y;
    bool hidden;
    double startY;
  };
  // The rows run in order on one page, and each starts from the reference the row before left. The
  // bar moves when the offset is more than 5 away from it: 105 - 100 = 5 does nothing, 106 - 100 =
  // 6 hides it. Within the limit the reference stays, so slow scrolling adds up until it passes.
  const Step steps[] = {
      {100, false, 100},  // the first scroll only takes the reference
      {105, false, 100},  // 5 down: nothing
      {106, true, 106},   // 6 down: away
      {140, true, 140},   // further down: stays away, the reference follows
      {135, true, 140},   // 5 up: nothing
      {134, false, 134},  // 6 up: back
      {-20, false, -20},  // a bounce above the top moves the reference only
      {-14, false, -14},  // still above the top: the reference only
      {0, true, 0},       // 14 down to the top: away
      {20, true, 20},     // a reference of 0 is taken as none: the reference only
      {14, false, 14},    // 6 up: back
  };
  // A scroll view of the test's own, tall enough for every offset used. The page just reads the
  // offset of the view it is handed, so no real scrolling is needed.
  auto scroll = ui::ScrollView::create(gfx::Rect(0, 0, 296, 400));
  scroll->setContentSize(gfx::Size(296, 4000));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.y);
    scroll->setContentOffset(gfx::Point(0, s.y));
    page->scrollViewDidScroll(*scroll);
    settle();
    EXPECT_EQ(s.hidden, page->hasHidden());
    EXPECT_EQ(s.startY, page->startY());
    // Hidden means shifted down by 60, more than the bar's height of 40, so it lies fully below
    // its resting place.
    EXPECT_EQ(s.hidden ? 60.0 : 0.0, bar(*page).transform().ty);
  }
}

TEST_F(ShareLinkPageTest, LikesKeepTitleFlagAndCountInStep) {
  const std::string like = ApiURL::user("/campus/myspace/praise/space_message/51044?version=1");
  auto page = open(post());
  EXPECT_EQ("喜欢", loveTitle(*page));
  EXPECT_EQ(4, bar(*page).getCommendationCount());

  // The tap sends the request and locks the button, but counts nothing yet; title and count change
  // with the result.
  bar(*page).loveBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(std::vector<std::string>{like}, bus_->urls(kTaskMsgPraiseNewsAgain));
  EXPECT_FALSE(bar(*page).loveBtn()->isEnabled()) << "until the result";

  struct Case {
    const char* name;
    std::string path;
    int result;
    bool claimed;
    const char* title;
    int count;
  };
  // The rows build on each other. A failure is claimed like a success and unlocks the button, yet
  // leaves title and count alone. The first success raises 4 to 5, and the second finds the post
  // already liked, so the count stays at 5.
  const Case cases[] = {
      {"another post's like", "/campus/myspace/praise/space_message/510440", 0, false, "喜欢", 4},
      {"a failure", "/campus/myspace/praise/space_message/51044", -1, true, "喜欢", 4},
      {"the like", "/campus/myspace/praise/space_message/51044", 0, true, "已喜欢", 5},
      {"a second success for a post already liked", "/campus/myspace/praise/space_message/51044", 0, true, "已喜欢", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.claimed, page->handleMessage(kTaskMsgPraiseNewsAgain, c.result, reply(c.path)));
    EXPECT_EQ(c.title, loveTitle(*page));
    EXPECT_EQ(c.count, bar(*page).getCommendationCount());
    // The record has to follow the bar, since other screens are handed the same record.
    EXPECT_EQ(c.count, page->msg()->commendationCount);
    if (c.claimed) {
      EXPECT_TRUE(bar(*page).loveBtn()->isEnabled());
    }
  }
  // The flag and the count in the realtime info are kept as strings, unlike the integer in the
  // record itself.
  EXPECT_EQ("true", page->msg()->commendationFlag);
  EXPECT_EQ("5", page->msg()->realtimeInfo()->commendation_count);

  // Liked: a tap sends nothing. A guest is asked to log in instead.
  bus_->sent.clear();
  bar(*page).loveBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(bus_->urls(kTaskMsgPraiseNewsAgain).empty());
  setGuest(true);
  // A fresh post is needed here: the first one is liked by now, and its button would send nothing
  // for that reason alone.
  auto other = open(post());
  bar(*other).loveBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_TRUE(bus_->urls(kTaskMsgPraiseNewsAgain).empty());
  EXPECT_EQ(std::vector<int>{0}, rootResults(kTaskMsgGuestRefused));
}

TEST_F(ShareLinkPageTest, CountersFollowTheRepliesOfThisPostOnly) {
  auto page = open(post());
  EXPECT_EQ(1, bar(*page).getShareCount());
  EXPECT_EQ(2, bar(*page).getCommentCount());

  // The fresh copy from the server brings its counters.
  const Value fresh = Value::dictionary(
      {{"spacemessage",
        Value::dictionary({{"message", Value(kPost)},
                           {"owner", Value("20011")},
                           {"space_type", Value(0)},
                           {"realtimeInfo", Value::dictionary({{"commendation_count", Value(9)},
                                                               {"comment_count", Value(7)},
                                                               {"share_count", Value(3)},
                                                               {"commendation_flag", Value("true")}})},
                           {"content", Value::dictionary({{"publisher", Value("20011")}, {"time", Value("1400190000000")}})}})}});
  // The reply replaces the counters instead of adding to them: likes go from 4 to 9, comments from
  // 2 to 7 and shares from 1 to 3. These are the starting values for the table below.
  page->handleMessage(kSpaceMsgPost, 0, reply("/myspace/20011/51044", fresh.copy()));
  EXPECT_EQ(9, bar(*page).getCommendationCount());
  EXPECT_EQ(7, bar(*page).getCommentCount());
  EXPECT_EQ(3, bar(*page).getShareCount());

  struct Case {
    const char* name;
    int type;
    std::string path;
    int result;
    int shares, comments;
    const char* shareTitle;
  };
  // Running totals, so the order of the rows matters: three successful shares take 3 to 6, one
  // comment takes 7 to 8 and its deletion back to 7. The share title changes with the first
  // success and stays so. In the last row 51044 is the comment's id and 60009 the post's, so the
  // position in the path decides.
  const Case cases[] = {
      {"a share to the hall of another post", kTaskMsgShareToCampusSpace, "/campus/myspace/share/510441/1", 0, 3, 7, "分享"},
      {"a comment on another post", kTaskMsgPublishSpaceComment, "/myspace/20011/1510/comment", 0, 3, 7, "分享"},
      {"a failed share", kTaskMsgShareToPersonalSpace, "/myspace/share/51044", -1, 3, 7, "分享"},
      {"a share to the hall", kTaskMsgShareToCampusSpace, "/campus/myspace/share/51044/1", 0, 4, 7, "已分享"},
      {"a share to one's space", kTaskMsgShareToPersonalSpace, "/myspace/share/51044", 0, 5, 7, "已分享"},
      {"an outside share", kTaskMsgShareReported, "/campus/myspace/newshare/51044", 0, 6, 7, "已分享"},
      {"a comment", kTaskMsgPublishSpaceComment, "/myspace/20011/51044/comment", 0, 6, 8, "已分享"},
      {"a comment deleted", kSpaceMsgDeleteComment, "/myspace/51044/60009", 0, 6, 7, "已分享"},
      {"another post's comment deleted", kSpaceMsgDeleteComment, "/myspace/5104/60009", 0, 6, 7, "已分享"},
      {"another post's comment numbered like this post", kSpaceMsgDeleteComment, "/myspace/60009/51044", 0, 6, 7, "已分享"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bus_->sent.clear();
    // False even where the page used the result: it passes these messages on, so that other
    // receivers can act on them too.
    EXPECT_FALSE(page->handleMessage(c.type, c.result, reply(c.path)));
    EXPECT_EQ(c.shares, bar(*page).getShareCount());
    EXPECT_EQ(c.shares, page->msg()->shareCount);
    EXPECT_EQ(c.comments, bar(*page).getCommentCount());
    EXPECT_EQ(c.comments, page->msg()->commentCount);
    EXPECT_EQ(std::to_string(c.comments), page->msg()->realtimeInfo()->comment_count);
    EXPECT_EQ(c.shareTitle, bar(*page).shareBtn()->titleForState(ui::kControlStateNormal));
    // Just the deletion of a comment of this post makes the page send one kTaskMsgDeleteConfirmed;
    // in the other rows there must be none.
    const bool removesRow = c.type == kSpaceMsgDeleteComment && c.path == "/myspace/51044/60009";
    EXPECT_EQ(removesRow ? 1u : 0u, bus_->urls(kTaskMsgDeleteConfirmed).size());
  }

  // A post of another space kind keeps its record, but its counters show again.
  auto kept = open(post(kLink, 2));
  // Blanks the bar first, so that 4 and 2 below can come only from a new write of the record's own
  // counters, not from what was on display or from the reply's 9 and 7.
  bar(*kept).setShareCount(0, 0, 0);
  kept->handleMessage(kSpaceMsgPost, 0, reply("/myspace/20011/51044", fresh.copy()));
  EXPECT_EQ(2, kept->msg()->spaceType);
  EXPECT_EQ(4, bar(*kept).getCommendationCount());
  EXPECT_EQ(2, bar(*kept).getCommentCount());
}

TEST_F(ShareLinkPageTest, CommentShareAndTheShareData) {
  auto page = open(post());
  // Deliberately different from the post's content title "校园周报", so the check below shows which of
  // the two is used.
  page->sharedPageView()->headlessEngine()->setScriptResult("document.title", "校园周报：银杏季");
  auto object = page->shareObject();
  ASSERT_TRUE(object);
  EXPECT_EQ("校园周报：银杏季", object->shareText) << "the page's own title";
  EXPECT_EQ(kLink, object->shareLink);

  bar(*page).shareBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_EQ(std::vector<int>{0}, rootResults(kTaskMsgShowSharePad));

  bar(*page).commentBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  auto list = std::dynamic_pointer_cast<CommentViewController>(nav_->topViewController());
  ASSERT_TRUE(list);
  // The very same record object, not an equal copy: a change made in the list is seen by the page.
  EXPECT_EQ(page->msg(), list->msg());
}

// Each of the bar's buttons reports its own event once it has acted; a like that sends nothing
// (already liked, or a guest's) reports nothing.
TEST_F(ShareLinkPageTest, TheBarsButtonsReportTheirEvents) {
  using Event = AnalyticsTracker::Event;
  auto tap = [](ui::Button* button) { button->sendActionsForControlEvents(ui::kControlEventTouchUpInside); };
  auto page = open(post());
  struct Case {
    const char* name;
    std::function<ui::Button*(Page&)> button;
    const char* category;
    const char* label;
  };
  // The comment button comes last because it pushes the comment list over the page that all three
  // rows use.
  const Case cases[] = {
      {"like", [&](Page& p) { return bar(p).loveBtn(); }, "space_message_prefer", "perfer_button"},
      {"share", [&](Page& p) { return bar(p).shareBtn(); }, "space_message_share", "share_button"},
      {"comment", [&](Page& p) { return bar(p).commentBtn(); }, "space_message_comment", "comment_button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tracker keeps its events across rounds, so each one starts empty and must end with
    // exactly one.
    AnalyticsTracker::resetForTesting();
    tap(c.button(*page));
    settle();
    const std::vector<Event> events = AnalyticsTracker::events();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(c.category, events[0].category);
    EXPECT_EQ("buttonPress", events[0].action);
    EXPECT_EQ(c.label, events[0].label);
    EXPECT_EQ(100, events[0].value);
  }

  auto liked = post();
  liked->commendationFlag = "true";
  auto likedPage = open(liked);
  // Emptied after the page is open, so whatever opening it reports cannot be taken for the tap's
  // event. It is not emptied again, so the guest's check at the end covers both taps.
  AnalyticsTracker::resetForTesting();
  tap(bar(*likedPage).loveBtn());
  EXPECT_TRUE(AnalyticsTracker::events().empty()) << "an already liked post sends no like";
  setGuest(true);
  auto guestPage = open(post());
  tap(bar(*guestPage).loveBtn());
  settle();
  EXPECT_TRUE(AnalyticsTracker::events().empty()) << "a guest is asked to log in instead";
}

TEST_F(ShareLinkPageTest, TheRenderedPageShowsItsBarOverTheBottomEdge) {
  auto page = open(post());
  auto image = controls_test::renderScreen("share_link_page");
  ASSERT_TRUE(image);
  const auto& b = bar(*page);
  const gfx::Rect frame = b.convertRectToView(b.bounds(), window_.get());
  EXPECT_EQ(40, frame.height());
  EXPECT_EQ(page->view()->convertRectToView(page->view()->bounds(), window_.get()).maxY(), frame.maxY())
      << "on the page's bottom edge";
  // The translucent grey between the buttons, over the white window.
  const double gap = frame.minX() + SocialFunctionView::kMargin + SocialFunctionView::buttonWidthForWidth(320) + 5;
  EXPECT_TRUE(controls_test::probe(*image, gap, frame.midY()).near(226, 226, 226, 14))
      << controls_test::probe(*image, gap, frame.midY());
  EXPECT_TRUE(controls_test::probe(*image, gap, frame.minY() - 5).near(255, 255, 255, 4)) << "the page above it";
  auto* love = b.loveBtn();
  const gfx::Rect loveArea = love->convertRectToView(love->bounds(), window_.get());
  // Three points inside the button's left edge, away from its title. The colour must differ from
  // the bar's grey, or the button would not stand out from it.
  EXPECT_FALSE(controls_test::probe(*image, loveArea.minX() + 3, loveArea.midY()).near(226, 226, 226, 6))
      << "the button is drawn";

  // A link that is not a web page shows the note instead.
  auto note = open(post("file:///etc/passwd"));
  auto second = controls_test::renderScreen("share_link_page_not_opened");
  ASSERT_TRUE(second);
  const gfx::Rect text = note->noteLabel()->convertRectToView(note->noteLabel()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*second, text, 120, 120, 120, 40)) << "the grey note";
}

}  // namespace
}  // namespace share_link_page_test
