/*
 * Watches each navigation of a sign-in web view and turns the service's redirect into a delegate
 * call. shouldStartLoadWithRequest picks a handler by weiboType_; true lets the web view load the
 * address, false stops it. The handlers read the redirect with paramValue and
 * fragmentOrQueryParams and compare its state with expectedState_. The QQ and Renren paths share
 * two flags: answered_ limits the page to one result, closed_ to one pop. Addresses, state and
 * delegate must be set before the view loads, since viewDidLoad starts the request.
 */
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/Url.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeDelegate.h"

BASE_REGISTER_CLASS(WeiboAuthorizeController, TabrinContainerController)

namespace {

constexpr int kQQ = 1;
constexpr int kSina = 2;
constexpr int kRenren = 3;

std::string hostOf(const std::string& url) {
  auto parsed = net::Url::parse(url);
  return parsed ? parsed->host() : std::string();
}

bool startsWith(const std::string& text, const std::string& prefix) {
  // An empty prefix matches nothing. Otherwise a page with no redirect address set would take
  // every navigation for the redirect.
  return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

WeiboAuthorizeController::WeiboAuthorizeController(int weiboType) : weiboType_(weiboType) {}
WeiboAuthorizeController::~WeiboAuthorizeController() = default;

void WeiboAuthorizeController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(weiboType_ == kQQ ? "腾讯授权" : weiboType_ == kRenren ? "人人授权" : "新浪授权");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void WeiboAuthorizeController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  webView_ = TabrinWebView::create(content->bounds());
  webView_->setBackgroundColor(gfx::Color::clear());
  webView_->setScalesPageToFit(true);
  // The web view gets a weak pointer because this controller owns it, and a strong one would keep
  // both alive for ever. shared_from_this() also means the controller must already be held by a
  // shared_ptr here.
  webView_->setDelegate(
      std::weak_ptr<ui::WebViewDelegate>(std::static_pointer_cast<WeiboAuthorizeController>(shared_from_this())));
  content->addSubview(webView_);
  // A type outside 1 to 3, such as the constructor's default 0, or an empty address leaves the
  // page blank.
  if (weiboType_ >= kQQ && weiboType_ <= kRenren && !requestURLString_.empty()) {
    webView_->loadRequest(requestURLString_);
  }
}

std::shared_ptr<ui::WebView> WeiboAuthorizeController::currentWebView() const { return webView_; }

// The outside page is not one of the app's: no bridge marks, no text size.
void WeiboAuthorizeController::webViewDidStartLoad(ui::WebView&) {}
void WeiboAuthorizeController::webViewDidFinishLoad(ui::WebView&) {}

void WeiboAuthorizeController::close() {
  // The result handlers and the engine can both ask to close, so the flag is set before the pop
  // and later calls do nothing. Popping only while this page is on top keeps another screen from
  // being removed in its place.
  if (closed_) return;
  closed_ = true;
  auto nav = navigationController();
  if (nav && nav->topViewController().get() == this) nav->popViewControllerAnimated(true);
}

bool WeiboAuthorizeController::shouldStartLoadWithRequest(ui::WebView&, const ui::WebRequest& request,
                                                          ui::WebNavigationType navigationType) {
  switch (weiboType_) {
    case kQQ: return qqNavigation(request.url);
    case kSina: return sinaNavigation(request.url);
    case kRenren: return renrenNavigation(request.url, navigationType);
    default: return true;
  }
}

bool WeiboAuthorizeController::isForeignHost(const std::string& host) const {
  // An address that has no host or does not parse counts as not foreign, so it is not handed to
  // the system browser. With no redirect address set, only the service's own host is known.
  if (host.empty()) return false;
  return hostOf(serverURL_) != host && hostOf(appRedirectURI_.empty() ? serverURL_ : appRedirectURI_) != host;
}

bool WeiboAuthorizeController::qqNavigation(const std::string& url) {
  // Only the redirect page answers; a token in any other address is not the service's answer.
  if (url.find("access_token=") != std::string::npos && startsWith(url, appRedirectURI_)) {
    // The fragment must be non-empty and carry the expected state. The '#' stays in the text
    // searched because paramValue accepts a name only after '?', '&' or '#'; in
    // "#state=S&access_token=T" the state is found through it.
    const auto hash = url.find('#');
    const bool ours = hash != std::string::npos && hash + 1 < url.size() && !expectedState_.empty() &&
                      paramValue(std::string_view(url).substr(hash), "state") == expectedState_;
    auto delegate = delegate_.lock();
    if (delegate && !answered_) {
      // Set before the call, so a navigation that arrives while the delegate is working cannot
      // report a second result.
      answered_ = true;
      if (ours) {
        delegate->authorizeDidSucceedWithAccessToken(*this, url.substr(hash + 1));
      } else {
        delegate->authorizeDidFail(*this);
      }
    }
    close();
    // Taken or refused, the redirect itself is never loaded: its address holds the token, and
    // no page of it (or a browser it would be handed to) is to see it.
    return false;
  }
  // These marks in the address end the page without any call to the delegate.
  if (url.find("checkStatus=no") != std::string::npos || url.find("usercancel=1") != std::string::npos) {
    close();
    return false;
  }
  return true;
}

bool WeiboAuthorizeController::sinaNavigation(const std::string& url) {
  // Runs before the redirect test. The redirect page's own host is not foreign, so the redirect
  // still gets past this to be read below.
  if (isForeignHost(hostOf(url))) {
    ui::Application::sharedApplication().openURL(url);
    return false;
  }
  if (startsWith(url, appRedirectURI_) || startsWith(url, serverURL_ + "oauth2/" + appRedirectURI_)) {
    auto delegate = delegate_.lock();
    // Errors are looked for before the code, and only the fields present in the address are
    // copied. A redirect with neither still stops here, unloaded and unreported.
    if (auto errorCode = paramValue(url, "error_code")) {
      base::Value info = base::Value::dictionary();
      for (const char* key : {"error", "error_uri", "error_code", "error_description"}) {
        if (auto value = paramValue(url, key)) info.set(key, base::Value(*value));
      }
      if (delegate) delegate->authorizeViewDidFail(*this, info);
    } else if (auto code = paramValue(url, "code")) {
      // A code is this attempt's only with its state.
      if (!expectedState_.empty() && paramValue(url, "state") != expectedState_) {
        if (delegate) delegate->authorizeViewDidFail(*this, base::Value::dictionary({{"error", "state_mismatch"}}));
      } else if (delegate) {
        delegate->authorizeViewDidReceiveCode(*this, *code);
      }
    }
    return false;
  }
  return true;
}

bool WeiboAuthorizeController::renrenNavigation(const std::string& url, ui::WebNavigationType navigationType) {
  // Only the redirect page answers, with this attempt's state; it is never loaded itself.
  if (startsWith(url, appRedirectURI_)) {
    // When the address has a fragment its query is ignored, so a state found only in the query
    // then counts as missing and the attempt ends as cancelled.
    const base::Value params = fragmentOrQueryParams(url);
    const bool ours = !expectedState_.empty() && params["state"].stringValue() == expectedState_;
    if (params["error"].isPresent() || !ours) {
      renrenCancel();
    } else {
      renrenSucceed(url);
    }
    return false;
  }
  // An error parameter on any other address also ends the attempt as cancelled.
  if (fragmentOrQueryParams(url)["error"].isPresent()) {
    renrenCancel();
    return false;
  }
  // Clicked links never load in this page: foreign ones open outside and the service's own are
  // dropped. Form submissions and other navigations go on to load.
  if (navigationType == ui::WebNavigationType::LinkClicked) {
    if (isForeignHost(hostOf(url))) ui::Application::sharedApplication().openURL(url);
    return false;
  }
  return true;
}

void WeiboAuthorizeController::renrenSucceed(const std::string& url) {
  // Read with paramValue, which keeps a value containing '='; fragmentOrQueryParams would drop
  // such a pair.
  const auto token = paramValue(url, "access_token");
  if (!token || token->empty()) {
    renrenCancel();
    return;
  }
  // Filled before authDialog is called, because the delegate reads the result through response().
  // The lifetime stays text and is left out when the redirect has none.
  response_ = base::Value::dictionary({{"access_token", base::Value(*token)}});
  if (auto lifetime = paramValue(url, "expires_in")) response_.set("expires_in", base::Value(*lifetime));
  if (!answered_) {
    answered_ = true;
    if (auto delegate = delegate_.lock()) delegate->authDialog(*this, kOperateSuccess);
  }
  close();
}

void WeiboAuthorizeController::renrenCancel() {
  if (!answered_) {
    answered_ = true;
    if (auto delegate = delegate_.lock()) delegate->authDialog(*this, kOperateCancel);
  }
  close();
}

std::optional<std::string> WeiboAuthorizeController::paramValue(std::string_view url, std::string_view name) {
  if (name.empty()) return std::nullopt;
  const std::string key = std::string(name) + "=";
  std::size_t from = 0;
  while (true) {
    const std::size_t at = url.find(key, from);
    if (at == std::string_view::npos) return std::nullopt;
    const char before = at == 0 ? '\0' : url[at - 1];
    // The name must be a whole one. In "?error_code=5&code=7" a search for "code" first hits
    // inside "error_code", sees '_' before it and moves on, then finds '&' and returns "7".
    if (before == '?' || before == '&' || before == '#') {
      const std::size_t start = at + key.size();
      const std::size_t end = url.find_first_of("&#", start);
      const std::string_view raw = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      // A value that cannot be percent-decoded is returned as it stands, so a present parameter
      // never looks absent.
      return net::Url::percentDecode(raw, true).value_or(std::string(raw));
    }
    from = at + 1;
  }
}

base::Value WeiboAuthorizeController::fragmentOrQueryParams(std::string_view url) {
  std::string_view part;
  const std::size_t hash = url.find('#');
  if (hash != std::string_view::npos) {
    part = url.substr(hash + 1);
  } else if (const std::size_t question = url.find('?'); question != std::string_view::npos) {
    part = url.substr(question + 1);
  }
  base::Value params = base::Value::dictionary();
  for (const std::string& pair : base::split(part, "&")) {
    const std::vector<std::string> halves = base::split(pair, "=");
    // "a=b=c" splits into three parts and is skipped. Values that fail to decode or are not valid
    // UTF-8 are left out too, where paramValue would give the raw text.
    if (halves.size() != 2) continue;
    auto value = net::Url::percentDecode(halves[1], true);
    if (value && base::isValidUtf8(*value)) params.set(halves[0], base::Value(*value));
  }
  return params;
}
