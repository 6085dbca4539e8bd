// The fun tests against the demo server: the home opened from the grid (a guest is asked to log
// in) with its first page, cover and count, the whole list paged to its end handing a test back
// to the home, a test page whose played answer asks for the conclusion once and opens the
// result, short pages that still open the list, and the feed's two ways in.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMGame.h"
#include "UI/Common/Views/FloatingTip/FloatingTip.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Game/Controllers/GameDetailController.h"
#include "UI/Game/Controllers/GameMainController.h"
#include "UI/Game/Controllers/GameTestListController.h"
#include "UI/Game/Controllers/GameTestShareController.h"
#include "UI/Game/Views/GameMainCell.h"
#include "UI/Game/Views/GameTestListCell.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Model/News.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FunTestSupport.h"

namespace fun_tests_demo_test {
namespace {

using base::Value;
using fun_test_support::FunTest;
using fun_test_support::funTestsReply;

// Drives the fun-test screens against the demo server in one running app. A test logs in, usually
// sets its own pages with serveTests and fixes the home's draw with setRandomSource, then opens
// screens on the home's navigation stack and checks both what they hold and what the server
// recorded. serveTests has to come before the screen that asks for the tests. Recorded requests
// add up through a test, so the expected counts include the first page that openHome caused.
class FunTestsDemoTest : public apptest::DemoAppTest {
 protected:
  // The random source is static, so a draw set by one test would otherwise carry over into the
  // next.
  void TearDown() override {
    GameMainController::setRandomSource(nullptr);
    apptest::DemoAppTest::TearDown();
  }
  // The tests' pages answer through the bridge, so they are the API host's (over HTTPS).
  std::string pageBase() { return core.server().apiBase() + "/pages"; }
  // The first page (after=1) and the pages before a mark.
  void serveTests(std::vector<FunTest> first, std::string firstBefore,
                  std::map<std::string, std::pair<std::vector<FunTest>, std::string>> before = {}) {
    // Taken here so that the route's handler holds a copy. It captures by value, the pages and the
    // map included, because it runs long after this call has returned.
    const std::string base = pageBase();
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/test/tests",
                           [=](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
                             // A request without a mark gets the first page whatever its other
                             // parameters are. A mark that is not in the map gets an empty page
                             // with no further mark, which ends the paging.
                             const std::string from = r.queryValue("before");
                             if (from.empty()) return demo::DemoReply::ok(funTestsReply(first, firstBefore, base));
                             auto page = before.find(from);
                             if (page == before.end()) return demo::DemoReply::ok(funTestsReply({}, "", base));
                             return demo::DemoReply::ok(funTestsReply(page->second.first, page->second.second, base));
                           });
    // The result's message id is "8" and the test's id, so test 31 gives "831". The answer is
    // echoed in the text as the server decoded it.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/test/{id}/conclusion",
                           [](const demo::RecordedRequest& r, const demo::DemoServer::Params& p) {
                             return demo::DemoReply::ok(Value::dictionary(
                                 {{"spacemessage",
                                   Value::dictionary({{"message", Value("8" + p.at("id"))},
                                                      {"owner", Value("30001")},
                                                      {"content", Value::dictionary({{"publisher", Value("30001")},
                                                                                     {"content", Value::array({Value::dictionary(
                                                                                         {{"type", Value(0)},
                                                                                          {"message", Value("你选了" + r.queryValue("answer"))}})})}})}})}}));
                           });
  }
  std::shared_ptr<HomePageViewController> home() {
    return std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  }
  // The home's stack, where its grid and its feed open their screens.
  std::shared_ptr<ui::NavigationController> nav() { return home()->navigationController(); }
  // Waits until the top of the home's stack is a Screen, whether it was pushed or uncovered by a
  // pop. Gives null when the wait runs out, so callers assert on the result. A Screen that is
  // already on top is accepted at once.
  template <class Screen>
  std::shared_ptr<Screen> waitForTop() {
    std::shared_ptr<Screen> top;
    waitFor([&] { return (top = std::dynamic_pointer_cast<Screen>(nav()->topViewController())) != nullptr; });
    return top;
  }
  // The grid's "趣味测试" with the first page in.
  std::shared_ptr<GameMainController> openHome(std::size_t tests) {
    home()->launcher()->launchAppComponent(8);
    auto screen = waitForTop<GameMainController>();
    if (!screen) return nullptr;
    // The list's size alone could match an empty page before anything was asked, so the request is
    // awaited too. It must be exactly one: earlier requests left on record would keep this from
    // holding. The path fixes the user, so 20001 has to be logged in.
    waitFor([&] { return screen->gameArr().size() == tests && requestsTo("/20001/test/tests").size() == 1; });
    settle(1.0);
    return screen;
  }
  std::shared_ptr<GameTestListController> openList(GameMainController& screen) {
    tap(*screen.moreBtn());
    auto list = waitForTop<GameTestListController>();
    settle(1.0);
    return list;
  }
  // Does by hand what dragging past the end does: the footer goes into its loading state first,
  // then the list is told to load. It returns without waiting, so callers wait on the rows or on
  // the footer.
  void pull(GameTestListController& list) {
    auto table = list.loadMoreTableView();
    auto footer = table->loadMoreFooter();
    footer->startAnimatingWithScrollView(*table);
    list.loadMoreTableFooterDidTriggerLoadMore(*footer);
  }
  // With no target view the rectangle comes out in whole-screen coordinates, the ones the probes
  // of a rendered screen take.
  static gfx::Rect onScreen(const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); }
};

