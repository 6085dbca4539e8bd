/*
 * Loads a test page into a web view laid over a dummy table and serves the bridge links which that
 * page follows. shouldStartLoadWithRequest catches a link, responseWithRequest finds its route,
 * and requestWithProxyURLString stores the link in pathDict_ under its message type and sends the
 * API request. The answer arrives in handleMessage with the same type, by which
 * responseBackWithResult finds the link again and calls the page's script. The message type is the
 * one key joining request and answer, so a later link of the same type replaces the earlier one.
 */
#include "UI/Home/Developer/TestViewController.h"

#include "Platform/Base/StdRegex.h"

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinFoundation/BaseViewController/WebBridge.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

BASE_REGISTER_CLASS(TestViewController, SubPageChildController)

namespace {

// The developer's own server when the setting is empty.
constexpr const char* kDefaultTestServer = "http://127.0.0.1:8080";
constexpr const char* kCellIdentifier = "123";

struct Route {
  const char* method;
  int type;
};

// Tried in order, matched anywhere in the link: the end of a numbered balloon comes before the
// plain balloon list, which its link also contains.
const std::regex& routePattern(std::size_t index) {
  // Compiled on the first call and then kept, as building a std::regex is costly. The index is not
  // checked: kRoutes must stay as long as this table, since routeForURL takes its loop bound from
  // there.
  static const std::regex patterns[] = {
      std::regex(R"(tabrinproxy://campus/balloon/\d+/end)"),
      std::regex(R"(tabrinproxy://campus/balloon/start)"),
      std::regex(R"(tabrinproxy://campus/balloon)"),
      std::regex(R"(tabrinproxy://commodity/\d+/buy)"),
  };
  return patterns[index];
}

// The method and message type of each pattern above, in the same order.
constexpr Route kRoutes[] = {
    {"POST", kTaskMsgCampusBalloonEnd},
    {"POST", kTaskMsgCampusBalloonStart},
    {"GET", kTaskMsgCampusBalloon},
    {"POST", kTaskMsgCommodityBuy},
};

// Repeats the four types of kRoutes. A route added there needs its type here too, or its request
// is sent but the answer does not reach the page.
bool isBridgeAnswer(int type) {
  return type == kTaskMsgCampusBalloonStart || type == kTaskMsgCampusBalloonEnd || type == kTaskMsgCampusBalloon ||
         type == kTaskMsgCommodityBuy;
}

}  // namespace

TestViewController::TestViewController() = default;
TestViewController::~TestViewController() = default;

void TestViewController::viewDidLoad() {
  SubPageChildController::viewDidLoad();
  auto root = view();
  const gfx::Rect bounds = root->bounds();
  auto self = std::static_pointer_cast<TestViewController>(shared_from_this());

  testTable_ = ui::TableView::create(bounds);
  testTable_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  testTable_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  testTable_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  testTable_->setTableHeaderView(ui::View::create(gfx::Rect()));
  testTable_->setBackgroundColor(gfx::Color::clear());
  root->addSubview(testTable_);
  testTable_->reloadData();

  backButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 0, 80, 30));
  backButton_->setBackgroundColor(gfx::Color::red());
  // The page owns the button and the button holds this handler, so a strong pointer in it would
  // keep the page alive in a cycle.
  std::weak_ptr<TestViewController> weak = self;
  backButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto page = weak.lock()) page->back();
  }, ui::kControlEventTouchUpInside);
  root->addSubview(backButton_);

  // Starts 30 points down, just below the back button, and is added after the table, so it covers
  // the table's rows from there on.
  testWebview_ = ui::WebView::create(gfx::Rect(bounds.origin.x, bounds.origin.y + 30, bounds.size.width,
                                               bounds.size.height - 30));
  testWebview_->setDelegate(std::static_pointer_cast<BaseViewController>(self));
  root->addSubview(testWebview_);
  std::string server = base::Settings::getString(kTestServerSetting);
  if (server.empty()) server = kDefaultTestServer;
  if (server.back() != '/') server += '/';
  // Always the page as the server has it now, never a cached copy.
  testWebview_->loadRequest(ui::WebRequest{server + kTestPage, {{"Cache-Control", "no-cache"}}, kLoadTimeout});

  pathDict_.clear();
}

void TestViewController::back() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool TestViewController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  // Runs for the bridge's types whatever the result code says; the page gets the argument as it
  // came.
  if (isBridgeAnswer(type)) responseBackWithResult(arg, type);
  return false;
}

// ---- the bridge ----------------------------------------------------------------------------

int TestViewController::routeForURL(const std::string& urlString, std::string* method) {
  for (std::size_t i = 0; i < std::size(kRoutes); ++i) {
    if (std::regex_search(urlString, routePattern(i))) {
      if (method) *method = kRoutes[i].method;
      return kRoutes[i].type;
    }
  }
  return 0;
}

void TestViewController::responseWithRequest(const std::string& urlString) {
  std::string method;
  const int type = routeForURL(urlString, &method);
  if (type != 0) requestWithProxyURLString(urlString, method, type);
}

