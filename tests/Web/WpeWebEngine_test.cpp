// The web view on the real engine: pages from a loopback server, drawn offscreen. These tests
// wait for the engine's events (real time, generous ceilings); tests that only play a page keep
// the headless engine (tests/Kit/WebView_test.cpp).
#include "Platform/Kit/WpeWebEngine.h"

#include <gtest/gtest.h>

#include <functional>

#include <cairo.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"

namespace ui {
namespace wpe_web_engine_test {
namespace {

using base::test::TaskEnvironment;
using base::test::waitCeiling;

// Refuses the bridge schemes (as the app's screens do) and the sentinel, records the rest.
class Recorder : public WebViewDelegate {
 public:
  bool shouldStartLoadWithRequest(WebView&, const WebRequest& request,
                                  WebNavigationType type) override {
    offered.push_back({request.url, type});
    askedBy[request.url] = request.documentURL;
    if (onAsked) onAsked(request.url);
    const std::string& u = request.url;
    if (u.rfind("objc:", 0) == 0 || u.rfind("tabrinproxy:", 0) == 0) return false;
    return u.find("sentinel") == std::string::npos;
  }
  void webViewDidStartLoad(WebView&) override { ++starts; }
  void webViewDidFinishLoad(WebView&) override { ++finishes; }
  void didFailLoadWithError(WebView&, const WebError& e) override {
    ++fails;
    lastError = e;
  }
  int timesOffered(const std::string& url) const {
    int n = 0;
    for (const auto& [u, t] : offered) n += u == url;
    return n;
  }
  std::vector<std::pair<std::string, WebNavigationType>> offered;
  std::map<std::string, std::string> askedBy;  // the document that asked, by URL
  std::function<void(const std::string&)> onAsked;  // runs inside the question
  int starts = 0, finishes = 0, fails = 0;
  WebError lastError;
};

// Serves the pages the tests open, and counts what it was asked.
class Pages {
 public:
  Pages()
      : server_([this](const net::LoopbackRequest& r) { return answer(r); }) {
    server_.start(0, 0);
  }
  ~Pages() {
    for (auto& s : streams_) s->abort();
    server_.stop();
  }
  std::string url(const std::string& path) const { return server_.baseUrl() + path; }
  // The same server under another host name: another host to a page rule.
  std::string otherHostUrl(const std::string& path) const {
    return "http://localhost:" + std::to_string(server_.port()) + path;
  }
  int hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[path];
  }

 private:
  net::LoopbackResponse answer(const net::LoopbackRequest& r) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++hits_[r.path];
    }
    auto html = [](std::string body) {
      return net::LoopbackResponse::text(200, "<!doctype html><html>" + body + "</html>",
                                         "text/html; charset=utf-8");
    };
    if (r.path == "/redirect") {
      auto res = net::LoopbackResponse::text(302, "");
      res.headers.push_back({"Location", r.queryValue("to")});
      return res;
    }
    if (r.path == "/loop") {
      auto res = net::LoopbackResponse::text(302, "");
      res.headers.push_back({"Location", "/loop"});
      return res;
    }
    if (r.path == "/never") {
      // Headers, then nothing more: the page never finishes.
      auto s = std::make_shared<net::LoopbackStream>();
      s->sendHeaders(200, {{"Content-Type", "text/html"}}, -1);
      s->append("<html><title>never</title><body>still");
      streams_.push_back(s);
      auto res = net::LoopbackResponse::stream(s);
      return res;
    }
    if (r.path == "/big") {
      std::string body = "<title>big</title><body>";
      while (body.size() < 10 * 1024 * 1024) body += "<p>row of text for a large page</p>";
      return html(body + "<p id=end>end</p></body>");
    }
    if (r.path == "/tall") {
      return html("<title>tall</title><body style='margin:0'><div style='height:3000px;"
                  "background:linear-gradient(#fff,#00f)'>top</div></body>");
    }
    if (r.path == "/form") {
      return html("<title>form</title><body style='margin:0'><input id=f style='display:block;"
                  "box-sizing:border-box;width:300px;height:40px;margin:0'><input type=radio id=r "
                  "style='display:block;width:30px;height:30px;margin:20px 0 0 0'></body>");
    }
    if (r.path == "/sign-in") {
      // An outside service's sign-in form: the account, then the password.
      return html("<title>sign in</title><body style='margin:0'><input id=u style='display:block;"
                  "box-sizing:border-box;width:300px;height:40px;margin:0'><input type=password id=p "
                  "style='display:block;box-sizing:border-box;width:300px;height:40px;margin:10px 0 0 0'></body>");
    }
    if (r.path == "/low-field") {
      // A field near the bottom of a page that does not scroll, as a sign-in form's password.
      return html("<title>low</title><body style='margin:0;height:480px;overflow:hidden'><input id=f "
                  "style='position:absolute;left:10px;top:350px;box-sizing:border-box;width:300px;"
                  "height:40px;margin:0'></body>");
    }
    if (r.path == "/tall-field") {
      // A field low on the first screen of a page that scrolls.
      return html("<title>tall field</title><body style='margin:0'><input id=f style='position:absolute;"
                  "left:10px;top:350px;box-sizing:border-box;width:300px;height:40px;margin:0'>"
                  "<div style='height:3000px'></div></body>");
    }
    if (r.path == "/silent") {
      // Accepted, and never a byte of an answer.
      auto s = std::make_shared<net::LoopbackStream>();
      std::lock_guard<std::mutex> lock(mutex_);
      streams_.push_back(s);
      return net::LoopbackResponse::stream(s);
    }
    if (r.path == "/slow") {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return html("<title>slow</title><body>slow</body>");
    }
    if (r.path == "/cookie") {
      auto res = html("<title>cookie</title><body><script>localStorage.setItem('k','v');</script></body>");
      res.headers.push_back({"Set-Cookie", "seen=1; Max-Age=86400; Path=/"});
      return res;
    }
    if (r.path == "/echo-cookie") return html("<title>cookie=" + r.header("Cookie") + "</title><body></body>");
    if (r.path == "/ways") {
      // One way off the page per block, each 100 points high, to the address in "to".
      // With "run", the page itself goes there once loaded (no tap): by its location, a window
      // or a frame.
      const std::string to = r.queryValue("to");
      const std::string run = r.queryValue("run");
      const std::string block = " style='display:block;height:100px;margin:0'";
      std::string script;
      if (run == "location") script = "location.href='" + to + "';";
      if (run == "window") script = "window.open('" + to + "');";
      if (run == "frame") {
        script = "var f=document.createElement('iframe');f.src='" + to + "';document.body.appendChild(f);";
      }
      if (!script.empty()) script = "<script>window.onload=function(){" + script + "};</script>";
      return html("<title>ways</title>" + script + "<body style='margin:0'>"
                  "<a id=link href='" + to + "'" + block + ">link</a>"
                  "<a id=blank target=_blank href='" + to + "'" + block + ">new window</a>"
                  "<div id=opener onclick=\"window.open('" + to + "')\"" + block + ">opener</div>"
                  "</body>");
    }
    if (r.path == "/framed") {
      // A page holding a frame of "to"; it asks "objc://page-asked" once the frame is in.
      return html("<title>framed</title><script>window.addEventListener('load',function(){"
                  "location.href='objc://page-asked';});</script><body><iframe id=f src='" +
                  r.queryValue("to") + "'></iframe></body>");
    }
    if (r.path == "/asking-frame") {
      // Asks at once.
      return html("<title>asking</title><body><script>location.href='objc://frame-asked';</script>x</body>");
    }
    if (r.path == "/pictured") {
      return html("<title>pictured</title><body><img src='/late-picture'></body>");
    }
    if (r.path == "/late-picture") {
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      return net::LoopbackResponse::text(200, "not a picture", "image/png");
    }
    if (r.path == "/red") {
      return html("<title>red</title><body style='margin:0;background:#ff0000'></body>");
    }
    return html("<title>" + r.path.substr(1) + "</title><body>" + r.path + "</body>");
  }