TEST_F(FunTestsDemoTest, TheGridOpensTheHomeAndTheWholeListHandsATestBack) {
  // The counts sit at the captions' limits: 1000 shows as 999+ on the home, while 999 shows as 99+
  // in a list row. An empty count leaves the field out of the reply. Mark b1 leads to one more
  // page, which has no mark of its own.
  serveTests({{"31", "你是哪种性格", false, "1000"}, {"32", "你的恋爱指数", true, "999"}, {"33", "测测你的前世", false, ""}}, "b1",
             {{"b1", {{{"34", "更早的测试", true, "5", "100"}}, ""}}});
  logIn("20001");
  GameMainController::setRandomSource([] { return 3u; });  // 3 mod 3: the first test
  auto screen = openHome(3);
  ASSERT_TRUE(screen);
  const auto asked = requestsTo("/20001/test/tests");
  EXPECT_EQ(asked[0].queryValue("after"), "1");
  EXPECT_EQ(asked[0].queryValue("limit"), "30");
  EXPECT_EQ(screen->currentGameTest()->gameId, "31");
  EXPECT_EQ(screen->contentLb()->text(), "   你是哪种性格");
  EXPECT_EQ(screen->subTitle()->text(), "（已测 999+人）");
  // Three tests with 31 current and 32 taken leave only 33 fresh, so the second row has to fall
  // back to 31.
  ASSERT_EQ(screen->showArr().size(), 2u);
  EXPECT_EQ(screen->showArr()[0]->gameId, "33") << "the taken one is skipped";
  EXPECT_EQ(screen->showArr()[1]->gameId, "31") << "the search stops on the current test";
  ASSERT_TRUE(waitFor([&] { return screen->coverView()->image() != nullptr; })) << "the cover from the download host";

  // Long enough for the login's notice over the bar to have gone.
  settle(FloatingTip::kShowDuration + 1.5);
  auto image = controls_test::renderScreen("game-home");
  ASSERT_TRUE(image);
  // Sampled 8 points in from the left edge, where only the button's fill can be: the title is
  // checked below to start more than 10 points in.
  const gfx::Rect button = onScreen(*screen->actionBtn());
  EXPECT_TRUE(controls_test::probe(*image, button.minX() + 8, button.midY()).near(0xba, 0x5a, 0x16, 30)) << "the start button";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*screen->subTitle()), 255, 255, 255, 40)) << "the count";
  // The start title ends before the count caption, whose opening bracket is not under it.
  const gfx::Rect startTitle = onScreen(*screen->actionBtn()->titleLabel());
  EXPECT_GT(startTitle.width(), 40) << "the title is shown";
  EXPECT_LE(startTitle.maxX(), onScreen(*screen->subTitle()).minX()) << startTitle.minX() << ".." << startTitle.maxX();
  EXPECT_GT(startTitle.minX(), button.minX() + 10) << "and stays inside the button";
  // The title is light ink on the half-dark strip over the cover's photograph: where it is
  // drawn, the screen is lighter than the same screen with the strip left empty.
  const gfx::Rect strip = onScreen(*screen->contentLb());
  // Only the title differs between the two renderings, so any lighter spot is its ink. It is put
  // back before the assertion because the same screen is used again further on.
  const std::string title = screen->contentLb()->text();
  screen->contentLb()->setText("");
  auto untitled = controls_test::renderScreen("game-home-untitled");
  screen->contentLb()->setText(title);
  ASSERT_TRUE(untitled);
  int lighter = 0;
  // Half-point steps take four samples to a square point, so more than 40 hits means over 10
  // square points of ink. The 120 is summed over the three channels: a spot of 60, 60, 60 without
  // the title (180) must reach 300 with it, such as 100, 100, 100.
  for (double y = strip.minY(); y < strip.maxY(); y += 0.5) {
    for (double x = strip.minX() + 12; x < strip.minX() + 112; x += 0.5) {
      const auto with = controls_test::probe(*image, x, y), without = controls_test::probe(*untitled, x, y);
      lighter += with.r + with.g + with.b >= without.r + without.g + without.b + 120;
    }
  }
  EXPECT_GT(lighter, 40) << "the title over the cover";
  auto row = std::dynamic_pointer_cast<GameMainCell>(screen->recommendTB()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->tiltleLb()->text(), "测测你的前世");
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(*row->tiltleLb()), 7, 122, 122, 40)) << "the row's title";

  // The whole list starts with the home's tests and its mark.
  auto list = openList(*screen);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->gameArr().size(), 3u);
  EXPECT_EQ(list->before(), "b1");
  auto table = list->loadMoreTableView();
  // The path is row, then section, so this is the second row: test 32, the taken one.
  auto taken = std::dynamic_pointer_cast<GameTestListCell>(table->cellForRowAtIndexPath({1, 0}));
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->testFlagLabel()->text(), "[已测]");
  EXPECT_EQ(taken->subContentL()->text(), "3评论  99+测试");
  ASSERT_TRUE(waitFor([&] { return taken->iconView()->image() != nullptr; })) << "the logo from the download host";
  auto listImage = controls_test::renderScreen("game-more");
  ASSERT_TRUE(listImage);
  EXPECT_TRUE(controls_test::hasInk(*listImage, onScreen(*taken->contentL()), 128, 128, 128, 30)) << "the title in grey";
  EXPECT_TRUE(controls_test::hasInk(*listImage, onScreen(*taken->testFlagLabel()), 170, 170, 170, 30)) << "the taken mark";
  const gfx::Rect rowArea = onScreen(*taken);
  EXPECT_TRUE(controls_test::probe(*listImage, rowArea.maxX() - 30, rowArea.minY() + 5).near(0xf8, 0xf8, 0xf8, 10)) << "the row's card";

  // Paged to its end: one page before the mark, then nothing more to ask.
  pull(*list);
  ASSERT_TRUE(waitFor([&] { return list->gameArr().size() == 4; }));
  EXPECT_EQ(requestsTo("/20001/test/tests").back().queryValue("before"), "b1");
  EXPECT_EQ(list->before(), "");
  // The footer must be at rest before the second pull, or its loading state below could be left
  // over from the first.
  ASSERT_TRUE(waitFor([&] { return !table->loadMoreFooter()->isLoading(); }));
  pull(*list);
  // With no mark left the footer still shows loading for a moment and then stops by itself. The
  // count stays at two: the first page and the one before b1.
  EXPECT_TRUE(table->loadMoreFooter()->isLoading());
  settle(1.5);
  EXPECT_FALSE(table->loadMoreFooter()->isLoading());
  EXPECT_EQ(requestsTo("/20001/test/tests").size(), 2u);

  // A test of the later page becomes the home's current one; row 0 takes a drawn test.
  settle(1.0);
  auto later = table->cellForRowAtIndexPath({3, 0});
  ASSERT_TRUE(later);
  // Set before the tap, since the tap makes the home draw again. A draw of 1 gives index 1 for
  // three tests or four, which is test 32; here its being taken does not rule it out.
  GameMainController::setRandomSource([] { return 1u; });
  tap(*later);
  ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == screen; }));
  EXPECT_EQ(screen->currentGameTest()->gameId, "34");
  EXPECT_EQ(screen->contentLb()->text(), "   更早的测试");
  EXPECT_EQ(screen->subTitle()->text(), "（已测5人）");
  EXPECT_EQ(screen->showArr()[0]->gameId, "32");
}

