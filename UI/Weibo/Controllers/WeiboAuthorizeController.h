// The in-app page on which the user signs in to QQ, Sina Weibo or Renren and grants the app
// access. An engine creates it with the address to load and pushes it; every navigation of
// its web view is watched for the service's redirect, whose result goes to the engine. QQ and
// Renren pages close themselves; a Sina Weibo page stays until the manager closes it after the
// token exchange. The back item closes it and tells nobody.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class TabrinWebView;
class WeiboAuthorizeDelegate;

class WeiboAuthorizeController : public TabrinContainerController {
  BASE_DECLARE_CLASS(WeiboAuthorizeController)

 public:
  static constexpr int kOperateSuccess = 0;
  static constexpr int kOperateCancel = 2;

  explicit WeiboAuthorizeController(int weiboType = 0);
  ~WeiboAuthorizeController() override;

  int weiboType() const { return weiboType_; }
  void setAuthorizeDelegate(std::weak_ptr<WeiboAuthorizeDelegate> delegate) { delegate_ = std::move(delegate); }
  // The service's endpoint (QQ, Renren) or API base (Sina Weibo): its host is the service's.
  void setServerURL(std::string url) { serverURL_ = std::move(url); }
  const std::string& serverURL() const { return serverURL_; }
  // The whole authorisation address the page loads.
  void setRequestURLString(std::string url) { requestURLString_ = std::move(url); }
  const std::string& requestURLString() const { return requestURLString_; }
  // Sina Weibo and QQ: the redirect address given to the service ("redirect_uri").
  void setAppRedirectURI(std::string uri) { appRedirectURI_ = std::move(uri); }
  // QQ: the "state" made for this attempt. A token counts only when the redirect page brings it
  // back, so a token handed in by another page or for another attempt is never taken.
  void setExpectedState(std::string state) { expectedState_ = std::move(state); }
  // Renren: the authorisation result, {"access_token", "expires_in"} as the redirect gave them.
  const base::Value& response() const { return response_; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  std::shared_ptr<ui::WebView> currentWebView() const override;
  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                  ui::WebNavigationType navigationType) override;
  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  // Pops the page (once).
  void close();

  // The value after "name=" (at the start of the query or fragment or after "&") up to the
  // next "&" or "#", percent-decoded; nullopt when absent.
  static std::optional<std::string> paramValue(std::string_view url, std::string_view name);
  // The fragment's parameters, or the query's when there is no fragment: pairs of exactly two
  // parts, values percent-decoded.
  static base::Value fragmentOrQueryParams(std::string_view url);

 private:
  bool qqNavigation(const std::string& url);
  bool sinaNavigation(const std::string& url);
  bool renrenNavigation(const std::string& url, ui::WebNavigationType navigationType);
  // The host belongs to neither the service nor the redirect page.
  bool isForeignHost(const std::string& host) const;
  void renrenSucceed(const std::string& url);
  void renrenCancel();

  int weiboType_ = 0;
  std::weak_ptr<WeiboAuthorizeDelegate> delegate_;
  std::shared_ptr<TabrinWebView> webView_;
  std::string serverURL_;
  std::string requestURLString_;
  std::string appRedirectURI_;
  std::string expectedState_;
  base::Value response_;
  bool closed_ = false;
  bool answered_ = false;
};