  net::LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, int> hits_;
  std::vector<std::shared_ptr<net::LoopbackStream>> streams_;
};

class WpeWebEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WpeWebEngine::isAvailable()) << WpeWebEngine::unavailableReason()
                                             << " (scripts/install-deps installs the engine)";
    WebView::setEngineFactory([] { return std::make_unique<WpeWebEngine>(); });
    newView();
  }
  // A web view of its own (the one before goes, with its page).
  void newView() {
    web = WebView::create(gfx::Rect(0, 0, 320, 480));
    web->setDelegate(delegate);
    web->layoutIfNeeded();
  }
  void TearDown() override {
    web.reset();
    WebView::setEngineFactory(nullptr);
  }
  bool waitFor(const std::function<bool()>& what, double seconds = 20) {
    return env.runUntil(what, waitCeiling(seconds));
  }
  // Loads a page and waits for it to finish.
  bool open(const std::string& url) {
    int before = delegate->finishes + delegate->fails;
    web->loadRequest(url);
    return waitFor([&] { return delegate->finishes + delegate->fails > before; });
  }
  std::string title() { return web->stringByEvaluatingJavaScriptFromString("document.title"); }
  // The web view in a window of its own showing `path`, then a finger's tap at `point`: a page
  // field there takes the focus and the app's keyboard comes up. Null when either did not.
  std::shared_ptr<Window> tapPageField(const std::string& path, const gfx::Point& point) {
    auto window = Window::create(gfx::Rect(0, 0, 320, 480));
    window->addSubview(web);
    window->makeKeyAndVisible();
    if (!open(pages.url(path)) || !waitFor([&] { return engine()->hasFrame(); })) return nullptr;
    TouchDriver(window).tap(point);
    if (!waitFor([&] { return web->pageFieldFocused() && Keyboard::shared().isVisible(); }, 5)) return nullptr;
    return window;
  }
  WpeWebEngine* engine() { return static_cast<WpeWebEngine*>(web->engine()); }

  TaskEnvironment env{TaskEnvironment::TimeSource::Real};
  Pages pages;
  std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
  std::shared_ptr<WebView> web;
};

// The pixel at (x, y) of the web view drawn into a Cairo surface of its own.
uint32_t drawnPixel(WebView& web, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 480);
  cairo_t* cr = cairo_create(s);
  {
    gfx::GraphicsContext ctx(cr);
    web.drawRect(ctx, web.bounds());
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  uint32_t p = px[y * (cairo_image_surface_get_stride(s) / 4) + x];
  cairo_surface_destroy(s);
  return p;
}

// The page's frames are drawn by the web view as part of its own drawing, and new ones follow
// the page as it changes.
TEST_F(WpeWebEngineTest, DrawsThePageIntoTheViewsOwnDrawing) {
  ASSERT_TRUE(open(pages.url("/red")));
  EXPECT_TRUE(waitFor([&] { return drawnPixel(*web, 160, 240) == 0xffff0000u; }))
      << std::hex << drawnPixel(*web, 160, 240);
  web->stringByEvaluatingJavaScriptFromString("document.body.style.background='#0000ff'");
  EXPECT_TRUE(waitFor([&] { return drawnPixel(*web, 160, 240) == 0xff0000ffu; }))
      << std::hex << drawnPixel(*web, 160, 240);
  EXPECT_EQ("red", title());
}

enum class Action { Link, Form, Script, Redirect, NewWindow };

struct Row {
  Action action;
  std::string target;  // "" + "/page" is made absolute on the loopback server
  bool restrict;
  // What the delegate sees: -1 never (refused by the web-scheme rule), else the type.
  int expectedType;
  bool loads;  // the target page replaces the start page
};

std::string script(Action a, const std::string& url) {
  std::string q = "'" + url + "'";
  switch (a) {
    case Action::Link:
      return "var a=document.createElement('a');a.href=" + q + ";document.body.appendChild(a);a.click();";
    case Action::Form:
      return "var f=document.createElement('form');f.method='get';f.action=" + q +
             ";document.body.appendChild(f);f.submit();";
    case Action::Script: return "location.href=" + q + ";";
    case Action::NewWindow: return "window.open(" + q + ");";
    case Action::Redirect: return "";
  }
  return "";
}

