// The web-page bridge on the real engine, with pages from the demo hosts: it trusts the
// document the main frame shows (its committed address), never a frame's and never a
// navigation still pending. A plain-HTTP page holding a frame of the API host gets nothing; an
// HTTPS page of the API host keeps its bridge whatever frame it holds; a frame of another
// origin asks nothing at all. Each bridge form is tried: a read and a write of the base
// screen's bridge, a click ("objc://") and the activity pages' bridge. Real time; the engine's
// events are waited for with generous ceilings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/WpeWebEngine.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Activity/Controllers/MajorActivityDetailController.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tools/demo-server/DemoServer.h"

namespace bridge_frames_test {
namespace {

using base::Value;

// What the screens asked of the request engine.
class RecordingEngine : public RequestEngineCalls::Backend {
 public:
  bool sendRequest(const Value&, int, const TaskHook&) override { return true; }
  void cancelRequest(const std::string&, const std::string&) override {}
  void request(const std::string& relativePath, const std::string&, int) override { asked.push_back(relativePath); }
  void postRequest(const Value& url, int) override { asked.push_back(url.stringValue()); }
  void resendTaskByTaskId(const std::string&, int) override {}
  void setVersionMark(const std::string&) override {}
  Value searchSynAfterWithURL(const Value&) override { return {}; }
  std::vector<std::string> asked;
};

// Every navigation the page's web view is asked about, for the tests to wait on.
struct Questions {
  std::vector<std::string> urls;
  bool seen(const std::string& url) const {
    for (const auto& u : urls)
      if (u == url) return true;
    return false;
  }
};

// A screen showing one page through the base screen's bridge.
class PageScreen : public BaseViewController {
 public:
  std::shared_ptr<ui::WebView> currentWebView() const override { return web; }
  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                  ui::WebNavigationType type) override {
    questions.urls.push_back(request.url);
    return BaseViewController::shouldStartLoadWithRequest(webView, request, type);
  }
  std::shared_ptr<ui::WebView> web;
  Questions questions;
};

// The activity page's screen, its questions recorded as they reach it.
class ActivityScreen : public MajorActivityDetailController {
 public:
  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                  ui::WebNavigationType type) override {
    questions.urls.push_back(request.url);
    return MajorActivityDetailController::shouldStartLoadWithRequest(webView, request, type);
  }
  Questions questions;
};

// The root screen: records the click actions handed to it.
class ClickRoot : public BaseViewController {
 public:
  void handleJSClickEvent(const std::shared_ptr<ui::WebView>&, const std::string& command,
                          const std::shared_ptr<BaseViewController>&) override {
    clicks.push_back(command);
  }
  std::vector<std::string> clicks;
};

enum class Shown { DownloadHttp, ApiHttps };
enum class Frame { None, Api, Download };
enum class Asker { PageBeforeFrame, PageAfterFrame, TheFrame };
enum class Form { Read, Write, Click, Activity };

const char* name(Shown s) { return s == Shown::DownloadHttp ? "download page (http)" : "API page (https)"; }
const char* name(Frame f) { return f == Frame::None ? "no frame" : f == Frame::Api ? "API frame" : "download frame"; }
const char* name(Asker a) {
  return a == Asker::PageBeforeFrame ? "page before its frame" : a == Asker::PageAfterFrame ? "page after its frame"
                                                                                            : "the frame";
}
const char* name(Form f) {
  return f == Form::Read ? "read" : f == Form::Write ? "write" : f == Form::Click ? "click" : "activity bridge";
}

// The link each form asks with, and what the request engine is then asked for.
std::string linkOf(Form f) {
  switch (f) {
    case Form::Read: return "tabringet://campus/friends?page=1";
    case Form::Write: return "tabrinpst://campus/balloon/start";
    case Form::Click: return "objc://module=StorageContainerController";
    case Form::Activity: return "tabrinproxy://campus/balloon/start";
  }
  return {};
}

