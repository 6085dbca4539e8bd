// The web-page bridge of the base screen: a page's bridge URLs become alerts, click actions of
// the root screen and authenticated requests under the user's API root, and the replies come
// back to the page through ios_js_callback. Only documents loaded over HTTPS from the
// configured API host may use it (the plain-HTTP download host's pages get nothing of it);
// paths that could leave the user's API root are refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/WebView.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace web_bridge_test {
namespace {

using base::Value;

constexpr int kGet = kTaskMsgWebProxyGet;
constexpr int kPost = kTaskMsgWebProxyPost;

// A screen showing one page, as every screen with a web view takes part in the bridge.
class PageScreen : public BaseViewController {
 public:
  std::shared_ptr<ui::WebView> currentWebView() const override { return web; }
  void handleJSClickEvent(const std::shared_ptr<ui::WebView>& webView, const std::string& command,
                          const std::shared_ptr<BaseViewController>& controller) override {
    ownClicks.push_back(command);
    BaseViewController::handleJSClickEvent(webView, command, controller);
  }

  // Loads the document the page comes from and lets it finish.
  void open(const std::string& url, base::test::TaskEnvironment& env) {
    web = ui::WebView::create(gfx::Rect(0, 0, 320, 480));
    web->setDelegate(std::static_pointer_cast<PageScreen>(shared_from_this()));
    if (url.empty()) {
      web->loadHTMLString("<p>x</p>", "");
    } else {
      web->loadRequest(url);
    }
    env.runUntilIdle();
  }
  ui::HeadlessWebEngine& page() const { return *web->headlessEngine(); }
  // The page's callbacks, in order.
  std::vector<std::string> callbacks() const {
    std::vector<std::string> out;
    for (const auto& script : page().scripts())
      if (script.rfind("ios_js_callback(", 0) == 0) out.push_back(script);
    return out;
  }

  std::shared_ptr<ui::WebView> web;
  std::vector<std::string> ownClicks;
};

// The root screen: records the click actions handed to it.
class ClickRoot : public BaseViewController {
 public:
  void handleJSClickEvent(const std::shared_ptr<ui::WebView>&, const std::string& command,
                          const std::shared_ptr<BaseViewController>& controller) override {
    clicks.push_back(command);
    from.push_back(controller);
  }
  bool handleMessage(int type, int result, Value arg) override {
    seen.push_back({type, result, arg});
    return false;
  }
  std::vector<std::string> clicks;
  std::vector<std::shared_ptr<BaseViewController>> from;
  std::vector<coretest::Seen> seen;
};

// What the screens asked of the request engine.
class RecordingEngine : public RequestEngineCalls::Backend {
 public:
  struct Request {
    std::string path;
    std::string method;
    int type;
  };
  bool sendRequest(const Value&, int, const TaskHook&) override { return true; }
  void cancelRequest(const std::string&, const std::string&) override {}
  void request(const std::string& relativePath, const std::string& method, int type) override {
    requests.push_back({relativePath, method, type});
  }
  void postRequest(const Value&, int) override {}
  void resendTaskByTaskId(const std::string&, int) override {}
  void setVersionMark(const std::string&) override {}
  Value searchSynAfterWithURL(const Value&) override { return {}; }
  std::vector<Request> requests;
};

constexpr const char* kApiBase = "https://127.0.0.1:8443";
constexpr const char* kApiPage = "https://127.0.0.1:8443/pages/activity.html";

// ---- the bridge's screen side, against a recording engine ----

class WebBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    coretest::releaseCore();
    base::Settings::set("api_base", Value(kApiBase));
    base::Settings::set("download_host", Value("http://127.0.0.1:8080"));
    engine = std::make_shared<RecordingEngine>();
    RequestEngineCalls::setBackendForTesting(engine);
    root = base::make<ClickRoot>();
    logIn("123");
  }
  void TearDown() override {
    screen.reset();
    root.reset();
    RequestEngineCalls::setBackendForTesting(nullptr);
    ui::AlertPresenter::resetForTesting();
    ui::Application::resetForTesting();
    coretest::releaseCore();
    base::Settings::reset();
  }

  static void logIn(const std::string& userId) {
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(Value::dictionary({{"userID", Value(userId)}}));
    session->setStudent(Value::dictionary({{"user_id", Value(userId)}}));
  }
  static void beGuest() {
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(Value::dictionary({{"userID", Value("0")}}));
    session->setStudent(Value());
  }

  std::shared_ptr<PageScreen> openPage(const std::string& url = kApiPage) {
    screen = base::make<PageScreen>();
    screen->open(url, env);
    return screen;
  }

  // The reply the engine broadcasts for a request of `path` under the API base.
  static Value reply(const std::string& path, Value extra = Value::dictionary()) {
    Value out = Value::dictionary({{"status", Value("0")}});
    if (auto members = extra.dictionaryRef())
      for (const auto& [key, value] : *members) out.set(key, value);
    out.set("VxUploadModule_url", Value(std::string(kApiBase) + path));
    return out;
  }
  void broadcast(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    env.runUntilIdle();
  }

  base::test::TaskEnvironment env;
  std::shared_ptr<RecordingEngine> engine;
  std::shared_ptr<ClickRoot> root;
  std::shared_ptr<PageScreen> screen;
};