// Every way a page navigates, to every kind of URL, with and without the web-scheme rule: each
// reaches the delegate once with its type (or never, under the rule), and nothing refused loads.
TEST_F(WpeWebEngineTest, EveryNavigationIsAskedFirstAndNothingRefusedLoads) {
  const int kLink = 0, kForm = 1, kOther = 5;
  std::vector<Row> rows;
  for (bool restrict : {false, true}) {
    struct Target {
      std::string url;
      bool accepted;  // by the delegate
      bool web;
    };
    std::vector<Target> targets = {{"objc://result", false, false},
                                   {"tabrinproxy://campus/balloon/start", false, false},
                                   {"/target", true, true},
                                   {"file:///etc/hostname", true, false},
                                   {"unknown-scheme://x", true, false}};
    for (const auto& t : targets) {
      for (Action a : {Action::Link, Action::Form, Action::Script, Action::Redirect,
                       Action::NewWindow}) {
        int type = a == Action::Link ? kLink : a == Action::Form ? kForm : kOther;
        if (restrict && !t.web) type = -1;
        // The engine stops a web page's way to a local file before anything is asked (a new
        // window is asked about, and still never loads it).
        if (t.url.rfind("file:", 0) == 0 && a != Action::NewWindow) type = -1;
        rows.push_back({a, t.url, restrict, type, t.accepted && t.web});
      }
    }
  }
  int n = 0;
  for (const Row& row : rows) {
    ++n;
    SCOPED_TRACE("row " + std::to_string(n) + " target " + row.target +
                 (row.restrict ? " restricted" : "") + " action " +
                 std::to_string(static_cast<int>(row.action)));
    web->setRestrictToWebSchemes(row.restrict);
    ASSERT_TRUE(open(pages.url("/start")));
    ASSERT_EQ("start", title());
    std::string target = row.target[0] == '/' ? pages.url(row.target + "?n=" + std::to_string(n))
                                              : row.target;
    // A form's GET replaces the query: the target path alone tells it apart.
    std::string seenAs = target;
    if (row.action == Action::Form && row.target[0] == '/') seenAs = pages.url(row.target + "?");
    delegate->offered.clear();
    int hitsBefore = pages.hits("/target");
    int finishes = delegate->finishes;
    int fails = delegate->fails;
    if (row.action == Action::Redirect) {
      web->loadRequest(pages.url("/redirect?to=" + target));
      ASSERT_TRUE(waitFor([&] { return delegate->finishes + delegate->fails > finishes + fails; }));
    } else {
      // A navigation that is refused leaves no trace to wait for: a sentinel navigation (refused
      // too) follows it, and is asked about after it. One that loads is waited for itself: a
      // sentinel would start while its load is still provisional on a busy machine and replace it.
      std::string sentinel = pages.url("/sentinel");
      const std::string follow =
          row.loads ? "" : "setTimeout(function(){location.href='" + sentinel + "';},50);";
      web->stringByEvaluatingJavaScriptFromString(script(row.action, target) + follow + "0");
      ASSERT_TRUE(waitFor([&] {
        return delegate->timesOffered(sentinel) > 0 || delegate->finishes > finishes ||
               delegate->fails > fails;
      }));
    }
    int seen = 0;
    WebNavigationType seenType = WebNavigationType::Other;
    for (const auto& [u, t] : delegate->offered) {
      if (u == target || u.rfind(seenAs, 0) == 0) {
        ++seen;
        seenType = t;
      }
    }
    if (row.expectedType < 0) {
      EXPECT_EQ(0, seen);
    } else {
      EXPECT_EQ(1, seen);
      EXPECT_EQ(row.expectedType, static_cast<int>(seenType));
    }
    if (row.loads) {
      ASSERT_TRUE(waitFor([&] { return title() == "target"; }));
    } else {
      EXPECT_EQ(hitsBefore, pages.hits("/target"));
      EXPECT_NE("target", title());
      EXPECT_EQ(std::string::npos, web->stringByEvaluatingJavaScriptFromString("location.href")
                                       .find(row.target.substr(0, 5)));
    }
  }
}

// ---- which document asks: the shown one, never a frame of another origin -----------------

