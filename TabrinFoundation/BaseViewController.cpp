/*
 * Gives screens their shared behaviour: navigation bar style, screen tracking, opening other
 * screens, and two kinds of request bookkeeping. Messages sent with an argument are recorded by
 * type in requestDic, under requestDicLock_, until a result clears them; what is left at
 * destruction may be cancelled. Requests from a web page take another path:
 * shouldStartLoadWithRequest parses the command, requestWithRelativePath records it in
 * pageRequests_ and sends it, and handleWebProxy matches the reply to that record and runs the
 * page's callback script.
 */
#include "TabrinFoundation/BaseViewController.h"

#include <string>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/ThreadCheck.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/View.h"
#include "Platform/Net/Url.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

BASE_REGISTER_CLASS(BaseViewController, ui::ViewController)

BaseViewController::BaseViewController() = default;

BaseViewController::~BaseViewController() {
  Global::removeController(this);
  std::vector<base::Value> requests;
  {
    // The lock covers only the copying. Cancelling happens after it is released, so no outside
    // call runs while the mutex is held; isWaitingFor and pendingRequests take this same
    // non-recursive mutex and would deadlock if called from inside.
    std::lock_guard<std::mutex> lock(requestDicLock_);
    if (auto dic = requestDic.dictionaryRef()) {
      for (const auto& [key, value] : *dic) {
        if (value.isString()) requests.push_back(value);
      }
    }
  }
  // The engine sends one request for every screen that asked for the same URL: cancelling it
  // while another screen still waits would leave that screen without its result.
  for (const auto& request : requests) {
    if (!Global::isRequestAwaited(request)) RequestEngineCalls::cancelRequest(request.string(), "GET");
  }
}

// Must run once a shared_ptr owns the screen, because shared_from_this() does not work before
// that; this is why the work is not in the constructor.
void BaseViewController::didInit() {
  BASE_CHECK_MAIN_THREAD();
  Global::addController(std::static_pointer_cast<BaseViewController>(shared_from_this()));
  navigationBarStyle().hidden = true;
  setEdgesForExtendedLayout(preferredEdgesForExtendedLayout());
}

NavigationBarStyle& BaseViewController::navigationBarStyle() {
  // Made on first use with the navigation controller of that moment, which may be null if the
  // screen is not on a stack yet. Later calls return the same object, so changes made to it are
  // kept.
  if (!navigationBarStyle_) {
    auto nav = navigationController();
    navigationBarStyle_ = std::make_unique<NavigationBarStyle>(nav.get());
  }
  return *navigationBarStyle_;
}

void BaseViewController::configNavigationBarStyleAnimated(bool animated) {
  auto nav = navigationController();
  // Uses the current navigation controller, not the one the style was created with, and does not
  // create a style where none exists.
  if (nav && navigationBarStyle_) navigationBarStyle_->configNavigationController(nav.get(), animated);
}

void BaseViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  configNavigationBarStyleAnimated(animated);
}

std::shared_ptr<ui::View> BaseViewController::makeStatusBarBand(double width, double height) {
  auto band = std::make_shared<ui::View>(gfx::Rect(0, 0, width, height));
  const double grey = 38.0 / 255.0;
  band->setBackgroundColor(gfx::Color(grey, grey, grey, 1.0));
  return band;
}

void BaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  if (prefersStatusBarBackground()) {
    statusBarBand_ = makeStatusBarBand(ui::Screen::mainScreen().bounds().width());
    view()->addSubview(statusBarBand_);
  }
  // Set whether or not the band was added, so the content offset does not depend on
  // prefersStatusBarBackground().
  topOffset_ = kStatusBarHeight;
}

void BaseViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  isAppearing_ = true;
  // A name set for the screen takes precedence; otherwise it is tracked under its class name.
  if (trackedViewName_.empty()) {
    AnalyticsTracker::trackScreen(className());
  } else {
    AnalyticsTracker::trackScreenNamed(trackedViewName_);
  }
}

void BaseViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  isAppearing_ = false;
}

void BaseViewController::pushViewController(const std::shared_ptr<ui::ViewController>& controller,
                                            bool animated) {
  if (auto nav = navigationController()) nav->pushViewController(controller, animated);
}