TEST_F(WebBridgeTest, RequestSchemesBecomeRequestsUnderTheUsersApiRoot) {
  struct Case {
    const char* url;
    const char* path;  // what the engine is asked for
    const char* method;
    int type;
    const char* pending;  // what the page gets back as its path
  };
  const Case cases[] = {
      {"tabringet://campus/activity/5/info?x=1", "/123/campus/activity/5/info?x=1", "GET", kGet,
       "campus/activity/5/info?x=1"},
      {"tabrinpst://campus/activity/5/join", "/123/campus/activity/5/join", "POST", kPost,
       "campus/activity/5/join"},
      {"tabrindel://photo/9", "/123/photo/9", "DELETE", kTaskMsgWebProxyDelete, "photo/9"},
      {"tabrinput://profile", "/123/profile", "PUT", kTaskMsgWebProxyPut, "profile"},
      // Only the text up to a second "://" is the command.
      {"tabringet://rank/list://x", "/123/rank/list", "GET", kGet, "rank/list"},
      // The wire keeps the page's escapes (an escaped "&" stays inside its value); the page
      // gets the decoded text back, as it always has.
      {"tabringet://search?q=%E4%B8%AD%26b", "/123/search?q=%E4%B8%AD%26b", "GET", kGet,
       "search?q=中&b"},
  };
  auto page = openPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    engine->requests.clear();
    EXPECT_FALSE(page->page().clickLink(c.url)) << "a bridge URL never loads";
    ASSERT_EQ(engine->requests.size(), 1u);
    EXPECT_EQ(engine->requests[0].path, c.path);
    EXPECT_EQ(engine->requests[0].method, c.method);
    EXPECT_EQ(engine->requests[0].type, c.type);
    std::vector<std::string> set = c.type == kGet ? page->getSet()
                                   : c.type == kPost ? page->pstSet()
                                   : c.type == kTaskMsgWebProxyDelete ? page->delSet()
                                                                      : page->putSet();
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.back(), c.pending);
  }
  EXPECT_TRUE(page->page().clickLink("https://127.0.0.1:8443/pages/next.html"))
      << "ordinary links load";
}

