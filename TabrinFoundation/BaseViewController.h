// The base of every screen: a member of the message bus from creation to destruction.
//
// Create screens with base::make<T>(): the post-construction step registers the screen with
// the bus (registration needs shared_from_this). Destroying the screen unregisters it and
// cancels the plain GETs it started that are still pending, unless another live screen still
// waits for the same request (then that screen still gets its result).
//
// The bus calls, on the main thread: PreProcessMessage, then handleMessage (true = consumed,
// ends the walk); the root also gets PostProcessMessage; web-bridge results go to
// handleWebProxy.
//
// Web pages: a screen that shows a page makes itself the web view's delegate and answers
// currentWebView(). The page's bridge URLs (see WebBridge) then become alerts, click actions
// of the root screen, or authenticated requests of paths under the user's API root whose
// replies come back to the page through its script function ios_js_callback(method, path,
// json). Only documents from the configured API and download hosts are answered.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Kit/ViewController.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/BaseViewController/NavigationBarStyle.h"
#include "TabrinFoundation/Global/MessageTypes.h"

// Registration and unregistration run on the main thread (checked in Debug builds), as does
// everything of ui::ViewController. sendMessageSync off the main thread is refused by the bus
// with a warning and answers nothing, in every build.
class BaseViewController : public ui::ViewController, public ui::WebViewDelegate {
  BASE_DECLARE_CLASS(BaseViewController)

 public:
  BaseViewController();
  ~BaseViewController() override;

  // Registers the screen with the bus; the view extends under the bars on the edges that
  // preferredEdgesForExtendedLayout() names.
  void didInit() override;

  // After the base: a dark 20-point band under the status bar when the screen asks for it.
  void viewDidLoad() override;
  // After the base: the screen's navigation-bar look goes to its navigation controller.
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The navigation-bar look this screen wants, made on first use from the screen's navigation
  // controller at that moment. Creation touches it before the screen is in any navigation, so
  // every screen starts with a hidden bar and the other fields at zero; a screen that wants
  // another look changes its record, never the bar itself.
  NavigationBarStyle& navigationBarStyle();
  // Applies the record to the navigation controller the screen is in (nothing outside one).
  void configNavigationBarStyleAnimated(bool animated);

  // Between did-appear and did-disappear.
  bool isAppearing() const { return isAppearing_; }
  // The name the screen's views are tracked under when it is not the one of its class (a screen
  // class that shows several kinds of page names each kind); "" for the class's own.
  const std::string& trackedViewName() const { return trackedViewName_; }
  void setTrackedViewName(std::string name) { trackedViewName_ = std::move(name); }
  // The height the status bar covers at the top of the view (set when the view loads).
  double topOffset() const { return topOffset_; }
  void setTopOffset(double offset) { topOffset_ = offset; }

  // Defaults a screen overrides: no extended edges, no status-bar band, no conditions for
  // web-page click actions (1: not a guest; 2: a condition on the student's school).
  virtual unsigned preferredEdgesForExtendedLayout() const { return ui::kRectEdgeNone; }
  virtual bool prefersStatusBarBackground() const { return false; }
  // The band under the status bar, the same on every page: dark grey, `width` wide and
  // `height` high (the status bar's height unless a bar hangs lower). Every band is made here.
  static std::shared_ptr<ui::View> makeStatusBarBand(double width, double height = kStatusBarHeight);
  // The dark band under the status bar (none unless the screen asks for it), for a screen
  // whose own bar hangs a little below the status bar and lets the band reach down to it.
  ui::View* statusBarBand() const { return statusBarBand_.get(); }
  virtual unsigned needCondition() const { return 0; }
  // A screen created by class name for a web page gets the page's argument here, right after
  // its creation; the base ignores it.
  virtual void initWithJS(const base::Value& argument) { (void)argument; }

