// The screen that shows one web page under a title, with the standard back item: rule, help and
// strategy pages, a school's own page, pages the server asks the app to open. Callers set the
// title, the page and the options before pushing it; the page is loaded once, when the screen
// sets up its container. As the web view's delegate the screen takes the base screen's page
// handling (the bridge answers only pages from the app's own hosts).
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/MessageComposeViewController.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class TabrinWebView;

class HelpInfoWebContainer : public TabrinContainerController,
                             public ui::MessageComposeViewControllerDelegate {
  BASE_DECLARE_CLASS(HelpInfoWebContainer)

 public:
  static constexpr std::int32_t kBackItemTag = 1001;
  static constexpr double kTimeout = 30;
  static constexpr double kCornerRadius = 8;
  static constexpr const char* kSentToast = "邀请已经发送成功";
  static constexpr const char* kFailedToast = "发送失败";

  HelpInfoWebContainer();
  ~HelpInfoWebContainer() override;

  void setUpTabrinContainer() override;
  // The back item steps back inside the page first while enablePageBack() is on.
  bool handleTabrinBarActionItem(TabrinBarActionItem& item) override;
  std::shared_ptr<ui::WebView> currentWebView() const override;

  // A page's SMS: a toast for sent or failed, then the composer goes.
  void didFinishWithResult(ui::MessageComposeViewController& controller,
                           ui::MessageComposeResult result) override;

  const std::string& titleStr() const { return titleStr_; }
  void setTitleStr(std::string title) { titleStr_ = std::move(title); }
  const std::string& urlStr() const { return urlStr_; }
  void setUrlStr(std::string url) { urlStr_ = std::move(url); }
  bool fullContent() const { return fullContent_; }
  void setFullContent(bool on) { fullContent_ = on; }
  bool enablePageBack() const { return enablePageBack_; }
  void setEnablePageBack(bool on) { enablePageBack_ = on; }

  const std::shared_ptr<TabrinWebView>& webview() const { return webview_; }

 private:
  std::string titleStr_;
  std::string urlStr_;
  bool fullContent_ = false;
  bool enablePageBack_ = false;
  std::shared_ptr<TabrinWebView> webview_;
};
