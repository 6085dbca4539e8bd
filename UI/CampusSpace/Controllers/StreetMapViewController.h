// StreetMapViewController: a school's 3D street-view page. The page is laid out at the screen's
// width and scaled down to fit the rounded content panel, so it looks as it does full screen.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"

class TabrinWebView;

class StreetMapViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(StreetMapViewController)

 public:
  static constexpr double kCornerRadius = 8;
  static constexpr double kTimeout = 30;

  StreetMapViewController();
  ~StreetMapViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  std::shared_ptr<ui::WebView> currentWebView() const override;

  const std::string& urlString() const { return urlString_; }
  void setUrlString(std::string url) { urlString_ = std::move(url); }
  const std::shared_ptr<TabrinWebView>& webview() const { return webview_; }

 private:
  std::string urlString_;
  std::shared_ptr<TabrinWebView> webview_;
};
