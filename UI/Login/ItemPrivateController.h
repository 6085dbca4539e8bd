// "使用须知": the user agreement that ships inside the app, in a web view inset 12 points in the
// content panel. The file's text is loaded as the page (never a file URL, which the engine does
// not load), with no base address and no bridge. Nothing is fetched from the network; without
// the file the page stays empty and the back item still closes the screen.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class TabrinWebView;

class ItemPrivateController : public TabrinContainerController {
  BASE_DECLARE_CLASS(ItemPrivateController)

 public:
  // The agreement's file in the resource folder.
  static constexpr const char* kAgreementName = "UserProtocal";
  static constexpr const char* kAgreementType = "html";

  ItemPrivateController();
  ~ItemPrivateController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  std::shared_ptr<ui::WebView> currentWebView() const override;

 private:
  std::shared_ptr<TabrinWebView> webView_;
};
