// The post browser's space post page: what its header shows by kind (topic, home post, own
// post, shared post), the dig button's rule, a dig's choices (a recommended post opens a new
// browser, a news item only closes the dialog), the shared post's bubble and its tap, and
// renders of a topic page and a shared post's bubble with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Controllers/DigAlertViewController.h"
#include "UI/DigPost/Controllers/DigFlow.h"
#include "UI/DigPost/Controllers/ItemedSpaceDetailChildController.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/DigPost/Views/AttachmentDetailView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/DMTopic.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Space/Views/AttentionRateView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace itemed_space_detail_test {
namespace {

using base::Value;
using controls_test::hasInk;

// The signed-in user for every test: SetUp() puts this id into both the account and the student
// record. A post published under it counts as one's own, and kOther stands for anybody else.
constexpr const char* kMe = "20001";
constexpr const char* kOther = "20002";

// Answers the two reads that need a reply and records every other message type with an empty
// result. Comment rows come back as an empty array. A realtime read gets its own argument back, so
// the post keeps the values the test gave it.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    switch (type) {
      case kSpaceMsgReadCommentRows:
        return Value::array();
      case kSpaceMsgReadRealtime:
        return arg;
      default:
        sent.push_back(type);
        return {};
    }
  }
  std::vector<int> sent;
};

// Takes the place of the network. A sendRequest() completes at once, while a postRequest() is only
// recorded and never answered, so a test that needs a reply must deliver it itself.
class Engine : public RequestEngineCalls::Backend {
 public:
  bool sendRequest(const Value&, int, const TaskHook& hook) override {
    // The hook runs before sendRequest() returns, so a caller's completion work happens inside its
    // own call. An empty hook is allowed; calling it unchecked would throw.
    if (hook) hook();
    return true;
  }
  void cancelRequest(const std::string&, const std::string&) override {}
  void request(const std::string&, const std::string&, int) override {}
  void postRequest(const Value& url, int) override { posts.push_back(url.stringValue()); }
  void resendTaskByTaskId(const std::string&, int) override {}
  void setVersionMark(const std::string&) override {}
  Value searchSynAfterWithURL(const Value&) override { return {}; }
  std::vector<std::string> posts;
};

Value textItem(const std::string& text) {
  auto item = base::make<ContentInfo>();
  item->contentType = "0";
  item->contentMessage = text;
  return Value(item);
}

// Builds a post whose owner and publisher are the same person. T can be any type with these
// members, which is how the tests get a DMTopic filled in the same way. The message id "m1" has to
// agree with the address in digReply(), and the comment count 7 is the "7" expected in a topic's
// header.
template <class T = DMPersonalSpace>
std::shared_ptr<T> post(const std::string& publisher, bool home, int messageType = 0) {
  auto p = base::make<T>();
  p->messageId = "m1";
  p->owner = publisher;
  p->publisher = publisher;
  p->name = publisher == kMe ? "演示同学甲" : "演示同学乙";
  p->messageType = messageType;
  p->isHome = home;
  p->setTime("1400000000000");
  p->setContent("周末去爬山，风景很好！");
  p->commentCount = 7;
  // Holds the same sentence as setContent() above, so the plain text and the item list agree.
  p->contentArray = Value::array({textItem("周末去爬山，风景很好！")});
  return p;
}

class ItemedSpaceDetailTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drops the session left by an earlier test before the account is set, so credit info set by
    // one test can't change the level shown in another.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}}));
    // The handle and the backend are installed before any page opens, because a page may send
    // messages and requests as soon as it loads.
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    engine_ = std::make_shared<Engine>();
    RequestEngineCalls::setBackendForTesting(engine_);
    // Gives nav_ a plain root page. The tests push browsers on top of it and pop back to it
    // between cases.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    // The pages leave while the backend and the session still exist, and settle() lets pending
    // work finish. Releasing either one first would let a closing page run against a missing
    // session or backend.
    nav_->popToRootViewControllerAnimated(false);
    settle();
    RequestEngineCalls::setBackendForTesting(nullptr);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // Pushes a browser holding the post and returns the page inside it. The result is null when the
  // current child is of another class, so callers check it first. browser_ is replaced on each
  // call and refers to the latest browser only.
  std::shared_ptr<ItemedSpaceDetailChildController> open(const std::shared_ptr<DMPersonalSpace>& item) {
    auto browser = base::make<PostBrowserController>();
    browser->initWithJS(Value::dictionary({{"messageData", Value(item)}, {"usedForType", Value(1)}}));
    nav_->pushViewController(browser, false);
    settle();
    browser_ = browser;
    return std::dynamic_pointer_cast<ItemedSpaceDetailChildController>(browser->currentChildViewController());
  }
  // creditMessage is raw JSON pasted after the key, so it must be a complete JSON value:
  // "{\"now_credit\": 5}" gives {"creditMessage": {"now_credit": 5}}. The added address names post
  // m1 and, unlike the one the page posts to, has no "?limit=4".
  static Value digReply(const std::string& creditMessage) {
    Value r = base::Json::parse("{\"creditMessage\": " + creditMessage + "}");
    r.set("VxUploadModule_url", Value(ApiURL::user("/myspace/message/m1/dig")));
    return r;
  }
  std::shared_ptr<Bus> bus_;
  std::shared_ptr<Engine> engine_;
  std::shared_ptr<PostBrowserController> browser_;
};

