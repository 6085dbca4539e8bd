#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/ViewAnimation.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace base_alert_test {
namespace {

using controls_test::ControlsTest;

// A pop-up with a 200-point box at (60, 140) holding one button.
class BoxAlert : public BaseAlertView {
 public:
  explicit BoxAlert(bool withBox) : BaseAlertView(gfx::Screen::bounds()), withBox_(withBox) {}
  void didInit() override {
    BaseAlertView::didInit();
    if (!withBox_) return;
    auto box = ui::View::create(gfx::Rect(60, 140, 200, 200));
    box->setBackgroundColor(gfx::Color::white());
    button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 10, 80, 40));
    button->addTarget({}, [this](ui::Control&) { ++buttonTaps; }, ui::kControlEventTouchUpInside);
    box->addSubview(button);
    addSubview(box);
    setAlert(box);
  }
  bool shouldObserveKeyboard() const override { return observesKeyboard; }

  std::shared_ptr<ui::Button> button;
  int buttonTaps = 0;
  bool observesKeyboard = true;

 private:
  bool withBox_;
};

class BaseAlertTest : public ControlsTest {
 protected:
  void TearDown() override {
    ui::Keyboard::shared().resetForTesting();
    env_.fastForwardBy(1);  // let dismissals finish
    ControlsTest::TearDown();
  }
  static std::shared_ptr<BoxAlert> make(bool withBox = true) { return base::make<BoxAlert>(withBox); }
  static bool onScreen(const BaseAlertView& alert) { return alert.window() != nullptr; }
  void tap(double x, double y) { driver_->tap(gfx::Point(x, y)); }
};

TEST_F(BaseAlertTest, OnlyOnePopUpShowsUntilItStartsLeaving) {
  auto first = make();
  auto second = make();
  first->show();
  EXPECT_TRUE(BaseAlertView::isShow());
  EXPECT_EQ(window_.get(), first->background()->superview());
  EXPECT_EQ(first->background(), first->superview());
  EXPECT_EQ(window_->bounds(), first->background()->frame());
  second->show();
  EXPECT_FALSE(onScreen(*second));

  first->dismissView();
  EXPECT_FALSE(BaseAlertView::isShow());
  EXPECT_TRUE(onScreen(*first));  // still shrinking
  second->show();
  EXPECT_TRUE(onScreen(*second));
  env_.fastForwardBy(0.31);
  EXPECT_FALSE(onScreen(*first));
  EXPECT_TRUE(onScreen(*second));

  // A pop-up that never showed does not clear the flag when it goes.
  make().reset();
  EXPECT_TRUE(BaseAlertView::isShow());
  second.reset();  // removed from the screen only by its dismissal: still shown
  EXPECT_TRUE(BaseAlertView::isShow());
}

TEST_F(BaseAlertTest, BackgroundTapsCloseOnlyOutsideTheBox) {
  struct Case {
    const char* where;
    double x, y;
    bool closes;
  };
  const Case cases[] = {
      {"inside the box", 160, 240, false},
      {"on the box's left edge", 60, 240, true},
      {"on the box's top edge", 160, 140, true},
      {"outside the box", 20, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    auto alert = make();
    alert->show();
    env_.fastForwardBy(0.3);
    tap(c.x, c.y);
    EXPECT_EQ(c.closes, !BaseAlertView::isShow());
    env_.fastForwardBy(0.31);
    EXPECT_EQ(c.closes, !onScreen(*alert));
    if (!c.closes) alert->dismissView();
    env_.fastForwardBy(0.31);
  }
}

TEST_F(BaseAlertTest, ButtonTapsReachTheButtonAndNeverTheBackground) {
  auto alert = make();
  alert->show();
  env_.fastForwardBy(0.3);
  tap(60 + 10 + 40, 140 + 10 + 20);
  EXPECT_EQ(1, alert->buttonTaps);
  EXPECT_TRUE(BaseAlertView::isShow());
}

// A strip window above the app's (the status bar's notice strip) is up when the pop-up comes: the
// shade still covers the app's whole screen, and a finger outside the box, delivered to the
// window the screen shows there as the desktop does, reaches nothing behind the pop-up.
TEST_F(BaseAlertTest, APopUpShownUnderAStripWindowStillHoldsEveryTouch) {
  auto strip = ui::Window::create(gfx::Rect(0, 0, gfx::Screen::kWidth, 20));
  strip->setWindowLevel(ui::kWindowLevelStatusBar);
  strip->setClipsToBounds(true);
  auto& app = ui::Application::sharedApplication();
  app.setWindowVisible(strip, true);
  int behindTaps = 0;
  auto behind = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 40, 320, 80));
  behind->addTarget({}, [&](ui::Control&) { ++behindTaps; }, ui::kControlEventTouchUpInside);
  window_->addSubview(behind);

  auto alert = make();
  alert->show();
  env_.fastForwardBy(0.3);
  ASSERT_NE(nullptr, alert->background());
  EXPECT_EQ(window_.get(), alert->window());
  EXPECT_EQ(window_->bounds(), alert->background()->frame());
  const auto fingerAt = [&](double x, double y) {
    const gfx::Point point(x, y);
    auto target = app.windowAtScreenPoint(point);
    ASSERT_NE(nullptr, target);
    ui::TouchDriver(target).tap(target->convertPointFromScreen(point));
  };
  fingerAt(60 + 10 + 40, 140 + 10 + 20);  // the box's button
  EXPECT_EQ(1, alert->buttonTaps);
  fingerAt(160, 80);  // outside the box, over the button behind
  EXPECT_EQ(0, behindTaps);
  EXPECT_FALSE(BaseAlertView::isShow());

  // The call card's alert goes over the app's screen too.
  auto card = TabrinAlertView::create("来电", "对讲", {"接听"});
  card->show();
  EXPECT_EQ(window_.get(), card->window());
  card->dismissAnimated(false);
  app.setWindowVisible(strip, false);
  behind->removeFromSuperview();
}

