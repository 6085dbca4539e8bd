// The web view of the app's screens: transparent, with the root screen as its default delegate
// (screens that handle their page's navigation replace it), pages scaled to fit, and the SMS
// composer a page may ask for.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/WebView.h"

namespace ui {
class ViewController;
}

class TabrinWebView : public ui::WebView, public ui::MessageComposeViewControllerDelegate {
  BASE_DECLARE_CLASS(TabrinWebView)

 public:
  static constexpr const char* kHomePageClassName = "HomePageViewController";
  static constexpr const char* kWarningTitle = "警告";
  static constexpr const char* kNoSmsMessage = "硬件不支持";
  static constexpr const char* kChargeMessage = "此处发送信息,运营商可能会收取相关费用";

  TabrinWebView();
  explicit TabrinWebView(const gfx::Rect& frame);
  ~TabrinWebView() override;
  static std::shared_ptr<TabrinWebView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  // Each time the view is added to a superview: the transparent look.
  void willMoveToSuperview(ui::View* newSuperview) override;
  // Clears the backgrounds of the direct subviews and hides the image views directly inside
  // them (the backdrop and the shadows at the page's ends).
  void clearWebViewBackgroundWithColor();

  // The visible screen of the main page's navigation stack.
  static std::shared_ptr<ui::ViewController> getVisibleCtrl();
  // The two alerts around every SMS the app prepares: the device cannot send texts; the
  // carrier may charge for the message.
  static void showNoSmsAlert();
  static void showChargeAlert();
  // Opens the SMS composer for one number with a prepared text, over the visible screen.
  void showMessageComposeViewController(const std::string& to, const std::string& content);

  // For a visible screen that does not answer the composer: dismissed all the same.
  void didFinishWithResult(ui::MessageComposeViewController& controller,
                           ui::MessageComposeResult result) override;
};
