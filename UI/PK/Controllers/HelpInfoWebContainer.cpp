/*
 * Shows one web page in a titled container screen. The title, the address and the full-content
 * option are read once, when the container is set up, so setting them later does not change a page
 * already loaded. The same web view then serves the back item, which may step through its history,
 * and currentWebView(). Results of a message composer also end here.
 */
#include "UI/PK/Controllers/HelpInfoWebContainer.h"

#include "Platform/Base/Logging.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Net/Url.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(HelpInfoWebContainer, TabrinContainerController)

HelpInfoWebContainer::HelpInfoWebContainer() = default;
HelpInfoWebContainer::~HelpInfoWebContainer() = default;

void HelpInfoWebContainer::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(titleStr_);
  auto back = TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>();
  back->setTag(kBackItemTag);
  item->setLeftBarItem(back);

  webview_ = TabrinWebView::create();
  // The delegate is set before loadRequest below, so this screen receives the events of the first
  // load too.
  webview_->setDelegate(std::static_pointer_cast<HelpInfoWebContainer>(shared_from_this()));
  if (fullContent_) {
    webview_->setFrame(contentView()->bounds());
  } else {
    // Inside the panel's content area, with its rounded corners.
    webview_->setFrame(contentView()->contentArea());
    webview_->layer().setCornerRadius(kCornerRadius);
    webview_->setClipsToBounds(true);
  }
  contentView()->addSubview(webview_);
  webview_->setScalesPageToFit(true);
  // An address that does not parse leaves an empty web view under the title, with only a log line.
  if (!net::Url::parse(urlStr_)) {
    TLOG_WARN("help page without a usable address");
    return;
  }
  webview_->loadRequest(ui::WebRequest{urlStr_, {}, kTimeout});
}

bool HelpInfoWebContainer::handleTabrinBarActionItem(TabrinBarActionItem& item) {
  // While the page has history the tap is used up here; otherwise the base class handles it.
  if (item.tag() == kBackItemTag && enablePageBack_ && webview_ && webview_->canGoBack()) {
    webview_->goBack();
    return true;
  }
  return TabrinContainerController::handleTabrinBarActionItem(item);
}

std::shared_ptr<ui::WebView> HelpInfoWebContainer::currentWebView() const { return webview_; }

void HelpInfoWebContainer::didFinishWithResult(ui::MessageComposeViewController& controller,
                                               ui::MessageComposeResult result) {
  if (result == ui::MessageComposeResult::Sent) ResourceHandler::showToast(kSentToast);
  if (result == ui::MessageComposeResult::Failed) ResourceHandler::showToast(kFailedToast);
  // A result that is neither sent nor failed shows no toast but closes the composer the same way.
  if (auto presenter = controller.presentingViewController()) presenter->dismissViewControllerAnimated(true);
}
