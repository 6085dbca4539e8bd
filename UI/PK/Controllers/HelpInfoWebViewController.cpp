/*
 * Fills the size given by the host screen with one web view and loads the duel rules from the
 * configured download host into it.
 */
#include "UI/PK/Controllers/HelpInfoWebViewController.h"

#include <string>

#include "Platform/Base/Settings.h"
#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(HelpInfoWebViewController, BaseViewController)

HelpInfoWebViewController::HelpInfoWebViewController() = default;
HelpInfoWebViewController::~HelpInfoWebViewController() = default;

void HelpInfoWebViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  webview_ = TabrinWebView::create(gfx::Rect(0, 0, size.width, size.height));
  webview_->setDelegate(std::static_pointer_cast<HelpInfoWebViewController>(shared_from_this()));
  webview_->setScalesPageToFit(false);
  view()->addSubview(webview_);
  // kRulesPath brings its own leading slash, so the stored host is joined without adding one.
  webview_->loadRequest(
      ui::WebRequest{base::Settings::getString("download_host") + kRulesPath, {}, kTimeout});
}

std::shared_ptr<ui::WebView> HelpInfoWebViewController::currentWebView() const { return webview_; }
