/*
 * Shows an activity's web page and carries requests between the page's script and the server. When
 * the view loads, a page post goes out; its reply, matched by URL, names the folder from which the
 * page's address is built and loaded. Bridge links are then caught before the web view follows
 * them, parsed into a route, noted in bridgeRequests_ and sent; handleMessage matches each answer
 * to its noted link and runs the callback in the page. The activity and the request type must be
 * set before the view loads, because the page post is built from them.
 */
#include "UI/Activity/Controllers/MajorActivityDetailController.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Activity/Controllers/MajorActivityResultController.h"
#include "UI/Activity/Models/ActivityBridgeRoute.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(MajorActivityDetailController, TabrinContainerController)

MajorActivityDetailController::MajorActivityDetailController() = default;
MajorActivityDetailController::~MajorActivityDetailController() = default;

void MajorActivityDetailController::initWithActivityData(std::shared_ptr<DMActivity> activity) {
  activity_ = std::move(activity);
}

// The first form that fits wins: a DMActivity under either key, then a dictionary with an "id",
// which is converted. If none fits, activity_ stays as it was. An absent "requestMsgType" leaves
// the default, kDetailPage (1708).
void MajorActivityDetailController::initWithJS(const base::Value& argument) {
  // The home hands the activity as "activityData", the activity hub as "activity".
  if (auto activity = argument["activityData"].objectAs<DMActivity>()) {
    initWithActivityData(activity);
  } else if (auto fromHub = argument["activity"].objectAs<DMActivity>()) {
    initWithActivityData(fromHub);
  } else if (argument.isDictionary() && argument["id"].isPresent()) {
    auto made = base::make<DMActivity>();
    made->convertFromServerDictionary(argument);
    initWithActivityData(made);
  }
  if (argument["title"].isPresent()) setTitle(argument["title"].description());
  if (argument["requestMsgType"].isPresent()) setRequestMsgType(argument["requestMsgType"].intValue());
}

void MajorActivityDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(title());
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MajorActivityDetailController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The holder takes the area's position, so the web view inside it starts at (0, 0). With an area
  // at (0, 44) sized 320 by 416, the holder sits at y 44 and the web view fills it; giving the web
  // view the same rectangle would shift it down by 44 twice.
  const gfx::Rect area = contentView()->contentArea();
  auto holder = ui::View::create(area);
  holder->setBackgroundColor(gfx::Color::clear());
  holder->setUserInteractionEnabled(true);
  holder->setClipsToBounds(false);
  contentView()->addSubview(holder);
  contentDetailView_ = TabrinWebView::create(gfx::Rect(gfx::Point(0, 0), area.size));
  // shared_from_this() needs a shared_ptr that already owns this screen, so this wiring cannot
  // move into the constructor.
  contentDetailView_->setDelegate(std::static_pointer_cast<MajorActivityDetailController>(shared_from_this()));
  holder->addSubview(contentDetailView_);
  // Sent last, so the web view exists when the reply names a page; loadPage drops a URL that comes
  // without one.
  requestActivityDetail();
}

int MajorActivityDetailController::pagePostMessageType() const { return kTaskMsgActivityWebPagePost; }

// The URL is kept before the message goes out, so isOwnPagePost can recognise the reply however
// early it comes. A later post replaces it, and a reply for an earlier, different path is then
// ignored.
void MajorActivityDetailController::sendPagePost(int messageType, const std::string& url) {
  pagePostURL_ = url;
  sendMessage(messageType, base::Value(url));
}

void MajorActivityDetailController::requestActivityDetail() {
  if (!activity_) return;
  // The parts fill the path in order: group 12, activity 345 and type 1708 end in
  // "/campus/myspace/12/345/1708".
  sendPagePost(kTaskMsgActivityWebPagePost,
               ApiURL::user("/campus/myspace/%@/%@/%@", {activity_->groupId.description(),
                                                         activity_->activityId.description(),
                                                         std::to_string(requestMsgType_)}));
}

bool MajorActivityDetailController::isOwnPagePost(const base::Value& arg) const {
  // Before a post was sent there is nothing to match; without this test a reply with an empty URL
  // would equal the empty pagePostURL_.
  if (pagePostURL_.empty()) return false;
  return WebBridge::withoutQuery(arg["VxUploadModule_url"].stringValue()) == WebBridge::withoutQuery(pagePostURL_);
}