// The page the tests show: it counts the answers it gets; it asks `ask` before or after its
// frame, or its frame asks. A frame page asks at once when told.
std::string pageHtml(const std::string& ask, const std::string& frame, const std::string& when) {
  const std::string link = "'" + base::escapeJavaScriptString(ask) + "'";
  std::string html =
      "<!doctype html><html><head><title>page</title><script>"
      "window.answers=0;"
      "function ios_js_callback(m,p,j){window.answers++;}"
      "function connectBackFun(l,j){window.answers++;}"
      "</script></head><body>";
  if (!ask.empty() && when == "before") html += "<script>location.href=" + link + ";</script>";
  if (!ask.empty() && when == "after") {
    html += "<script>window.addEventListener('load',function(){location.href=" + link + ";});</script>";
  }
  if (!frame.empty()) html += "<iframe id=f src='" + frame + "'></iframe>";
  return html + "</body></html>";
}

class BridgeFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ui::WpeWebEngine::isAvailable()) << ui::WpeWebEngine::unavailableReason();
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    Global::resetForTesting();
    coretest::releaseCore();
    certDir_ = std::filesystem::temp_directory_path() / ("bridge-frames-" + std::to_string(getpid()));
    std::filesystem::create_directories(certDir_);
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = certDir_.string();
    server_ = std::make_unique<demo::DemoServer>(options);
    for (auto host : {demo::DemoServer::Host::Api, demo::DemoServer::Host::Download}) {
      server_->addRoute(host, "GET", "/probe/page", [](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
        demo::DemoReply reply = demo::DemoReply::text(200, pageHtml(r.queryValue("ask"), r.queryValue("frame"), r.queryValue("when")));
        reply.contentType = "text/html; charset=utf-8";
        return reply;
      }, false);
      server_->addRoute(host, "GET", "/probe/frame", [](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
        const std::string ask = r.queryValue("ask");
        std::string body = "<!doctype html><html><body>frame";
        if (!ask.empty()) body += "<script>location.href='" + base::escapeJavaScriptString(ask) + "';</script>";
        demo::DemoReply reply = demo::DemoReply::text(200, body + "</body></html>");
        reply.contentType = "text/html; charset=utf-8";
        return reply;
      }, false);
    }
    ASSERT_TRUE(server_->start());
    base::Settings::set("api_base", Value(server_->apiBase()));
    base::Settings::set("download_host", Value(server_->downloadBase()));
    base::Settings::set("extra_ca_file", Value(server_->caCertPath()));
    ui::WpeWebEngine::setPageRule([](const std::string& url) { return WebBridge::showsInApp(url); });
    ui::WebView::setEngineFactory([] { return std::make_unique<ui::WpeWebEngine>(); });
    engine_ = std::make_shared<RecordingEngine>();
    RequestEngineCalls::setBackendForTesting(engine_);
    root_ = base::make<ClickRoot>();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(Value::dictionary({{"userID", Value("123")}}));
    session->setStudent(Value::dictionary({{"user_id", Value("123")}}));
    screen_ = base::make<PageScreen>();
    screen_->web = ui::WebView::create(gfx::Rect(0, 0, 320, 480));
    screen_->web->setDelegate(std::static_pointer_cast<PageScreen>(screen_));
    activity_ = base::make<ActivityScreen>();
    activity_->view();
  }
  void TearDown() override {
    screen_.reset();
    activity_.reset();
    root_.reset();
    ui::WebView::setEngineFactory(nullptr);
    ui::WpeWebEngine::setPageRule(nullptr);
    RequestEngineCalls::setBackendForTesting(nullptr);
    if (server_) server_->stop();
    server_.reset();
    std::filesystem::remove_all(certDir_);
    ui::AlertPresenter::resetForTesting();
    ui::Application::resetForTesting();
    Global::resetForTesting();
    coretest::releaseCore();
    base::Settings::reset();
  }
  bool waitFor(const std::function<bool()>& what) { return env_.runUntil(what, base::test::waitCeiling(30)); }

  std::string base(bool api) const { return api ? server_->apiBase() : server_->downloadBase(); }
  std::string pageURL(bool api, const std::string& ask, const std::string& frame, const std::string& when) const {
    return base(api) + "/probe/page?ask=" + base::escapeQueryComponent(ask) +
           "&frame=" + base::escapeQueryComponent(frame) + "&when=" + when;
  }
  std::string frameURL(bool api, const std::string& ask) const {
    return base(api) + "/probe/frame?ask=" + base::escapeQueryComponent(ask);
  }
  ui::WebView& viewFor(Form f) { return f == Form::Activity ? *activity_->contentDetailView() : *screen_->web; }
  Questions& questionsFor(Form f) { return f == Form::Activity ? activity_->questions : screen_->questions; }

  // Loads `url` and waits until the page and its frames are in (its load event).
  void show(Form f, const std::string& url) {
    ui::WebView& web = viewFor(f);
    web.loadRequest(ui::WebRequest{url, {}, 30});
    ASSERT_TRUE(waitFor([&] {
      return web.documentURL() == url && !web.isLoading() &&
             web.stringByEvaluatingJavaScriptFromString("document.readyState") == "complete";
    })) << web.documentURL();
  }
  // The page's own question has reached its screen. A question the page asks while it loads
  // is a navigation the engine schedules; the sentinel's navigation would take its place if it
  // came first, so a question that is sure to be asked is waited for itself.
  void awaitQuestion(Form f, const std::string& link) {
    ASSERT_TRUE(waitFor([&] { return questionsFor(f).seen(link); })) << link;
  }
  // Every question the page had asked before now has reached its screen.
  void drain(Form f, int n) {
    const std::string sentinel = "sentinel://" + std::to_string(n);
    viewFor(f).stringByEvaluatingJavaScriptFromString("location.href='" + sentinel + "';0");
    ASSERT_TRUE(waitFor([&] { return questionsFor(f).seen(sentinel); }));
    env_.runUntilIdle();  // a click goes to the root on the next turn
  }
  // What the form's request or click reached ("" when nothing).
  std::string reached() const {
    if (!engine_->asked.empty()) return engine_->asked.back();
    if (!root_->clicks.empty()) return root_->clicks.back();
    return {};
  }
  void forget() {
    engine_->asked.clear();
    root_->clicks.clear();
    screen_->questions.urls.clear();
    activity_->questions.urls.clear();
  }
  // The answer the request engine would broadcast for the form's request.
  void answer(Form f) {
    switch (f) {
      case Form::Read:
        screen_->handleWebProxy(kTaskMsgWebProxyGet,
                                Value::dictionary({{"status", Value("0")},
                                                   {"VxUploadModule_url", Value(server_->apiBase() + "/123/campus/friends")}}));
        break;
      case Form::Write:
        screen_->handleWebProxy(kTaskMsgWebProxyPost,
                                Value::dictionary({{"status", Value("0")},
                                                   {"VxUploadModule_url", Value(server_->apiBase() + "/123/campus/balloon/start")}}));
        break;
      case Form::Activity:
        activity_->handleMessage(kTaskMsgCampusBalloonStart, 0,
                                 Value::dictionary({{"status", Value("0")},
                                                    {"VxUploadModule_url", Value(server_->apiBase() + "/123/campus/balloon/start")}}));
        break;
      case Form::Click: break;
    }
  }
  int answers(Form f) {
    return std::atoi(viewFor(f).stringByEvaluatingJavaScriptFromString("window.answers").c_str());
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::filesystem::path certDir_;
  std::unique_ptr<demo::DemoServer> server_;
  std::shared_ptr<RecordingEngine> engine_;
  std::shared_ptr<ClickRoot> root_;
  std::shared_ptr<PageScreen> screen_;
  std::shared_ptr<ActivityScreen> activity_;
};