TEST_F(FunTestsDemoTest, ThePlayedAnswerAsksForItsConclusionOnceAndOpensTheResult) {
  logIn("20001");
  serveTests({{"31", "你是哪种性格"}, {"32", "你的恋爱指数"}}, "");
  GameMainController::setRandomSource([] { return 0u; });
  auto screen = openHome(2);
  ASSERT_TRUE(screen);
  tap(*screen->actionBtn());
  auto page = waitForTop<GameDetailController>();
  ASSERT_TRUE(page);
  // The page holds the very object the home shows, not an equal one, so a change made through one
  // is seen by the other.
  ASSERT_EQ(page->game(), screen->currentGameTest());
  auto* engine = page->webView()->headlessEngine();
  ASSERT_TRUE(engine);
  ASSERT_EQ(engine->loads().size(), 1u);
  EXPECT_EQ(engine->loads()[0].url, pageBase() + "/tests/31.html") << "the test's own address";
  ASSERT_TRUE(waitFor([&] { return !engine->isLoading(); }));

  const std::string path = "/20001/test/31/conclusion";
  // Held before the click so that the first request is still open when the same answer comes
  // again.
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/test/{id}/conclusion");
  // The page's form navigates to its answer, escaped as a browser escapes it.
  EXPECT_FALSE(engine->clickLink("objc://a&b%20c"));
  ASSERT_TRUE(waitFor([&] { return requestsTo(path).size() == 1; }));
  // The link is unescaped once and the query escapes it afresh. Sent raw, the & would end the
  // parameter and the server would read the answer as just "a", hence the check on the request's
  // target as well as on the decoded value.
  EXPECT_EQ(page->answer(), "a&b c");
  const auto sent = requestsTo(path)[0];
  EXPECT_EQ(sent.queryValue("answer"), "a&b c");
  EXPECT_NE(sent.target.find("answer=a%26b%20c"), std::string::npos) << sent.target;
  // The reply is still held here, so the home moves on when the answer is sent and not when the
  // result arrives. The draw is still 0, yet it lands on 32 and not on 31, the test just answered.
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgFunTestAnswered) == 1; }));
  EXPECT_EQ(screen->currentGameTest()->gameId, "32") << "the home moves on at once";

  // The same answer again while the first is out. No settling while the reply is held: a
  // settle would wait out the request's own time limit.
  EXPECT_FALSE(engine->clickLink("objc://a&b%20c"));
  core.server().releaseHeldReplies();
  auto result = waitForTop<GameTestShareController>();
  ASSERT_TRUE(result);
  // Gives a second request, or a second result screen, time to turn up before the counts are
  // checked.
  settle(1.0);
  EXPECT_EQ(requestsTo(path).size(), 1u) << "asked once";
  EXPECT_EQ(watch->count(kTaskMsgFunTestAnswered), 1) << "the home moved on once";
  EXPECT_EQ(nav()->topViewController(), result) << "one result screen";
  EXPECT_EQ(result->game(), page->game());
  EXPECT_EQ(result->answer(), "a&b c");
  ASSERT_TRUE(result->testResult());
  EXPECT_EQ(result->testResult()->messageId, "831");

  // A root command of the page is the root's (it takes the user home), never an answer.
  EXPECT_FALSE(engine->clickLink("objc://module=none"));
  ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == home(); }));
  settle(1.0);
  // The page has left the stack, but this test's own pointer keeps it alive to be read.
  EXPECT_EQ(page->answer(), "a&b c");
  EXPECT_EQ(requestsTo(path).size(), 1u);
}

