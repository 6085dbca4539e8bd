// Pages drawn by the real engine inside the app's own screens: the terms page (使用须知) shows
// the agreement bundled with the app, with nothing fetched and no file URL loaded; a festival
// pop-up shows a server's HTML text (its colours and blocks) over its panel, fitted to the
// text's height, its links going nowhere. Probed in the drawn pixels. Real time, waits for the
// engine's frames with generous ceilings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/Application.h"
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
#include "tests/UI/ControlsTestSupport.h"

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

}  // namespace
}  // namespace engine_pages_test
