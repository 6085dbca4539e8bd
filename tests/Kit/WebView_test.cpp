/*
 * Drives a WebView backed by the headless engine and checks what reaches its delegate. The
 * delegate writes each callback down as a string, so a test can compare whole sequences. A test
 * starts a navigation on the view, or on the page as a user or script would, then runs the task
 * environment until idle so the load can finish. Checks placed before that run see what happens at
 * once: the delegate's answer and the new request.
 */
#include "Platform/Kit/WebView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace web_view_test {
namespace {

using Strings = std::vector<std::string>;

// Intercepts the app's bridge scheme, as the root screen does, and records everything.
class BridgeDelegate : public WebViewDelegate {
 public:
  bool shouldStartLoadWithRequest(WebView&, const WebRequest& request,
                                  WebNavigationType type) override {
    // Recorded before the decision, so refused requests show up too. The number at the end is the
    // navigation type: 5 for a load the app asks for, 0 for a clicked link, 2 for going back.
    calls.push_back("should " + request.url + " " + std::to_string(static_cast<int>(type)));
    // rfind with position 0 can match at the start alone, so a bridge address inside another URL's
    // query is not taken for a bridge call.
    if (request.url.rfind("tabrinproxy://", 0) == 0) {
      bridged.push_back(request.url);
      return false;
    }
    return request.url.find("blocked") == std::string::npos;
  }
  void webViewDidStartLoad(WebView&) override { calls.push_back("start"); }
  void webViewDidFinishLoad(WebView& web) override {
    calls.push_back("finish");
    // Run from inside the callback, so the script's presence in the page's list shows that the
    // page already takes scripts when finish is reported.
    web.stringByEvaluatingJavaScriptFromString("var mobile_Iphone = 'objc';");
  }
  void didFailLoadWithError(WebView&, const WebError& error) override {
    calls.push_back("fail " + std::to_string(error.code));
  }
  Strings calls;
  Strings bridged;
};

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    web = WebView::create(gfx::Rect(0, 0, 320, 400));
    web->setDelegate(delegate);
    page = web->headlessEngine();
    // A fatal failure in SetUp skips the test body, so the tests use page without checking it.
    ASSERT_NE(nullptr, page);
  }
  // Members are destroyed in reverse order: the view goes before its delegate and the task
  // environment, and page borrows the engine from web.
  base::test::TaskEnvironment env;
  std::shared_ptr<BridgeDelegate> delegate = std::make_shared<BridgeDelegate>();
  std::shared_ptr<WebView> web;
  HeadlessWebEngine* page = nullptr;
};

TEST_F(WebViewTest, LoadAnswersThroughTheDelegateInOrder) {
  web->loadRequest(WebRequest{"https://api.example/help", {{"Accept-Language", "zh-CN"}}, 30});
  EXPECT_TRUE(web->isLoading());
  EXPECT_EQ("https://api.example/help", web->request().url);
  env.runUntilIdle();
  EXPECT_EQ((Strings{"should https://api.example/help 5", "start", "finish"}), delegate->calls);
  ASSERT_EQ(1u, page->loads().size());
  EXPECT_EQ("zh-CN", page->loads()[0].headers.at("Accept-Language"));
  EXPECT_EQ(30, page->loads()[0].timeoutInterval);
  EXPECT_EQ((Strings{"var mobile_Iphone = 'objc';"}), page->scripts());
  EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, DelegateVetoesAndCustomSchemesNeverLoad) {
  web->loadRequest("https://api.example/a");
  env.runUntilIdle();
  delegate->calls.clear();
  struct Case {
    std::string url;
    bool loads;
  } cases[] = {
      {"tabrinproxy://openController?name=Profile", false},  // the bridge
      {"https://api.example/blocked", false},                // vetoed
      {"https://api.example/b", true},
  };
  for (const auto& c : cases) {
    // clickLink answers whether the load goes ahead, without running the loop.
    EXPECT_EQ(c.loads, page->clickLink(c.url)) << c.url;
  }
  EXPECT_EQ((Strings{"tabrinproxy://openController?name=Profile"}), delegate->bridged);
  // The first load plus b: refused requests never reach the engine's list.
  EXPECT_EQ(2u, page->loads().size());
  EXPECT_EQ("https://api.example/b", web->request().url);
  EXPECT_EQ("should https://api.example/b 0", delegate->calls.back());  // link clicked

  // A page showing outside links keeps every non-web scheme away from the bridge.
  web->setRestrictToWebSchemes(true);
  delegate->calls.clear();
  for (const char* url : {"tabrinproxy://x", "file:///etc/passwd", "javascript:alert(1)", "data:text/html,x"}) {
    EXPECT_FALSE(page->clickLink(url)) << url;
  }
  // The restriction acts before the delegate is asked, so not even a "should" is recorded.
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_EQ(1u, delegate->bridged.size());
}

TEST_F(WebViewTest, HistoryGoesBackAndReloadIsNotAStep) {
  EXPECT_FALSE(web->canGoBack());
  web->loadRequest("https://a.example/1");
  env.runUntilIdle();
  page->redirect("https://a.example/2");
  env.runUntilIdle();
  // If a reload were a step, goBack would land on /2 again and canGoBack would still be true.
  web->reload();
  env.runUntilIdle();
  EXPECT_TRUE(web->canGoBack());
  web->goBack();
  EXPECT_EQ("https://a.example/1", web->request().url);
  EXPECT_FALSE(web->canGoBack());
  EXPECT_EQ("should https://a.example/1 2", delegate->calls[delegate->calls.size() - 1]);
  env.runUntilIdle();
}

TEST_F(WebViewTest, FailuresAndStopReachDidFail) {
  // Set for the site's root, yet it also fails /x below it.
  page->setFailure("https://down.example/", WebError{-1004, "could not connect"});
  web->loadRequest("https://down.example/x");
  env.runUntilIdle();
  EXPECT_EQ("fail -1004", delegate->calls.back());
  web->loadRequest("https://up.example/");
  // Stopped before the loop runs, while the load is still pending.
  web->stopLoading();
  env.runUntilIdle();
  EXPECT_EQ("fail -999", delegate->calls.back());  // cancelled, and nothing after it
  // A script's answer comes from the page's table; unknown scripts answer "".
  page->setScriptResult("document.title", "帮助中心");
  EXPECT_EQ("帮助中心", web->stringByEvaluatingJavaScriptFromString("document.title"));
  EXPECT_EQ("", web->stringByEvaluatingJavaScriptFromString("window.nothing"));
}

TEST_F(WebViewTest, HTMLStringLoadsWithItsBaseURL) {
  web->setScalesPageToFit(true);
  web->loadHTMLString("<p>条款</p>", "https://api.example/terms/");
  env.runUntilIdle();
  EXPECT_EQ("<p>条款</p>", page->lastHTML());
  EXPECT_EQ("https://api.example/terms/", web->request().url);
  EXPECT_EQ("finish", delegate->calls.back());
  EXPECT_TRUE(web->scalesPageToFit());
  ASSERT_NE(nullptr, web->scrollView());
  EXPECT_EQ(web->bounds(), web->scrollView()->frame());
}

}  // namespace
}  // namespace web_view_test
}  // namespace ui
