// The root screen's start-up extras: the guidance page the server may name after a login, and
// the launch overlay that can type a few lines before the automatic login.
#include "App/RootViewController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Login/GuidanceViewController.h"

namespace {

bool& descriptionSwitch() {
  static bool on = false;
  return on;
}

}  // namespace

// ---- guidance page ----

void RootViewController::loadGuidancePage(const std::string& url) {
  // A page still loading from an earlier login is dropped with its web view.
  if (guidancePage_) guidancePage_->stopLoading();
  guidancePage_ = TabrinWebView::create(view()->bounds());
  guidancePage_->setDelegate(std::static_pointer_cast<RootViewController>(shared_from_this()));
  guidancePage_->loadRequest(ui::WebRequest{url, {}, kGuidanceTimeout});
}

void RootViewController::webViewDidFinishLoad(ui::WebView& webView) {
  TabrinRootController::webViewDidFinishLoad(webView);
  // Later loads of the shown page (its own links) are the page's business.
  if (!guidancePage_ || &webView != guidancePage_.get()) return;
  auto page = std::move(guidancePage_);
  showGudence(page);
}

void RootViewController::didFailLoadWithError(ui::WebView& webView, const ui::WebError& error) {
  TabrinRootController::didFailLoadWithError(webView, error);
  if (!guidancePage_ || &webView != guidancePage_.get()) return;
  guidancePage_.reset();
  enterMainPage();
}

void RootViewController::showGudence(const std::shared_ptr<TabrinWebView>& page) {
  auto nav = navigationController();
  if (!nav) {
    TLOG_ERROR("guidance page loaded without a navigation to show it on");
    return;
  }
  nav->pushViewController(base::make<GuidanceViewController>(page), true);
}

// ---- launch overlay ----

void RootViewController::setShouldShowDescriptionView(bool on) { descriptionSwitch() = on; }

bool RootViewController::shouldShowDescriptionView() { return descriptionSwitch(); }

void RootViewController::onFirstLoading() {
  if (!shouldShowDescriptionView()) return;
  const double width = ui::Screen::mainScreen().bounds().size.width;
  descriptionView_ = base::make<LaunchingDescriptionView>(gfx::Rect(0, 200, width, 160));
  descriptionView_->setDelegate(std::static_pointer_cast<RootViewController>(shared_from_this()));
  descriptionView_->setDescriptionString(kDescriptionText);
  descriptionView_->showInView(view());
}

void RootViewController::removeDescriptionView() {
  if (!descriptionView_) return;
  descriptionView_->dismiss();
  descriptionView_.reset();
}

void RootViewController::didFullyAppearDescriptionView(LaunchingDescriptionView&) { autoCampusLogin(); }

void RootViewController::skipDescriptionView() {
  if (!descriptionView_) return;
  autoCampusLogin();
  removeDescriptionView();
}
