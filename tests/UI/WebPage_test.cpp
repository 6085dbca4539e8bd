/*
 * Drives page screens and the web view inside them through a headless engine, so what a page would
 * load can be read back as a list of requests. The fixture puts a home screen at the bottom of the
 * navigation stack, and each page screen is pushed above it, by class name or built directly.
 * Toasts go into a vector and alerts are read and tapped away in turn, which lets a test compare
 * the texts a user would see. Work started by a push, a click or a tap is finished by settle(), so
 * the checks come after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Home/HomePageViewController.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Common/Controllers/WebPageController.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace web_page_test {
namespace {

using framework_test::FrameworkTest;

// Keeps the two hosts, the toast hook and the home screen in place for the whole test, so the
// tests only push screens and look at the results.
class WebPageTest : public FrameworkTest {
 protected:
  // The base set-up runs first, and the host settings are in place before a screen exists. The
  // home screen comes last; it is the one controller left when the back item closes a page.
  void SetUp() override {
    FrameworkTest::SetUp();
    base::Settings::set("api_base", base::Value("https://help.example"));
    base::Settings::set("download_host", base::Value("http://127.0.0.1:8080"));
    // The call returns the presenter it replaces, which is kept for TearDown. The lambda holds
    // this, so it must not stay installed after the fixture is gone.
    saved_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
    StandInScreen::registerStandIns();
    home_ = std::dynamic_pointer_cast<BaseViewController>(
        base::Class::named(HomePageViewController::kClassName)->createInstance());
    show(home_);
  }
  void TearDown() override {
    // Closing one alert can bring up the next, so this loops until none is current and settles
    // after each tap.
    while (ui::AlertPresenter::currentAlert()) {
      ui::AlertPresenter::tapAlertButton(0);
      settle();
    }
    ResourceHandler::setToastPresenter(std::move(saved_));
    // The home screen is released before the base class takes its surroundings down, and the
    // settings are reset after that.
    home_.reset();
    FrameworkTest::TearDown();
    base::Settings::reset();
  }

  // A page screen as a page's link opens it: created by name, given the link's arguments.
  std::shared_ptr<WebPageController> openByName(const base::Value& json) {
    // Creation by name yields a general object, so the cast also checks that the name is
    // registered for a page screen.
    auto screen = std::dynamic_pointer_cast<WebPageController>(base::Class::named("WebPageController")->createInstance());
    EXPECT_NE(nullptr, screen);
    // The arguments go in before the push, so the screen has its address and title by the time it
    // is shown.
    screen->initWithJS(json);
    nav_->pushViewController(screen, true);
    settle();
    return screen;
  }
  // Hands the left bar item straight to the screen's handler instead of sending a touch. The
  // static_cast relies on that item being a TabrinBarActionItem.
  void tapBack(HelpInfoWebContainer& screen) {
    screen.handleTabrinBarActionItem(
        *static_cast<TabrinBarActionItem*>(screen.tabrinNavigationItem()->leftBarItem().get()));
    settle();
  }
  // Reads and closes alerts in the order they appear, each as "title|message", so an alert without
  // a title starts with "|". It empties the queue: a second call returns just the alerts raised
  // since the first.
  std::vector<std::string> alertMessages() {
    std::vector<std::string> out;
    while (auto alert = ui::AlertPresenter::currentAlert()) {
      auto* view = dynamic_cast<ui::AlertView*>(alert.get());
      // An alert of another class becomes "?", which makes a comparison fail visibly instead of
      // dropping the alert.
      out.push_back(view ? view->title() + "|" + view->message() : "?");
      ui::AlertPresenter::tapAlertButton(0);
      settle();
    }
    return out;
  }

  std::shared_ptr<BaseViewController> home_;
  // Filled by the presenter installed in SetUp; its second argument, a bool, is ignored. Tests
  // that check toasts in a loop clear it in each round.
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter saved_;
};

TEST_F(WebPageTest, APageLinkOpensThePageScreenByNameWithItsArguments) {
  base::Value json = base::Value::dictionary();
  json.set("url", "https://help.example/rules.html");
  json.set("title", "活动规则");
  auto screen = openByName(json);
  EXPECT_EQ("活动规则", screen->tabrinNavigationBar()->titleLabel()->text());
  auto* page = screen->webview()->headlessEngine();
  ASSERT_NE(nullptr, page);
  // Stops the test here if nothing was loaded, because the next lines index the first load.
  ASSERT_EQ(1u, page->loads().size());
  EXPECT_EQ("https://help.example/rules.html", page->loads()[0].url);
  EXPECT_DOUBLE_EQ(30, page->loads()[0].timeoutInterval);
  EXPECT_TRUE(screen->webview()->scalesPageToFit());
  EXPECT_EQ(screen, screen->webview()->delegate());
  // Without "fullContent": inside the content area, its corners rounded.
  EXPECT_EQ(screen->contentView()->contentArea(), screen->webview()->frame());
  EXPECT_DOUBLE_EQ(8, screen->webview()->layer().cornerRadius());
  EXPECT_TRUE(screen->webview()->clipsToBounds());

  // The same dictionary is used again, so address and title stay as they were and the changed
  // frame and corners come from this one key.
  json.set("fullContent", true);
  auto full = openByName(json);
  EXPECT_EQ(full->contentView()->bounds(), full->webview()->frame());
  EXPECT_DOUBLE_EQ(0, full->webview()->layer().cornerRadius());

  // No usable address: no page.
  auto none = openByName(base::Value::dictionary());
  EXPECT_TRUE(none->webview()->headlessEngine()->loads().empty());
}

// The arguments are a page's: the screen loads only a page the app shows in its own engine,
// never one it would hand to the desktop's browser or a URL of another kind.
TEST_F(WebPageTest, APageScreenOpenedByAPageLoadsOnlyPagesOfTheAppsHosts) {
  // One address per row, with whether it may load. Scheme, host and port all count: the API host
  // passes over https on its default port but not over http or on port 444. The number 7 stands
  // for an argument that is not a string.
  struct Case {
    base::Value url;
    bool loads;
  } cases[] = {
      {base::Value("https://help.example/pages/campus/guide.html"), true},  // the API host
      {base::Value("http://127.0.0.1:8080/rules/grade.html"), true},        // the download host
      {base::Value("http://help.example/pages/campus/guide.html"), false},   // the API host, no TLS
      {base::Value("https://help.example:444/pages/a.html"), false},         // another port
      {base::Value("https://elsewhere.example/"), false},                    // the desktop's browser's
      {base::Value("javascript:alert(1)"), false},
      {base::Value("file:///etc/passwd"), false},
      {base::Value("tabringet://friend"), false},
      {base::Value(7), false},
  };
  for (const auto& c : cases) {
    // description() also gives a text for the row whose value is a number, so a failure there can
    // still be told apart.
    SCOPED_TRACE(c.url.description());
    auto screen = openByName(base::Value::dictionary({{"url", c.url}, {"title", base::Value("页面")}}));
    const auto& loads = screen->webview()->headlessEngine()->loads();
    // Has to stop the test on a mismatch, since loads[0] is read below. Refused addresses must
    // leave the list empty, not merely fail later.
    ASSERT_EQ(loads.size(), c.loads ? 1u : 0u);
    if (c.loads) {
      EXPECT_EQ(loads[0].url, c.url.stringValue());
    }
    // Checked for refused addresses too: the screen still opens and shows its title, only without
    // a page.
    EXPECT_EQ("页面", screen->tabrinNavigationBar()->titleLabel()->text());
  }
}

// Both rounds walk from a to b to c. With page back on, two taps return to b and then a, and the
// third leaves the screen. With it off, the first tap leaves from c.
TEST_F(WebPageTest, TheBackItemStepsBackInsideThePageOnlyWhenAsked) {
  for (bool pageBack : {true, false}) {
    SCOPED_TRACE(pageBack);
    auto screen = base::make<HelpInfoWebContainer>();
    screen->setUrlStr("https://help.example/a");
    screen->setEnablePageBack(pageBack);
    nav_->pushViewController(screen, true);
    settle();
    auto* page = screen->webview()->headlessEngine();
    ASSERT_TRUE(page->clickLink("https://help.example/b"));
    settle();
    ASSERT_TRUE(page->clickLink("https://help.example/c"));
    settle();
    if (pageBack) {
      tapBack(*screen);
      EXPECT_EQ("https://help.example/b", screen->webview()->request().url);
      tapBack(*screen);
      EXPECT_EQ("https://help.example/a", screen->webview()->request().url);
      EXPECT_EQ(screen, nav_->topViewController());
    }
    // The tap both rounds share: either the history is used up by now or it is not consulted. One
    // controller left means only the home screen remains.
    tapBack(*screen);
    EXPECT_EQ(1u, nav_->viewControllers().size());
  }
}

// The look is applied on being added to a superview, not at creation. That is why colours are set
// first and read after addSubview.
TEST_F(WebPageTest, TheWebViewIsTransparentEachTimeItIsAddedAndAnswersTheRoot) {
  auto web = TabrinWebView::create(gfx::Rect(0, 0, 100, 100));
  // A new web view has the root controller as its delegate before any screen sets its own.
  EXPECT_EQ(Global::getController(), web->delegate());
  auto backdrop = ui::View::create(gfx::Rect(0, 0, 10, 10));
  auto shadow = ui::ImageView::create(gfx::Rect(0, 0, 5, 5));
  backdrop->setBackgroundColor(gfx::Color::gray());
  backdrop->addSubview(shadow);
  web->addSubview(backdrop);
  // White is set on purpose, so that a clear background afterwards can only come from the adding.
  web->setBackgroundColor(gfx::Color::white());
  window_->addSubview(web);
  EXPECT_EQ(gfx::Color::clear(), web->backgroundColor());
  EXPECT_FALSE(web->isOpaque());
  EXPECT_EQ(gfx::Color::clear(), backdrop->backgroundColor());
  EXPECT_TRUE(shadow->isHidden());
  auto* scroll = dynamic_cast<ui::ScrollView*>(web->scrollView());
  // The indicator is checked only when the cast yields a ScrollView.
  if (scroll) {
    EXPECT_FALSE(scroll->showsVerticalScrollIndicator());
  }
  // Removed, it keeps its look; added again, the look comes back.
  web->removeFromSuperview();
  EXPECT_EQ(gfx::Color::clear(), web->backgroundColor());
  // Coloured once more, because after the removal the view is still clear and the second add would
  // otherwise prove nothing.
  web->setBackgroundColor(gfx::Color::white());
  window_->addSubview(web);
  EXPECT_EQ(gfx::Color::clear(), web->backgroundColor());
}

// The order matters: the alert about missing hardware can be seen only before the "sms" handler is
// registered. Once it is, a missing number or a missing text is enough to end the request without
// alert or composer.
TEST_F(WebPageTest, APageSmsWithoutTheDeviceOrWithoutArgumentsOpensNoComposer) {
  auto screen = base::make<HelpInfoWebContainer>();
  nav_->pushViewController(screen, true);
  settle();
  // No "sms" handler: the device cannot send texts, whatever the arguments.
  screen->webview()->showMessageComposeViewController("", "");
  settle();
  EXPECT_EQ((std::vector<std::string>{"警告|硬件不支持"}), alertMessages());
  ui::Application::sharedApplication().registerURLHandler("sms", [](const std::string&) { return true; });
  screen->webview()->showMessageComposeViewController("", "来玩");
  screen->webview()->showMessageComposeViewController("13800001111", "");
  settle();
  EXPECT_TRUE(alertMessages().empty());
  EXPECT_EQ(nullptr, nav_->presentedViewController());
}

// Goes through the whole exchange twice, first cancelling and then sending, with the handler
// recording each URL it is given.
TEST_F(WebPageTest, APageSmsGoesOutThroughTheComposerOverTheVisibleScreen) {
  std::vector<std::string> sent;
  ui::Application::sharedApplication().registerURLHandler("sms", [&](const std::string& url) {
    sent.push_back(url);
    return true;
  });
  auto screen = base::make<HelpInfoWebContainer>();
  nav_->pushViewController(screen, true);
  settle();
  for (bool send : {false, true}) {
    SCOPED_TRACE(send);
    toasts_.clear();
    screen->webview()->showMessageComposeViewController("13800001111", "一起来 & 玩");
    settle();
    // Reading the notice also taps it away, so the composer is looked up after this line.
    EXPECT_EQ((std::vector<std::string>{"|此处发送信息,运营商可能会收取相关费用"}), alertMessages());
    auto composer = std::dynamic_pointer_cast<ui::MessageComposeViewController>(nav_->presentedViewController());
    ASSERT_NE(nullptr, composer);
    EXPECT_EQ((std::vector<std::string>{"13800001111"}), composer->recipients());
    EXPECT_EQ("一起来 & 玩", composer->bodyView().text());
    ASSERT_TRUE(driver_->tap(send ? composer->sendButton() : composer->cancelButton()));
    settle();
    EXPECT_EQ(nullptr, nav_->presentedViewController());
    // Cancelling must leave no toast. The clear at the start of the round keeps one round's toast
    // out of the other.
    EXPECT_EQ(send ? std::vector<std::string>{HelpInfoWebContainer::kSentToast} : std::vector<std::string>{},
              toasts_);
  }
  // One URL after both rounds shows that cancelling sent nothing.
  ASSERT_EQ(1u, sent.size());
  // The text is percent-encoded as UTF-8, so "一" becomes %E4%B8%80. The space becomes %20 and "&"
  // becomes %26, which keeps the ampersand from ending the body parameter.
  EXPECT_EQ("sms:13800001111?body=%E4%B8%80%E8%B5%B7%E6%9D%A5%20%26%20%E7%8E%A9", sent[0]);
}

}  // namespace
}  // namespace web_page_test
