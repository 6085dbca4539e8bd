// A page's "objc" links against the demo server: (page origin, link form, target) with what the
// app sends and what it shows. Only an HTTPS page of the API host is heard; its "module=" and
// "json=" links open the generic page screen (which loads only the app's own pages) and the
// other screens pages open, each sending its own first request; a screen off the pages' list
// sends the student home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Escape.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/NavigationController.h"
#include "UI/Common/Controllers/WebPageController.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "tests/UI/DemoAppTest.h"

namespace page_clicks_test {
namespace {

// A "json=" link as the demo's pages write it: the command escaped whole, the slashes of a URL
// in it written as JSON's "\/" (a command ends at a "://").
std::string jsonLink(const std::string& json) {
  std::string escaped;
  for (char c : json) {
    if (c == '/') escaped += "\\/";
    else escaped += c;
  }
  return "objc://" + base::escapeQueryComponent("json=" + escaped);
}

class PageClicksTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> home() {
    return std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  }
  std::shared_ptr<ui::NavigationController> nav() { return home()->navigationController(); }
  // A page screen over the home showing `document` (the headless engine fetches nothing).
  std::shared_ptr<HelpInfoWebContainer> showPage(const std::string& document) {
    nav()->popToRootViewControllerAnimated(false);
    auto page = base::make<HelpInfoWebContainer>();
    page->setTitleStr("校园服务台");
    page->setUrlStr(document);
    nav()->pushViewController(page, false);
    waitFor([&] { return page->webview() && !page->webview()->headlessEngine()->isLoading(); });
    return page;
  }
};

TEST_F(PageClicksTest, OnlyAnHttpsApiPagesLinksOpenScreensAndEachSendsItsOwnFirstRequest) {
  logIn("20001");
  const std::string api = core.server().apiBase();
  const std::string guide = api + "/pages/campus/guide.html";
  struct Target {
    const char* what;
    std::string link;
    std::string shown;    // the class on top afterwards; "" : the home
    std::string sent;     // the path of the opened screen's first request; "" : none
    std::string loads;    // for the page screen: the page it loads ("" : none)
  };
  const std::vector<Target> targets = {
      {"module: the page screen", "objc://module=WebPageController", "WebPageController", "", ""},
      {"module: cloud storage", "objc://module=StorageContainerController", "StorageContainerController",
       "/20001/file", ""},
      {"json: the page screen with an API page",
       jsonLink(R"({"module":"WebPageController","argArr":[{"url":")" + guide + R"(","title":"校园生活指南"}]})"),
       "WebPageController", "", guide},
      {"json: the page screen with another site's page",
       jsonLink(R"({"module":"WebPageController","argArr":[{"url":"https://elsewhere.example/x.html"}]})"),
       "WebPageController", "", ""},
      {"json: an activity game",
       jsonLink(R"({"module":"GameActivityController","argArr":[{"id":"81006","group_id":"91006","name":"校园气球节"}]})"),
       "GameActivityController", "/20001/campus/myspace/91006/81006/1711", ""},
      {"module: a screen pages may not open", "objc://module=SettingContainer", "", "", ""},
  };
  struct Origin {
    std::string document;
    bool heard;
  };
  const std::vector<Origin> origins = {
      {api + "/pages/campus/index.html", true},
      {core.server().downloadBase() + "/campus/index.html", false},  // plain HTTP
      {"https://elsewhere.example/pages/campus/index.html", false},
  };
  for (const auto& origin : origins) {
    for (const auto& target : targets) {
      SCOPED_TRACE(origin.document + " | " + target.what);
      auto page = showPage(origin.document);
      ASSERT_EQ(nav()->topViewController(), page);
      const std::size_t sentBefore = target.sent.empty() ? 0 : requestsTo(target.sent).size();
      EXPECT_FALSE(page->webview()->headlessEngine()->clickLink(target.link)) << "a bridge link never loads";
      if (!origin.heard) {
        settle(1.0);
        EXPECT_EQ(nav()->topViewController(), page) << "nothing happened";
        if (!target.sent.empty()) {
          EXPECT_EQ(requestsTo(target.sent).size(), sentBefore);
        }
        continue;
      }
      if (target.shown.empty()) {
        ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == home(); }));
        settle(1.0);
        EXPECT_EQ(nav()->topViewController(), home()) << "home, and nothing opened";
        continue;
      }
      ASSERT_TRUE(waitFor([&] {
        auto top = nav()->topViewController();
        return top && top->className() == target.shown;
      }));
      if (!target.sent.empty()) {
        ASSERT_TRUE(waitFor([&] { return requestsTo(target.sent).size() > sentBefore; }));
      }
      if (auto screen = std::dynamic_pointer_cast<WebPageController>(nav()->topViewController())) {
        settle(0.5);
        const auto& loads = screen->webview()->headlessEngine()->loads();
        ASSERT_EQ(loads.size(), target.loads.empty() ? 0u : 1u);
        if (!target.loads.empty()) {
          EXPECT_EQ(loads[0].url, target.loads);
          EXPECT_EQ(screen->titleStr(), "校园生活指南");
        }
      }
    }
  }
  nav()->popToRootViewControllerAnimated(false);
}

}  // namespace
}  // namespace page_clicks_test