bool BaseViewController::pushScreenNamed(const char* className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  // The name must belong to a registered class that derives from BaseViewController; other view
  // controllers are refused too, since initWithJS below is called on that type.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return false;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  auto nav = navigationController();
  if (!screen || !nav) return false;
  // The argument is handed over before the push, so the screen already has it when the navigation
  // controller starts to show it.
  screen->initWithJS(argument);
  nav->pushViewController(screen, true);
  return true;
}

void BaseViewController::pushViewControllerWithClass(const base::Class* cls, bool animated,
                                                     bool smartMode) {
  auto nav = navigationController();
  if (!nav || !cls) return;
  auto screen = std::dynamic_pointer_cast<ui::ViewController>(cls->createInstance());
  if (!screen) return;
  // Smart mode keeps two screens that open each other from piling up. With the stack R, A, B, A
  // and cls = B, last is the top A; i = 3 compares stack[1] with A's class and stack[2] with cls,
  // both match, and candidate becomes stack[1]. The stack is cut to R, A and the push makes it R,
  // A, B. Each further step of 2 checks one more A, B pair below, and the first mismatch ends the
  // search.
  if (smartMode) {
    const auto& stack = nav->viewControllers();
    const std::size_t n = stack.size();
    if (n > 0) {
      const auto& last = stack[n - 1];
      const base::Class* lastClass = last->getClass();
      std::shared_ptr<ui::ViewController> candidate = last;
      for (std::size_t i = 3; i <= n; i += 2) {
        const auto& a = stack[n - i];
        const auto& b = stack[n - i + 1];
        if (a->getClass() != lastClass || b->getClass() != cls) break;
        candidate = a;
      }
      // The pop is not animated, so only the push that follows is seen.
      if (candidate != last) nav->popToViewController(candidate, false);
    }
  }
  nav->pushViewController(screen, animated);
}

bool BaseViewController::compatibleWithClass(const base::Class* cls) const {
  // Exact match only: a subclass of cls does not count, and null gives false.
  return cls && getClass() == cls;
}

void BaseViewController::PreProcessMessage(int type, int result, base::Value) {
  // A result of -2 leaves the record in place, so the screen still counts as waiting; any other
  // result removes it before the message is handled further.
  if (result == -2) return;
  std::lock_guard<std::mutex> lock(requestDicLock_);
  requestDic.removeKey(base::format("%d", type));
}

bool BaseViewController::handleMessage(int, int, base::Value) { return false; }

void BaseViewController::PostProcessMessage(int, int, base::Value) {}

// A message without an argument is passed on unrecorded. For others the record is keyed by type
// alone, so a second message of the same type replaces the first one's argument.
void BaseViewController::sendMessage(int type, base::Value arg) {
  if (arg.isNil()) {
    Global::sendMessage(type, std::move(arg));
    return;
  }
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Copied before arg is moved away in the call below; the callback needs its own value.
  base::Value recorded = arg;
  Global::sendMessage(type, std::move(arg), [weakSelf, type, recorded]() {
    // The callback holds the screen weakly, so it does not keep a closed screen alive and does
    // nothing once the screen is gone.
    auto self = std::static_pointer_cast<BaseViewController>(weakSelf.lock());
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->requestDicLock_);
    // requestDic becomes a dictionary with its first record, which is why the readers check its
    // kind before using it.
    if (!self->requestDic.isDictionary()) self->requestDic = base::Value::dictionary();
    self->requestDic.set(base::format("%d", type), recorded);
  });
}

base::Value BaseViewController::sendMessageSync(int type, base::Value arg) {
  // Off the main thread the bus refuses with a warning and nothing comes back, in every build.
  return Global::sendMessageSync(type, std::move(arg));
}

