/*
 * Joins a view to a browser engine: app calls and the engine's own requests meet in navigate(),
 * which applies the scheme rule and the delegate's veto before anything loads. The engine's
 * reports come back through the client methods, which update the loading flag, the current request
 * and the back list, and then tell the delegate. State is changed before the delegate is called,
 * because the delegate may start another load or drop the view from inside its callback. Drawing,
 * layout, touches and keys are passed on to the engine, while the inner scroll view just mirrors
 * the page's scroll position.
 */
#include "Platform/Kit/WebView.h"

#include <cctype>
#include <cstdint>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/PanGestureRecognizer.h"
#include "Platform/Kit/Touch.h"

namespace ui {

BASE_REGISTER_CLASS(WebView, View)

namespace {
// Empty until setEngineFactory() is called. setUp() reads it once per view, so a new factory
// affects views made later, not existing ones.
WebView::EngineFactory& engineFactory() {
  static WebView::EngineFactory factory;
  return factory;
}
}  // namespace

std::string webURLScheme(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return {};
  std::string s = url.substr(0, colon);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

WebView::WebView() { setUp(); }

WebView::WebView(const gfx::Rect& frame) : View(frame) { setUp(); }

WebView::~WebView() {
  // Cuts the link before the members are destroyed, so an engine that reports during its own
  // teardown finds no client instead of a half-destroyed view.
  if (engine_) engine_->setClient(nullptr);
}

void WebView::setUp() {
  // The first test asks whether a factory is set, the second whether it made an engine; a factory
  // may return null to choose the headless one. From here on engine_ is not null, and the other
  // methods use it unchecked.
  if (engineFactory()) engine_ = engineFactory()();
  if (!engine_) engine_ = std::make_unique<HeadlessWebEngine>();
  engine_->setClient(this);
  scrollView_ = base::make<ScrollView>(bounds());
  scrollView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  // It shows where the page is; the page scrolls itself (touches reach the web view).
  scrollView_->setScrollEnabled(false);
  scrollView_->setUserInteractionEnabled(false);
  addSubview(scrollView_);
  // The page's own drags: this recognizer claims them (as a scroll view's does) so that no
  // recognizer above (a side menu's, a back swipe's) takes the finger from the page, and it
  // leaves the touches to the page.
  auto pan = base::make<PanGestureRecognizer>();
  pan->setCancelsTouchesInView(false);
  addGestureRecognizer(pan);
}

std::shared_ptr<WebView> WebView::create(const gfx::Rect& frame) { return base::make<WebView>(frame); }

void WebView::setEngineFactory(EngineFactory factory) { engineFactory() = std::move(factory); }

HeadlessWebEngine* WebView::headlessEngine() const {
  return dynamic_cast<HeadlessWebEngine*>(engine_.get());
}

// Returns false when the scheme rule or the delegate refuses, and then request_, backList_ and
// loading_ are untouched. The scheme is tested first, so the delegate is not asked about a URL
// that is refused anyway.
bool WebView::navigate(const WebRequest& request, WebNavigationType type, bool pushHistory,
                       bool fromEngine) {
  if (restrictToWebSchemes_) {
    std::string scheme = webURLScheme(request.url);
    if (scheme != "http" && scheme != "https") {
      TLOG_WARN("web view: refused a navigation to a \"%s\" URL", scheme.c_str());
      return false;
    }
  }
  // The delegate may release the last other reference to this view; the local one keeps it alive
  // until the method returns.
  auto keep = shared_from_this();
  if (auto d = delegate()) {
    if (!d->shouldStartLoadWithRequest(*this, request, type)) return false;
  }
  bool engineGoesOn = fromEngine && engine_->loadsAcceptedNavigations();
  if (engineGoesOn) {
    // The engine loads only web pages; what else the delegate let through goes nowhere.
    std::string scheme = webURLScheme(request.url);
    if (scheme != "http" && scheme != "https") return true;
    // The page (or one of its frames) goes on by itself: what the main frame then shows
    // becomes the page and its history when it commits (engineDidCommitLoad), never a
    // frame's navigation nor one that is refused on its way.
    return true;
  }
  // The old load ends without a word to the delegate, unlike in stopLoading().
  if (loading_) {
    engine_->stop();
    loading_ = false;
  }
  // Keeps the page being left, not the new one: loading A and then B leaves [A] in the list with B
  // as request_. The first load has no page to keep.
  if (pushHistory && !request_.url.empty()) backList_.push_back(request_);
  request_ = request;
  // Set before load(), since an engine may finish or fail inside that call; set afterwards, the
  // flag would stay true for a load that is over.
  loading_ = true;
  engine_->load(request);
  return true;
}

void WebView::loadRequest(const WebRequest& request) {
  if (request.url.empty()) {
    TLOG_ERROR("web view: loadRequest without a URL");
    return;
  }
  navigate(request, WebNavigationType::Other, true);
}

// Does not pass through navigate(), so neither the scheme rule nor the delegate's veto applies.
// With an empty baseURL, request_.url is empty too: reload() then does nothing and the page is not
// put in the back list later.
void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  if (loading_) {
    engine_->stop();
    loading_ = false;
  }
  if (!request_.url.empty()) backList_.push_back(request_);
  request_ = WebRequest{baseURL, {}, 60};
  loading_ = true;
  engine_->loadHTMLString(html, baseURL);
}

void WebView::reload() {
  if (request_.url.empty()) return;
  navigate(request_, WebNavigationType::Reload, false);
}

// The list is shortened before the delegate is asked and restored if it refuses. With [A, B] and C
// on show, B is loaded and [A] remains; C is not kept, as there is no forward list.
void WebView::goBack() {
  if (backList_.empty()) return;
  WebRequest previous = backList_.back();
  auto saved = backList_;
  backList_.pop_back();
  if (!navigate(previous, WebNavigationType::BackForward, false)) backList_ = std::move(saved);
}

void WebView::stopLoading() {
  if (!loading_) {
    engine_->stop();
    return;
  }
  engine_->stop();
  // Cleared before the delegate hears of it, so that a load it starts from the callback keeps its
  // own true flag.
  loading_ = false;
  auto keep = shared_from_this();
  if (auto d = delegate()) d->didFailLoadWithError(*this, WebError{WebError::kCancelled, "cancelled"});
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
  return engine_->evaluateScript(script);
}

// A reload asked for by the page adds no history entry. The result tells the engine whether the
// navigation was accepted.
bool WebView::engineRequestsNavigation(const WebRequest& request, WebNavigationType type) {
  return navigate(request, type, type != WebNavigationType::Reload, true);
}

void WebView::engineDidCommitLoad(const std::string& url, bool pageNavigation) {
  documentURL_ = url;
  // The page's own way to another page: the page before it is one to go back to.
  if (pageNavigation && engine_->loadsAcceptedNavigations() && url != request_.url) {
    if (!request_.url.empty()) backList_.push_back(request_);
    request_ = WebRequest{url, {}, WebRequest{}.timeoutInterval};
  }
}

void WebView::engineDidStartLoad() {
  // Also covers a navigation the engine carries on by itself, for which navigate() returned before
  // setting the flag.
  loading_ = true;
  auto keep = shared_from_this();
  if (auto d = delegate()) d->webViewDidStartLoad(*this);
}

void WebView::engineDidFinishLoad() {
  loading_ = false;
  auto keep = shared_from_this();
  if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::engineDidFailLoad(const WebError& error) {
  loading_ = false;
  auto keep = shared_from_this();
  if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}

void WebView::engineNeedsDisplay() { setNeedsDisplay(); }

void WebView::engineDidScroll(const gfx::Point& offset, const gfx::Size& contentSize) {
  // The size goes first, so the offset is applied to the new content and not the old.
  scrollView_->setContentSize(contentSize);
  scrollView_->setContentOffset(offset);
}

void WebView::engineTextInputFocused(bool focused, const gfx::Rect& field) {
  // Both fields are stored before the responder changes, so code run by that change already gets
  // the new box from focusedFieldRect().
  focusedField_ = focused ? field : gfx::Rect();
  pageFieldFocused_ = focused;
  if (focused) {
    becomeFirstResponder();
  } else if (isFirstResponder()) {
    resignFirstResponder();
  }
}

void WebView::engineFocusedFieldMoved(const gfx::Rect& field) {
  // A move reported after the field lost the focus is dropped; it would otherwise bring back a
  // stale box.
  if (!pageFieldFocused_) return;
  focusedField_ = field;
  // The keyboard measures the field again where it is now (nothing while it is down).
  if (isFirstResponder()) Keyboard::shared().keepFocusAboveKeyboard();
}

// Without a known box the whole view stands in for the field. Otherwise the box is moved from the
// page's viewport into the view's coordinates: a field at (10, 200) with bounds starting at (0,
// 50) gives (10, 250).
gfx::Rect WebView::focusedFieldRect() const {
  if (focusedField_.width() <= 0 || focusedField_.height() <= 0) return bounds();
  gfx::Rect field = focusedField_;
  field.origin.x += bounds().minX();
  field.origin.y += bounds().minY();
  return field;
}

void WebView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  View::drawRect(context, rect);
  // Drawn after the base class, so the page lies over the view's own background. It gets the full
  // bounds, not the `rect` to repaint, because the engine places its frame by them.
  engine_->draw(context, bounds());
}

void WebView::layoutSubviews() {
  View::layoutSubviews();
  engine_->setViewport(bounds().size, gfx::Screen::scale());
}

void WebView::didMoveToWindow() {
  View::didMoveToWindow();
  engine_->setVisible(window() != nullptr);
}

void WebView::sendTouches(const TouchSet& touches, WebTouchPhase phase) {
  for (const auto& t : touches) {
    // The touch object's address serves as the finger's number, so fingers stay apart and one
    // keeps its number while its object lives. The mask leaves 31 bits, which fit a non-negative
    // int: 0x7f12a0b0c0d0 becomes 0x20b0c0d0.
    engine_->touch(phase, t->locationInView(this), static_cast<int>(reinterpret_cast<std::uintptr_t>(t.get()) & 0x7fffffff));
  }
}

void WebView::touchesBegan(const TouchSet& touches) { sendTouches(touches, WebTouchPhase::Began); }
void WebView::touchesMoved(const TouchSet& touches) { sendTouches(touches, WebTouchPhase::Moved); }
void WebView::touchesEnded(const TouchSet& touches) { sendTouches(touches, WebTouchPhase::Ended); }
void WebView::touchesCancelled(const TouchSet& touches) {
  sendTouches(touches, WebTouchPhase::Cancelled);
}

void WebView::insertText(const std::string& text) { engine_->insertText(text); }
// Editing keys go by name, since the text being edited is in the page and the view holds no copy.
void WebView::deleteBackward() { engine_->pressKey("BackSpace"); }
void WebView::pressReturn() { engine_->pressKey("Return"); }
void WebView::pressTab(bool backwards) { engine_->pressKey(backwards ? "ISO_Left_Tab" : "Tab"); }

}  // namespace ui