TEST_F(BaseAlertTest, WithoutABoxEveryBackgroundTapCloses) {
  auto alert = make(false);
  alert->show();
  tap(160, 240);
  EXPECT_FALSE(BaseAlertView::isShow());
}

TEST_F(BaseAlertTest, TapWhileTheKeyboardIsUpOnlyHidesTheKeyboard) {
  for (bool observes : {true, false}) {
    SCOPED_TRACE(observes);
    auto field = ui::TextField::create(gfx::Rect(10, 30, 200, 30));
    window_->addSubview(field);
    auto alert = make();
    alert->observesKeyboard = observes;
    alert->show();
    field->becomeFirstResponder();
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    tap(20, 100);
    if (observes) {
      EXPECT_FALSE(ui::Keyboard::shared().isVisible());
      EXPECT_TRUE(BaseAlertView::isShow());
      tap(20, 100);
    }
    EXPECT_FALSE(BaseAlertView::isShow());
    field->resignFirstResponder();
    field->removeFromSuperview();
    env_.fastForwardBy(0.5);
  }
}

TEST_F(BaseAlertTest, RemoveNotificationClosesEveryPopUpAndLetsTouchesThrough) {
  auto shown = make();
  auto waiting = make();
  shown->show();
  shown->ignorInteractionEvents();
  auto& app = ui::Application::sharedApplication();
  EXPECT_TRUE(app.isIgnoringInteractionEvents());
  base::NotificationCenter::defaultCenter().post(BaseAlertView::kRemoveAlertViewNotification);
  EXPECT_FALSE(app.isIgnoringInteractionEvents());
  EXPECT_FALSE(BaseAlertView::isShow());
  env_.fastForwardBy(0.31);
  EXPECT_FALSE(onScreen(*shown));
  EXPECT_FALSE(onScreen(*waiting));
}

// The notification reaches every live pop-up; each ends only the block of touches it began, so
// a block held elsewhere (another screen's wait) is not ended by a second pop-up, nor by a pop-up
// whose own block ended before.
TEST_F(BaseAlertTest, EachPopUpEndsOnlyTheBlockItBegan) {
  auto& app = ui::Application::sharedApplication();
  auto waiting = make();
  auto other = make();
  auto ended = make();
  app.beginIgnoringInteractionEvents();  // held by someone else
  waiting->show();
  waiting->ignorInteractionEvents();
  waiting->ignorInteractionEvents();  // one pop-up, one block
  ended->ignorInteractionEvents();
  ended->endInteractionBlock();
  base::NotificationCenter::defaultCenter().post(BaseAlertView::kRemoveAlertViewNotification);
  EXPECT_TRUE(app.isIgnoringInteractionEvents()) << "the other block holds";
  app.endIgnoringInteractionEvents();
  EXPECT_FALSE(app.isIgnoringInteractionEvents());
  env_.fastForwardBy(0.31);

  // A pop-up that goes while it blocks ends its block.
  auto gone = make();
  gone->ignorInteractionEvents();
  EXPECT_TRUE(app.isIgnoringInteractionEvents());
  gone.reset();
  EXPECT_FALSE(app.isIgnoringInteractionEvents());
}