// A frame of the page's own origin or of another (another host; another scheme would do as
// well): a frame of another origin is emptied before its scripts run and asks nothing; the
// page's own questions carry the document the main frame shows, and a frame's navigation is
// neither the page nor a page to go back to.
TEST_F(WpeWebEngineTest, OnlyTheShownDocumentAndFramesOfItsOriginAsk) {
  struct Case {
    const char* what;
    std::string frame;
    bool frameRuns;
  } cases[] = {
      {"a frame of the page's origin", pages.url("/asking-frame"), true},
      {"a frame of another origin", pages.otherHostUrl("/asking-frame"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    newView();
    delegate->offered.clear();
    const std::string page = pages.url("/framed?to=" + c.frame);
    ASSERT_TRUE(open(page));
    ASSERT_TRUE(waitFor([&] { return delegate->timesOffered("objc://page-asked") > 0; }));
    EXPECT_EQ(delegate->askedBy["objc://page-asked"], page);
    EXPECT_EQ(delegate->timesOffered("objc://frame-asked"), c.frameRuns ? 1 : 0);
    if (c.frameRuns) {
      EXPECT_EQ(delegate->askedBy["objc://frame-asked"], page);
    }
    EXPECT_EQ(web->documentURL(), page);
    EXPECT_EQ(web->request().url, page);
    EXPECT_FALSE(web->canGoBack()) << "the frame's page became one to go back to";
    // The page's own way to another page is one; back leads to the framed page.
    web->stringByEvaluatingJavaScriptFromString("location.href='" + pages.url("/next") + "';0");
    ASSERT_TRUE(waitFor([&] { return web->documentURL() == pages.url("/next") && title() == "next"; }));
    ASSERT_TRUE(web->canGoBack());
    web->goBack();
    EXPECT_TRUE(waitFor([&] { return web->documentURL() == page; })) << web->documentURL();
  }
}

// A navigation still pending lends the page nothing: what the page asks meanwhile is asked by
// the document still shown; a server's redirect is asked by no document.
TEST_F(WpeWebEngineTest, APendingNavigationOrARedirectIsNoAskingDocument) {
  const std::string start = pages.url("/start");
  ASSERT_TRUE(open(start));
  web->stringByEvaluatingJavaScriptFromString("location.href='" + pages.url("/silent") +
                                              "';setTimeout(function(){location.href='objc://meanwhile';},300);0");
  ASSERT_TRUE(waitFor([&] { return delegate->timesOffered("objc://meanwhile") > 0; }));
  EXPECT_EQ(delegate->askedBy["objc://meanwhile"], start);
  EXPECT_EQ(web->documentURL(), start);
  web->stopLoading();
  ASSERT_TRUE(open(start));
  web->stringByEvaluatingJavaScriptFromString("location.href='" + pages.url("/redirect?to=objc://redirected") + "';0");
  ASSERT_TRUE(waitFor([&] { return delegate->timesOffered("objc://redirected") > 0; }));
  EXPECT_EQ(delegate->askedBy["objc://redirected"], "");
  EXPECT_EQ(delegate->askedBy[pages.url("/redirect?to=objc://redirected")], start);
}

// A load's time-out is its document's: a page whose picture comes after the time-out still
// finishes, and is no failure.
TEST_F(WpeWebEngineTest, ALoadsTimeOutIsItsDocumentsNotItsPictures) {
  const int finishes = delegate->finishes, fails = delegate->fails;
  web->loadRequest(WebRequest{pages.url("/pictured"), {}, 1.0});
  ASSERT_TRUE(waitFor([&] { return delegate->finishes + delegate->fails > finishes + fails; }));
  EXPECT_EQ(delegate->fails, fails) << delegate->lastError.code;
  EXPECT_EQ(delegate->finishes, finishes + 1);
  EXPECT_GT(pages.hits("/late-picture"), 0);
  EXPECT_EQ("pictured", title());
}

// A screen may close its web view while it answers whether a navigation goes (a tapped link
// that leaves the screen): the engine, gone with the view, is not touched again.
TEST_F(WpeWebEngineTest, AViewClosedWhileItAnswersANavigationIsLeftAlone) {
  for (const char* way : {"link", "blank"}) {
    SCOPED_TRACE(way);
    if (!web) {
      web = WebView::create(gfx::Rect(0, 0, 320, 480));
      web->setDelegate(delegate);
      web->layoutIfNeeded();
    }
    ASSERT_TRUE(open(pages.url("/ways?to=" + pages.url("/closing"))));
    bool closed = false;
    delegate->onAsked = [&](const std::string& url) {
      if (url.find("/closing") == std::string::npos || closed) return;
      closed = true;
      web.reset();  // the last owner of the view: the engine goes with it
    };
    web->stringByEvaluatingJavaScriptFromString(std::string("document.getElementById('") + way + "').click();0");
    ASSERT_TRUE(waitFor([&] { return closed; }));
    env.runUntilIdle();  // whatever the engine still had to do after the answer
    delegate->onAsked = nullptr;
  }
}

TEST_F(WpeWebEngineTest, EvaluateScriptAnswersOrTimesOut) {
  ASSERT_TRUE(open(pages.url("/titled")));
  EXPECT_EQ("titled", web->stringByEvaluatingJavaScriptFromString("document.title"));
  EXPECT_EQ("", web->stringByEvaluatingJavaScriptFromString("no_such_function()"));
  EXPECT_EQ("", web->stringByEvaluatingJavaScriptFromString("undefined"));
  EXPECT_EQ("3", web->stringByEvaluatingJavaScriptFromString("1+2"));
  // A script that never returns: empty after the time-out, and the app's loop runs on.
  double saved = WpeWebEngine::scriptTimeout();
  WpeWebEngine::setScriptTimeout(1.0);
  bool ticked = false;
  base::MainLoop::current().post([&] { ticked = true; });
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ("", web->stringByEvaluatingJavaScriptFromString("while(true){}"));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(took, waitCeiling(5));
  EXPECT_TRUE(waitFor([&] { return ticked; }));
  WpeWebEngine::setScriptTimeout(saved);
  // A page still loading answers from what it has, or empty, and never hangs.
  web->loadRequest(pages.url("/never"));
  std::string during = web->stringByEvaluatingJavaScriptFromString("document.readyState");
  EXPECT_NE("complete", during);
  web->stopLoading();
}

// Hostile pages: each one leaves the app's loop running and the view can be left behind.
TEST_F(WpeWebEngineTest, HostilePagesHangNothing) {
  struct Case {
    std::string path;
    std::string script;  // run in the page once it loaded (or while it loads)
  } cases[] = {
      {"/never", ""},
      {"/big", ""},
      {"/titled", "setTimeout(function(){for(;;){}},0);0"},
      {"/titled", "for(var i=0;i<50;i++)window.open('/popup'+i);0"},
      {"/loop", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.script);
    int done = delegate->finishes + delegate->fails;
    web->loadRequest(pages.url(c.path));
    if (c.path == "/never") {
      ASSERT_TRUE(waitFor([&] { return pages.hits("/never") > 0; }));
    } else {
      ASSERT_TRUE(waitFor([&] { return delegate->finishes + delegate->fails > done; }));
    }
    if (!c.script.empty()) web->stringByEvaluatingJavaScriptFromString(c.script);
    bool ticked = false;
    base::MainLoop::current().performAfterDelay({}, 0.05, [&] { ticked = true; });
    EXPECT_TRUE(waitFor([&] { return ticked; }));
    // The screen is left: the page goes with its view.
    web->stopLoading();
    web = WebView::create(gfx::Rect(0, 0, 320, 480));
    web->setDelegate(delegate);
    web->layoutIfNeeded();
    EXPECT_EQ(0, WpeWebEngine::livePages());
  }
  EXPECT_LT(pages.hits("/popup49") + pages.hits("/loop"), 100);
}

// A finger's drag on the web view in a window scrolls the page, and the web view's scroll view
// follows it; a tap reaches the page as a click.
TEST_F(WpeWebEngineTest, AFingerScrollsAndTapsThePage) {
  auto window = Window::create(gfx::Rect(0, 0, 320, 480));
  window->addSubview(web);
  window->makeKeyAndVisible();
  ASSERT_TRUE(open(pages.url("/tall")));
  ASSERT_TRUE(waitFor([&] { return engine()->hasFrame(); }));
  web->stringByEvaluatingJavaScriptFromString(
      "document.addEventListener('click',function(e){document.title='clicked '+e.clientX+','+e.clientY;});0");
  TouchDriver finger(window);
  finger.tap(gfx::Point(100, 200));
  EXPECT_TRUE(waitFor([&] { return title() == "clicked 100,200"; })) << title();
  finger.drag(gfx::Point(160, 400), gfx::Point(160, 100), 0.5, 0.2);
  EXPECT_TRUE(waitFor([&] { return web->scrollView()->contentOffset().y > 100; }))
      << web->scrollView()->contentOffset().y;
  EXPECT_GT(web->scrollView()->contentSize().height, 2000);
  web->removeFromSuperview();
}

// A tap on a page field makes the web view the first responder; the app's keyboard then types
// into the page, Chinese text whole, and its backspace takes one character.
TEST_F(WpeWebEngineTest, TheKeyboardTypesIntoTheFocusedPageField) {
  auto window = Window::create(gfx::Rect(0, 0, 320, 480));
  window->addSubview(web);
  window->makeKeyAndVisible();
  ASSERT_TRUE(open(pages.url("/form")));
  ASSERT_TRUE(waitFor([&] { return engine()->hasFrame(); }));
  TouchDriver finger(window);
  finger.tap(gfx::Point(15, 75));  // the radio button: no keyboard
  EXPECT_TRUE(waitFor([&] {
    return web->stringByEvaluatingJavaScriptFromString("document.getElementById('r').checked") == "true";
  }));
  EXPECT_FALSE(web->pageFieldFocused());
  finger.tap(gfx::Point(100, 20));
  ASSERT_TRUE(waitFor([&] { return web->pageFieldFocused() && web->isFirstResponder(); }, 5))
      << web->pageFieldFocused() << " "
      << web->stringByEvaluatingJavaScriptFromString("document.activeElement.id + ' ' + (window.__tabrinWatch ? 'w' : '-')");
  EXPECT_TRUE(Keyboard::shared().typeText("你好 ok"));
  EXPECT_TRUE(waitFor([&] {
    return web->stringByEvaluatingJavaScriptFromString("document.getElementById('f').value") == "你好 ok";
  })) << web->stringByEvaluatingJavaScriptFromString("document.getElementById('f').value");
  EXPECT_TRUE(Keyboard::shared().backspace());
  EXPECT_TRUE(waitFor([&] {
    return web->stringByEvaluatingJavaScriptFromString("document.getElementById('f').value") == "你好 o";
  }));
  web->stringByEvaluatingJavaScriptFromString("document.getElementById('f').blur()");
  EXPECT_TRUE(waitFor([&] { return !web->isFirstResponder(); }));
  web->removeFromSuperview();
}

// Tab moves a page's focus to its next field and Shift+Tab back, as in a desktop browser: the
// password goes into the password field, never on into the account in clear.
TEST_F(WpeWebEngineTest, TabMovesTheTypingToThePagesNextField) {
  auto window = tapPageField("/sign-in", gfx::Point(100, 20));
  ASSERT_TRUE(window);
  auto value = [&](const char* id) {
    return web->stringByEvaluatingJavaScriptFromString(std::string("document.getElementById('") + id + "').value");
  };
  auto focused = [&] { return web->stringByEvaluatingJavaScriptFromString("document.activeElement.id"); };
  EXPECT_TRUE(Keyboard::shared().typeText("12345"));
  ASSERT_TRUE(waitFor([&] { return value("u") == "12345"; })) << value("u");
  EXPECT_TRUE(Keyboard::shared().pressTab(false));
  ASSERT_TRUE(waitFor([&] { return focused() == "p"; })) << focused();
  ASSERT_TRUE(waitFor([&] { return web->pageFieldFocused() && web->isFirstResponder(); }, 5));
  EXPECT_TRUE(Keyboard::shared().typeText("secret"));
  EXPECT_TRUE(waitFor([&] { return value("p") == "secret"; })) << value("p");
  EXPECT_EQ(value("u"), "12345");
  EXPECT_TRUE(Keyboard::shared().pressTab(true));
  EXPECT_TRUE(waitFor([&] { return focused() == "u"; })) << focused();
  web->stringByEvaluatingJavaScriptFromString("document.activeElement.blur()");
  EXPECT_TRUE(waitFor([&] { return !web->isFirstResponder(); }));
  web->removeFromSuperview();
}

// The app's keyboard keeps the page field in focus in sight, not the web view around it: a
// field low on a page that cannot scroll is lifted above the keyboard with its window, by no
// more than it needs, and the window goes back when the field lets go.
TEST_F(WpeWebEngineTest, APageFieldUnderTheKeyboardIsLiftedAboveIt) {
  auto window = tapPageField("/low-field", gfx::Point(100, 370));
  ASSERT_TRUE(window);
  // Where the field's bottom (page y 390) and top (350) are on the screen now.
  const auto onScreen = [&](double y) { return window->convertPointToScreen(web->convertPointToView(gfx::Point(10, y), window.get())).y; };
  const double keyboardTop = Keyboard::shownFrame().y();
  EXPECT_TRUE(waitFor([&] { return onScreen(390) <= keyboardTop - Keyboard::kFocusMargin + 0.5; }, 5))
      << "the field's bottom at " << onScreen(390) << ", the keyboard's top at " << keyboardTop;
  EXPECT_NEAR(onScreen(390), keyboardTop - Keyboard::kFocusMargin, 1) << "lifted by what it needs";
  EXPECT_GE(onScreen(350), 20) << "its top stays below the status bar";
  web->stringByEvaluatingJavaScriptFromString("document.getElementById('f').blur()");
  EXPECT_TRUE(waitFor([&] { return !Keyboard::shared().isVisible(); }));
  EXPECT_EQ(window->bounds().origin.y, 0) << "the window is back in its place";
  web->removeFromSuperview();
}

// A field the page scrolls is kept in sight where it is now: scrolled up out of the keyboard's
// way, the window goes back down; once the keyboard is put away, a scroll does not call it up.
TEST_F(WpeWebEngineTest, AFieldThePageScrollsIsMeasuredWhereItIsNow) {
  auto window = tapPageField("/tall-field", gfx::Point(100, 370));
  ASSERT_TRUE(window);
  ASSERT_TRUE(waitFor([&] { return window->bounds().origin.y > 0; }, 5)) << "lifted for the field";
  web->stringByEvaluatingJavaScriptFromString("window.scrollTo(0, 200)");
  EXPECT_TRUE(waitFor([&] { return window->bounds().origin.y == 0; }, 5))
      << "the field is now 150 points down: nothing to lift " << window->bounds().origin.y;
  Keyboard::shared().dismiss();
  ASSERT_TRUE(waitFor([&] { return !Keyboard::shared().isVisible(); }));
  web->stringByEvaluatingJavaScriptFromString("window.scrollTo(0, 100)");
  EXPECT_TRUE(waitFor([&] { return web->scrollView()->contentOffset().y == 100; }, 5));
  env.runUntilIdle();
  EXPECT_FALSE(Keyboard::shared().isVisible()) << "a scroll does not bring the keyboard back";
  EXPECT_FALSE(web->isFirstResponder());
  web->removeFromSuperview();
}

// ---- loads: their time-outs, replaced loads, and the work they count --------------------

// A load ends by its request's time-out, whether the host never answers or the page never
// ends: stopped, failed with -1001, and nothing counted as work any more; a page that answers
// in time finishes.
TEST_F(WpeWebEngineTest, ALoadEndsByItsRequestsTimeOut) {
  const int idle = base::PendingWork::count();
  struct Case {
    const char* path;
    bool finishes;
  } cases[] = {{"/silent", false}, {"/never", false}, {"/titled", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const int finishes = delegate->finishes, fails = delegate->fails;
    const auto t0 = std::chrono::steady_clock::now();
    web->loadRequest(WebRequest{pages.url(c.path), {}, 1.0});
    ASSERT_TRUE(waitFor([&] { return delegate->finishes + delegate->fails > finishes + fails; }));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GT(pages.hits(c.path), 0);
    if (c.finishes) {
      EXPECT_EQ(delegate->finishes, finishes + 1);
    } else {
      EXPECT_EQ(delegate->fails, fails + 1);
      EXPECT_EQ(delegate->lastError.code, WebError::kTimedOut);
      EXPECT_GE(took, 0.9);
      EXPECT_FALSE(web->isLoading());
    }
    EXPECT_TRUE(waitFor([&] { return base::PendingWork::count() == idle; }))
        << base::PendingWork::count() << " pieces of work, " << idle << " before";
  }
  // The default time-out is the request's own: a minute.
  EXPECT_EQ(WebRequest{}.timeoutInterval, 60);
}

// A load replaced by another, however soon, reports nothing: the delegate sees the newer one
// finish once and no failure, and the page is the newer one.
TEST_F(WpeWebEngineTest, AReplacedLoadReportsOnlyTheNewerOne) {
  enum class When { AtOnce, AfterItsStart, WhileItStreams };
  for (When when : {When::AtOnce, When::AfterItsStart, When::WhileItStreams}) {
    SCOPED_TRACE(static_cast<int>(when));
    ASSERT_TRUE(open(pages.url("/start")));
    const int starts = delegate->starts, finishes = delegate->finishes, fails = delegate->fails;
    const std::string first = pages.url(when == When::WhileItStreams ? "/never" : "/slow");
    const int hits = pages.hits(when == When::WhileItStreams ? "/never" : "/slow");
    web->loadRequest(first);
    if (when == When::AfterItsStart) {
      ASSERT_TRUE(waitFor([&] { return delegate->starts > starts; }));
    }
    if (when == When::WhileItStreams) {
      ASSERT_TRUE(waitFor([&] { return pages.hits("/never") > hits; }));
    }
    // The same address again (as a reload after the login does), or another page.
    const std::string second = when == When::WhileItStreams ? pages.url("/titled") : first;
    web->loadRequest(second);
    ASSERT_TRUE(waitFor([&] { return delegate->finishes > finishes; }));
    EXPECT_EQ(title(), when == When::WhileItStreams ? "titled" : "slow");
    // A later load's finish comes after anything left of the replaced ones.
    ASSERT_TRUE(open(pages.url("/after")));
    EXPECT_EQ(delegate->finishes, finishes + 2);
    EXPECT_EQ(delegate->fails, fails) << delegate->lastError.code << " " << delegate->lastError.message;
    EXPECT_EQ("after", title());
  }
}

// Work in flight only while a load or an input is pending: a view never loaded, a tap on it, a
// refused URL, a page handed over and a page drawn hold nothing, so an app waiting for quiet
// gets it.
TEST_F(WpeWebEngineTest, WorkIsCountedOnlyWhileALoadOrAnInputIsPending) {
  const int withView = base::PendingWork::count();
  web.reset();
  const int idle = base::PendingWork::count();
  EXPECT_EQ(withView, idle) << "a view never loaded counts as work";
  std::vector<std::string> handedOver;
  WpeWebEngine::setPageRule([](const std::string& url) { return url.find("127.0.0.1") != std::string::npos; });
  WpeWebEngine::setHandOff([&](const std::string& url) { handedOver.push_back(url); });
  auto window = Window::create(gfx::Rect(0, 0, 320, 480));
  window->makeKeyAndVisible();
  struct Case {
    const char* what;
    std::string url;  // "" loads nothing
    bool tap;
  } cases[] = {
      {"never loaded, tapped", "", true},
      {"a file", "file:///etc/hostname", false},
      {"handed over", pages.otherHostUrl("/outside"), false},
      {"drawn and tapped", pages.url("/red"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    web = WebView::create(gfx::Rect(0, 0, 320, 480));
    web->setDelegate(delegate);
    window->addSubview(web);
    web->layoutIfNeeded();
    if (!c.url.empty()) {
      ASSERT_TRUE(open(c.url));
    }
    if (c.tap) TouchDriver(window).tap(gfx::Point(100, 100));
    EXPECT_TRUE(waitFor([&] { return base::PendingWork::count() == idle; }))
        << base::PendingWork::count() << " pieces of work, " << idle << " when idle";
    web->removeFromSuperview();
    web.reset();
  }
  EXPECT_EQ(handedOver.size(), 1u);
  WpeWebEngine::setPageRule(nullptr);
  WpeWebEngine::setHandOff(nullptr);
  web = WebView::create(gfx::Rect(0, 0, 320, 480));
}

// A page of another host that a screen loads itself (an address a server named) goes to the
// desktop's browser by the rule for pages: only after the user's tap (anywhere in the app), at
// most once a second; the load finishes either way.
TEST_F(WpeWebEngineTest, AScreensLoadOfAnotherHostIsHandedOverOnlyAfterATap) {
  std::vector<std::string> handedOver;
  WpeWebEngine::setPageRule([](const std::string& url) { return url.find("127.0.0.1") != std::string::npos; });
  WpeWebEngine::setHandOff([&](const std::string& url) { handedOver.push_back(url); });
  auto window = Window::create(gfx::Rect(0, 0, 320, 480));
  window->makeKeyAndVisible();
  struct Case {
    const char* what;
    bool tap;
    int loads;
    std::size_t handOffs;
  } cases[] = {
      {"no tap", false, 1, 0},
      {"after a tap on the app's screen", true, 1, 1},
      {"twice within a second after a tap", true, 2, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Longer than a tap's reach and a hand-off's second since whatever came before.
    bool rested = false;
    base::MainLoop::current().performAfterDelay({}, 2.2, [&] { rested = true; });
    ASSERT_TRUE(waitFor([&] { return rested; }));
    if (c.tap) TouchDriver(window).tap(gfx::Point(100, 100));
    const std::size_t before = handedOver.size();
    for (int i = 0; i < c.loads; ++i) {
      ASSERT_TRUE(open(pages.otherHostUrl("/outside?n=" + std::to_string(++n))));
    }
    EXPECT_EQ(handedOver.size() - before, c.handOffs);
  }
  EXPECT_EQ(pages.hits("/outside"), 0) << "a page of another host loaded in the app";
  WpeWebEngine::setPageRule(nullptr);
  WpeWebEngine::setHandOff(nullptr);
}

// A page's way to another host goes to the desktop's browser only after the user's tap, and
// once a second at most; a script's navigation, a window it opens (even from a tap) and a frame
// of another host are refused without a word.
TEST_F(WpeWebEngineTest, APageHandsOverOnlyWhatFollowsATap) {
  std::vector<std::string> handedOver;
  WpeWebEngine::setPageRule([](const std::string& url) { return url.find("127.0.0.1") != std::string::npos; });
  WpeWebEngine::setHandOff([&](const std::string& url) { handedOver.push_back(url); });
  auto window = Window::create(gfx::Rect(0, 0, 320, 480));
  window->addSubview(web);
  window->makeKeyAndVisible();
  enum class Way { AppScript, TappedLink, TappedNewWindowLink, TappedOpener, Script, ScriptWindow, Frame, TwoTaps };
  struct Case {
    Way way;
    const char* what;
    int handOffs;
  } cases[] = {
      {Way::TappedLink, "a tapped link", 1},
      {Way::TappedNewWindowLink, "a tapped link to a new window", 1},
      {Way::TappedOpener, "window.open() from a tap", 0},
      {Way::Script, "location.href from the page's script", 0},
      {Way::AppScript, "location.href from the app's script", 0},
      {Way::ScriptWindow, "window.open() from a script", 0},
      {Way::Frame, "a frame of another host", 0},
      {Way::TwoTaps, "two tapped links within a second", 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string to = pages.otherHostUrl("/outside?n=" + std::to_string(++n));
    const char* run = c.way == Way::Script ? "location" : c.way == Way::ScriptWindow ? "window"
                      : c.way == Way::Frame ? "frame" : "";
    const std::string page = pages.url("/ways?run=" + std::string(run) + "&to=" + to);
    // The previous case's hand-off is more than a second old.
    bool rested = false;
    base::MainLoop::current().performAfterDelay({}, 1.1, [&] { rested = true; });
    ASSERT_TRUE(waitFor([&] { return rested; }));
    const std::size_t before = handedOver.size();
    web->loadRequest(page);
    // This case's page, loaded whole: the previous case's page bears the same title, and a
    // script run or a tap made on it while this one loads goes nowhere this case looks.
    const std::string mine = "n=" + std::to_string(n);
    const auto loaded = [&] {
      return web->stringByEvaluatingJavaScriptFromString(
                 "(document.readyState=='complete'&&decodeURIComponent(location.search).endsWith('" + mine +
                 "'))?'yes':'no'") == "yes";
    };
    if (c.way == Way::AppScript) {
      // The engine takes the app's own scripts for gestures; no finger touched the page.
      ASSERT_TRUE(waitFor(loaded));
      web->stringByEvaluatingJavaScriptFromString("location.href='" + to + "';0");
    } else if (*run == 0) {
      ASSERT_TRUE(waitFor([&] { return loaded() && engine()->hasFrame(); }));
      TouchDriver finger(window);
      finger.tap(gfx::Point(100, c.way == Way::TappedNewWindowLink ? 150 : c.way == Way::TappedOpener ? 250 : 50));
      if (c.way == Way::TwoTaps) {
        ASSERT_TRUE(waitFor([&] { return delegate->timesOffered(to) >= 1; }));
        ASSERT_TRUE(waitFor([&] { return title() == "ways"; }));
        finger.tap(gfx::Point(100, 50));
        ASSERT_TRUE(waitFor([&] { return delegate->timesOffered(to) >= 2; }));
      }
    }
    // Each way is asked of the web view first; the hand-off is decided as it answers.
    ASSERT_TRUE(waitFor([&] { return delegate->timesOffered(to) >= 1; }));
    EXPECT_EQ(handedOver.size() - before, static_cast<std::size_t>(c.handOffs));
    EXPECT_EQ(pages.hits("/outside"), 0) << "a page of another host loaded in the app";
  }
  web->removeFromSuperview();
  WpeWebEngine::setPageRule(nullptr);
  WpeWebEngine::setHandOff(nullptr);
}

// What pages leave (cookies, storage) lives in memory only, and forgetWebsiteData() drops it
// whether a page is still shown or none is. Run by the test below with a home of its own.
TEST_F(WpeWebEngineTest, ChildProcessKeepsCookiesInMemoryOnly) {
  if (!std::getenv("TABRIN_WEB_EPHEMERAL")) GTEST_SKIP() << "run by NothingIsWrittenToDisk";
  for (bool pageLives : {true, false}) {
    SCOPED_TRACE(pageLives ? "a page still shown" : "no page shown");
    ASSERT_TRUE(open(pages.url("/cookie")));
    ASSERT_TRUE(open(pages.url("/echo-cookie")));
    EXPECT_EQ(title(), "cookie=seen=1");
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("localStorage.getItem('k')"), "v");
    if (!pageLives) web.reset();
    WpeWebEngine::forgetWebsiteData();
    if (!web) {
      web = WebView::create(gfx::Rect(0, 0, 320, 480));
      web->setDelegate(delegate);
      web->layoutIfNeeded();
    }
    // The clearing is the engine's own work: it is done when the cookie is gone.
    EXPECT_TRUE(waitFor([&] { return open(pages.url("/echo-cookie")) && title() == "cookie="; })) << title();
  }
}

TEST(WpeWebEngineLife, NothingIsWrittenToDisk) {
  if (std::getenv("TABRIN_WEB_EPHEMERAL")) GTEST_SKIP();
  ASSERT_TRUE(WpeWebEngine::isAvailable()) << WpeWebEngine::unavailableReason();
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("web-home-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  pid_t child = fork();
  if (child == 0) {
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    unsetenv("XDG_CONFIG_HOME");
    setenv("TABRIN_WEB_EPHEMERAL", "1", 1);
    execl("/proc/self/exe", "web_tests", "--gtest_filter=WpeWebEngineTest.ChildProcessKeepsCookiesInMemoryOnly",
          nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    // GLib's settings reader leaves its change marker (".cache/dconf/user"); the pages
    // write nothing.
    if (entry.is_regular_file() && entry.path().parent_path().filename() != "dconf") {
      written.push_back(entry.path().string());
    }
  }
  EXPECT_TRUE(written.empty()) << written.size() << " files, the first " << (written.empty() ? "" : written[0]);
  std::filesystem::remove_all(home);
}

// ---- the engine's processes end with the app, however it ends ----------------------------

namespace life {

// The engine's processes whose parent is `pid`.
std::vector<int> childrenOf(int pid) {
  std::vector<int> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    int ppid;
    rest >> state >> ppid;
    if (ppid == pid && line.find("WPE") != std::string::npos) out.push_back(std::stoi(name));
  }
  return out;
}

// Running: neither gone nor a zombie waiting for its (adopting) parent to reap it.
bool running(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

}  // namespace life

// Run by the test below in a process of its own: opens a page, prints its engine's processes,
// then ends as told ("exit") or waits to be signalled.
TEST_F(WpeWebEngineTest, ChildProcessOpensAPage) {
  const char* mode = std::getenv("TABRIN_WEB_LIFE");
  if (!mode) GTEST_SKIP() << "run by EngineProcessesEndWithTheApp";
  ASSERT_TRUE(open(pages.url("/red")));
  ASSERT_TRUE(waitFor([&] { return life::childrenOf(getpid()).size() >= 2; }));
  for (int pid : life::childrenOf(getpid())) std::printf("engine-pid %d\n", pid);
  std::fflush(stdout);
  if (std::string(mode) == "exit") return;
  for (;;) pause();
}

TEST(WpeWebEngineLife, EngineProcessesEndWithTheApp) {
  if (std::getenv("TABRIN_WEB_LIFE")) GTEST_SKIP();
  ASSERT_TRUE(WpeWebEngine::isAvailable()) << WpeWebEngine::unavailableReason();
  for (const char* mode : {"exit", "term", "kill"}) {
    SCOPED_TRACE(mode);
    int out[2];
    ASSERT_EQ(0, pipe(out));
    pid_t child = fork();
    if (child == 0) {
      dup2(out[1], 1);
      close(out[0]);
      setenv("TABRIN_WEB_LIFE", mode, 1);
      execl("/proc/self/exe", "web_tests", "--gtest_filter=WpeWebEngineTest.ChildProcessOpensAPage",
            nullptr);
      _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    std::vector<int> engine;
    char line[256];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitCeiling(30));
    while (engine.size() < 2 && std::fgets(line, sizeof line, in)) {
      int pid = 0;
      if (std::sscanf(line, "engine-pid %d", &pid) == 1) engine.push_back(pid);
      if (std::chrono::steady_clock::now() > deadline) break;
    }
    ASSERT_GE(engine.size(), 2u);
    if (std::string(mode) == "term") kill(child, SIGTERM);
    if (std::string(mode) == "kill") kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    fclose(in);
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(30)) {
      gone = true;
      for (int pid : engine) gone = gone && !life::running(pid);
      if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(gone) << "an engine process outlived the app";
  }
}

}  // namespace
}  // namespace wpe_web_engine_test
}  // namespace ui
