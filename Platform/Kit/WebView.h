// ui::WebView: a page inside a screen, behind a WebEngine (HeadlessWebEngine unless a factory
// for another engine is set, as the desktop shell does).
//
// Every navigation, whether the screen asks (loadRequest, reload, goBack) or the page does (a
// link, a redirect, a custom-scheme URL such as "tabrinproxy://..."), is offered to the
// delegate's shouldStartLoadWithRequest first; a refusal stops it there, which is how the
// app's bridge schemes are intercepted. With restrictToWebSchemes on (for pages that show
// outside or user-posted links), a URL whose scheme is not http or https is refused before
// the delegate sees it, so such pages never reach the bridge. Then did-start, and did-finish or
// did-fail. stopLoading() of a running load reports did-fail with WebError::kCancelled.
//
// History: each accepted navigation other than a reload or a back step pushes the previous
// request; goBack() loads the last one (as a back-forward navigation). With an engine that goes
// on with the page's own navigations (WpeWebEngine), those count when the main frame commits
// their document: a frame's navigation is no page to go back to.
//
// Trust: documentURL() is the address of the document the main frame shows (committed, after
// redirects), which a navigation still pending does not change; a navigation the page asks
// for carries the document that asked (WebRequest::documentURL).
//
// With an engine that draws (WpeWebEngine), the page is drawn in the view's bounds as part of
// its own drawing, touches on the view reach the page, the scroll view follows the page's
// scroll position (its offset and content size; it does not scroll the page itself), and a
// page field in focus makes the view the first responder, so the app's keyboard shows and
// types into the page; the keyboard keeps that field (focusedFieldRect), not the whole view,
// in sight above it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/WebEngine.h"

namespace ui {

class HeadlessWebEngine;
class WebView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  // Sees the absolute URL in request.url.
  virtual bool shouldStartLoadWithRequest(WebView& webView, const WebRequest& request,
                                          WebNavigationType navigationType) {
    (void)webView;
    (void)request;
    (void)navigationType;
    return true;
  }
  virtual void webViewDidStartLoad(WebView& webView) { (void)webView; }
  virtual void webViewDidFinishLoad(WebView& webView) { (void)webView; }
  virtual void didFailLoadWithError(WebView& webView, const WebError& error) {
    (void)webView;
    (void)error;
  }
};

class WebView : public View, private WebEngineClient {
  BASE_DECLARE_CLASS(WebView)

 public:
  using EngineFactory = std::function<std::unique_ptr<WebEngine>()>;

  WebView();
  explicit WebView(const gfx::Rect& frame);
  ~WebView() override;

  static std::shared_ptr<WebView> create(const gfx::Rect& frame = gfx::Rect());
  // The engine new web views get (null restores the headless engine).
  static void setEngineFactory(EngineFactory factory);

  void loadRequest(const WebRequest& request);
  void loadRequest(const std::string& url) { loadRequest(WebRequest{url, {}, 60}); }
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  void reload();
  void stopLoading();
  bool canGoBack() const { return !backList_.empty(); }
  void goBack();
  bool isLoading() const { return loading_; }
  // The current request: the last the screen loaded, or the page's own way to the page shown.
  const WebRequest& request() const { return request_; }
  // The address of the document the main frame shows ("" before any).
  const std::string& documentURL() const { return documentURL_; }

  std::string stringByEvaluatingJavaScriptFromString(const std::string& script);

  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }
  // Off: the page's own scripts do not run (an engine that runs scripts; the app's own calls
  // still do). Set before the load.
  void setPageScriptsEnabled(bool on) { engine_->setPageScriptsEnabled(on); }
  // Off: the page is drawn over what is behind the web view.
  void setDrawsBackground(bool on) { engine_->setDrawsBackground(on); }
  bool restrictToWebSchemes() const { return restrictToWebSchemes_; }
  void setRestrictToWebSchemes(bool on) { restrictToWebSchemes_ = on; }
  // The page's scroll area: follows the page's scroll position.
  ScrollView* scrollView() const { return scrollView_.get(); }

  std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

  WebEngine* engine() const { return engine_.get(); }
  // The engine when it is the headless one (tests), else null.
  HeadlessWebEngine* headlessEngine() const;

  // View / Responder
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
  void layoutSubviews() override;
  void didMoveToWindow() override;
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  bool canBecomeFirstResponder() const override { return pageFieldFocused_; }
  // Typing from the app's keyboard while a page field has the focus.
  void insertText(const std::string& text);
  void deleteBackward();
  void pressReturn();
  // The page moves its focus to the next field (the previous one `backwards`).
  void pressTab(bool backwards);
  bool pageFieldFocused() const { return pageFieldFocused_; }
  // Where the focused page field lies, in the view's points: the part of the view the keyboard
  // keeps in sight. The whole bounds when the engine does not tell.
  gfx::Rect focusedFieldRect() const;

 private:
  // WebEngineClient
  bool engineRequestsNavigation(const WebRequest& request, WebNavigationType type) override;
  void engineDidStartLoad() override;
  void engineDidCommitLoad(const std::string& url, bool pageNavigation) override;
  void engineDidFinishLoad() override;
  void engineDidFailLoad(const WebError& error) override;
  void engineNeedsDisplay() override;
  void engineDidScroll(const gfx::Point& offset, const gfx::Size& contentSize) override;
  void engineTextInputFocused(bool focused, const gfx::Rect& field) override;
  void engineFocusedFieldMoved(const gfx::Rect& field) override;

  void setUp();
  void sendTouches(const TouchSet& touches, WebTouchPhase phase);
  // Runs the rules; true when the engine was told to load.
  // `fromEngine`: the page's own navigation, which an engine that loads accepted navigations
  // goes on with by itself.
  bool navigate(const WebRequest& request, WebNavigationType type, bool pushHistory,
                bool fromEngine = false);

  std::unique_ptr<WebEngine> engine_;
  std::weak_ptr<WebViewDelegate> delegate_;
  std::shared_ptr<ScrollView> scrollView_;
  WebRequest request_;
  std::string documentURL_;
  std::vector<WebRequest> backList_;
  bool loading_ = false;
  bool scalesPageToFit_ = false;
  bool restrictToWebSchemes_ = false;
  bool pageFieldFocused_ = false;
  gfx::Rect focusedField_;
};

}  // namespace ui
