// One home feed page's requests and page files against the demo server: page 1 fetched,
// written and shown in time order; a restart showing file 1 before any request; an offline
// start paging through the files of the previous run before it asks for the next older page;
// a pull while an older page is in flight; the count of newer items taken only by the page
// that asked; the user's own new post at the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CoreTestEnvironment.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Main/Controller/HomeFeedPaging.h"
#include "UI/Main/Model/News.h"

namespace feed_paging_test {
namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

// A feed page on the bus: what the page screen does with its results.
class PageScreen : public BaseViewController {
 public:
  explicit PageScreen(int pageType) : paging(pageType) {}
  bool handleMessage(int type, int result, Value arg) override {
    const bool claimed = paging.handleMessage(type, result, arg);
    if (claimed) ++claims;
    return claimed;
  }
  HomeFeedPaging paging;
  int claims = 0;
};

// A page reply of posts with the given ids, newest first by id order reversed in time.
std::string page(const std::string& prefix, int count, const std::string& before, long long newest) {
  Value posts = Value::array();
  for (int i = 0; i < count; ++i) {
    posts.append(Value::dictionary(
        {{"message", Value(base::format("%@%d", prefix, i))},
         {"message_type", Value(0)},
         {"space_type", Value(0)},
         {"content", Value::dictionary({{"publisher", Value("20002")},
                                        {"time", Value(base::format("%lld", newest - i * 1000))},
                                        {"content", Value::array()}})}}));
  }
  Value home = Value::dictionary({{"campusSpaceMessage", posts}, {"after", Value("A")}});
  if (!before.empty()) home.set("before", Value(before));
  return base::Json::write(Value::dictionary({{"status", Value("0")}, {"homePage", home}}));
}

std::vector<std::string> ids(const HomeFeedPaging& paging) {
  std::vector<std::string> out;
  for (const auto& n : paging.newsArray()) out.push_back(n->newsId);
  return out;
}

class FeedPagingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.startOutbox = false;
    core_.startApp(app);
    ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
  }
  void TearDown() override { ResourceHandler::setToastPresenter(nullptr); }

  std::shared_ptr<PageScreen> screen(int pageType) {
    auto s = base::make<PageScreen>(pageType);
    screens_.push_back(s);
    return s;
  }
  bool waitIdle(const HomeFeedPaging& paging) {
    return env_.runUntil([&] { return paging.pending() == HomeFeedPaging::Request::None; }, 20.0);
  }
  std::vector<RecordedRequest> homeRequests() {
    std::vector<RecordedRequest> out;
    for (auto& r : core_.server().requests())
      if (r.path.ends_with("/campus/myspace/home")) out.push_back(r);
    return out;
  }

  // Page 1 holds "new0" and "new1"; an older page ("old0") comes `delay` seconds late.
  void serveNewFirstPageAndSlowOlderPage(double delay) {
    core_.server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/campus/myspace/home",
                            [delay](const RecordedRequest& r, const DemoServer::Params&) {
                              if (!r.queryValue("before").empty()) {
                                DemoReply reply = DemoReply::json(page("old", 1, "B9", 100));
                                reply.delaySeconds = delay;
                                return reply;
                              }
                              return DemoReply::json(page("new", 2, "B1", 9000));
                            });
  }

  coretest::CoreTestEnvironment core_;
  base::test::TaskEnvironment& env_ = core_.task();
  std::vector<std::shared_ptr<PageScreen>> screens_;
  std::vector<std::string> toasts_;
};

TEST_F(FeedPagingTest, FirstPageIsWrittenShownAndShownAgainAtTheNextStart) {
  auto latest = screen(HomeFeedCache::kLatestPage);
  latest->paging.showCachedFirstPage();
  EXPECT_TRUE(latest->paging.newsArray().empty());
  ASSERT_TRUE(latest->paging.requestFirstPage());
  EXPECT_FALSE(latest->paging.requestFirstPage()) << "one request at a time";
  ASSERT_TRUE(waitIdle(latest->paging));
  // The fixture page: three posts and a news item, newest first.
  EXPECT_EQ(ids(latest->paging), (std::vector<std::string>{"n1", "p1", "p2", "p3"}));
  EXPECT_EQ(latest->paging.lastPage(), 1);
  ASSERT_EQ(homeRequests().size(), 1u);
  EXPECT_EQ(homeRequests()[0].queryValue("after"), "1");

  auto restarted = screen(HomeFeedCache::kLatestPage);
  restarted->paging.showCachedFirstPage();
  EXPECT_EQ(ids(restarted->paging), ids(latest->paging));
  EXPECT_EQ(homeRequests().size(), 1u) << "file 1 shows before any request";
}

