// The app's own pages drawn by the real engine: the terms page (使用须知) shows the agreement
// bundled with the app, probed in the drawn pixels, with nothing fetched and no file URL
// loaded. Real time, waits for the engine's frames with generous ceilings.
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
#include "UI/Login/ItemPrivateController.h"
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

}  // namespace
}  // namespace engine_pages_test