// The demo's own tests: the page's form played to its answer, the demo's conclusion shown.
TEST_F(FunTestsDemoTest, TheDemoTestsAreTakenThroughTheirPages) {
  logIn("20001");
  GameMainController::setRandomSource([] { return 0u; });
  // No routes are set, so the demo server's own tests come back. Their number is not fixed here,
  // and openHome, which waits for an exact size, cannot be used.
  home()->launcher()->launchAppComponent(8);
  auto screen = waitForTop<GameMainController>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->gameArr().size() >= 3; }));
  settle(1.0);
  const auto first = screen->currentGameTest();
  EXPECT_EQ(first, screen->gameArr()[0]);
  EXPECT_EQ(screen->showArr().size(), 2u);
  // A search from the end limited to position 0 matches only at the start, so this asks whether
  // the address begins with the page base.
  EXPECT_EQ(first->url.rfind(pageBase() + "/", 0), 0u) << first->url;
  ASSERT_TRUE(waitFor([&] { return screen->coverView()->image() != nullptr; }));

  tap(*screen->actionBtn());
  auto page = waitForTop<GameDetailController>();
  ASSERT_TRUE(page);
  auto* engine = page->webView()->headlessEngine();
  ASSERT_EQ(engine->loads().size(), 1u);
  EXPECT_EQ(engine->loads()[0].url, first->url);
  ASSERT_TRUE(waitFor([&] { return !engine->isLoading(); }));
  // The form's submit: one letter per question.
  EXPECT_FALSE(engine->clickLink("objc://a-b-a"));
  auto result = waitForTop<GameTestShareController>();
  ASSERT_TRUE(result);
  const auto asked = requestsTo("/20001/test/" + first->gameId + "/conclusion");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("answer"), "a-b-a");
  EXPECT_EQ(result->answer(), "a-b-a");
  ASSERT_TRUE(result->testResult());
  // The demo makes up this id itself, so it can only be checked for being there.
  EXPECT_FALSE(result->testResult()->messageId.empty());
  EXPECT_TRUE(first->shareFlag);
  EXPECT_NE(screen->currentGameTest(), first) << "the home moved on";
}

