// MajorActivityDetailController: an activity's own web page (the detail page, or the lottery
// page when the opener sets requestMsgType 1713) named on the download host, over the content
// area; a host that keeps such pages on the API host redirects there (the demo's does).
// The page's folder comes from the activity's page post ("<api>/<user>/campus/myspace/<group>/
// <activity>/<kind>", 700260): its first content item of type 35.
//
// The page's script reaches the server only through "tabrinproxy://" links (see
// ActivityBridgeRoute), and only while the page shown was loaded over HTTPS from the API host
// (the base screen's rule, WebBridge::isTrustedDocument: the download host is plain HTTP, so
// its pages, which anyone on the path may rewrite, get no bridge). Each request is
// kept with the link that asked for it, and its answer goes back to this screen's page alone
// as connectBackFun('<link>', '<json>'); answers of other screens' requests are left alone. A
// purchase (700616) is sent only after the user agrees in the app. Every other link goes to
// the base screen; its "objc" links that are not the root's open the activity's result page.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMActivity;
class TabrinWebView;

class MajorActivityDetailController : public TabrinContainerController,
                                      public ui::AlertViewDelegate,
                                      public ui::MessageComposeViewControllerDelegate {
  BASE_DECLARE_CLASS(MajorActivityDetailController)

 public:
  static constexpr int kDetailPage = 1708;
  static constexpr int kResultPage = 1709;
  static constexpr int kGamePage = 1711;
  static constexpr int kLotteryPage = 1713;
  static constexpr double kTimeout = 30;
  static constexpr const char* kTimeoutToast = "亲,网络超时,请等会再试!";
  static constexpr const char* kPurchaseQuestion = "确定花费积分购买吗?";
  static constexpr const char* kPurchaseCancel = "取消";
  static constexpr const char* kPurchaseConfirm = "购买";
  static constexpr const char* kSendFailedToast = "发送失败";
  static constexpr const char* kNoAnswer = "(null)";

  MajorActivityDetailController();
  ~MajorActivityDetailController() override;

  void initWithActivityData(std::shared_ptr<DMActivity> activity);
  // Screens opened by name: {"activityData": a DMActivity, "title": …, "requestMsgType": …},
  // or an activity dictionary in server form ("id", "group_id", "name", …).
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  virtual void requestActivityDetail();
  bool handleMessage(int type, int result, base::Value arg) override;
  virtual void requestDataWithURL(const std::string& folder);

  void handleJSClickEvent(const std::shared_ptr<ui::WebView>& webView, const std::string& command,
                          const std::shared_ptr<BaseViewController>& controller) override;
  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                  ui::WebNavigationType navigationType) override;
  // Routes a bridge link; a link that matches no route is dropped without an answer.
  void responseWithRequest(const std::string& urlString);
  // Sends the route's request of a bridge link; returns the target URL ("" when nothing went).
  std::string requestWithProxyURLString(const std::string& urlString, const std::string& method, int messageType);
  std::shared_ptr<ui::WebView> currentWebView() const override;
  // Answers this screen's page for an answer of one of its own requests; false otherwise.
  bool responseBackWithResult(const base::Value& result, int messageType);

  // The page's SMS invitation: both texts needed.
  void showMessageComposeViewController(const std::string& to, const std::string& content);
  void didFinishWithResult(ui::MessageComposeViewController& controller,
                           ui::MessageComposeResult result) override;

  // The purchase question's answer.
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  void setActivity(std::shared_ptr<DMActivity> activity) { activity_ = std::move(activity); }
  int requestMsgType() const { return requestMsgType_; }
  void setRequestMsgType(int type) { requestMsgType_ = type; }
  const std::shared_ptr<TabrinWebView>& contentDetailView() const { return contentDetailView_; }
  const std::map<int, std::string>& pathDict() const { return pathDict_; }
  // The URL of the page-post request last sent ("" before).
  const std::string& pagePostURL() const { return pagePostURL_; }
  // The purchase link waiting for the user's answer ("" when none).
  const std::string& pendingPurchase() const { return pendingPurchase_; }

 protected:
  // The type and URL of the page-post request, and how the page loads.
  virtual int pagePostMessageType() const;
  void sendPagePost(int messageType, const std::string& url);
  void loadPage(const std::string& url, double timeout);
  // True for a reply of this screen's page-post request.
  bool isOwnPagePost(const base::Value& arg) const;
  // The page-post reply: the toast on failure, the folder otherwise.
  void takePagePost(int result, const base::Value& arg);

 private:
  struct BridgeRequest {
    std::string link;    // the page's link, as the page wrote it
    std::string target;  // the URL sent
  };
  // True when the page shown now may use the bridge (WebBridge::isTrustedDocument of the
  // document the main frame shows), for its answers.
  bool pageMayUseBridge() const;

  std::shared_ptr<DMActivity> activity_;
  std::shared_ptr<TabrinWebView> contentDetailView_;
  std::map<int, std::string> pathDict_;
  std::map<int, std::vector<BridgeRequest>> bridgeRequests_;
  std::string pendingPurchase_;
  std::string pagePostURL_;
  int requestMsgType_ = kDetailPage;
};
