// The developer page (debug builds only): its web view's bridge links become API requests of
// the current user, routed by the first matching pattern, and each answer goes back to the
// page's script with both texts encoded as script strings, for a page loaded over HTTPS from
// the API host only, as every bridge of the app; other links load; the dummy table and the
// sub-page hooks.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Home/Developer/TestViewController.h"
#include "tests/Core/RootTestSupport.h"

namespace developer_page_test {
namespace {

class DeveloperPageTest : public roottest::RootFixture {
 protected:
  void SetUp() override {
    // The developer's page served from the API host, the one host the bridge serves.
    base::Settings::set(TestViewController::kTestServerSetting, base::Value(std::string(roottest::kApiBase) + "/dev"));
    RootFixture::SetUp();
    page = base::make<TestViewController>();
    app.navigation()->pushViewController(page, false);
    env.runUntilIdle();
    web = page->testWebview()->headlessEngine();
    ASSERT_TRUE(web);
  }
  void TearDown() override {
    page.reset();
    RootFixture::TearDown();
  }
  std::string apiUser(const std::string& path) const { return std::string(roottest::kApiBase) + "/20001/" + path; }

  std::shared_ptr<TestViewController> page;
  ui::HeadlessWebEngine* web = nullptr;
};

TEST_F(DeveloperPageTest, ItLoadsTheTestPageFreshAndMarksItAsInsideTheApp) {
  ASSERT_FALSE(web->loads().empty());
  const ui::WebRequest& load = web->loads().front();
  EXPECT_EQ(load.url, std::string(roottest::kApiBase) + "/dev/wishMain.html");
  EXPECT_DOUBLE_EQ(load.timeoutInterval, 20);
  EXPECT_EQ(load.headers.at("Cache-Control"), "no-cache");
  const auto& scripts = web->scripts();
  EXPECT_NE(std::find(scripts.begin(), scripts.end(), "var mobile_Iphone = 'objc';"), scripts.end());
  EXPECT_EQ(page->testWebview()->frame(), gfx::Rect(0, 30, 320, page->view()->bounds().size.height - 30));
  EXPECT_TRUE(page->pathDict().empty());
  // Links of any other scheme load inside the web view.
  EXPECT_TRUE(web->clickLink("https://dev.example:9000/other.html"));
}

// The bridge's host rule: a page of any other origin than HTTPS of the API host (a developer's
// own plain-HTTP server, the API host over plain HTTP, another HTTPS host) neither asks nor
// hears; a server's redirect to a bridge link is asked by no page.
TEST_F(DeveloperPageTest, OnlyAnHttpsPageOfTheApiHostReachesTheBridge) {
  const std::string api = roottest::kApiBase;
  struct Case {
    std::string document;
    bool trusted;
  } cases[] = {
      {"http://dev.example:9000/wishMain.html", false},
      {"http" + api.substr(5) + "/dev/wishMain.html", false},
      {"https://dev.example:9000/wishMain.html", false},
      {api + "/dev/wishMain.html", true},
  };
  const base::Value answer = base::Value::dictionary({{"status", "0"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    page->testWebview()->loadRequest(c.document);
    env.runUntilIdle();
    engine->posts.clear();
    const std::size_t scripts = web->scripts().size();
    EXPECT_FALSE(web->clickLink("tabrinproxy://campus/balloon/start"));
    env.runUntilIdle();
    EXPECT_EQ(engine->posts.size(), c.trusted ? 1u : 0u);
    page->handleMessage(kTaskMsgCampusBalloonStart, 0, answer);
    EXPECT_EQ(web->scripts().size(), scripts + (c.trusted ? 1u : 0u)) << "the answer reached the page";
  }
  engine->posts.clear();
  EXPECT_FALSE(web->redirect("tabrinproxy://campus/balloon/start"));
  env.runUntilIdle();
  EXPECT_TRUE(engine->posts.empty()) << "a redirect asked";
}

TEST_F(DeveloperPageTest, BridgeLinksAreRoutedByTheFirstMatchingPattern) {
  struct Case {
    const char* link;
    int type;      // 0: dropped
    bool post;
    const char* path;
  };
  const std::vector<Case> cases = {
      {"tabrinproxy://campus/balloon/12/end", kTaskMsgCampusBalloonEnd, true, "campus/balloon/12/end"},
      {"tabrinproxy://campus/balloon/start", kTaskMsgCampusBalloonStart, true, "campus/balloon/start"},
      {"tabrinproxy://campus/balloon", kTaskMsgCampusBalloon, false, "campus/balloon"},
      {"tabrinproxy://campus/balloon?page=2", kTaskMsgCampusBalloon, false, "campus/balloon?page=2"},
      {"tabrinproxy://commodity/7/buy", kTaskMsgCommodityBuy, true, "commodity/7/buy"},
      {"tabrinproxy://commodity/x/buy", 0, false, ""},
      {"tabrinproxy://campus/other", 0, false, ""},
      // The path stays below the user's part of the API.
      {"tabrinproxy://campus/balloon/../../../admin", 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    engine->gets.clear();
    engine->posts.clear();
    EXPECT_FALSE(web->clickLink(c.link)) << "a bridge link never loads";
    env.runUntilIdle();
    const std::vector<std::pair<int, std::string>> expected =
        c.type == 0 ? std::vector<std::pair<int, std::string>>{}
                    : std::vector<std::pair<int, std::string>>{{c.type, apiUser(c.path)}};
    EXPECT_EQ(c.post ? engine->posts : engine->gets, expected);
    EXPECT_TRUE((c.post ? engine->gets : engine->posts).empty());
    if (c.type != 0) {
      EXPECT_EQ(page->pathDict().at(c.type), c.link);
    }
  }
  std::string method;
  EXPECT_EQ(TestViewController::routeForURL("x tabrinproxy://campus/balloon/3/end", &method), kTaskMsgCampusBalloonEnd)
      << "matched anywhere in the link";
  EXPECT_EQ(method, "POST");
  // A link without "//" is logged and ignored.
  page->requestWithProxyURLString("tabrinproxy:campus/balloon", "GET", kTaskMsgCampusBalloon);
  EXPECT_EQ(page->pathDict().at(kTaskMsgCampusBalloon), "tabrinproxy://campus/balloon?page=2");
}

TEST_F(DeveloperPageTest, AnswersGoBackToThePageUnderTheLatestLinkAsScriptStrings) {
  web->clickLink("tabrinproxy://campus/balloon");
  web->clickLink("tabrinproxy://campus/balloon?who='me'");
  env.runUntilIdle();
  const std::size_t before = web->scripts().size();
  const base::Value answer = base::Value::dictionary({{"status", "0"}, {"text", "it's </script>"}});
  EXPECT_FALSE(page->handleMessage(kTaskMsgCampusBalloon, 0, answer)) << "the answer travels on";
  ASSERT_EQ(web->scripts().size(), before + 1);
  const std::string& script = web->scripts().back();
  EXPECT_EQ(script, TestViewController::callbackScript("tabrinproxy://campus/balloon?who='me'", base::Json::write(answer)));
  EXPECT_EQ(script.rfind("connectBackFun('tabrinproxy://campus/balloon?who=\\'me\\'', '", 0), 0u) << script;
  EXPECT_EQ(script.find("</script>"), std::string::npos) << "the text cannot close a script element";
  EXPECT_EQ(script.substr(script.size() - 3), "');");

  // A failure is answered like any other; other types are not answered.
  page->handleMessage(kTaskMsgCommodityBuy, 1, base::Value::dictionary({{"status", "1"}}));
  EXPECT_EQ(web->scripts().size(), before + 2);
  EXPECT_NE(web->scripts().back().find("{\\\"status\\\":\\\"1\\\"}"), std::string::npos) << web->scripts().back();
  page->handleMessage(kTaskMsgMySpaceWord, 0, answer);
  EXPECT_EQ(web->scripts().size(), before + 2);
}

TEST_F(DeveloperPageTest, TheDummyTableAndTheSubPageHooks) {
  auto table = page->testTable();
  EXPECT_EQ(page->subPageScrollView(), table.get());
  EXPECT_EQ(page->numberOfRowsInSection(*table, 0), 100u);
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(*table, ui::IndexPath(0, 7)), 50);
  auto cell = page->cellForRowAtIndexPath(*table, ui::IndexPath(0, 7));
  EXPECT_EQ(cell->textLabel()->text(), "index : 7");
  EXPECT_EQ(cell->reuseIdentifier(), "123");
  page->updateWithTopMargin(140);
  ASSERT_TRUE(table->tableHeaderView());
  EXPECT_EQ(table->tableHeaderView()->frame(), gfx::Rect(0, 0, 320, 140));
  EXPECT_EQ(page->backButton()->frame(), gfx::Rect(10, 0, 80, 30));
  page->back();
  env.fastForwardBy(1.0);
  EXPECT_NE(app.navigation()->topViewController(), page);
}

}  // namespace
}  // namespace developer_page_test