// A failed post shows the toast and leaves the web view untouched. A reply without a folder loads
// nothing and shows nothing. requestDataWithURL is virtual, so a subclass chooses its own page
// from the same folder.
void MajorActivityDetailController::takePagePost(int result, const base::Value& arg) {
  if (result != 0) {
    ResourceHandler::showToast(kTimeoutToast, true);
    return;
  }
  if (auto folder = ActivityBridgeRoute::pageFolder(arg)) requestDataWithURL(*folder);
}

bool MajorActivityDetailController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgActivityWebPagePost) {
    // Another screen may have a post of the same type under way, so the type alone does not
    // decide; the URL must match as well.
    if (isOwnPagePost(arg)) takePagePost(result, arg);
    return false;
  }
  if (ActivityBridgeRoute::isBridgeType(type)) {
    // The outcome is not needed here: an answer that matches no noted request leaves the page
    // alone, and bridge types do not go on to the base screen either way.
    responseBackWithResult(arg, type);
    return false;
  }
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

void MajorActivityDetailController::loadPage(const std::string& url, double timeout) {
  if (url.empty() || !contentDetailView_) return;
  ui::WebRequest request{url, {}, 0};
  // A timeout of 0 or less leaves the request's own interval in place; the result screen passes 0
  // for this.
  if (timeout > 0) request.timeoutInterval = timeout;
  contentDetailView_->loadRequest(request);
}

void MajorActivityDetailController::requestDataWithURL(const std::string& folder) {
  const std::string url = ActivityBridgeRoute::pageURL(base::Settings::getString("download_host"), folder,
                                                       requestMsgType_, CampusSingleton::sharedInstance()->versionMark());
  loadPage(url, kTimeout);
}

// The result screen gets its activity before it is pushed, because its page post is sent from
// viewDidLoad and goes nowhere without one. The title is set only when there is an activity to
// name it.
void MajorActivityDetailController::handleJSClickEvent(const std::shared_ptr<ui::WebView>&, const std::string&,
                                                       const std::shared_ptr<BaseViewController>&) {
  auto results = base::make<MajorActivityResultController>();
  results->initWithActivityData(activity_);
  if (activity_) results->setTitle(activity_->name.description());
  pushViewController(results, true);
}

// Asked when an answer arrives, not when the request was sent, since the web view may have moved
// to another document in between.
bool MajorActivityDetailController::pageMayUseBridge() const {
  // The base screen's rule: only a page loaded over HTTPS from the API host.
  return contentDetailView_ && WebBridge::isTrustedDocument(contentDetailView_->documentURL());
}

// Splits links by scheme: bridge links are handled here and others go to the base screen. A bridge
// link returns false whether it was sent or refused, so the web view never navigates to it.
bool MajorActivityDetailController::shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                                               ui::WebNavigationType navigationType) {
  const std::string& url = request.url;
  // The colon belongs to the prefix, so a longer scheme that merely begins with the same letters
  // is not taken for the bridge.
  const std::string prefix = std::string(ActivityBridgeRoute::kScheme) + ":";
  if (url.compare(0, prefix.size(), prefix) != 0) {
    return TabrinContainerController::shouldStartLoadWithRequest(webView, request, navigationType);
  }
  // The document that asked, not what a pending navigation or a frame would show.
  if (&webView != contentDetailView_.get() || !WebBridge::isTrustedDocument(request.documentURL)) {
    TLOG_WARN("activity bridge: refused for a page from %@", request.documentURL);
    return false;
  }
  responseWithRequest(url);
  return false;
}

void MajorActivityDetailController::responseWithRequest(const std::string& urlString) {
  auto route = ActivityBridgeRoute::parse(urlString);
  if (!route) {
    TLOG_WARN("activity bridge: no route for %@", urlString);
    return;
  }
  // A purchase stops here with its link set aside, and clickedButtonAtIndex sends it later. Other
  // routes go out at once.
  if (route->type == kTaskMsgCommodityBuy) {
    // Spending credits is the user's decision, never the page's alone.
    pendingPurchase_ = urlString;
    ui::AlertView::create("", kPurchaseQuestion,
                          std::static_pointer_cast<MajorActivityDetailController>(shared_from_this()),
                          kPurchaseCancel, {kPurchaseConfirm})
        ->show();
    return;
  }
  requestWithProxyURLString(urlString, route->method, route->type);
}

void MajorActivityDetailController::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  // The link is taken out before the button is looked at, so cancelling uses it up too, and a
  // repeated callback finds nothing to send.
  const std::string link = std::move(pendingPurchase_);
  // A moved-from string has no guaranteed content, so it is emptied explicitly; pendingPurchase()
  // must read "" when nothing waits.
  pendingPurchase_.clear();
  if (link.empty() || buttonIndex != alertView.firstOtherButtonIndex()) return;
  requestWithProxyURLString(link, "POST", kTaskMsgCommodityBuy);
}