  // Navigation helpers on the screen's navigation controller (nothing without one).
  void pushViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated);
  // Creates a screen of the class and pushes it. In smart mode an alternating run at the top
  // of the stack (…, L, N, L with N the new class) is first folded back to its earliest L, so
  // going back and forth between two screens does not grow the stack.
  void pushViewControllerWithClass(const base::Class* cls, bool animated, bool smartMode = false);
  // Opens a screen of another feature by its registered class name: a new one, given
  // initWithJS(argument), pushed animated. A name that is no screen is logged; false when
  // nothing was pushed (no such screen, or no navigation controller).
  bool pushScreenNamed(const char* className, const base::Value& argument);
  // True when the screen is exactly of that class (not of a subclass); a screen may accept more.
  virtual bool compatibleWithClass(const base::Class* cls) const;

  static constexpr double kStatusBarHeight = 20;

  // Removes the pending request of the type unless the result is -2 (unusable URL).
  virtual void PreProcessMessage(int type, int result, base::Value arg);
  // False in the base.
  virtual bool handleMessage(int type, int result, base::Value arg);
  // Nothing in the base (the root screen overrides it).
  virtual void PostProcessMessage(int type, int result, base::Value arg);
  // A web-bridge result (700617 to 700620): true when it answered a request of this screen's
  // page, which then gets ios_js_callback (nothing for a 401; a guest is asked to log in).
  // For the login reply (700002) the page is reloaded and false returned.
  virtual bool handleWebProxy(int type, base::Value arg);

  // With an argument: sent with a hook that records it as the pending request of the type
  // (key: the type as decimal text), so that destroying the screen cancels it. Without one:
  // sent without a hook.
  void sendMessage(int type, base::Value arg);
  base::Value sendMessageSync(int type, base::Value arg);

  // ---- the web-page bridge ----

  // The screen's web view, whose page gets the bridge's answers (none in the base).
  virtual std::shared_ptr<ui::WebView> currentWebView() const { return nullptr; }

  // Catches the bridge's URLs (false: not loaded); every other URL loads.
  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                  ui::WebNavigationType navigationType) override;
  // Both mark the page as running inside the app; did-finish also sets its text size to 70%.
  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  // Logged only.
  void didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) override;

  // A click command of a page ("module=…", "content=…", "json=…" or the screen's own). The
  // base hands it to the root screen; screens override it to handle commands themselves.
  virtual void handleJSClickEvent(const std::shared_ptr<ui::WebView>& webView,
                                  const std::string& command,
                                  const std::shared_ptr<BaseViewController>& controller);

  // The web bridge's requests: 700617 GET, 700618 POST, 700619 DELETE, 700620 PUT of a path
  // relative to the user's API root ("campus/activity/5/info?x=1"). For a guest user every
  // type but 700617 broadcasts 700050 (result 0, this screen as the argument) instead. A path
  // that WebBridge refuses is logged and dropped. `rawPath`, when given, is the same path as
  // the page escaped it, and is what goes on the wire (decoding may have merged a query value
  // into the query); relativePath is what the page gets back in its callback.
  void requestWithRelativePath(const std::string& relativePath, int messageType,
                               const std::string& rawPath = {});

  // The relative paths of the page requests in flight, in the order they were made: one list
  // per method.
  std::vector<std::string> getSet() const { return webPaths(kTaskMsgWebProxyGet); }
  std::vector<std::string> pstSet() const { return webPaths(kTaskMsgWebProxyPost); }
  std::vector<std::string> delSet() const { return webPaths(kTaskMsgWebProxyDelete); }
  std::vector<std::string> putSet() const { return webPaths(kTaskMsgWebProxyPut); }

  // A copy of the pending requests: type as decimal text -> the request's argument (URL).
  base::Value pendingRequests() const;
  // True when a pending request of this screen has that argument.
  bool isWaitingFor(const base::Value& request) const;

  static constexpr int kTaskMsgGuestRefused = ::kTaskMsgGuestRefused;

 private:
  // A page request in flight: the path as the page sent it, and the path part of the URL the
  // engine fetches (a reply is matched to it exactly, never by a suffix).
  struct PageRequest {
    std::string relativePath;
    std::string urlPath;
  };
  std::vector<std::string> webPaths(int type) const;
  // True when the web view shows a document that may use the bridge (for its answers).
  static bool pageMayUseBridge(const ui::WebView& webView);
  // True when the document that asked for `request` may use the bridge (for its questions).
  static bool pageMayAsk(const ui::WebRequest& request);

  std::map<int, std::vector<PageRequest>> pageRequests_;  // by task type
  bool isAppearing_ = false;
  std::string trackedViewName_;
  double topOffset_ = 0;
  std::shared_ptr<ui::View> statusBarBand_;
  std::unique_ptr<NavigationBarStyle> navigationBarStyle_;
  mutable std::mutex requestDicLock_;
  base::Value requestDic;  // created on first use
};
