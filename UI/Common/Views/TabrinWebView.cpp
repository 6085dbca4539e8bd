/*
 * Gives a web view its transparent look and opens the SMS composer on behalf of a page. didInit
 * sets the default delegate, and willMoveToSuperview applies the look on each insertion.
 * showMessageComposeViewController finds the visible screen through getVisibleCtrl, presents the
 * composer over it and chooses who answers when the composer finishes.
 */
#include "UI/Common/Views/TabrinWebView.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"

BASE_REGISTER_CLASS(TabrinWebView, ui::WebView)

TabrinWebView::TabrinWebView() = default;
TabrinWebView::TabrinWebView(const gfx::Rect& frame) : ui::WebView(frame) {}
TabrinWebView::~TabrinWebView() = default;

std::shared_ptr<TabrinWebView> TabrinWebView::create(const gfx::Rect& frame) {
  return base::make<TabrinWebView>(frame);
}

void TabrinWebView::didInit() {
  ui::WebView::didInit();
  if (auto root = Global::getController()) setDelegate(root);
  setScalesPageToFit(true);
}

void TabrinWebView::willMoveToSuperview(ui::View* newSuperview) {
  ui::WebView::willMoveToSuperview(newSuperview);
  // A null superview means the view is being removed, so there is nothing to restyle.
  if (!newSuperview) return;
  setBackgroundColor(gfx::Color::clear());
  setOpaque(false);
  setUserInteractionEnabled(true);
  if (auto* scroll = dynamic_cast<ui::ScrollView*>(scrollView())) {
    scroll->setScrollEnabled(true);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
  }
  clearWebViewBackgroundWithColor();
}

void TabrinWebView::clearWebViewBackgroundWithColor() {
  for (const auto& sub : subviews()) {
    sub->setBackgroundColor(gfx::Color::clear());
    for (const auto& inner : sub->subviews()) {
      if (dynamic_cast<ui::ImageView*>(inner.get())) inner->setHidden(true);
    }
  }
}

// Returns null when the home page, its navigation controller or a visible screen is absent; the
// composer is then not opened.
std::shared_ptr<ui::ViewController> TabrinWebView::getVisibleCtrl() {
  auto home = Global::getController(base::Class::named(kHomePageClassName));
  if (!home) return nullptr;
  auto nav = home->navigationController();
  return nav ? nav->visibleViewController() : nullptr;
}

void TabrinWebView::showNoSmsAlert() {
  ui::AlertView::create(kWarningTitle, kNoSmsMessage, {}, base::Bundle::localizedString("OK", "OK"))->show();
}

void TabrinWebView::showChargeAlert() {
  ui::AlertView::create("", kChargeMessage, {}, base::Bundle::localizedString("OK", "OK"))->show();
}

void TabrinWebView::showMessageComposeViewController(const std::string& to, const std::string& content) {
  // Tested before the arguments, so a device that cannot send texts gets its alert even when the
  // number or the text is empty.
  if (!ui::MessageComposeViewController::canSendText()) {
    showNoSmsAlert();
    return;
  }
  if (to.empty() || content.empty()) return;
  auto visible = getVisibleCtrl();
  if (!visible) return;
  // Comes after every early return, so the notice about charges is not shown for a request that
  // has been turned down.
  showChargeAlert();
  auto composer = ui::MessageComposeViewController::create();
  // The visible screen answers the composer if it implements the delegate interface. Otherwise
  // this view does, and its didFinishWithResult closes the composer.
  auto answering = std::dynamic_pointer_cast<ui::MessageComposeViewControllerDelegate>(visible);
  if (answering) {
    composer->setMessageComposeDelegate(answering);
  } else {
    composer->setMessageComposeDelegate(
        std::static_pointer_cast<TabrinWebView>(shared_from_this()));
  }
  // The composer has a second delegate, for navigation, which is set only if the visible screen
  // implements that interface too.
  if (auto navDelegate = std::dynamic_pointer_cast<ui::NavigationControllerDelegate>(visible)) {
    composer->setDelegate(navDelegate);
  }
  composer->setRecipients({to});
  composer->setBody(content);
  if (auto top = composer->topViewController()) top->setTitle("");
  visible->presentViewController(composer, true);
}

void TabrinWebView::didFinishWithResult(ui::MessageComposeViewController& controller,
                                        ui::MessageComposeResult) {
  // The result is not looked at: a sent, cancelled or failed message closes the composer in the
  // same way. With no presenter there is nothing to dismiss.
  if (auto presenter = controller.presentingViewController()) presenter->dismissViewControllerAnimated(true);
}