TEST_F(FunTestsDemoTest, AnEmptyOrOneTestPageStillOpensTheWholeList) {
  logIn("20001");
  const struct {
    const char* what;
    std::vector<FunTest> tests;
  } cases[] = {{"empty", {}}, {"one test", {{"31", "你是哪种性格"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both passes share one server. Routes left from the first pass would stand beside the new
    // ones, and its recorded request would make openHome's count two.
    core.server().clearRoutes();
    core.server().clearRequests();
    serveTests(c.tests, "");
    auto screen = openHome(c.tests.size());
    ASSERT_TRUE(screen);
    // A single test is already the home's current one, so nothing is left to recommend.
    EXPECT_TRUE(screen->showArr().empty());
    auto list = openList(*screen);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->gameArr().size(), c.tests.size());
    pull(*list);
    settle(1.5);
    EXPECT_FALSE(list->loadMoreTableView()->loadMoreFooter()->isLoading());
    EXPECT_EQ(requestsTo("/20001/test/tests").size(), 1u) << "no mark: nothing more is asked";
    if (!c.tests.empty()) {
      auto cell = list->loadMoreTableView()->cellForRowAtIndexPath({0, 0});
      ASSERT_TRUE(cell);
      tap(*cell);
      ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == screen; }));
      EXPECT_EQ(screen->currentGameTest(), list->gameArr()[0]);
      EXPECT_TRUE(screen->showArr().empty());
    }
    // Back to the root, or the next pass would find this pass's home still on the stack and
    // waitForTop could take it for the new one.
    nav()->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(FunTestsDemoTest, AGuestIsAskedToLogInAndTheFeedOpensASingleTestAndTheHome) {
  // Compared as a difference, so refusals counted before this point do not matter.
  const int refused = watch->count(kTaskMsgGuestRefused);
  home()->launcher()->launchAppComponent(8);
  settle();
  EXPECT_EQ(watch->count(kTaskMsgGuestRefused), refused + 1) << "a guest is asked to log in";
  EXPECT_FALSE(std::dynamic_pointer_cast<GameMainController>(nav()->topViewController()));

  logIn("20001");
  serveTests({{"31", "你是哪种性格"}}, "");
  auto news = base::make<News>();
  news->message_type = "0";
  news->space_type = "7";
  // Test 35 is not among the served tests, so the page can only have it from the feed's post.
  news->novelSpaceDic = fun_test_support::funTestPost({"35", "单个测试"}, pageBase());
  HomeFeedItemOpener opener(nav(), nullptr);
  opener.openBody(*news);
  auto page = waitForTop<GameDetailController>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->game());
  EXPECT_EQ(page->game()->gameId, "35");
  settle();
  ASSERT_EQ(page->webView()->headlessEngine()->loads().size(), 1u);
  EXPECT_EQ(page->webView()->headlessEngine()->loads()[0].url, pageBase() + "/tests/35.html");

  // The same item opened by its band leads to the home, which loads the served list and so holds
  // one test, 31.
  opener.openBand(*news);
  auto screen = waitForTop<GameMainController>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->gameArr().size() == 1; }));
}

}  // namespace
}  // namespace fun_tests_demo_test
