/*
 * Checks the help web screens in two ways: the container's reaction to a text message that could
 * not be sent, and the load made by the child page with the duel rules. The fixture swaps in its
 * own toast presenter and download host for each test and puts the former ones back afterwards.
 * The first test shows its screen in the navigation stack and lets a composer report to it; the
 * second calls the page's load method directly and reads the request from the headless web engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/PK/Controllers/HelpInfoWebViewController.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace help_info_web_test {
namespace {

using framework_test::FrameworkTest;

class HelpInfoWebTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    saved_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
    savedHost_ = base::Settings::getString("download_host");
    base::Settings::set("download_host", base::Value("http://files.example.test"));
  }
  // The saved host and presenter go back before the base fixture is torn down; the presenter
  // captures this fixture, so it must not outlive it.
  void TearDown() override {
    base::Settings::set("download_host", base::Value(savedHost_));
    ResourceHandler::setToastPresenter(std::move(saved_));
    FrameworkTest::TearDown();
  }

  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter saved_;
  std::string savedHost_;
};

// A page's SMS that the device does not take reports the failure, and the composer goes.
TEST_F(HelpInfoWebTest, AFailedPageSmsShowsTheFailureAndDismissesTheComposer) {
  // A handler that returns false stands for a device that refuses the message, which makes the
  // send below fail.
  ui::Application::sharedApplication().registerURLHandler("sms", [](const std::string&) { return false; });
  auto screen = base::make<HelpInfoWebContainer>();
  screen->setTitleStr("PK说明");
  show(screen);
  settle();
  EXPECT_EQ(1001, static_cast<TabrinBarActionItem*>(screen->tabrinNavigationItem()->leftBarItem().get())->tag());
  auto composer = ui::MessageComposeViewController::create();
  // The container has to be the delegate, because the failure toast and the dismissal both come
  // from its handling of the result.
  composer->setMessageComposeDelegate(std::static_pointer_cast<HelpInfoWebContainer>(screen));
  nav_->presentViewController(composer, false);
  settle();
  ASSERT_EQ(composer, nav_->presentedViewController());
  composer->send();
  settle();
  EXPECT_EQ(std::vector<std::string>{HelpInfoWebContainer::kFailedToast}, toasts_);
  EXPECT_EQ(nullptr, nav_->presentedViewController());
}

// The duel rules as a child page: the host's size, unscaled, from the download host.
TEST_F(HelpInfoWebTest, TheRulesChildPageLoadsTheDuelRulesAtItsSize) {
  auto page = base::make<HelpInfoWebViewController>();
  page->viewDidLoadWithMaxSize(gfx::Size(320, 400));
  auto web = page->webview();
  ASSERT_NE(nullptr, web);
  EXPECT_EQ(gfx::Rect(0, 0, 320, 400), web->frame());
  EXPECT_EQ(page->view().get(), web->superview());
  EXPECT_EQ(web, page->currentWebView());
  EXPECT_EQ(page, web->delegate());
  EXPECT_FALSE(web->scalesPageToFit());
  auto* engine = web->headlessEngine();
  ASSERT_NE(nullptr, engine);
  // Exactly one request is expected, so a second load during set-up would fail here before the
  // address is compared.
  ASSERT_EQ(1u, engine->loads().size());
  EXPECT_EQ("http://files.example.test/rules/pk.html", engine->loads()[0].url);
  EXPECT_DOUBLE_EQ(30, engine->loads()[0].timeoutInterval);
}

}  // namespace
}  // namespace help_info_web_test
