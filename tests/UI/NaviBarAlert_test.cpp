/*
 * Shows a titled alert box over the test window and checks its layout, the ways it closes, its
 * hold on a controller and its rendered colours. make() builds the alert from a plain content
 * view, shows it and advances the clock past the opening, so tests start from a box at rest.
 * Whether an alert is showing is asked of the class, not of one alert, so each dismissal has to
 * run out before the next alert is opened. The controller test creates its alert itself and never
 * shows it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ViewController.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "tests/UI/ControlsTestSupport.h"

namespace navi_bar_alert_test {
namespace {

using controls_test::ControlsTest;

class NaviBarAlertTest : public ControlsTest {
 protected:
  void TearDown() override {
    // This has to come before the base class takes down what the pending dismissals still run on.
    env_.fastForwardBy(1);  // let dismissals finish
    ControlsTest::TearDown();
  }
  // The button and title are set before show(), so the first layout already counts them. The clock
  // is then moved 0.3 s on to let the opening finish.
  std::shared_ptr<NaviBarAlertView> make(double contentHeight, bool showButton) {
    auto content = ui::View::create(gfx::Rect(0, 0, NaviBarAlertView::defautlWidth(), contentHeight));
    auto alert = NaviBarAlertView::create(window_->bounds(), content);
    alert->setShowButton(showButton);
    alert->setNaviBarTitle("升级成功啦!");
    alert->show();
    env_.fastForwardBy(0.3);
    return alert;
  }
};

TEST_F(NaviBarAlertTest, BoxIsBarPlusContentCentredBelowTheStatusBar) {
  // The bar's 55.5 and the content's 200 make 255.5, and the confirm button adds a strip of 50.
  struct Case {
    bool showButton;
    double height;
  };
  for (const Case c : {Case{false, 255.5}, Case{true, 305.5}}) {
    SCOPED_TRACE(c.showButton);
    auto alert = make(200, c.showButton);
    // The box is centred in the height left under the 20-point status bar. On a 480-point screen
    // the lower box would start at (480 - 20 - 255.5) / 2 + 20 = 122.25.
    const double top = (gfx::Screen::height() - 20 - c.height) / 2 + 20;
    EXPECT_EQ(gfx::Rect(10, top, 300, c.height), alert->alert()->frame());
    EXPECT_EQ(gfx::Rect(0, 0, 300, 55.5), alert->tabrinNavigationBar().frame());
    EXPECT_EQ(gfx::Rect(0, 55.5, 300, c.height - 55.5), alert->tabrinContentView().frame());
    EXPECT_EQ(gfx::Rect(0, 0, 300, 55.5), alert->naviTitleLabel().frame());
    EXPECT_EQ("升级成功啦!", alert->naviTitleLabel().text());
    // The button starts right under the 200-point content, with margins of 17 on both sides (17 +
    // 266 + 17 = 300) and 15 points left below it. When switched off, it has an empty frame.
    EXPECT_EQ(c.showButton ? gfx::Rect(17, 200, 266, 35) : gfx::Rect(),
              alert->confirmButton().frame());
    EXPECT_EQ(&alert->tabrinContentView(), alert->contentView()->superview());
    EXPECT_TRUE(alert->tabrinContentView().showUpLink());
    alert->dismissView();
    env_.fastForwardBy(0.31);
  }
}

TEST_F(NaviBarAlertTest, ConfirmClosesAndBackgroundTapOutsideClosesToo) {
  auto alert = make(120, true);
  EXPECT_EQ("确定", alert->confirmButton().titleForState(ui::kControlStateNormal));
  driver_->tap(alert->confirmButton());
  // The class stops reporting an alert at the tap itself; leaving the window takes until the
  // closing has run.
  EXPECT_FALSE(BaseAlertView::isShow());
  env_.fastForwardBy(0.31);
  EXPECT_EQ(nullptr, alert->window());

  auto plain = make(120, false);
  // A tap inside the content keeps it; one outside the box closes it.
  const gfx::Rect box = plain->alert()->frame();
  driver_->tap(gfx::Point(box.midX(), box.maxY() - 10));
  EXPECT_TRUE(BaseAlertView::isShow());
  driver_->tap(gfx::Point(box.midX(), box.maxY() + 10));
  EXPECT_FALSE(BaseAlertView::isShow());
}

TEST_F(NaviBarAlertTest, KeepsTheControllerWhoseViewItShows) {
  auto controller = base::make<ui::ViewController>();
  controller->view()->setFrame(gfx::Rect(0, 0, 300, 80));
  std::weak_ptr<ui::ViewController> watch = controller;
  // The controller is moved in, so the alert holds the one strong reference and the weak pointer
  // shows exactly how long it keeps it.
  auto alert = NaviBarAlertView::create(window_->bounds(), std::move(controller));
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(watch.lock()->view().get(), alert->contentView());
  // The alert is never shown here, so layout has to be asked for before the box has a frame.
  alert->layoutIfNeeded();
  EXPECT_EQ(55.5 + 80, alert->alert()->frame().height());
  alert.reset();
  EXPECT_TRUE(watch.expired());
}

TEST_F(NaviBarAlertTest, RendersBarPanelAndButton) {
  // Null selects the real measurer for this test, as the title's ink is looked for in the picture.
  gfx::ScopedTextMeasurer realText(nullptr);
  auto alert = make(120, true);
  auto image = controls_test::renderScreen("navibar-alert");
  ASSERT_TRUE(image);
  // The corner lies outside the box, where the backdrop darkens the window.
  EXPECT_LT(controls_test::probe(*image, 2, 2).r, 110);  // the dimmed rim
  const gfx::Rect title = alert->naviTitleLabel().convertRectToView(alert->naviTitleLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, title, 255, 255, 255, 30));
  const gfx::Rect button = alert->confirmButton().convertRectToView(alert->confirmButton().bounds(), nullptr);
  // Probed 4 points in from the left edge, to read the button's fill and not its title.
  EXPECT_TRUE(controls_test::probe(*image, button.minX() + 4, button.midY()).near(0x42, 0x83, 0x42, 20))
      << controls_test::probe(*image, button.minX() + 4, button.midY());
}

}  // namespace
}  // namespace navi_bar_alert_test