// Sends a page's request and remembers it for handleWebProxy. The relativePath is the form
// recorded and given back to the page, while rawPath, when present, is the form that goes into the
// URL.
void BaseViewController::requestWithRelativePath(const std::string& relativePath, int messageType,
                                                 const std::string& rawPath) {
  TLOG_TRACE("begin web proxy request relativePath : %@", relativePath);
  if (relativePath.empty()) return;
  auto session = CampusSingleton::sharedInstance();
  // A guest may only use the GET type; for other types the controllers are told of the refusal and
  // nothing is sent.
  if (messageType != kTaskMsgWebProxyGet && session->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(weak_from_this().lock()));
    return;
  }
  const std::string_view method = WebBridge::methodForType(messageType);
  if (method.empty()) return;
  const std::string& wire = rawPath.empty() ? relativePath : rawPath;
  // Both forms are checked, because they can differ and each is used: one in the callback script,
  // the other in the URL.
  if (!WebBridge::isSafeRelativePath(relativePath) || !WebBridge::isSafeRelativePath(wire)) {
    TLOG_WARN("web bridge path refused: %@", relativePath);
    return;
  }
  // The user ID becomes the first path segment, escaped so that its characters cannot add
  // segments: user 12 and wire "a/b?x=1" give "/12/a/b?x=1".
  const std::string apiPath =
      "/" + base::escapeQueryComponent(session->currentUserID()) + "/" + wire;
  const std::string url = ApiURL::forRelativePath(apiPath);
  if (url.empty() || !net::Url::parse(url)) {
    TLOG_WARN("web bridge path refused: %@", relativePath);
    return;
  }
  auto& pending = pageRequests_[messageType];
  bool known = false;
  // A path already waiting under this type is not recorded twice, but the request below is still
  // made.
  for (const auto& request : pending) known = known || request.relativePath == relativePath;
  // Stored without the query because handleWebProxy strips the query from the reply's URL before
  // comparing. The record has to exist before the request is sent, or a reply could find nothing
  // to match.
  if (!known) pending.push_back({relativePath, WebBridge::withoutQuery(url)});
  TLOG_TRACE("web proxy request : %@ %@ (type %d)", std::string(method), url, messageType);
  RequestEngineCalls::request(apiPath, std::string(method), messageType);
}

// Returns true when the reply belonged to a request of this screen's page, even if nothing could
// be shown for it, and false when it did not match. The login reply also returns false, although
// it schedules a reload.
bool BaseViewController::handleWebProxy(int type, base::Value arg) {
  if (type == kTaskMsgWebPage) {
    // The login reply: the page may now show what needs a login.
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    base::MainLoop::current().post(weakSelf, [weakSelf] {
      auto self = std::static_pointer_cast<BaseViewController>(weakSelf.lock());
      if (!self) return;
      if (auto web = self->currentWebView()) web->reload();
    });
    return false;
  }
  const std::string_view method = WebBridge::methodForType(type);
  auto found = pageRequests_.find(type);
  if (method.empty() || found == pageRequests_.end()) return false;
  auto& pending = found->second;
  const std::string replyPath = WebBridge::withoutQuery(arg["VxUploadModule_url"].stringValue());
  auto request = pending.begin();
  while (request != pending.end() && request->urlPath != replyPath) ++request;
  if (request == pending.end()) return false;
  // Copied out first, since erase destroys the record that request points to.
  const std::string relativePath = request->relativePath;
  pending.erase(request);

  // The page's callback is not run for a 401; for a guest the controllers are told instead.
  if (arg["VxUploadModule_httpcode"].intValue() == 401) {
    if (CampusSingleton::sharedInstance()->isGuestUser()) {
      Global::sendMessageToControllers(kTaskMsgGuestRefused, 0,
                                       base::Value(weak_from_this().lock()));
    }
    return true;
  }
  bool ok = false;
  std::string json = base::Json::write(arg, &ok);
  // The script is still evaluated when the reply cannot be written as JSON, with this text in its
  // place.
  if (!ok) json = "(null)";
  TLOG_TRACE("jsonString : %@", json);
  auto web = currentWebView();
  if (!web) return true;
  // Checked again although the page was checked when it asked: the web view may have moved to
  // another document while the request was under way.
  if (!pageMayUseBridge(*web)) {
    TLOG_WARN("web bridge: the page left the API host; its answer is dropped");
    return true;
  }
  web->stringByEvaluatingJavaScriptFromString(
      WebBridge::callbackScript(method, relativePath, json));
  return true;
}