TEST_F(BaseAlertTest, DismissalKindsRunTheirTimeAndLeaveTheScreen) {
  struct Case {
    int kind;
    double duration;
  };
  for (const Case c : {Case{1, 0.3}, Case{2, 0.2}, Case{3, 0.25}, Case{4, 0.5}}) {
    SCOPED_TRACE(c.kind);
    auto alert = make();
    alert->show();
    env_.fastForwardBy(0.3);
    const gfx::Point centre = alert->center();
    const double height = alert->background()->bounds().height();
    alert->performDismissalAnimation(c.kind);
    EXPECT_EQ(0, alert->background()->alpha());
    switch (c.kind) {
      case 1:
        EXPECT_DOUBLE_EQ(0.01, alert->transform().a);
        break;
      case 2:
        EXPECT_DOUBLE_EQ(10, alert->transform().a);
        break;
      case 3:
        EXPECT_TRUE(alert->transform().isIdentity());
        break;
      case 4:
        EXPECT_NEAR(std::cos(-M_PI / 4), alert->transform().a, 1e-9);
        EXPECT_NEAR(std::sin(-M_PI / 4), alert->transform().b, 1e-9);
        EXPECT_DOUBLE_EQ(centre.y + 1.5 * height, alert->center().y);
        break;
    }
    env_.fastForwardBy(c.duration - 0.01);
    EXPECT_TRUE(onScreen(*alert));
    env_.fastForwardBy(0.02);
    EXPECT_FALSE(onScreen(*alert));
    EXPECT_EQ(nullptr, alert->background());  // the shade left the screen and was freed
  }
  auto other = make();
  other->show();
  other->performDismissalAnimation(9);  // only clears the flag
  EXPECT_FALSE(BaseAlertView::isShow());
  EXPECT_TRUE(onScreen(*other));
  other->dismissView();
}

TEST_F(BaseAlertTest, PopsInOverARadialShade) {
  auto alert = make();
  alert->show();
  EXPECT_DOUBLE_EQ(0.01, ui::presentationValue(*alert, "transform.scale"));
  EXPECT_DOUBLE_EQ(0, ui::presentationValue(*alert->background(), "opacity"));
  env_.fastForwardBy(0.3);
  EXPECT_DOUBLE_EQ(1, ui::presentationValue(*alert, "transform.scale"));
  auto image = controls_test::renderScreen("base-alert");
  ASSERT_TRUE(image);
  // The shade: nearly clear in the middle (black at 0.1), dark at the rim (black at 0.7).
  const auto corner = controls_test::probe(*image, 1, 1);
  EXPECT_LT(corner.r, 100) << corner;
  const auto nearMiddle = controls_test::probe(*image, 160, 130);
  EXPECT_GT(nearMiddle.r, 140) << nearMiddle;
  EXPECT_TRUE(controls_test::probe(*image, 160, 300).near(255, 255, 255, 4));  // the box
}

// The app's delegate as the program has it: it holds the main window, and the application holds
// the delegate, so both go only in the process's own teardown.
class WindowHolder : public ui::ApplicationDelegate {
 public:
  std::shared_ptr<ui::Window> window;
};

TEST_F(BaseAlertTest, TheProcessEndsCleanlyWithAPopUpOpen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::pair<const char*, std::function<std::shared_ptr<BaseAlertView>(const gfx::Rect&)>> popups[] = {
      {"base pop-up", [](const gfx::Rect&) -> std::shared_ptr<BaseAlertView> { return make(); }},
      {"bar pop-up",
       [](const gfx::Rect& bounds) -> std::shared_ptr<BaseAlertView> {
         return NaviBarAlertView::create(bounds, ui::View::create(gfx::Rect(0, 0, 300, 200)));
       }},
  };
  for (const auto& [name, popup] : popups) {
    SCOPED_TRACE(name);
    EXPECT_EXIT(
        {
          auto holder = std::make_shared<WindowHolder>();
          holder->window = window_;
          ui::Application::sharedApplication().setDelegate(holder);
          popup(window_->bounds())->show();
          env_.fastForwardBy(0.3);
          driver_.reset();
          window_.reset();
          holder.reset();
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace base_alert_test