TEST_F(FeedPagingTest, OfflineStartServesTheFilesThenFetchesTheNextPage) {
  // The previous run left pages 1 to 3.
  {
    HomeFeedCache earlier(HomeFeedCache::kLatestPage);
    ASSERT_TRUE(earlier.saveToFile(base::Json::parse(page("a", 2, "B1", 9000)), 1));
    ASSERT_TRUE(earlier.saveToFile(base::Json::parse(page("b", 2, "B2", 7000)), 2));
    ASSERT_TRUE(earlier.saveToFile(base::Json::parse(page("c", 2, "B3", 5000)), 3));
  }
  core_.server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/campus/myspace/home",
                          [](const RecordedRequest& r, const DemoServer::Params&) {
                            if (r.queryValue("before") == "B3")
                              return DemoReply::json(page("d", 2, "B4", 3000));
                            return DemoReply::json(R"({"status":"1"})");  // offline: the first page fails
                          });
  auto latest = screen(HomeFeedCache::kLatestPage);
  latest->paging.showCachedFirstPage();
  ASSERT_TRUE(latest->paging.requestFirstPage());
  ASSERT_TRUE(waitIdle(latest->paging));
  EXPECT_EQ(ids(latest->paging), (std::vector<std::string>{"a0", "a1"})) << "a failed reply keeps what shows";

  EXPECT_EQ(latest->paging.loadMore(), HomeFeedPaging::LoadMore::ServedFromFile);
  EXPECT_EQ(latest->paging.loadMore(), HomeFeedPaging::LoadMore::ServedFromFile);
  EXPECT_EQ(latest->paging.lastPage(), 3);
  const std::size_t before = homeRequests().size();
  EXPECT_EQ(latest->paging.loadMore(), HomeFeedPaging::LoadMore::Requested);
  ASSERT_TRUE(waitIdle(latest->paging));
  EXPECT_EQ(homeRequests().size(), before + 1);
  EXPECT_EQ(ids(latest->paging),
            (std::vector<std::string>{"a0", "a1", "b0", "b1", "c0", "c1", "d0", "d1"}));
  EXPECT_EQ(latest->paging.lastPage(), 4);
  EXPECT_EQ(latest->paging.cache().beforeTime(), "B4");
}

TEST_F(FeedPagingTest, APullWhileAnOlderPageLoadsNeverTakesItForPageOne) {
  serveNewFirstPageAndSlowOlderPage(0.3);
  auto latest = screen(HomeFeedCache::kLatestPage);
  latest->paging.showCachedFirstPage();
  ASSERT_TRUE(latest->paging.requestFirstPage());
  ASSERT_TRUE(waitIdle(latest->paging));
  ASSERT_EQ(latest->paging.loadMore(), HomeFeedPaging::LoadMore::Requested);
  EXPECT_FALSE(latest->paging.requestFirstPage()) << "the pull waits for the older page";
  ASSERT_TRUE(waitIdle(latest->paging));
  EXPECT_EQ(ids(latest->paging), (std::vector<std::string>{"new0", "new1", "old0"}));
  EXPECT_EQ(latest->paging.lastPage(), 2);

  // Now the pull goes through: the files go, page 1 is the fresh one alone.
  ASSERT_TRUE(latest->paging.requestFirstPage());
  ASSERT_TRUE(waitIdle(latest->paging));
  EXPECT_EQ(ids(latest->paging), (std::vector<std::string>{"new0", "new1"}));
  std::vector<std::shared_ptr<News>> none;
  HomeFeedCache files(HomeFeedCache::kLatestPage);
  EXPECT_FALSE(files.readFile(2, none)) << "the older page's file went with the refresh";
}

