// The activity web pages: the bridge links' routes (a table), the answer script's escaping,
// the page folder of a page-post reply, and the pages against the demo server: the page the
// app names on the download host is sent on to the API host, where it asks the bridge and only
// that page gets the answer; a purchase waits for the user; a page of any other origin, the
// plain-HTTP download host's included, reaches nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Activity/Controllers/GameActivityController.h"
#include "UI/Activity/Controllers/MajorActivityDetailController.h"
#include "UI/Activity/Controllers/MajorActivityResultController.h"
#include "UI/Activity/Models/ActivityBridgeRoute.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace activity_web_page_test {
namespace {


// Drives parse() with one row per link. A row with a null method must give no route at all, so its
// type and path are only fillers and are never compared. The accepted rows pin three results
// together: the HTTP method, the message type that later identifies the reply, and the exact path
// to send, query included.
TEST(ActivityBridgeRouteTest, ALinkGivesItsRouteOrNothing) {
  struct Case {
    const char* url;
    const char* method;  // nullptr: refused
    int type;
    const char* path;
  } cases[] = {
      // Route order: the numbered end and the start come before the balloon list they begin with.
      {"tabrinproxy://campus/balloon/7/end?score=3", "POST", kTaskMsgCampusBalloonEnd, "campus/balloon/7/end?score=3"},
      {"tabrinproxy://campus/balloon/start", "POST", kTaskMsgCampusBalloonStart, "campus/balloon/start"},
      {"tabrinproxy://campus/balloon?page=2", "GET", kTaskMsgCampusBalloon, "campus/balloon?page=2"},
      {"tabrinproxy://campus/balloon/list", "GET", kTaskMsgCampusBalloon, "campus/balloon/list"},
      {"tabrinproxy://campus/balloon/x/end", "GET", kTaskMsgCampusBalloon, "campus/balloon/x/end"},
      {"tabrinproxy://commodity/12/buy", "POST", kTaskMsgCommodityBuy, "commodity/12/buy"},
      // A second "//" ends what is sent; a fragment is never sent.
      {"tabrinproxy://campus/balloon?next=http://elsewhere/x", "GET", kTaskMsgCampusBalloon, "campus/balloon?next=http:"},
      {"tabrinproxy://campus/balloon/start//../../admin", "POST", kTaskMsgCampusBalloonStart, "campus/balloon/start"},
      {"tabrinproxy://campus/balloon#top", "GET", kTaskMsgCampusBalloon, "campus/balloon"},
      // Refused: no route, dot segments, escaped separators and dots, other schemes.
      {"tabrinproxy://commodity/buy", nullptr, 0, ""},
      {"tabrinproxy://commodity/12/buy/more", nullptr, 0, ""},
      {"tabrinproxy://campus/balloonist", nullptr, 0, ""},
      {"tabrinproxy://campus/balloon/../../0/credit", nullptr, 0, ""},
      {"tabrinproxy://campus/balloon/./start", nullptr, 0, ""},
      {"tabrinproxy://campus/balloon/%2e%2e/admin", nullptr, 0, ""},
      {"tabrinproxy://campus/balloon/%2E%2e", nullptr, 0, ""},
      {"tabrinproxy://campus/balloon%2f..%2fadmin", nullptr, 0, ""},
      {"tabrinproxy://campus/balloon/a%5cb", nullptr, 0, ""},
      {"tabrinproxy://campus//balloon", nullptr, 0, ""},
      {"tabrinproxy://campus/balloon/\\admin", nullptr, 0, ""},
      {"tabrinproxy://campus/balloon?x=a b", nullptr, 0, ""},
      {"tabringet://campus/balloon", nullptr, 0, ""},
      {"tabrinproxy:campus/balloon", nullptr, 0, ""},
      {"", nullptr, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto route = ActivityBridgeRoute::parse(c.url);
    if (!c.method) {
      // The streamed route->path is evaluated only when the expectation fails, which is when a
      // route exists, so an empty result is not dereferenced here.
      EXPECT_FALSE(route) << route->path;
      continue;
    }
    // Must be an ASSERT: the lines below dereference the route, and a null one has to end the test
    // first.
    ASSERT_TRUE(route);
    EXPECT_EQ(route->method, c.method);
    EXPECT_EQ(route->type, c.type);
    EXPECT_EQ(route->path, c.path);
  }
}

// The script is a call with two single-quoted JavaScript strings, the link and the reply. Both
// must come through escaping unchanged once the page's engine reads them.
TEST(ActivityBridgeRouteTest, TheAnswerScriptCarriesBothTextsExactly) {
  struct Case {
    std::string json;
    // The text expected between the quotes, written as a raw string so its backslashes are real
    // characters. The JSON it's becomes it\'s, and a backslash pair becomes four. A real line feed
    // turns into the two characters \n, and U+2028 and U+2029 become ASCII escapes because older
    // JavaScript engines treat them as line ends inside a string.
    std::string literal;
  } cases[] = {
      {R"({"a":"it's"})", R"({\"a\":\"it\'s\"})"},
      {R"({"p":"c:\\d"})", R"({\"p\":\"c:\\\\d\"})"},
      {"line\nbreak\r", R"(line\nbreak\r)"},
      {"sep\u2028par\u2029", R"(sep\u2028par\u2029)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The link is escaped by the same rule as the reply: its q='1' must appear as q=\'1\', or the
    // first quote would close the argument early.
    EXPECT_EQ(ActivityBridgeRoute::callbackScript("tabrinproxy://campus/balloon?q='1'", c.json),
              "connectBackFun('tabrinproxy://campus/balloon?q=\\'1\\'','" + c.literal + "')");
  }
}

// In the first row the leading item has type 35 but no message, so it is passed over, and the
// later item counts although its type is the string "35". In the second row the first complete
// item wins and loses its outer slashes: "/pages/a/" gives "pages/a". Dot segments, plain or
// escaped, a full URL, and an object where the list should be all give no folder.
TEST(ActivityBridgeRouteTest, APagePostNamesItsFolderInItsFirstCompleteTypeThirtyFiveItem) {
  struct Case {
    const char* items;
    std::optional<std::string> folder;
  } cases[] = {
      {R"([{"type":35},{"type":1,"message":"x"},{"type":"35","message":"pages/81006"}])", "pages/81006"},
      {R"([{"type":35,"message":"/pages/a/"},{"type":35,"message":"pages/b"}])", "pages/a"},
      {R"([{"type":1,"message":"pages/a"}])", std::nullopt},
      {R"([{"type":35,"message":"../../etc"}])", std::nullopt},
      {R"([{"type":35,"message":"http://elsewhere/x"}])", std::nullopt},
      {R"([{"type":35,"message":"pages/%2e%2e"}])", std::nullopt},
      {R"({"type":35,"message":"pages/a"})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    // Wraps the items in the three nested objects of a page-post reply; the three closing braces
    // end them. The std::string comes first so that + joins text instead of adding pointers.
    const base::Value reply = base::Json::parse(std::string(R"({"spacemessage":{"content":{"content":)") +
                                                c.items + "}}}");
    // Compares optionals, so a nullopt row passes only if no folder came back; an empty string
    // would fail.
    EXPECT_EQ(ActivityBridgeRoute::pageFolder(reply), c.folder);
  }
  // The page kinds and their files.
  EXPECT_EQ(ActivityBridgeRoute::pageURL("http://h/", "f", 1708, "m=1"), "http://h/f/detail.html?m=1");
  // The base has no trailing slash here, unlike the line above, yet exactly one slash must
  // separate host and folder in both.
  EXPECT_EQ(ActivityBridgeRoute::pageURL("http://h", "f", 1711, "m=1"), "http://h/f/game.html?m=1");
  EXPECT_EQ(ActivityBridgeRoute::pageURL("http://h", "f", 1713, "m=1"), "http://h/f/lottery.html?m=1");
  EXPECT_EQ(ActivityBridgeRoute::pageURL("http://h", "f", 1709, "m=1"), "http://h/f/result.html?m=1");
  // A kind without a page file gives an empty string, not a default page.
  EXPECT_EQ(ActivityBridgeRoute::pageURL("http://h", "f", 1707, "m=1"), "");
}

class ActivityWebPageTest : public apptest::DemoAppTest {
 protected:
  // Builds a new object on each call, so a test may change its ids without touching another
  // screen's activity.
  static std::shared_ptr<DMActivity> sampleActivity() {
    auto activity = base::make<DMActivity>();
    activity->activityId = base::Value("81006");
    activity->groupId = base::Value("91006");
    activity->name = base::Value("校园气球节");
    return activity;
  }
  // Creates a screen, gives it its activity and kind, and pushes it without animation. A kind of 0
  // keeps the one the screen chooses itself.
  template <class Screen>
  std::shared_ptr<Screen> open(int kind = 0) {
    auto screen = base::make<Screen>();
    // The branch not taken is discarded at compile time, so each screen type needs only its own
    // initializer. The game screen gets no setTitle() here; its title has to come from the
    // dictionary's name.
    if constexpr (std::is_same_v<Screen, GameActivityController>) {
      // As a page link opens it: an activity dictionary in server form.
      screen->initWithJS(base::Value::dictionary(
          {{"id", base::Value("81006")}, {"group_id", base::Value("91006")}, {"name", base::Value("校园气球节")}}));
    } else {
      screen->initWithActivityData(sampleActivity());
      screen->setTitle("校园气球节");
    }
    // Set before the push, so that the screen already has its kind when it is shown.
    if (kind) screen->setRequestMsgType(kind);
    app.navigation()->pushViewController(screen, false);
    return screen;
  }
  // Waits until the screen has a web view whose load has both begun and ended. The check for
  // recorded loads matters because an engine that was never asked to load is not loading either.
  bool pageLoaded(const MajorActivityDetailController& screen) {
    return waitFor([&] {
      auto web = screen.contentDetailView();
      return web && !web->headlessEngine()->loads().empty() && !web->headlessEngine()->isLoading() &&
             !web->request().url.empty();
    });
  }
  // The headless engine fetches nothing: the page follows the demo download host's answer for
  // the address the screen loaded, as the real engine does (a redirect to the API host).
  bool pageArrived(const MajorActivityDetailController& screen) {
    // Call this before clicking bridge links that should be answered: until the redirect is
    // followed, the document is still on the download host, which the bridge ignores.
    if (!pageLoaded(screen)) return false;
    auto request = net::HttpRequest::create(screen.contentDetailView()->request().url);
    net::HttpClient client;
    client.startSynchronous(request);
    const std::string location = request->responseHeader("Location");
    EXPECT_EQ(request->responseStatusCode(), 302);
    // rfind with position 0 is a starts-with test: it can match only at the beginning.
    EXPECT_EQ(location.rfind(core.server().apiBase() + "/pages/activity_pages/", 0), 0u) << location;
    // An empty location has already failed the expectation above; returning false also lets the
    // caller's ASSERT_TRUE stop the test.
    if (location.empty() || !screen.contentDetailView()->headlessEngine()->redirect(location)) return false;
    settle(0.5);
    return screen.contentDetailView()->request().url == location;
  }
  // The folder is tied to the id in sampleActivity(); change both together.
  std::string pageBase() {
    return core.server().downloadBase() + "/activity_pages/81006/";
  }
  // Searches from the newest script backwards and skips those that are not bridge answers. An
  // empty result means no answer yet, which the tests use as a wait condition.
  static std::string lastScript(const MajorActivityDetailController& screen) {
    const auto& scripts = screen.contentDetailView()->headlessEngine()->scripts();
    for (auto it = scripts.rbegin(); it != scripts.rend(); ++it)
      if (it->rfind("connectBackFun(", 0) == 0) return *it;
    return {};
  }
};

TEST_F(ActivityWebPageTest, EachScreenLoadsThePageOfItsKindWithTheVersionMark) {
  logIn("20001");
  const std::string mark = CampusSingleton::sharedInstance()->versionMark();
  struct Case {
    // Held through the base class so that the three screen types fit one table. The screens are
    // opened while the table is built, so all four are on the navigation stack before the loop
    // starts, and the lower ones must load their pages too.
    std::shared_ptr<MajorActivityDetailController> screen;
    std::string post;  // path of the page-post request
    std::string page;
    // 0 means the timeout is not checked for this row.
    double timeout;
  } cases[] = {
      {open<MajorActivityDetailController>(), "/20001/campus/myspace/91006/81006/1708", "detail.html", 30},
      {open<MajorActivityDetailController>(MajorActivityDetailController::kLotteryPage),
       "/20001/campus/myspace/91006/81006/1713", "lottery.html", 30},
      {open<GameActivityController>(), "/20001/campus/myspace/91006/81006/1711", "game.html", 30},
      {open<MajorActivityResultController>(), "/20001/campus/myspace/1001/81006/1709", "result.html", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(pageLoaded(*c.screen));
    // One post per screen. The result screen's path carries 1001 where the others carry the
    // activity's group id 91006.
    EXPECT_EQ(requestsTo(c.post).size(), 1u);
    const auto& loads = c.screen->contentDetailView()->headlessEngine()->loads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].url, pageBase() + c.page + "?" + mark);
    if (c.timeout > 0) {
      EXPECT_EQ(loads[0].timeoutInterval, c.timeout);
    }
  }
  // The game screen's title, taken from its dictionary, since open() sets none for it.
  EXPECT_EQ(cases[2].screen->title(), "校园气球节");
  EXPECT_EQ(cases[2].screen->needCondition(), 1u);
  EXPECT_EQ(cases[0].screen->needCondition(), 0u);
}

TEST_F(ActivityWebPageTest, APageWithoutAPagePostStaysEmptyAndAFailureToasts) {
  logIn("20001");
  // Built by hand instead of through open(), because the ids must be changed before the screen
  // receives the activity.
  auto screen = base::make<MajorActivityDetailController>();
  // An activity of a group with pages that the demo has no page post for: it answers "404".
  auto other = sampleActivity();
  other->activityId = base::Value("81999");
  other->groupId = base::Value("91001");
  screen->initWithActivityData(other);
  app.navigation()->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/campus/myspace/91001/81999/1708").empty(); }));
  ASSERT_TRUE(waitFor([&] { return toasted(MajorActivityDetailController::kTimeoutToast); }));
  // A load that must not happen cannot be waited for, so a late one gets a second to show up
  // before the check.
  settle(1.0);
  EXPECT_TRUE(screen->contentDetailView()->headlessEngine()->loads().empty());
}

TEST_F(ActivityWebPageTest, OnlyTheAskingPageGetsTheAnswerAndAPurchaseWaitsForTheUser) {
  logIn("20001");
  // Pushed first, so it stays alive beneath the game screen and could wrongly hear its answers.
  auto lower = open<MajorActivityDetailController>();
  ASSERT_TRUE(pageArrived(*lower));
  auto upper = open<GameActivityController>();
  ASSERT_TRUE(pageArrived(*upper));

  // The game page starts a game; the detail page under it asks nothing and hears nothing.
  const std::string start = "tabrinproxy://campus/balloon/start";
  // False means the link is not loaded as a page; the bridge still takes it, as the wait below
  // shows.
  EXPECT_FALSE(upper->contentDetailView()->headlessEngine()->clickLink(start));
  ASSERT_TRUE(waitFor([&] { return !lastScript(*upper).empty(); }));
  EXPECT_EQ(requestsTo("/20001/campus/balloon/start").size(), 1u);
  // Kept to prove later that the lower page's answer did not reach this page.
  const std::string script = lastScript(*upper);
  EXPECT_EQ(script.rfind("connectBackFun('" + start + "','{", 0), 0u) << script;
  EXPECT_NE(script.find("balloon_id"), std::string::npos) << script;
  EXPECT_EQ(lastScript(*lower), "");

  // The same route from the lower page answers the lower page alone.
  const std::string list = "tabrinproxy://campus/balloon?page=1";
  EXPECT_FALSE(lower->contentDetailView()->headlessEngine()->clickLink(list));
  ASSERT_TRUE(waitFor([&] { return !lastScript(*lower).empty(); }));
  EXPECT_EQ(lastScript(*lower).rfind("connectBackFun('" + list + "',", 0), 0u);
  EXPECT_EQ(lastScript(*upper), script) << "the upper page heard nothing more";

  // A purchase is asked first; no request before the user agrees.
  const std::string buy = "tabrinproxy://commodity/7104/buy";
  upper->contentDetailView()->headlessEngine()->clickLink(buy);
  // Time for a wrongly sent request to arrive; the pending link and the empty request list are
  // checked only then.
  settle(0.5);
  EXPECT_EQ(upper->pendingPurchase(), buy);
  EXPECT_TRUE(requestsTo("/20001/commodity/7104/buy").empty());
  // dismissAlert() presses the named button and gives back the question, so this checks the
  // alert's text as well as declining it.
  EXPECT_EQ(dismissAlert(MajorActivityDetailController::kPurchaseCancel),
            MajorActivityDetailController::kPurchaseQuestion);
  settle(0.5);
  EXPECT_TRUE(requestsTo("/20001/commodity/7104/buy").empty()) << "declined";
  // A declined purchase must not block the same link from asking again.
  upper->contentDetailView()->headlessEngine()->clickLink(buy);
  settle(0.5);
  dismissAlert(MajorActivityDetailController::kPurchaseConfirm);
  // Waits for this link's own answer: lastScript() is already non-empty from the start link, so a
  // plain emptiness check would pass at once.
  ASSERT_TRUE(waitFor([&] { return lastScript(*upper).rfind("connectBackFun('" + buy + "',", 0) == 0; }));
  // Two clicks, one refusal and one agreement make exactly one request.
  EXPECT_EQ(requestsTo("/20001/commodity/7104/buy").size(), 1u);
  EXPECT_EQ(upper->pathDict().at(kTaskMsgCommodityBuy), buy);

  auto image = controls_test::renderScreen("activity-web-page");
  ASSERT_TRUE(image);
  // The headless engine draws no page: the page view is clear over the content panel.
  auto web = upper->contentDetailView();
  const gfx::Rect page = web->convertRectToView(web->bounds(), nullptr);
  // Within 16 of 0xf4 (244) per channel, which leaves room for small rendering differences.
  EXPECT_TRUE(controls_test::probe(*image, page.midX(), page.midY()).near(0xf4, 0xf4, 0xf4, 16))
      << controls_test::probe(*image, page.midX(), page.midY());
}

TEST_F(ActivityWebPageTest, AnObjcLinkThatIsNotTheRootsOpensTheResultPage) {
  logIn("20001");
  auto screen = open<MajorActivityDetailController>();
  ASSERT_TRUE(pageArrived(*screen));
  EXPECT_FALSE(screen->contentDetailView()->headlessEngine()->clickLink("objc://result"));
  // The push may come after the click returns, so the top screen is polled until it has the result
  // type.
  ASSERT_TRUE(waitFor([&] {
    return std::dynamic_pointer_cast<MajorActivityResultController>(app.navigation()->topViewController()) != nullptr;
  }));
  auto results = std::dynamic_pointer_cast<MajorActivityResultController>(app.navigation()->topViewController());
  EXPECT_EQ(results->title(), "校园气球节");
  EXPECT_EQ(results->activity(), screen->activity());
  // Has to precede the loads()[0] below, which needs at least one recorded load.
  ASSERT_TRUE(pageLoaded(*results));
  EXPECT_EQ(results->contentDetailView()->headlessEngine()->loads()[0].url.rfind(pageBase() + "result.html?", 0), 0u);
}

// The activity bridge keeps the base screen's rule: every origin but HTTPS of the API host, the
// plain-HTTP download host the pages are named on included, neither starts a game, nor posts a
// score, nor reads the list, nor raises the purchase question.
TEST_F(ActivityWebPageTest, OnlyAnHttpsPageOfTheApiHostReachesTheActivityBridge) {
  logIn("20001");
  auto screen = open<GameActivityController>();
  // Only pageLoaded() is needed, without the redirect, since the test loads each document itself.
  ASSERT_TRUE(pageLoaded(*screen));
  const std::string api = core.server().apiBase();
  const std::string download = core.server().downloadBase();
  // The last colon is the one before the port, not the one after the scheme, and it is kept: a
  // base ending in ":8080" gives ":8080", ready to append to a host.
  const std::string apiPort = api.substr(api.rfind(':'));
  const std::string downloadPort = download.substr(download.rfind(':'));
  // The accepted document must stay last. Requests add up over the whole test, and the refused
  // rows expect none so far. The rows in between vary scheme, port and host, so matching only part
  // of the API origin is shown not to be enough.
  struct Case {
    std::string document;
    bool trusted;
  } cases[] = {
      {download + "/activity_pages/81006/game.html", false},             // as named, before the redirect
      {"http://127.0.0.1" + apiPort + "/pages/activity_pages/81006/game.html", false},
      {"https://127.0.0.1" + downloadPort + "/activity_pages/81006/game.html", false},
      {"https://elsewhere.example/pages/activity_pages/81006/game.html", false},
      {api + "/pages/activity_pages/81006/game.html", true},
  };
  const char* links[] = {"tabrinproxy://campus/balloon/start", "tabrinproxy://campus/balloon/7/end?score=99",
                         "tabrinproxy://campus/balloon?page=1"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    auto web = screen->contentDetailView();
    web->loadRequest(ui::WebRequest{c.document, {}, 30});
    // Waits for the address as well as the end of loading, so that the clicks below are not judged
    // against the previous document.
    ASSERT_TRUE(waitFor([&] { return !web->headlessEngine()->isLoading() && web->request().url == c.document; }));
    // The answer seen before the clicks; a refused document must leave it unchanged.
    const std::string answered = lastScript(*screen);
    // The click returns false for every document, accepted or not. What tells them apart is the
    // requests, alert and scripts checked below.
    for (const char* link : links) EXPECT_FALSE(web->headlessEngine()->clickLink(link)) << "never loaded";
    web->headlessEngine()->clickLink("tabrinproxy://commodity/7104/buy");
    settle(1.0);
    // The purchase link is held only for the accepted document, so the two sides are equal in
    // every row.
    EXPECT_EQ(screen->pendingPurchase().empty(), !c.trusted);
    if (!c.trusted) {
      EXPECT_EQ(ui::AlertPresenter::currentAlert(), nullptr);
      EXPECT_TRUE(screen->pathDict().empty());
      for (const char* path : {"/20001/campus/balloon/start", "/20001/campus/balloon/7/end", "/20001/campus/balloon",
                               "/20001/commodity/7104/buy"})
        EXPECT_TRUE(requestsTo(path).empty()) << path;
      EXPECT_EQ(lastScript(*screen), answered);
      continue;
    }
    // Declined here, so the purchase request list must still be empty at the end.
    EXPECT_EQ(dismissAlert(MajorActivityDetailController::kPurchaseCancel),
              MajorActivityDetailController::kPurchaseQuestion);
    // The list link was clicked last of the three, so its request is the one to wait for before
    // counting the others.
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/campus/balloon").empty(); }));
    EXPECT_EQ(requestsTo("/20001/campus/balloon/start").size(), 1u);
    // The link carried ?score=99, but requests are looked up by path without the query. A count of
    // one also shows that the four refused documents added nothing.
    EXPECT_EQ(requestsTo("/20001/campus/balloon/7/end").size(), 1u);
    EXPECT_TRUE(requestsTo("/20001/commodity/7104/buy").empty()) << "declined";
  }
}

}  // namespace
}  // namespace activity_web_page_test
