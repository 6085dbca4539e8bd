// Pages drawn by the real engine inside the app's own screens: the terms page (使用须知) shows
// the agreement bundled with the app, with nothing fetched and no file URL loaded; a festival
// pop-up shows a server's HTML text (its colours and blocks) over its panel, fitted to the
// text's height, its links going nowhere. Probed in the drawn pixels. Real time, waits for the
// engine's frames with generous ceilings. The outside services' sign-in pages, as the demo
// server gives them, fit the phone's screen in each service's colour, their fields and button
// above the app's keyboard.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Kit/WpeWebEngine.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Login/ItemPrivateController.h"
#include "UI/RiceDumpling/Views/RiceGift.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tools/demo-server/DemoServer.h"

namespace engine_pages_test {
namespace {

class EnginePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ui::WpeWebEngine::isAvailable()) << ui::WpeWebEngine::unavailableReason();
    ui::Application::resetForTesting();
    Global::resetForTesting();
    ui::WebView::setEngineFactory([] { return std::make_unique<ui::WpeWebEngine>(); });
    window_ = ui::Window::create(gfx::Screen::bounds());
    window_->setBackgroundColor(gfx::Color::white());
    window_->makeKeyAndVisible();
    nav_ = TabrinNavigationController::create(base::make<BaseTabrinController>());
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
  }
  void TearDown() override {
    if (window_) window_->setRootViewController(nullptr);
    nav_.reset();
    window_.reset();
    ui::WebView::setEngineFactory(nullptr);
    Global::resetForTesting();
    ui::Application::resetForTesting();
  }
  bool waitFor(const std::function<bool()>& what) { return env_.runUntil(what, base::test::waitCeiling(30)); }
  static bool drawn(ui::WebView& web) {
    auto* engine = dynamic_cast<ui::WpeWebEngine*>(web.engine());
    return engine && engine->hasFrame();
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

// The agreement's heading and paragraphs are drawn inside the page's frame, dark on the page's
// white; the inset around the page is the screen's own backdrop.
TEST_F(EnginePagesTest, TheTermsPageShowsTheBundledAgreement) {
  auto terms = base::make<ItemPrivateController>();
  nav_->pushViewController(terms, false);
  window_->layoutIfNeeded();
  auto web = terms->currentWebView();
  ASSERT_TRUE(web);
  ASSERT_TRUE(waitFor([&] { return !web->isLoading() && drawn(*web); })) << "the page loads and draws";
  const gfx::Rect page = web->convertRectToView(web->bounds(), nullptr);
  std::shared_ptr<gfx::Image> shot;
  // The first frame may still be the blank before the text: the text is there in a later one.
  EXPECT_TRUE(waitFor([&] {
    shot = controls_test::renderScreen("terms-page-engine");
    return shot && controls_test::hasInk(*shot, gfx::Rect(page.minX(), page.minY(), page.width(), 60), 0, 0, 0, 60);
  })) << "the heading is drawn";
  ASSERT_TRUE(shot);
  // Paragraph text further down, and the page's white between the lines.
  EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(page.minX(), page.minY() + 60, page.width(), 200), 0, 0, 0, 60));
  EXPECT_TRUE(controls_test::probe(*shot, page.maxX() - 4, page.maxY() - 4).near(255, 255, 255, 8));
  EXPECT_EQ(web->request().url, "") << "the page has no address of its own";
}

