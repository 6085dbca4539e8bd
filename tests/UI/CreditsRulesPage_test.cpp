// The credits rules page: the download host's rules page in the screen "积分说明", at its own
// scale, under the standard back item; the demo's download host serves a real page there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Credits/Controllers/CreditsHelpInfoController.h"
#include "UI/Credits/Controllers/CreditsHelpinfoContainer.h"
#include "tests/UI/DemoAppTest.h"

namespace credits_rules_page_test {
namespace {

// Signs in, pushes the help container and reads everything from the live screen: its bar items,
// its child page, and that page's web view. The headless engine keeps a record of loads, which
// yields the one request the page made. A separate HTTP client then fetches that same URL, so the
// address asked for and the server's answer are both checked. The settle before the first check
// lets the pushed screen finish its pending work.
class CreditsRulesPageTest : public apptest::DemoAppTest {};

TEST_F(CreditsRulesPageTest, LoadsTheHostsRulesPageOverTheWholeChildAreaAtItsOwnScale) {
  logIn("20001");
  auto container = base::make<CreditsHelpinfoContainer>();
  app.navigation()->pushViewController(container, false);
  settle(1.0);
  EXPECT_EQ(container->tabrinNavigationItem()->title(), "积分说明");
  EXPECT_TRUE(container->tabrinNavigationItem()->leftBarItem());
  EXPECT_EQ(container->tabrinNavigationItem()->rightBarItems().size(), 1u);
  auto page = std::dynamic_pointer_cast<CreditsHelpInfoController>(container->currentChildViewController());
  ASSERT_TRUE(page);
  auto web = page->webview();
  ASSERT_TRUE(web);
  EXPECT_EQ(page->currentWebView(), web) << "the bridge answers through the page view";
  // The web view starts at the child area's own origin and takes its full size, so a margin or a
  // changed bar height shows up here.
  EXPECT_EQ(web->frame(), gfx::Rect(gfx::Point(0, 0), container->contentView()->contentArea().size));
  EXPECT_FALSE(web->scalesPageToFit());
  EXPECT_FALSE(web->delegate());
  ASSERT_EQ(web->headlessEngine()->loads().size(), 1u);
  const ui::WebRequest& load = web->headlessEngine()->loads()[0];
  EXPECT_EQ(load.url, core.server().downloadBase() + "/rules/grade.html");
  EXPECT_EQ(load.timeoutInterval, 30);

  // The load record proves only what was asked for; this blocking fetch proves the host answers it
  // with the titled page.
  net::HttpClient client;
  auto fetch = net::HttpRequest::create(load.url);
  client.startSynchronous(fetch);
  EXPECT_EQ(fetch->responseStatusCode(), 200);
  EXPECT_NE(fetch->responseString().find("<title>积分说明</title>"), std::string::npos);
}

}  // namespace
}  // namespace credits_rules_page_test