TEST_F(WebBridgeTest, PathsThatCouldLeaveTheUsersApiRootAreRefused) {
  const char* refused[] = {
      "tabringet://",                          // no path
      "tabringet://../../admin",               // parent segments
      "tabringet://campus/../../0/secret",     //
      "tabringet://campus/%2e%2e/%2E%2E/x",    // escaped parent segments
      "tabringet://campus/..%2f..%2fx",        //
      "tabringet:///123/notice",               // rooted: "//" after the user id
      "tabringet://campus//notice",            // empty segment
      "tabringet://%2F%2Fevil.example/x",      // a host, escaped
      "tabringet://javascript:alert(1)",       // a scheme
      "tabringet://evil.example:8443/x",       // host and port
      "tabringet://campus\\..\\x",             // backslashes
      "tabrinpst://a%3A%2F%2Fevil.example/x",  // an escaped "://" made by decoding
  };
  auto page = openPage();
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(page->page().clickLink(url));
    EXPECT_TRUE(engine->requests.empty()) << engine->requests.back().path;
    EXPECT_TRUE(page->getSet().empty());
    EXPECT_TRUE(page->pstSet().empty());
    engine->requests.clear();
  }
  for (const char* bad : {"..", "a/..", "a/b..c", "a//b", "/a", "x:y", "a\\b", ""}) {
    EXPECT_FALSE(WebBridge::isSafeRelativePath(bad)) << bad;
  }
  for (const char* good : {"a", "a.b/c", "a/b?c=d:e", "a/b?next=..//"}) {
    EXPECT_TRUE(WebBridge::isSafeRelativePath(good)) << good;
  }
}

TEST_F(WebBridgeTest, OnlyHttpsPagesOfTheApiHostReachTheBridge) {
  struct Case {
    const char* document;
    bool trusted;
  };
  const Case cases[] = {
      {"https://127.0.0.1:8443/pages/a.html", true},    // the API host
      {"http://127.0.0.1:8080/files/help.html", false},  // the download host: plain HTTP
      {"https://127.0.0.1:9443/pages/a.html", false},    // another port
      {"http://127.0.0.1:8443/pages/a.html", false},     // another scheme
      {"https://evil.example/pages/a.html", false},
      {"https://127.0.0.1.evil.example:8443/a", false},
      {"", false},  // a page made from a string without a base
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    engine->requests.clear();
    root->clicks.clear();
    auto page = openPage(c.document);
    EXPECT_FALSE(page->page().clickLink("tabringet://notice"));
    EXPECT_FALSE(page->page().clickLink("objc://module=help"));
    EXPECT_FALSE(page->page().clickLink("tabrinalert://你好"));
    env.runUntilIdle();
    EXPECT_EQ(engine->requests.size(), c.trusted ? 1u : 0u);
    EXPECT_EQ(root->clicks.size(), c.trusted ? 1u : 0u);
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    ASSERT_EQ(alert != nullptr, c.trusted);
    if (alert) {
      EXPECT_EQ(alert->title(), "");
      EXPECT_EQ(alert->message(), "你好");
      EXPECT_TRUE(ui::AlertPresenter::tapAlertButton("OK"));
      ASSERT_TRUE(env.runUntil([] { return !ui::AlertPresenter::currentAlert(); }));
    }
    // Every page is told it runs in the app, and its text is sized the same way.
    const auto& scripts = page->page().scripts();
    EXPECT_NE(std::find(scripts.begin(), scripts.end(), WebBridge::kHostMarkScript),
              scripts.end());
    EXPECT_NE(std::find(scripts.begin(), scripts.end(),
                        "document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '70%'"),
              scripts.end());
  }
}

