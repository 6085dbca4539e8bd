// The keyboard rule over the app's screens with text inputs: whatever input a user taps on
// these screens, once the keyboard is up the input lies wholly above it and still on screen,
// and when the keyboard goes down the screen is back where it was. The screens are opened as
// the program's "open CLASS" step opens them, on the home's navigation after a login.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/Global/Global.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"

namespace keyboard_keeps_focus_test {
namespace {

// Visible, touchable text inputs in the tree, in drawing order.
void collectInputs(ui::View& view, std::vector<ui::View*>& out) {
  if (view.isHidden() || view.alpha() <= 0.01 || !view.isUserInteractionEnabled()) return;
  if (dynamic_cast<ui::TextField*>(&view) || dynamic_cast<ui::TextView*>(&view)) {
    if (view.bounds().width() > 0 && view.bounds().height() > 0) out.push_back(&view);
    return;
  }
  for (const auto& sub : view.subviews()) collectInputs(*sub, out);
}

gfx::Rect onScreen(const ui::View& view) {
  const gfx::Rect r = view.convertRectToView(view.bounds(), view.window());
  const gfx::Point a = view.window()->convertPointToScreen(r.origin);
  return gfx::Rect(a, r.size);
}

class KeyboardKeepsFocusTest : public apptest::DemoAppTest {};

TEST_F(KeyboardKeepsFocusTest, EveryInputOfTheseScreensLiesAboveTheKeyboardWhileFocused) {
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(
      Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home && home->navigationController());
  auto nav = home->navigationController();
  const double keyboardTop = ui::Keyboard::shownFrame().y();
  const char* const screens[] = {
      "ShowMainPageController",       // the post composer's caption box, below the keyboard's top
      "AdviceViewController",         // 建议反馈
      "CreateAnnounceController",     // a group announcement
      "SchoolWiFiViewController",     // the campus broadband's account form
      "InviteFriendController",       // the invitation's text
      "WriteTopicController",         // a topic's title and text
      "GroupCreateEditController",    // the group form
  };
  int inputsSeen = 0;
  for (const char* name : screens) {
    SCOPED_TRACE(name);
    const base::Class* cls = base::Class::named(name);
    ASSERT_TRUE(cls);
    auto screen = base::cast<ui::ViewController>(cls->createInstance());
    ASSERT_TRUE(screen);
    nav->pushViewController(screen, false);
    settle(1.0);
    std::vector<ui::View*> inputs;
    collectInputs(*screen->view(), inputs);
    EXPECT_FALSE(inputs.empty()) << "the screen has a text input";
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      SCOPED_TRACE("input " + std::to_string(i));
      ui::View* input = inputs[i];
      ui::Window* window = input->window();
      ASSERT_TRUE(window);
      const gfx::Rect before = window->bounds();
      if (!input->becomeFirstResponder()) continue;  // a read-only field takes no focus
      ++inputsSeen;
      settle(ui::Keyboard::kAnimationDuration + 0.2);
      ASSERT_TRUE(ui::Keyboard::shared().isVisible());
      const gfx::Rect r = onScreen(*input);
      const double room = keyboardTop - 20;
      if (r.height() <= room - ui::Keyboard::kFocusMargin) {
        EXPECT_LE(r.maxY(), keyboardTop + 0.5) << "the input's bottom clears the keyboard";
      } else {
        EXPECT_LT(r.minY(), keyboardTop) << "a tall input shows its top above the keyboard";
      }
      EXPECT_GE(r.minY(), -0.5) << "and its top stays on screen";
      ui::Keyboard::shared().dismiss();
      settle(ui::Keyboard::kAnimationDuration + 0.2);
      EXPECT_EQ(window->bounds().origin.y, before.origin.y) << "the screen is back in its place";
    }
    nav->popViewControllerAnimated(false);
    settle(0.5);
  }
  EXPECT_GE(inputsSeen, 7);
}

}  // namespace
}  // namespace keyboard_keeps_focus_test