// True lets the web view load the address. Bridge addresses are commands, not pages, so from here
// on each branch returns false whether the command is carried out or refused.
bool BaseViewController::shouldStartLoadWithRequest(ui::WebView& webView,
                                                    const ui::WebRequest& request,
                                                    ui::WebNavigationType) {
  auto command = WebBridge::parse(request.url);
  if (!command || !WebBridge::isBridgeScheme(command->scheme)) return true;
  TLOG_TRACE("urlString:%@ ", base::unescapePercent(request.url));
  if (!pageMayAsk(request)) {
    TLOG_WARN("web bridge: \"%@\" refused for a page from %@", command->scheme,
              request.documentURL.empty() ? std::string("no page") : request.documentURL);
    return false;
  }
  if (command->scheme == WebBridge::kClickScheme) {
    // Carried out on the next turn of the main loop: a click may take the user home, which
    // closes this screen and its web view, while the engine is still inside the navigation
    // call that asked this question.
    std::weak_ptr<BaseViewController> weakSelf =
        std::static_pointer_cast<BaseViewController>(shared_from_this());
    std::weak_ptr<ui::WebView> weakWeb =
        std::dynamic_pointer_cast<ui::WebView>(webView.shared_from_this());
    base::MainLoop::current().post(weakSelf, [weakSelf, weakWeb, text = command->text] {
      auto self = weakSelf.lock();
      auto web = weakWeb.lock();
      if (!self || !web) return;
      // Commands with these three prefixes go to the root controller, which still receives this
      // screen as the last argument; others are handled by this screen. Without a root controller
      // such a command is dropped.
      const bool forRoot = base::hasPrefix(text, "module=") || base::hasPrefix(text, "content=") ||
                           base::hasPrefix(text, "json=");
      if (!forRoot) {
        self->handleJSClickEvent(web, text, self);
      } else if (auto root = Global::getController()) {
        root->handleJSClickEvent(web, text, self);
      }
    });
    return false;
  }
  if (command->scheme == WebBridge::kAlertScheme) {
    ui::AlertView::create("", command->text, {}, "OK")->show();
    return false;
  }
  if (command->raw.empty()) {
    TLOG_WARN("web bridge path refused: %@", command->text);
    return false;
  }
  const int type = WebBridge::typeForScheme(command->scheme);
  requestWithRelativePath(command->text, type, command->raw);
  return false;
}

void BaseViewController::webViewDidStartLoad(ui::WebView& webView) {
  webView.stringByEvaluatingJavaScriptFromString(WebBridge::kHostMarkScript);
}

void BaseViewController::webViewDidFinishLoad(ui::WebView& webView) {
  // The %d%% in the format becomes 70%, so the script sets the text size to '70%'.
  webView.stringByEvaluatingJavaScriptFromString(base::format(
      "document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '%d%%'", 70));
  webView.stringByEvaluatingJavaScriptFromString(WebBridge::kHostMarkScript);
}

void BaseViewController::didFailLoadWithError(ui::WebView&, const ui::WebError& error) {
  TLOG_ERROR("web page failed to load: %d %@", error.code, error.message);
}

void BaseViewController::handleJSClickEvent(const std::shared_ptr<ui::WebView>& webView,
                                            const std::string& command,
                                            const std::shared_ptr<BaseViewController>& controller) {
  auto root = Global::getController();
  // The default handling passes the click to the root controller. The comparison with this stops
  // the root from calling itself without end when it uses this default.
  if (root && root.get() != this) root->handleJSClickEvent(webView, command, controller);
}

// Returns a copy of the relative paths still waiting under the type, in the order they were
// recorded, or an empty list.
std::vector<std::string> BaseViewController::webPaths(int type) const {
  std::vector<std::string> out;
  auto found = pageRequests_.find(type);
  if (found == pageRequests_.end()) return out;
  for (const auto& request : found->second) out.push_back(request.relativePath);
  return out;
}

// Judges the document the web view shows now, whereas pageMayAsk judges the document named by the
// request itself.
bool BaseViewController::pageMayUseBridge(const ui::WebView& webView) {
  return WebBridge::isTrustedDocument(webView.documentURL());
}

bool BaseViewController::pageMayAsk(const ui::WebRequest& request) {
  return WebBridge::isTrustedDocument(request.documentURL);
}

base::Value BaseViewController::pendingRequests() const {
  std::lock_guard<std::mutex> lock(requestDicLock_);
  // The copy is made under the lock, so the caller can read it without holding one. Before the
  // first record it is an empty dictionary, not nil.
  return requestDic.isDictionary() ? requestDic.copy() : base::Value::dictionary();
}

bool BaseViewController::isWaitingFor(const base::Value& request) const {
  std::lock_guard<std::mutex> lock(requestDicLock_);
  if (auto dic = requestDic.dictionaryRef()) {
    for (const auto& [key, value] : *dic) {
      // Compares the recorded arguments, not the message types, so the same request counts as
      // awaited whichever type it was sent with.
      if (value == request) return true;
    }
  }
  return false;
}
