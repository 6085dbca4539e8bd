// A page for developers, built only into debug builds: a home sub-page with a long dummy table,
// a back button and a web view that loads a test page from the developer's own server (the
// setting "developer_test_server") and exercises the web-page bridge. Links with the scheme
// "tabrinproxy" become API requests of the current user; each answer goes back to the page's
// script as connectBackFun('<the link>', '<the answer as JSON>'). As every bridge of the app, it
// serves only a document loaded over HTTPS from the API host (WebBridge::isTrustedDocument).
// No screen of the app opens it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "Platform/Kit/TableView.h"
#include "Platform/Kit/WebView.h"
#include "UI/Home/SubPageChildController.h"

namespace ui {
class Button;
}

class TestViewController : public SubPageChildController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(TestViewController)

 public:
  static constexpr const char* kBridgeScheme = "tabrinproxy";
  static constexpr const char* kTestPage = "wishMain.html";
  static constexpr const char* kTestServerSetting = "developer_test_server";
  static constexpr double kLoadTimeout = 20;
  static constexpr std::size_t kRowCount = 100;
  static constexpr double kRowHeight = 50;

  TestViewController();
  ~TestViewController() override;

  void viewDidLoad() override;
  void back();

  // The answers of the bridge's requests go back to the page; the message travels on.
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the bridge ----
  // Routes a bridge link to its request; a link that matches no route is dropped.
  void responseWithRequest(const std::string& urlString);
  void requestWithProxyURLString(const std::string& urlString, const std::string& method, int messageType);
  void responseBackWithResult(const base::Value& result, int messageType);
  // The message type of a bridge link and its method; 0 when no route matches.
  static int routeForURL(const std::string& urlString, std::string* method);
  // The script that hands an answer to the page, both texts as script string literals.
  static std::string callbackScript(const std::string& urlString, const std::string& json);

  // ---- sub-page ----
  ui::ScrollView* subPageScrollView() override;
  void updateWithTopMargin(double topMargin) override;

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // The table is the page's scroll view: both scroll delegates end here.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

  // ---- web view (the screen base marks every page as inside the app when it starts) ----
  bool shouldStartLoadWithRequest(ui::WebView& webView, const ui::WebRequest& request,
                                  ui::WebNavigationType navigationType) override;

  const std::shared_ptr<ui::TableView>& testTable() const { return testTable_; }
  const std::shared_ptr<ui::WebView>& testWebview() const { return testWebview_; }
  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
  const std::map<int, std::string>& pathDict() const { return pathDict_; }

 private:
  std::shared_ptr<ui::TableView> testTable_;
  std::shared_ptr<ui::WebView> testWebview_;
  std::shared_ptr<ui::Button> backButton_;
  std::map<int, std::string> pathDict_;
};