// Every request form, reads included, from every origin of the app's two hosts: a request and
// its answer only for an HTTPS page of the API host; a plain-HTTP page (which anyone on the
// network path can rewrite) neither sends nor hears anything, whichever host it names.
TEST_F(WebBridgeTest, EveryRequestFormAndItsAnswerOnlyForHttpsPagesOfTheApiHost) {
  struct Origin {
    const char* document;
    bool trusted;
  };
  const Origin origins[] = {
      {"https://127.0.0.1:8443/pages/campus/index.html", true},  // API host, HTTPS
      {"http://127.0.0.1:8443/pages/campus/index.html", false},  // API host, plain HTTP
      {"http://127.0.0.1:8080/tests/33001/index.html", false},   // download host, plain HTTP
      {"https://127.0.0.1:8080/tests/33001/index.html", false},  // download host's port, HTTPS
  };
  struct Form {
    const char* scheme;
    int type;
    const char* method;
  };
  const Form forms[] = {
      {"tabringet", kGet, "GET"},
      {"tabrinpst", kPost, "POST"},
      {"tabrinput", kTaskMsgWebProxyPut, "PUT"},
      {"tabrindel", kTaskMsgWebProxyDelete, "DELETE"},
  };
  // What a rewritten page would be after: friends, a private thread, the signed sign-on record.
  const char* paths[] = {"friend?after=1", "sms/123/20002", "campus/rsauser"};
  for (const auto& origin : origins) {
    for (const auto& form : forms) {
      for (const char* path : paths) {
        const std::string link = std::string(form.scheme) + "://" + path;
        SCOPED_TRACE(std::string(origin.document) + " " + link);
        engine->requests.clear();
        auto page = openPage(origin.document);
        EXPECT_FALSE(page->page().clickLink(link)) << "a bridge URL never loads";
        env.runUntilIdle();
        const std::string wire = "/123/" + std::string(path);
        broadcast(form.type, 0, reply(wire, Value::dictionary({{"secret", Value("s3")}})));
        if (!origin.trusted) {
          EXPECT_TRUE(engine->requests.empty()) << engine->requests.front().path;
          EXPECT_TRUE(page->callbacks().empty()) << page->callbacks().front();
          continue;
        }
        ASSERT_EQ(engine->requests.size(), 1u);
        EXPECT_EQ(engine->requests[0].path, wire);
        EXPECT_EQ(engine->requests[0].method, form.method);
        ASSERT_EQ(page->callbacks().size(), 1u);
        EXPECT_EQ(page->callbacks()[0].rfind("ios_js_callback('" + std::string(form.method) + "','" + path + "','", 0),
                  0u);
      }
    }
  }
}