TEST_F(FeedPagingTest, APageDroppedWhileLoadingCancelsItsRequestAndItsSuccessorAsksAfresh) {
  serveNewFirstPageAndSlowOlderPage(0.5);
  auto dropped = screen(HomeFeedCache::kLatestPage);
  dropped->paging.showCachedFirstPage();
  ASSERT_TRUE(dropped->paging.requestFirstPage());
  ASSERT_TRUE(waitIdle(dropped->paging));
  ASSERT_EQ(dropped->paging.loadMore(), HomeFeedPaging::LoadMore::Requested);
  // The home rebuilds its pages while the older page is on its way.
  screens_.clear();
  dropped.reset();

  auto rebuilt = screen(HomeFeedCache::kLatestPage);
  rebuilt->paging.showCachedFirstPage();
  const std::size_t requestsBefore = homeRequests().size();
  ASSERT_TRUE(rebuilt->paging.requestFirstPage()) << "its own request, not the dropped page's";
  ASSERT_TRUE(waitIdle(rebuilt->paging));
  EXPECT_EQ(ids(rebuilt->paging), (std::vector<std::string>{"new0", "new1"}));
  EXPECT_EQ(rebuilt->paging.lastPage(), 1);
  // The dropped page's older page may or may not have reached the server before it was
  // cancelled, and on another connection it may even arrive after the rebuilt page's; the
  // rebuilt page's page 1 went out once it was asked for.
  const auto requests = homeRequests();
  ASSERT_GT(requests.size(), requestsBefore);
  EXPECT_TRUE(std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(requestsBefore), requests.end(),
                          [](const auto& request) { return request.queryValue("after") == "1"; }));
}

// Both pages of a list share the engine's URL key: a reply is the page's own only when it
// answers the URL the page asked for.
TEST_F(FeedPagingTest, APageTakesOnlyTheReplyToTheURLItAskedFor) {
  for (int type : {HomeFeedCache::kLatestPage, HomeFeedCache::kFeaturedPage}) {
    SCOPED_TRACE(type);
    auto feed = screen(type);
    feed->paging.showCachedFirstPage();
    ASSERT_TRUE(feed->paging.requestFirstPage());
    const std::string asked = feed->paging.requestURL();
    EXPECT_EQ(asked, feed->paging.firstPageURL());
    const Value older = base::Json::parse(page("old", 1, "B9", 100));
    Value foreign = older.copy();
    foreign.set("VxUploadModule_url", Value(UpLoadResource::sharedInstance()->removeVersionFromURLString(asked)));
    foreign.set("VxUploadModule_requestUrl", Value(feed->paging.olderPageURL()));
    EXPECT_FALSE(feed->paging.handleMessage(kTaskMsgFeedPage, 0, foreign)) << "an older page's reply";
    EXPECT_EQ(feed->paging.pending(), HomeFeedPaging::Request::FirstPage);
    EXPECT_TRUE(feed->paging.newsArray().empty());
    ASSERT_TRUE(waitIdle(feed->paging)) << "its own reply still comes";
    EXPECT_FALSE(feed->paging.newsArray().empty());
    EXPECT_EQ(feed->paging.requestURL(), "");
  }
}

TEST_F(FeedPagingTest, CountIsTakenOnlyByThePageThatAsked) {
  core_.server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/campus/myspace/homepage/{type}/count",
                          [](const RecordedRequest&, const DemoServer::Params&) {
                            return DemoReply::json(R"({"status":"0","response":3})");
                          });
  auto latest = screen(HomeFeedCache::kLatestPage);
  auto featured = screen(HomeFeedCache::kFeaturedPage);  // newer: offered every result first
  EXPECT_FALSE(latest->paging.requestUpdateCount()) << "not before the page has loaded";
  latest->paging.showCachedFirstPage();
  featured->paging.showCachedFirstPage();
  ASSERT_TRUE(latest->paging.requestUpdateCount());
  ASSERT_TRUE(env_.runUntil([&] { return latest->paging.hasUpdateCount(); }, 20.0));
  EXPECT_FALSE(featured->paging.hasUpdateCount());
  EXPECT_EQ(featured->claims, 0);
  EXPECT_FALSE(latest->paging.requestUpdateCount()) << "known newer items: no further count";
  // Every page reply clears the mark.
  latest->paging.handleMessage(kTaskMsgFeedPage, 0, Value::dictionary());
  EXPECT_FALSE(latest->paging.hasUpdateCount());
}