// The reward pop-up's text: a red block 120 points high and a blue link under it, drawn on the
// panel; the text block takes the page's height once loaded, and the link is refused.
TEST_F(EnginePagesTest, AFestivalPopupShowsTheServersHtmlFittedToItsHeight) {
  const std::string desc =
      "<div style='height:120px;background:#ff0000'></div>"
      "<a href='https://example.invalid/prize' style='display:block;height:40px;background:#0000ff'>看看</a>";
  const gfx::Rect screen = gfx::Screen::bounds();
  auto popup = RiceGift::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20),
                                base::Value::dictionary({{"type", base::Value(1)},
                                                         {"base", base::Value::dictionary({{"desc", base::Value(desc)}})}}));
  popup->show();
  TabrinWebView* lab = popup->lab();
  ASSERT_TRUE(lab);
  ASSERT_TRUE(waitFor([&] { return !lab->isLoading() && drawn(*lab) && lab->frame().height() == 160; }))
      << "the text block fits the page: " << lab->frame().height();
  EXPECT_EQ(popup->bottomBgVew()->frame().height(), RiceActivityView::panelHeightForTextHeight(160));
  const gfx::Rect text = lab->convertRectToView(lab->bounds(), nullptr);
  std::shared_ptr<gfx::Image> shot;
  EXPECT_TRUE(waitFor([&] {
    shot = controls_test::renderScreen("festival-popup-engine");
    return shot && controls_test::probe(*shot, text.midX(), text.minY() + 60).near(255, 0, 0, 16) &&
           controls_test::probe(*shot, text.midX() + 60, text.minY() + 140).near(0, 0, 255, 16);
  })) << "the red block and the blue link are drawn in the text block";
  // A tapped link of the text is refused; the page stays.
  EXPECT_FALSE(popup->shouldStartLoadWithRequest(*lab, ui::WebRequest{"https://example.invalid/prize", {}, 60},
                                                 ui::WebNavigationType::LinkClicked));
  EXPECT_EQ(lab->request().url, "");
}

// A number the page's script gives.
double pageNumber(ui::WebView& web, const std::string& script) {
  return std::strtod(web.stringByEvaluatingJavaScriptFromString(script).c_str(), nullptr);
}

// The box of the page's element `element` (a script naming it) in the web view's points.
gfx::Rect pageBox(ui::WebView& web, const std::string& element) {
  const std::string e = "(" + element + ").getBoundingClientRect()";
  return gfx::Rect(pageNumber(web, e + ".left"), pageNumber(web, e + ".top"), pageNumber(web, e + ".width"),
                   pageNumber(web, e + ".height"));
}