// Which pages show in the app's engine and which may use the bridge: the engine has no security
// updates, so only the app's own hosts show, and only HTTPS API-host pages use the bridge.
TEST_F(WebBridgeTest, OnlyTheAppsHostsShowInAppAndOnlyHttpsApiPagesUseTheBridge) {
  base::Settings::set("sina_weibo_base", Value("https://127.0.0.1:9443/outside/sina"));
  struct Case {
    const char* page;
    bool inApp;
    bool bridge;
  };
  const Case cases[] = {
      {"https://127.0.0.1:8443/pages/a.html", true, true},     // the API host
      {"http://127.0.0.1:8080/files/help.html", true, false},  // the download host: shown, no bridge
      {"https://127.0.0.1:9443/outside/sina/oauth2/authorize", true, false},  // a sign-in page
      {"http://127.0.0.1:9443/outside/sina/oauth2/authorize", false, false},  // not over HTTPS
      {"http://127.0.0.1:8443/pages/a.html", false, false},    // the API host without TLS
      {"https://127.0.0.1:8444/pages/a.html", false, false},   // another port
      {"https://news.example/story", false, false},             // a shared link
      {"file:///etc/passwd", false, false},
      {"tabrinproxy://campus/balloon", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(c.inApp, WebBridge::showsInApp(c.page));
    EXPECT_EQ(c.bridge, WebBridge::isTrustedDocument(c.page));
  }
}

TEST_F(WebBridgeTest, ClickCommandsGoToTheRootOrToTheScreen) {
  auto page = openPage();
  for (const char* url : {"objc://module=help", "objc://content=5", "objc://json={}",
                          "objc://share=1://cut here"}) {
    EXPECT_FALSE(page->page().clickLink(url));
  }
  env.runUntilIdle();
  // The three root commands skip the screen's own handler; the others reach the root through
  // the screen's base, cut at a second "://".
  EXPECT_EQ(page->ownClicks, (std::vector<std::string>{"share=1"}));
  EXPECT_EQ(root->clicks,
            (std::vector<std::string>{"module=help", "content=5", "json={}", "share=1"}));
  for (const auto& from : root->from) EXPECT_EQ(from, page);
}

// A click may take the user home and so close the page's screen and its web view: it is carried
// out after the navigation call returns, never while the engine is inside it (the real engine
// goes on using itself once the call returns).
TEST_F(WebBridgeTest, AClickIsCarriedOutAfterThePagesNavigationCallReturns) {
  auto page = openPage();
  ASSERT_FALSE(page->page().clickLink("objc://module=homepage"));
  EXPECT_TRUE(root->clicks.empty()) << "not inside the navigation call";
  env.runUntilIdle();
  EXPECT_EQ(root->clicks, (std::vector<std::string>{"module=homepage"}));
  // A screen closed before the click's turn (the user went home) carries out nothing more.
  ASSERT_FALSE(page->page().clickLink("objc://module=homepage"));
  root->from.clear();
  page.reset();
  screen.reset();
  env.runUntilIdle();
  EXPECT_EQ(root->clicks.size(), 1u);
}

TEST_F(WebBridgeTest, RepliesReachOnlyThePageThatAskedForThatPath) {
  auto page = openPage();
  ASSERT_FALSE(page->page().clickLink("tabringet://campus/activity/5/info?x=1"));
  ASSERT_FALSE(page->page().clickLink("tabringet://campus/activity/5/info?x=2"));

  // A reply for another activity whose path merely ends the same way is not this page's.
  broadcast(kGet, 0, reply("/123/campus/activity/15/info"));
  broadcast(kGet, 0, reply("/999/campus/activity/5/info"));
  broadcast(kPost, 0, reply("/123/campus/activity/5/info"));
  EXPECT_TRUE(page->callbacks().empty());
  EXPECT_EQ(page->getSet().size(), 2u);

  // Paths are compared without their queries: the first pending one is answered.
  Value answer = reply("/123/campus/activity/5/info?after=1",
                       Value::dictionary({{"name", Value("it's a \"test\"\nline 2 \\ </script>")}}));
  broadcast(kGet, 0, answer);
  ASSERT_EQ(page->callbacks().size(), 1u);
  EXPECT_EQ(page->callbacks()[0],
            WebBridge::callbackScript("GET", "campus/activity/5/info?x=1", base::Json::write(answer)));
  EXPECT_EQ(page->getSet(), (std::vector<std::string>{"campus/activity/5/info?x=2"}));
  // No raw quote or line break can end a literal early: the script is one line of three
  // literals whose only unescaped quotes are their own six.
  const std::string script = page->callbacks()[0];
  EXPECT_EQ(script.find('\n'), std::string::npos);
  int quotes = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\\') {
      ++i;
    } else if (script[i] == '\'') {
      ++quotes;
    }
  }
  EXPECT_EQ(quotes, 6);
  EXPECT_EQ(script.find("</script>"), std::string::npos);

  // A 401 is consumed without a callback for a logged-in user.
  broadcast(kGet, -1, reply("/123/campus/activity/5/info",
                            Value::dictionary({{"VxUploadModule_httpcode", Value(401)}})));
  EXPECT_EQ(page->callbacks().size(), 1u);
  EXPECT_TRUE(page->getSet().empty());
}

TEST_F(WebBridgeTest, AGuestMayReadButIsAskedToLogInToWrite) {
  beGuest();
  auto page = openPage();
  ASSERT_FALSE(page->page().clickLink("tabrinpst://campus/activity/5/join"));
  env.runUntilIdle();
  EXPECT_TRUE(engine->requests.empty());
  ASSERT_EQ(root->seen.size(), 1u);
  EXPECT_EQ(root->seen[0].type, kTaskMsgGuestRefused);
  EXPECT_EQ(root->seen[0].result, 0);
  EXPECT_EQ(root->seen[0].arg.objectAs<PageScreen>(), page);

  ASSERT_FALSE(page->page().clickLink("tabringet://campus/activity/5/info"));
  ASSERT_EQ(engine->requests.size(), 1u);
  EXPECT_EQ(engine->requests[0].path, "/0/campus/activity/5/info");
  root->seen.clear();
  broadcast(kGet, -1, reply("/0/campus/activity/5/info",
                            Value::dictionary({{"VxUploadModule_httpcode", Value(401)}})));
  EXPECT_TRUE(page->callbacks().empty());
  ASSERT_EQ(root->seen.size(), 1u) << "the 401 itself is consumed; only the prompt goes on";
  EXPECT_EQ(root->seen[0].type, kTaskMsgGuestRefused);
}