// Parses the link again and sends it only when its route agrees with the given method and type, so
// a request cannot go out under another route's type. The target is the API base, the user and the
// route's path: user 42 and path "a/b" give "<base>/42/a/b".
std::string MajorActivityDetailController::requestWithProxyURLString(const std::string& urlString,
                                                                     const std::string& method, int messageType) {
  if (urlString.find("//") == std::string::npos) {
    TLOG_ERROR("<ERROR>(%d): url错误, urlString = %@", __LINE__, urlString);
    return {};
  }
  auto route = ActivityBridgeRoute::parse(urlString);
  if (!route || route->type != messageType || route->method != method) return {};
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  const std::string target = ApiURL::base() + "/" + user + "/" + route->path;
  // pathDict_ holds just the latest link of a type, while bridgeRequests_ holds each one still
  // waiting. Both are filled before sending, so an answer finds its entry.
  pathDict_[messageType] = urlString;
  bridgeRequests_[messageType].push_back({urlString, target});
  // A method other than GET goes out as a POST.
  if (method == "GET") {
    sendMessage(messageType, base::Value(target));
  } else {
    RequestEngineCalls::postRequest(base::Value(target), messageType);
  }
  return target;
}

// Null until viewDidLoad has created the web view.
std::shared_ptr<ui::WebView> MajorActivityDetailController::currentWebView() const { return contentDetailView_; }

// Finds the waiting request that an answer belongs to, removes it and calls the page back with the
// original link. False means the answer is not for this screen; true means it was, even if it
// could not be delivered.
bool MajorActivityDetailController::responseBackWithResult(const base::Value& result, int messageType) {
  auto found = bridgeRequests_.find(messageType);
  if (found == bridgeRequests_.end()) return false;
  auto& pending = found->second;
  const std::string url = result["VxUploadModule_url"].stringValue();
  auto match = pending.end();
  // The exact URL is tried first because requests of one type may differ in the query alone. With
  // "list?p=1" and "list?p=2" waiting, an answer for p=2 must not go to the p=1 link.
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (it->target == url) {
      match = it;
      break;
    }
  }
  if (match == pending.end()) {
    // The reply's URL may have lost the query the engine put its own keys in.
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (WebBridge::withoutQuery(it->target) == WebBridge::withoutQuery(url)) {
        match = it;
        break;
      }
    }
  }
  if (match == pending.end()) return false;
  // The link and target are copied because match points into the vector that erase_if is about to
  // change.
  const std::string link = match->link;
  // Identical requests are sent once by the engine: one answer serves them all.
  const std::string target = match->target;
  // A link tapped twice leaves two entries with one target; the first answer removes both, and a
  // second answer would find neither and return false.
  std::erase_if(pending, [&](const BridgeRequest& r) { return r.target == target; });

  bool ok = false;
  std::string json = result.isPresent() ? base::Json::write(result, &ok) : std::string();
  // When the result cannot be written as JSON, the callback still runs, with kNoAnswer as its
  // text, so the page is not left waiting.
  if (!ok) json = kNoAnswer;
  // The entry is already gone at this point, so a dropped answer is not delivered later.
  if (!contentDetailView_ || !pageMayUseBridge()) {
    TLOG_WARN("activity bridge: the page left the API host; its answer is dropped");
    return true;
  }
  contentDetailView_->stringByEvaluatingJavaScriptFromString(ActivityBridgeRoute::callbackScript(link, json));
  return true;
}

void MajorActivityDetailController::showMessageComposeViewController(const std::string& to,
                                                                     const std::string& content) {
  if (!contentDetailView_) return;
  // Checked before the texts, so a device that cannot send SMS gets the alert even when a text is
  // empty. An empty text otherwise ends the call silently.
  if (!ui::MessageComposeViewController::canSendText()) {
    TabrinWebView::showNoSmsAlert();
    return;
  }
  if (to.empty() || content.empty()) return;
  contentDetailView_->showMessageComposeViewController(to, content);
}

// The composer is dismissed whatever the result; only a failure adds a toast, so sending and
// cancelling close it quietly.
void MajorActivityDetailController::didFinishWithResult(ui::MessageComposeViewController& controller,
                                                        ui::MessageComposeResult result) {
  if (result == ui::MessageComposeResult::Failed) ResourceHandler::showToast(kSendFailedToast);
  if (auto presenter = controller.presentingViewController()) presenter->dismissViewControllerAnimated(true);
}