// Each service's page on the sign-in screen: no wider than the screen, its header in the
// service's colour with its white mark, a row across the form for each field with its label
// beside it, the button across it too. A finger on the password field brings the keyboard up
// over a screen that stays where it is: the field and the button are above the keyboard.
TEST_F(EnginePagesTest, TheOutsideSignInPagesAreAPhonesPageWithTheFieldsAboveTheKeyboard) {
  char folder[] = "/tmp/tabrin-signin-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = -1;
  options.certDir = folder;
  demo::DemoServer server(options);
  ASSERT_TRUE(server.start());
  base::Settings::set("extra_ca_file", base::Value(server.caCertPath()));
  int keyboardsUp = 0;
  auto observer = base::NotificationCenter::defaultCenter().addObserver(
      {}, ui::kKeyboardDidShowNotification, nullptr, [&](const base::Notification&) { ++keyboardsUp; });
  const std::string callback = server.apiBase() + "/outside/callback.html";
  const struct {
    const char* name;
    int weiboType;
    const char* path;
    int r, g, b;  // the service's colour
  } kCases[] = {
      {"qq", 1, "/outside/qq/moc2/authorize?response_type=token&", 0x16, 0x77, 0xc9},
      {"sina", 2, "/outside/sina/oauth2/authorize?response_type=code&display=mobile&", 0xd8, 0x1e, 0x2c},
      {"renren", 3, "/outside/renren/oauth/authorize?response_type=token&", 0x1f, 0x5f, 0xa8},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto page = base::make<WeiboAuthorizeController>(c.weiboType);
    page->setServerURL(server.apiBase() + "/outside/");
    page->setAppRedirectURI(callback);
    page->setExpectedState("s1");
    page->setRequestURLString(server.apiBase() + c.path + "client_id=demo&state=s1&redirect_uri=" + callback);
    nav_->pushViewController(page, false);
    window_->layoutIfNeeded();
    auto web = page->currentWebView();
    ASSERT_TRUE(web);
    ASSERT_TRUE(waitFor([&] { return !web->isLoading() && drawn(*web); }));
    ASSERT_TRUE(waitFor([&] { return pageNumber(*web, "document.querySelectorAll('input[name=p]').length") == 1; }));
    const double width = web->bounds().width();
    EXPECT_LE(pageNumber(*web, "document.documentElement.scrollWidth"), width) << "nothing wider than the screen";
    EXPECT_EQ(pageNumber(*web, "window.innerWidth"), width) << "laid out at the screen's width";
    const std::string rows = "document.querySelectorAll('label')";
    const gfx::Rect accountRow = pageBox(*web, rows + "[0]"), passwordRow = pageBox(*web, rows + "[1]");
    const gfx::Rect passwordLabel = pageBox(*web, rows + "[1].querySelector('span')");
    const gfx::Rect password = pageBox(*web, "document.querySelector('input[name=p]')");
    const gfx::Rect grant = pageBox(*web, "document.querySelector('button[value=grant]')");
    const gfx::Rect header = pageBox(*web, "document.querySelector('header')");
    for (const gfx::Rect& row : {accountRow, passwordRow, grant}) {
      EXPECT_GE(row.width(), width * 0.85) << "across the form";
      EXPECT_GE(row.height(), 40) << "a finger's height";
    }
    EXPECT_GE(passwordRow.minY(), accountRow.maxY()) << "the password on a row of its own";
    EXPECT_TRUE(passwordRow.contains(password) && passwordRow.contains(passwordLabel)) << "the label in the field's row";
    EXPECT_GE(password.minX(), passwordLabel.maxX()) << "beside its label";
    EXPECT_GE(grant.minY(), passwordRow.maxY());
    // Every word of the page reads on its ground, the fields' placeholders too.
    for (const auto& fault : lookcheck::pageTextFaults(*web)) ADD_FAILURE() << fault.what;
    const gfx::Rect onScreen = web->convertRectToView(web->bounds(), nullptr);
    std::shared_ptr<gfx::Image> shot;
    EXPECT_TRUE(waitFor([&] {
      shot = controls_test::renderScreen(std::string("outside-sign-in-page-") + c.name);
      return shot && controls_test::probe(*shot, onScreen.minX() + 8, onScreen.minY() + header.maxY() - 4).near(c.r, c.g, c.b, 8);
    })) << "the header in the service's colour";
    ASSERT_TRUE(shot);
    EXPECT_TRUE(controls_test::hasInk(*shot, gfx::Rect(onScreen.minX(), onScreen.minY() + header.minY() + 8, width, 40),
                                      255, 255, 255, 20))
        << "the white mark and title on the header";

    // Typing the password, the keyboard leaves the field and the button in sight, and the
    // screen does not move for it.
    const double keyboardTop = ui::Keyboard::shownFrame().y();
    EXPECT_LE(onScreen.minY() + grant.maxY(), keyboardTop) << "the button above the keyboard";
    const int before = keyboardsUp;
    ui::TouchDriver finger(window_);
    finger.tap(gfx::Point(onScreen.minX() + password.midX(), onScreen.minY() + password.midY()));
    ASSERT_TRUE(waitFor([&] { return web->pageFieldFocused() && keyboardsUp > before; }));
    EXPECT_EQ(window_->bounds().origin.y, 0) << "the screen stays where it is";
    controls_test::renderScreen(std::string("outside-sign-in-page-") + c.name + "-typing");
    ui::Keyboard::shared().dismiss();
    ASSERT_TRUE(waitFor([&] { return !ui::Keyboard::shared().isVisible() && window_->bounds().origin.y == 0; }));
    nav_->popViewControllerAnimated(false);
    window_->layoutIfNeeded();
  }
  observer.reset();
  base::Settings::set("extra_ca_file", base::Value());
  server.stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace engine_pages_test