// (shown page × frame × who asks × each bridge form): only the HTTPS page of the API host
// itself reaches the bridge and gets its answer; a frame of another origin asks nothing, and
// the frame it holds costs the API page nothing of its bridge.
TEST_F(BridgeFramesTest, OnlyTheShownHttpsApiPageItselfReachesTheBridge) {
  int n = 0;
  for (Form form : {Form::Read, Form::Write, Form::Click, Form::Activity}) {
    // The API host's certificate is taken for the main frame first, as a walk through the app's
    // pages takes it: a frame of the API host then loads as well.
    show(form, pageURL(true, "", "", ""));
    for (Shown shown : {Shown::ApiHttps, Shown::DownloadHttp}) {
      for (Frame frame : {Frame::None, Frame::Api, Frame::Download}) {
        for (Asker asker : {Asker::PageBeforeFrame, Asker::PageAfterFrame, Asker::TheFrame}) {
          if (frame == Frame::None && asker != Asker::PageBeforeFrame) continue;
          ++n;
          SCOPED_TRACE(std::string(name(shown)) + ", " + name(frame) + ", asked by " + name(asker) + ", " + name(form));
          const std::string link = linkOf(form);
          const bool framedByApi = frame == Frame::Api;
          const std::string frameAddress =
              frame == Frame::None ? "" : frameURL(framedByApi, asker == Asker::TheFrame ? link : "");
          const std::string when = asker == Asker::PageBeforeFrame ? "before" : asker == Asker::PageAfterFrame ? "after" : "";
          forget();
          show(form, pageURL(shown == Shown::ApiHttps, asker == Asker::TheFrame ? "" : link, frameAddress, when));
          // The page itself, or a frame of its own origin, asks for certain; a frame of another
          // origin must not, and the sentinel shows that it did not.
          if (asker != Asker::TheFrame || (frame == Frame::Api) == (shown == Shown::ApiHttps)) awaitQuestion(form, link);
          drain(form, n);
          // A frame of another origin than the page's asks nothing; one of the page's own origin is
          // the page's own document as far as trust goes.
          const bool sameOrigin = (frame == Frame::Api) == (shown == Shown::ApiHttps);
          const bool pageAsks = asker != Asker::TheFrame;
          const bool reaches = shown == Shown::ApiHttps && (pageAsks || (frame != Frame::None && sameOrigin));
          if (!reaches) {
            EXPECT_EQ(reached(), "") << "the bridge was reached";
            if (asker == Asker::TheFrame && !sameOrigin) {
              EXPECT_FALSE(questionsFor(form).seen(link)) << "a frame of another origin asked";
            }
            answer(form);
            env_.runUntilIdle();
            EXPECT_EQ(answers(form), 0) << "an answer reached the page";
            continue;
          }
          ASSERT_NE(reached(), "") << "the page's own bridge";
          if (form == Form::Click) continue;
          answer(form);
          EXPECT_TRUE(waitFor([&] { return answers(form) == 1; })) << answers(form);
        }
      }
    }
  }
}

