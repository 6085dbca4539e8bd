// The credits rules page: the download host's "rules/grade.html" over the whole child area,
// shown at its own scale. A page that does not load leaves the view blank. The page's bridge
// requests are answered through currentWebView(), under the base screen's host rule.
#pragma once

#include <memory>

#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class TabrinWebView;

class CreditsHelpInfoController : public BaseViewController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(CreditsHelpInfoController)

 public:
  static constexpr const char* kPage = "/rules/grade.html";
  static constexpr double kTimeout = 30;

  CreditsHelpInfoController();
  ~CreditsHelpInfoController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  std::shared_ptr<ui::WebView> currentWebView() const override;

  std::shared_ptr<TabrinWebView> webview() const { return webview_.lock(); }

 private:
  std::weak_ptr<TabrinWebView> webview_;  // held by the view tree
};