TEST_F(WebBridgeTest, AnAnswerIsNotHandedToAPageThatHasLeftTheApiHost) {
  // Another site, and the app's own download host over plain HTTP.
  for (const char* elsewhere : {"https://evil.example/steal.html", "http://127.0.0.1:8080/tests/33001/index.html"}) {
    SCOPED_TRACE(elsewhere);
    auto page = openPage();
    ASSERT_FALSE(page->page().clickLink("tabringet://notice"));
    ASSERT_TRUE(page->page().clickLink(elsewhere));
    env.runUntilIdle();
    broadcast(kGet, 0, reply("/123/notice"));
    EXPECT_TRUE(page->callbacks().empty());
    EXPECT_TRUE(page->getSet().empty()) << "the reply was this screen's, so it is consumed";
  }
}

TEST_F(WebBridgeTest, TheLoginReplyReloadsThePageAndGoesOn) {
  auto page = openPage();
  const std::size_t loads = page->page().loads().size();
  broadcast(kTaskMsgWebPage, 0, Value::dictionary());
  EXPECT_EQ(page->page().loads().size(), loads + 1);
  EXPECT_EQ(page->page().loads().back().url, kApiPage);
  ASSERT_EQ(root->seen.size(), 1u) << "the login reply still reaches the normal hooks";
  EXPECT_EQ(root->seen[0].type, kTaskMsgWebPage);
}

// ---- end to end, against the demo server over loopback HTTPS ----

TEST(WebBridgeEndToEnd, APageFromTheApiHostGetsTheServersReplyAndOtherPagesGetNothing) {
  ui::Application::resetForTesting();
  coretest::CoreTestEnvironment core;
  ASSERT_TRUE(core.startServer());
  auto account = core.server().accounts().front();
  coretest::CoreTestEnvironment::App app{account};
  app.student = Value::dictionary({{"user_id", Value(account.userId)}});
  core.startApp(app);
  auto& env = core.task();

  auto fromApi = base::make<PageScreen>();
  fromApi->open(core.server().apiBase() + "/pages/notices.html", env);
  auto fromElsewhere = base::make<PageScreen>();
  fromElsewhere->open("https://elsewhere.example/pages/notices.html", env);

  EXPECT_FALSE(fromElsewhere->page().clickLink("tabringet://notice?after=0"));
  EXPECT_FALSE(fromApi->page().clickLink("tabringet://notice?after=0"));
  ASSERT_TRUE(env.runUntil([&] { return !fromApi->callbacks().empty(); }, 20.0));
  env.runUntilIdle();

  // One authenticated GET under the user's API root.
  std::vector<demo::RecordedRequest> asked;
  for (const auto& r : core.server().requests())
    if (r.path == "/" + account.userId + "/notice") asked.push_back(r);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].method, "GET");
  EXPECT_EQ(asked[0].user, account.userId);
  EXPECT_EQ(asked[0].header("Authorization"),
            "Basic " + base::Crypto::base64Encode(account.mobile + ":" + account.password));
  EXPECT_EQ(asked[0].queryValue("after"), "0");

  // The page got the method, its path as it sent it, and the server's reply as JSON.
  ASSERT_EQ(fromApi->callbacks().size(), 1u);
  const std::string callback = fromApi->callbacks()[0];
  const std::string head = "ios_js_callback('GET','notice?after=0','";
  ASSERT_EQ(callback.rfind(head, 0), 0u) << callback;
  EXPECT_NE(callback.find("\\\"notices\\\""), std::string::npos) << callback;
  EXPECT_NE(callback.find("1400000000000"), std::string::npos) << callback;
  EXPECT_TRUE(fromApi->getSet().empty());

  EXPECT_TRUE(fromElsewhere->callbacks().empty());
  EXPECT_TRUE(fromElsewhere->getSet().empty());
  EXPECT_TRUE(core.watch->of(kGet).empty()) << "the reply went to its page only";
  fromApi.reset();
  fromElsewhere.reset();
}

}  // namespace
}  // namespace web_bridge_test