// A navigation still pending is no document: a plain-HTTP page on its way to an API page asks
// with its own address (nothing), and an API page's answer that comes after the main frame
// has gone on to a plain-HTTP page is dropped.
TEST_F(BridgeFramesTest, APendingNavigationLendsNoTrustAndAnAnswerFollowsNoNewPage) {
  for (Form form : {Form::Read, Form::Write, Form::Click, Form::Activity}) {
    SCOPED_TRACE(name(form));
    const std::string link = linkOf(form);
    show(form, pageURL(true, "", "", ""));
    // On its way from the download host to an API page that has not answered yet.
    show(form, pageURL(false, "", "", ""));
    forget();
    server_->holdReplies(demo::DemoServer::Host::Api, "GET", "/probe/page");
    const std::string pending = pageURL(true, "", "", "held");
    viewFor(form).stringByEvaluatingJavaScriptFromString("location.href='" + pending +
                                                         "';setTimeout(function(){location.href='" + link + "';},300);0");
    ASSERT_TRUE(waitFor([&] { return questionsFor(form).seen(link); }));
    env_.runUntilIdle();
    EXPECT_EQ(reached(), "") << "the pending API page lent its trust";
    server_->releaseHeldReplies();
    // An API page asks; the main frame goes on to the download host before the answer.
    questionsFor(form).urls.clear();
    show(form, pageURL(true, link, "", "before"));
    awaitQuestion(form, link);
    drain(form, 1000);
    ASSERT_NE(reached(), "");
    show(form, pageURL(false, "", "", ""));
    answer(form);
    env_.runUntilIdle();
    EXPECT_EQ(answers(form), 0) << "the download host's page got the API page's answer";
  }
}

}  // namespace
}  // namespace bridge_frames_test