void TestViewController::requestWithProxyURLString(const std::string& urlString, const std::string& method,
                                                   int messageType) {
  // The bridge path: what follows the scheme's "//", up to the next "//".
  const std::size_t start = urlString.find("//");
  if (start == std::string::npos) {
    TLOG_ERROR("<ERROR>(%d): url错误, urlString = %@", __LINE__, urlString);
    return;
  }
  const std::size_t from = start + 2;
  const std::size_t next = urlString.find("//", from);
  const std::string path = urlString.substr(from, next == std::string::npos ? std::string::npos : next - from);
  // The page is outside input: its path stays below the current user's part of the API.
  if (!WebBridge::isSafeRelativePath(path)) {
    TLOG_ERROR("<ERROR>(%d): url错误, urlString = %@", __LINE__, urlString);
    return;
  }
  // Stored before the request goes out, so the link is in place whenever the answer comes. It is
  // the full link, not the path, because the page gets back exactly what it asked with.
  pathDict_[messageType] = urlString;
  const std::string url =
      base::format("%@/%@/%@", ApiURL::base(), CampusSingleton::sharedInstance()->currentUserID(), path);
  // The two methods leave by different calls, but both carry the message type that handleMessage
  // later sees. Any other method sends nothing.
  if (method == "GET") {
    sendMessage(messageType, base::Value(url));
  } else if (method == "POST") {
    RequestEngineCalls::postRequest(base::Value(url), messageType);
  }
}

std::string TestViewController::callbackScript(const std::string& urlString, const std::string& json) {
  // Both texts stand between single quotes, so an unescaped quote, as in the answer {"a":"it's"},
  // would end the literal early and break the script. The page receives the JSON as a string and
  // has to parse it itself.
  return "connectBackFun('" + base::escapeJavaScriptString(urlString) + "', '" + base::escapeJavaScriptString(json) +
         "');";
}

void TestViewController::responseBackWithResult(const base::Value& result, int messageType) {
  // There is no web view until viewDidLoad has run.
  if (!testWebview_) return;
  // Checked here as well as when the link was followed, because the web view may have moved on to
  // another document while the request was under way.
  if (!WebBridge::isTrustedDocument(testWebview_->documentURL())) {
    TLOG_WARN("test page bridge: the page left the API host; its answer is dropped");
    return;
  }
  // With no link recorded for this type the page is still called, with an empty text in the link's
  // place.
  const auto stored = pathDict_.find(messageType);
  const std::string urlString = stored == pathDict_.end() ? std::string() : stored->second;
  testWebview_->stringByEvaluatingJavaScriptFromString(callbackScript(urlString, base::Json::write(result)));
}

// ---- sub-page ------------------------------------------------------------------------------

ui::ScrollView* TestViewController::subPageScrollView() { return testTable_.get(); }

void TestViewController::updateWithTopMargin(double topMargin) {
  // The table is made in viewDidLoad, so a margin set before the page is first shown has to load
  // the view, or testTable_ would still be null.
  loadViewIfNeeded();
  // Assigning the header again makes the table lay out its new height.
  auto header = ui::View::create(gfx::Rect(0, 0, 320, topMargin));
  testTable_->setTableHeaderView(header);
}

// ---- table ---------------------------------------------------------------------------------

std::size_t TestViewController::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  (void)tableView;
  (void)section;
  return kRowCount;
}

std::shared_ptr<ui::TableViewCell> TestViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
  // Set on new and reused cells alike, so a reused cell does not keep the text of its former row.
  cell->textLabel()->setText(base::format("index : %d", static_cast<int>(indexPath.row)));
  return cell;
}

double TestViewController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  (void)tableView;
  (void)indexPath;
  return kRowHeight;
}

void TestViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  SubPageChildController::scrollViewDidScroll(scrollView);
}

void TestViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
  SubPageChildController::scrollViewDidEndScrollingAnimation(scrollView);
}

void TestViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  (void)scrollView;
  TLOG_TRACE("<TRACE>(%d): did end decelerating", __LINE__);
}

// ---- web view ------------------------------------------------------------------------------

bool TestViewController::shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                                    ui::WebNavigationType navigationType) {
  (void)webView;
  (void)navigationType;
  const std::string prefix = std::string(kBridgeScheme) + ":";
  // Compared from the first character, so a web address that merely contains the scheme further on
  // loads as usual. A link shorter than the prefix simply compares unequal.
  if (request.url.compare(0, prefix.size(), prefix) == 0) {
    // The bridge's rule: only a document loaded over HTTPS from the API host may ask.
    if (WebBridge::isTrustedDocument(request.documentURL)) {
      responseWithRequest(request.url);
    } else {
      TLOG_WARN("test page bridge: refused for a page from %@", request.documentURL);
    }
    // A bridge link is a message and not a page: whether served or refused, it must not replace
    // the document that is to receive the answer.
    return false;
  }
  return true;
}
