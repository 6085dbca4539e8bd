#include "Platform/Kit/WebView.h"

#include <cctype>

#include "Platform/Base/Logging.h"
#include "Platform/Kit/HeadlessWebEngine.h"

namespace ui {

BASE_REGISTER_CLASS(WebView, View)

namespace {
WebView::EngineFactory& engineFactory() {
  static WebView::EngineFactory factory;
  return factory;
}

std::string lowerScheme(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return {};
  std::string s = url.substr(0, colon);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

WebView::WebView() { setUp(); }

WebView::WebView(const gfx::Rect& frame) : View(frame) { setUp(); }

WebView::~WebView() {
  if (engine_) engine_->setClient(nullptr);
}

void WebView::setUp() {
  if (engineFactory()) engine_ = engineFactory()();
  if (!engine_) engine_ = std::make_unique<HeadlessWebEngine>();
  engine_->setClient(this);
  scrollView_ = View::create(bounds());
  scrollView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  addSubview(scrollView_);
}

std::shared_ptr<WebView> WebView::create(const gfx::Rect& frame) { return base::make<WebView>(frame); }

void WebView::setEngineFactory(EngineFactory factory) { engineFactory() = std::move(factory); }

HeadlessWebEngine* WebView::headlessEngine() const {
  return dynamic_cast<HeadlessWebEngine*>(engine_.get());
}

bool WebView::navigate(const WebRequest& request, WebNavigationType type, bool pushHistory) {
  if (restrictToWebSchemes_) {
    std::string scheme = lowerScheme(request.url);
    if (scheme != "http" && scheme != "https") {
      TLOG_WARN("web view: refused a navigation to a \"%s\" URL", scheme.c_str());
      return false;
    }
  }
  auto keep = shared_from_this();
  if (auto d = delegate()) {
    if (!d->shouldStartLoadWithRequest(*this, request, type)) return false;
  }
  if (loading_) {
    engine_->stop();
    loading_ = false;
  }
  if (pushHistory && !request_.url.empty()) backList_.push_back(request_);
  request_ = request;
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
  loading_ = false;
  auto keep = shared_from_this();
  if (auto d = delegate()) d->didFailLoadWithError(*this, WebError{WebError::kCancelled, "cancelled"});
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
  return engine_->evaluateScript(script);
}

bool WebView::engineRequestsNavigation(const WebRequest& request, WebNavigationType type) {
  return navigate(request, type, type != WebNavigationType::Reload);
}

void WebView::engineDidStartLoad() {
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

}  // namespace ui