TEST_F(ItemedSpaceDetailTest, TheHeaderFollowsTheKindOfPost) {
  struct Case {
    const char* name;
    std::shared_ptr<DMPersonalSpace> item;
    bool topic;
    bool digVisible;
    const char* level;
    const char* levelTitle;
  };
  // One's own space shows one's own level.
  CampusSingleton::sharedInstance()->setCreditInfo(base::make<DMCreditsInfo>("学霸", 120, 3));
  auto topic = post<DMTopic>(kOther, true, 15);
  topic->setTitle("春季运动会报名开始");
  // The dig button shows only for a home post by someone else. The next two rows each break one of
  // those conditions, and a topic has no button at all. The credit info set above gives "Lv3" and
  // "学霸" on one's own post, while another publisher gets "Lv0". The topic's level texts are empty
  // because its branch doesn't read them.
  const Case cases[] = {
      {"someone else's home post", post(kOther, true), false, true, "Lv0", "无名英雄"},
      {"someone else's post not on the home page", post(kOther, false), false, false, "Lv0", "无名英雄"},
      {"my own home post", post(kMe, true), false, false, "Lv3", "学霸"},
      {"a topic", topic, true, false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open(c.item);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->msg(), c.item);
    ASSERT_TRUE(page->userInfo()) << "the publisher is made from the post";
    EXPECT_EQ(page->userInfo()->user_id, c.item->publisher);
    auto header = page->loadMoreTableView()->tableHeaderView();
    ASSERT_TRUE(header);
    if (c.topic) {
      EXPECT_FALSE(page->functionView());
      EXPECT_FALSE(page->digBtn());
      ASSERT_TRUE(page->titleLabel());
      EXPECT_EQ(page->titleLabel()->text(), "春季运动会报名开始");
      ASSERT_TRUE(page->commentCountL());
      EXPECT_EQ(page->commentCountL()->text(), "7");
      EXPECT_EQ(page->clipView()->frame().minY(), 0) << "no reach above a topic";
    } else {
      ASSERT_TRUE(page->functionView());
      EXPECT_EQ(page->functionView()->superview(), header);
      ASSERT_TRUE(page->digBtn());
      EXPECT_EQ(!page->digBtn()->isHidden(), c.digVisible);
      EXPECT_EQ(page->levelLabel()->text(), c.level);
      EXPECT_EQ(page->detailLabel()->text(), c.levelTitle);
      EXPECT_EQ(page->clipView()->frame().minY(), -12);
    }
    EXPECT_GT(header->frame().height(), 60);
    // Returns to the root so that each case opens its page on the same stack.
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ItemedSpaceDetailTest, ADigsChoicesOpenAPostOrOnlyCloseTheDialog) {
  auto page = open(post(kOther, true));
  ASSERT_TRUE(page && page->digBtn());
  // Both taps land before any reply, since the engine only records the POST. A single recorded
  // address shows that the second tap was dropped while the first dig was still pending.
  page->digBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  page->digBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_EQ(engine_->posts.size(), 1u) << "two quick taps, one POST";
  EXPECT_EQ(engine_->posts[0], ApiURL::user("/myspace/message/m1/dig?limit=4"));
  const std::string recommended =
      R"({"message": "r1", "owner": "20003", "message_type": 0, "space_type": 0, "content": {"publisher": "20003", "name": "丙", "time": "1399997300000", "content": [{"type": 0, "message": "推荐"}]}})";
  // Plays the server's part by sending the reply to the controllers as a message. Its one
  // recommended post is what row 0 of the dialog's table selects below.
  Global::sendMessageToControllers(kTaskMsgDigSpacePost, 0,
                                   digReply(R"({"all_credit": 30, "now_credit": 5, "messages": [)" + recommended + "]}"));
  settle();
  ASSERT_TRUE(page->curalertView());
  auto content = std::dynamic_pointer_cast<DigAlertViewController>(page->curalertView()->controller());
  ASSERT_TRUE(content && content->postsTable());
  content->didSelectRowAtIndexPath(*content->postsTable(), ui::IndexPath(0, 0));
  settle();
  EXPECT_FALSE(page->curalertView());
  auto next = std::dynamic_pointer_cast<PostBrowserController>(nav_->topViewController());
  ASSERT_TRUE(next);
  EXPECT_NE(next, browser_);
  ASSERT_TRUE(next->data().objectAs<DMPersonalSpace>());
  EXPECT_EQ(next->data().objectAs<DMPersonalSpace>()->messageId, "r1");
  EXPECT_EQ(next->usedForType(), 1);
  EXPECT_FALSE(next->isInSpecialArea());
  // Goes back to the first page, so that the second dig starts there and browser_ is the top
  // controller again for the last check.
  nav_->popViewControllerAnimated(false);
  settle();

  // News recommended on a post page: the choice only closes the dialog.
  page->actionDigPost();
  Global::sendMessageToControllers(
      kTaskMsgDigSpacePost, 0,
      digReply(R"({"all_credit": 30, "now_credit": 5, "news": [{"id": "n1", "cid": "12", "title": "新闻"}]})"));
  settle();
  ASSERT_TRUE(page->curalertView());
  content = std::dynamic_pointer_cast<DigAlertViewController>(page->curalertView()->controller());
  ASSERT_TRUE(content);
  // A blank DMNews is enough here: the expected result follows from the kind of object chosen, not
  // from its contents.
  auto news = base::make<DMNews>();
  content->didSelectView(news);
  settle();
  EXPECT_FALSE(page->curalertView());
  EXPECT_EQ(nav_->topViewController(), browser_);
}

// The shared post's details under numeric string keys. The test sees some of them again in the
// opened post: "27" as its name, "31" as its message id "s7" and "20009" as its owner. Without
// "31" and "36" the bubble still shows, but a tap can't open the post.
Value sharedInfo(bool complete) {
  Value info = Value::dictionary({{"24", Value("3")}, {"25", Value("8")}, {"26", Value("1")},
                                  {"27", Value("小红")}, {"28", Value("/files/a.jpg")}, {"29", Value("20009")},
                                  {"30", Value("20009")}, {"32", Value("1400000000000")}, {"37", Value("0")}});
  if (complete) {
    info.set("31", Value("s7"));
    info.set("36", Value("0"));
  }
  return info;
}

TEST_F(ItemedSpaceDetailTest, ASharedPostShowsItsBubbleAndOpensTheSharedPost) {
  struct Case {
    const char* name;
    bool authorKnown;
    bool complete;
  };
  const Case cases[] = {{"complete", true, true}, {"without its id", true, false}, {"without its author", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto shared = post(kOther, true);
    shared->isShared = true;
    shared->shareMessage = "转给大家看看";
    shared->messageInfo = sharedInfo(c.complete);
    // With key "29" gone the page builds no visible bubble, even though "30" still holds the same
    // id.
    if (!c.authorKnown) shared->messageInfo.removeKey("29");
    auto page = open(shared);
    ASSERT_TRUE(page);
    if (!c.authorKnown) {
      // Passes both when the bubble was never made and when it exists but isn't attached to a
      // view.
      EXPECT_FALSE(page->shareBabbleView() && page->shareBabbleView()->superview());
      EXPECT_TRUE(page->functionView()) << "only the bar";
      nav_->popToRootViewControllerAnimated(false);
      settle();
      // Skips the bubble checks, so this branch has to do its own return to the root first.
      continue;
    }
    ASSERT_TRUE(page->shareBabbleView());
    EXPECT_EQ(page->shareBabbleView()->frame().minY(), 12);
    EXPECT_TRUE(page->shareBabbleView()->image()) << "the bubble's picture comes a turn later";
    ASSERT_TRUE(page->sharedMsgRateView());
    EXPECT_EQ(page->nameLabel()->frame().width(), 100);
    // The toast is one shared instance and keeps its text between cases. Clearing it makes sure
    // that the message checked below comes from this tap.
    TabrinToast::instance()->msgLabel().setText("");
    page->actionTapShareBabble();
    settle();
    if (c.complete) {
      auto next = std::dynamic_pointer_cast<PostBrowserController>(nav_->topViewController());
      ASSERT_TRUE(next);
      auto original = next->data().objectAs<DMPersonalSpace>();
      ASSERT_TRUE(original);
      EXPECT_EQ(original->messageId, "s7");
      EXPECT_EQ(original->owner, "20009");
      EXPECT_EQ(original->name, "小红");
      // The bubble's render.
      nav_->popViewControllerAnimated(false);
      settle();
      // Rendered only after the opened post has been popped, when this page is on top again.
      auto image = controls_test::render(*page->loadMoreTableView()->tableHeaderView(), "shared_post_bubble");
      ASSERT_TRUE(image);
      const gfx::Rect bubble = page->shareBabbleView()->frame();
      // Probes a 60 by 20 patch near the bubble's lower edge, starting 60 in from its left. If the
      // bubble ended at y = 112, the patch would cover 87 to 107 and stop 5 short of the edge.
      EXPECT_TRUE(hasInk(*image, gfx::Rect(bubble.minX() + 60, bubble.maxY() - 25, 60, 20), 0xee, 0xf3, 0xf8, 10))
          << "the bubble's face";
    } else {
      EXPECT_EQ(nav_->topViewController(), browser_);
      EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), "数据不完整，无法跳转到原帖~~");
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ItemedSpaceDetailTest, ATopicPageRenders) {
  auto topic = post<DMTopic>(kOther, true, 15);
  topic->setTitle("春季运动会报名开始");
  auto page = open(topic);
  ASSERT_TRUE(page);
  auto image = controls_test::render(*browser_->view(), "topic_page");
  ASSERT_TRUE(image);
  // The whole browser view is rendered, but the label's bounds are in its own coordinates. They
  // are converted to the browser's view so that the probe looks at the right pixels; the count
  // label below needs the same.
  const gfx::Rect title = page->titleLabel()->convertRectToView(page->titleLabel()->bounds(), browser_->view().get());
  EXPECT_TRUE(hasInk(*image, title, 30, 30, 30, 40)) << "the title's text";
  const gfx::Rect count = page->commentCountL()->convertRectToView(page->commentCountL()->bounds(), browser_->view().get());
  EXPECT_TRUE(hasInk(*image, count, 0x4a, 0x90, 0xd9, 20)) << "the comment row";
  EXPECT_EQ(browser_->tabrinNavigationItem()->title(), "话题详情");
}

}  // namespace
}  // namespace itemed_space_detail_test
