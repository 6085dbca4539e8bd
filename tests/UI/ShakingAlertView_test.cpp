// The label alert: all-blank entries refused with a cleared field and a shake (the alert stays
// and no callback runs), other entries delivered as typed and the alert closed, by the confirm
// button and by the return key alike; cancel calls only the no-entry callback; a render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TouchDriver.h"
#include "UI/Common/Views/TSAlertOverlayWindow.h"
#include "UI/News/Views/ShakingAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace shaking_alert_view_test {
namespace {

using controls_test::probe;

// Both callbacks write into this fixture, so a test reads the outcome from accepted and cancelled.
// They add up over every alert shown in one test, which is why the tests below reset them between
// alerts.
class ShakingAlertViewTest : public controls_test::ControlsTest {
 protected:
  std::shared_ptr<ShakingAlertView> showAlert() {
    auto alert = ShakingAlertView::create(
        "新建标签", "unused", [this](const std::string& text) { accepted.push_back(text); },
        [this] { ++cancelled; });
    alert->show();
    env_.fastForwardUntilNoTasksRemain(10);
    return alert;
  }
  // Empties the field first, so the entry becomes its whole content whatever an earlier call left
  // there.
  void type(ShakingAlertView& alert, const std::string& text) {
    alert.passwordField()->setText(std::string());
    alert.passwordField()->insertText(text);
  }
  // Finds the button by its title, not its position. The ASSERT leaves just this helper, so after
  // a failed tap the calling test runs on.
  void press(ShakingAlertView& alert, const std::string& title) {
    for (const auto& button : alert.buttons()) {
      if (button->titleForState(ui::kControlStateNormal) == title) {
        ui::TouchDriver finger(alert.overlayWindow());
        ASSERT_TRUE(finger.tap(*button)) << title;
        return;
      }
    }
    ADD_FAILURE() << "no button " << title;
  }

  std::vector<std::string> accepted;
  int cancelled = 0;
};

TEST_F(ShakingAlertViewTest, BlankEntriesShakeAndStayOthersAreDeliveredAsTyped) {
  // Nothing, ASCII spaces, a tab, and the ideographic space U+3000 followed by an ASCII one: a
  // check that knew ASCII blanks alone would let the last entry through.
  for (const char* blank : {"", "   ", "\t", "\u3000 "}) {
    SCOPED_TRACE(std::string("[") + blank + "]");
    auto alert = showAlert();
    EXPECT_EQ(alert->passwordField()->placeholder(), "输入标签");
    EXPECT_TRUE(alert->passwordField()->isFirstResponder()) << "the keyboard comes up";
    type(*alert, blank);
    // The clock is not advanced between this tap and the transform check, or the shake would be
    // over before it is looked at.
    press(*alert, "确定");
    EXPECT_EQ(alert->passwordField()->text(), "");
    EXPECT_FALSE(alert->transform().isIdentity()) << "shaking";
    env_.fastForwardBy(0.45);
    EXPECT_TRUE(alert->transform().isIdentity()) << "back in place after four steps";
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(accepted.empty());
    EXPECT_EQ(cancelled, 0);
    // Closes the refused alert so the next round starts without it. This calls the cancel
    // callback, hence the reset of cancelled afterwards.
    press(*alert, "取消");
    env_.fastForwardUntilNoTasksRemain(10);
    cancelled = 0;
  }

  // " a" must arrive with its leading space: blanks decide whether an entry is refused, but are
  // not trimmed from what is delivered.
  for (const char* entry : {" a", "x"}) {
    SCOPED_TRACE(entry);
    accepted.clear();
    auto alert = showAlert();
    type(*alert, entry);
    press(*alert, "确定");
    env_.fastForwardUntilNoTasksRemain(10);
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(accepted, std::vector<std::string>{entry});
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(cancelled, 0) << "an accepted entry is no cancel";
  }
}

TEST_F(ShakingAlertViewTest, ReturnKeyActsLikeConfirmAndCancelCallsOnlyItsCallback) {
  auto alert = showAlert();
  type(*alert, "   ");
  // returnKey() gives false for a refused entry and true for an accepted one.
  EXPECT_FALSE(alert->passwordField()->returnKey());
  EXPECT_TRUE(alert->isVisible());
  EXPECT_EQ(alert->passwordField()->text(), "");
  type(*alert, "摄影");
  EXPECT_TRUE(alert->passwordField()->returnKey());
  env_.fastForwardUntilNoTasksRemain(10);
  EXPECT_EQ(accepted, std::vector<std::string>{"摄影"});
  EXPECT_FALSE(alert->isVisible());

  accepted.clear();
  // The field holds a valid "x" when cancel is pressed, so this shows the text being dropped. The
  // first alert was accepted and left cancelled at 0, so the 1 below comes from this alert.
  auto second = showAlert();
  type(*second, "x");
  press(*second, "取消");
  env_.fastForwardUntilNoTasksRemain(10);
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(accepted.empty());

  // Without callbacks nothing is called, and the kept values play no part.
  auto bare = ShakingAlertView::create("标签", "secret", 3);
  EXPECT_EQ(bare->hashTechnique(), 3);
  bare->show();
  env_.fastForwardUntilNoTasksRemain(10);
  type(*bare, "y");
  press(*bare, "确定");
  env_.fastForwardUntilNoTasksRemain(10);
  EXPECT_FALSE(bare->isVisible());
}

TEST_F(ShakingAlertViewTest, Renders) {
  auto alert = showAlert();
  type(*alert, "摄影");
  auto image = controls_test::renderScreen("shaking-alert");
  ASSERT_TRUE(image);
  // The field is white inside the alert's dark face, and the face surrounds it.
  const gfx::Rect field = alert->passwordField()->convertRectToView(alert->passwordField()->bounds(), nullptr);
  // Four points inside the right edge at mid height, clear of the two typed characters, so the
  // field's own background is sampled.
  EXPECT_TRUE(probe(*image, field.maxX() - 4, field.midY()).near(255, 255, 255)) << probe(*image, field.maxX() - 4, field.midY());
  EXPECT_TRUE(controls_test::hasInk(*image, field, 0, 0, 0, 90)) << "the typed text";
  const gfx::Rect face = alert->convertRectToView(alert->bounds(), nullptr);
  EXPECT_FALSE(probe(*image, face.midX(), face.minY() + 12).near(255, 255, 255, 40));
}

}  // namespace
}  // namespace shaking_alert_view_test