TEST_F(FeedPagingTest, OwnNewPostGoesToTheTop) {
  auto latest = screen(HomeFeedCache::kLatestPage);
  latest->paging.showCachedFirstPage();
  ASSERT_TRUE(latest->paging.requestFirstPage());
  ASSERT_TRUE(waitIdle(latest->paging));
  const Value reply = base::Json::parse(R"({"status":"0","spacemessage":{"message":"mine","owner":"20001",
      "message_type":0,"space_type":0,"content":{"time":"1500000000000","content":[{"type":0,"message":"hello"}]}}})");
  Global::sendMessageToControllers(kTaskMsgHomePageShowPosted, 0, reply);
  ASSERT_TRUE(env_.runUntil([&] { return latest->paging.newsArray().size() == 5; }, 5.0));
  EXPECT_EQ(latest->paging.newsArray()[0]->newsId, "mine");
  EXPECT_EQ(latest->paging.newsArray()[0]->title, "hello");
  EXPECT_EQ(toasts_.back(), "成功show到首页");

  // A letter-paper post has its own tile: it goes to the top too, and so does a text post
  // published into the user's own space (whose word the root says, not this page).
  const Value paper = base::Json::parse(R"({"spacemessage":{"message":"lp","content":{"content":[{"type":28,"object_data":"{}"}]}}})");
  latest->paging.handleMessage(kTaskMsgHomePageShowPosted, 0, paper);
  ASSERT_EQ(latest->paging.newsArray().size(), 6u);
  EXPECT_EQ(latest->paging.newsArray()[0]->newsId, "lp");
  EXPECT_EQ(latest->paging.newsArray()[0]->disPlayType, News::kLetterPaperDisplay);
  toasts_.clear();
  const Value own = base::Json::parse(R"({"spacemessage":{"message":"own-text","content":{"content":[{"type":28,"object_data":"{}"}]}}})");
  latest->paging.handleMessage(kTaskMsgPostShownInOwnSpace, 0, own);
  ASSERT_EQ(latest->paging.newsArray().size(), 7u);
  EXPECT_EQ(latest->paging.newsArray()[0]->newsId, "own-text");
  EXPECT_TRUE(toasts_.empty()) << "the own space's post is told of by the root";
  latest->paging.handleMessage(kTaskMsgPostShownInOwnSpace, 0, Value::dictionary());
  EXPECT_EQ(latest->paging.newsArray().size(), 7u) << "a reply without the post adds nothing";
  latest->paging.handleMessage(kTaskMsgHomePageShowPosted, 96, Value());
  EXPECT_EQ(toasts_.back(), "积分不够，创建PK帖失败");
}

}  // namespace
}  // namespace feed_paging_test

namespace feed_paging_test {
namespace {

// The time-out toast tells of a failure on the way only: a page the server refuses (an HTTP
// error status) keeps what it shows without it; a page that cannot reach the server shows it.
TEST_F(FeedPagingTest, OnlyAFailureOnTheWayIsToldAsATimeOut) {
  for (int status : {404, 500, 503}) {
    SCOPED_TRACE(status);
    core_.server().clearRoutes();
    core_.server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/campus/myspace/hotpage",
                            [status](const RecordedRequest&, const DemoServer::Params&) {
                              return DemoReply::json(R"({"status":"-1"})", status);
                            });
    auto featured = screen(HomeFeedCache::kFeaturedPage);
    toasts_.clear();
    ASSERT_TRUE(featured->paging.requestFirstPage());
    ASSERT_TRUE(waitIdle(featured->paging));
    env_.runUntilIdle();
    EXPECT_TRUE(toasts_.empty()) << toasts_.front();
  }
  core_.server().stop();
  auto featured = screen(HomeFeedCache::kFeaturedPage);
  toasts_.clear();
  ASSERT_TRUE(featured->paging.requestFirstPage());
  ASSERT_TRUE(waitIdle(featured->paging));
  env_.runUntilIdle();
  EXPECT_EQ(toasts_, (std::vector<std::string>{"亲,网络超时,请等会再试!"}));
}

}  // namespace
}  // namespace feed_paging_test
