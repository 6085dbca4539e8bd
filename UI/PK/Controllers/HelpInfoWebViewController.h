// The duel rules as a child page of a screen that switches pages: one web view filling the size
// its host gives, with the rules page of the download host.
#pragma once

#include <memory>

#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class TabrinWebView;

class HelpInfoWebViewController : public BaseViewController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(HelpInfoWebViewController)

 public:
  static constexpr const char* kRulesPath = "/rules/pk.html";
  static constexpr double kTimeout = 30;

  HelpInfoWebViewController();
  ~HelpInfoWebViewController() override;

  // A web view of `size` at the origin, loading the rules page unscaled.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  std::shared_ptr<ui::WebView> currentWebView() const override;

  const std::shared_ptr<TabrinWebView>& webview() const { return webview_; }

 private:
  std::shared_ptr<TabrinWebView> webview_;
};
