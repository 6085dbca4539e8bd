/*
 * Loads the rules page into a web view that fills the given area and hands that view out through
 * currentWebView().
 */
#include "UI/Credits/Controllers/CreditsHelpInfoController.h"

#include "Platform/Base/Settings.h"
#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(CreditsHelpInfoController, BaseViewController)

CreditsHelpInfoController::CreditsHelpInfoController() = default;
CreditsHelpInfoController::~CreditsHelpInfoController() = default;

void CreditsHelpInfoController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  auto page = TabrinWebView::create(gfx::Rect(0, 0, size.width, size.height));
  page->setDelegate({});
  page->setScalesPageToFit(false);
  view()->addSubview(page);
  // Only a weak pointer is kept, so currentWebView() gives null once the view tree has let the
  // page go.
  webview_ = page;
  page->loadRequest(ui::WebRequest{base::Settings::getString("download_host") + kPage, {}, kTimeout});
}

std::shared_ptr<ui::WebView> CreditsHelpInfoController::currentWebView() const { return webview_.lock(); }
