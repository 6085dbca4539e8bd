// The base screen's own behaviour as a view controller: appearance, the status-bar band, the
// navigation helpers with their folding of alternating runs, and the exact-class test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/BaseViewController.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace base_screen_test {
namespace {

// Checks BaseViewController through small subclasses hosted in a ui::NavigationController.
// ScreenA, ScreenL and ScreenN add no behaviour, so they differ by class alone, while BandScreen
// overrides two hooks. The tests push or pop without animation, then run the fixture's task
// environment until it is idle or a condition holds, and only then read the resulting stack or
// bar. Where appearance matters, the navigation is first made the root of a visible window.
class ScreenA : public BaseViewController {
  BASE_DECLARE_CLASS(ScreenA)
};
class ScreenL : public BaseViewController {
  BASE_DECLARE_CLASS(ScreenL)
};
class ScreenN : public BaseViewController {
  BASE_DECLARE_CLASS(ScreenN)
};
// The opposite of the plain screens: it asks for the band and lets its layout run under the top
// edge, where ScreenA keeps the default of kRectEdgeNone.
class BandScreen : public BaseViewController {
  BASE_DECLARE_CLASS(BandScreen)

 public:
  bool prefersStatusBarBackground() const override { return true; }
  unsigned preferredEdgesForExtendedLayout() const override { return ui::kRectEdgeTop; }
};

}  // namespace

BASE_REGISTER_CLASS(ScreenA, BaseViewController)
BASE_REGISTER_CLASS(ScreenL, BaseViewController)
BASE_REGISTER_CLASS(ScreenN, BaseViewController)
BASE_REGISTER_CLASS(BandScreen, BaseViewController)

namespace {

// Application and core state is reached through static calls and outlives a single test, so both
// are reset before and after each one. GoogleTest builds a new fixture per test, and env, being a
// member, is alive while SetUp and TearDown run.
class BaseScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    coretest::releaseCore();
  }
  void TearDown() override {
    ui::Application::resetForTesting();
    coretest::releaseCore();
  }
  base::test::TaskEnvironment env;
};

// Joins the class letters bottom first, so a whole stack compares as one string. It fits only
// classes named with a six-character prefix; substr would throw on a name shorter than that.
std::string names(const std::vector<std::shared_ptr<ui::ViewController>>& stack) {
  std::string out;
  for (const auto& screen : stack) {
    if (!out.empty()) out += ",";
    out += screen->getClass()->name().substr(6);  // "ScreenL" -> "L"
  }
  return out;
}

TEST_F(BaseScreenTest, PushingByClassFoldsAnAlternatingRunOnlyInSmartMode) {
  struct Case {
    std::string stack;  // bottom first; every letter a screen class
    bool smart;
    std::string after;
  };
  // The class pushed is ScreenN in each case. A smart push drops repeated L,N pairs at the top:
  // "A,L,N,L" plus N would be A,L,N,L,N and ends as A,L,N. In "A,N,L" plus N the top holds just
  // one L,N pair with a lone N beneath it, so nothing is dropped.
  const std::vector<Case> cases = {
      {"A,L,N,L", true, "A,L,N"},
      {"A,L", true, "A,L,N"},
      {"L,N,L,N,L", true, "L,N"},
      {"A,N,L", true, "A,N,L,N"},  // the run must alternate L, N from the top
      {"A,L,N,L", false, "A,L,N,L,N"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stack + (c.smart ? " smart" : ""));
    std::vector<std::shared_ptr<ui::ViewController>> screens;
    for (char letter : c.stack) {
      if (letter == ',') continue;
      // Any letter other than A or L becomes a ScreenN, so a new letter in the table needs its own
      // branch here.
      const base::Class* cls = letter == 'A'   ? ScreenA::staticClass()
                               : letter == 'L' ? ScreenL::staticClass()
                                               : ScreenN::staticClass();
      screens.push_back(std::dynamic_pointer_cast<ui::ViewController>(cls->createInstance()));
    }
    auto nav = base::make<ui::NavigationController>(screens.front());
    // Index 0 is already the navigation's root, so pushing starts at 1. Running until idle
    // afterwards lets the stack settle before its top screen is taken.
    for (std::size_t i = 1; i < screens.size(); ++i) nav->pushViewController(screens[i], false);
    env.runUntilIdle();
    auto top = std::dynamic_pointer_cast<BaseViewController>(nav->topViewController());
    top->pushViewControllerWithClass(ScreenN::staticClass(), false, c.smart);
    env.runUntilIdle();
    EXPECT_EQ(names(nav->viewControllers()), c.after);
    screens.clear();
  }
}

TEST_F(BaseScreenTest, AScreenKnowsWhenItAppearsAndDrawsTheBandItAsksFor) {
  auto band = base::make<BandScreen>();
  auto plain = base::make<ScreenA>();
  EXPECT_EQ(band->edgesForExtendedLayout(), unsigned{ui::kRectEdgeTop});
  EXPECT_EQ(plain->edgesForExtendedLayout(), unsigned{ui::kRectEdgeNone});
  EXPECT_TRUE(plain->view()->subviews().empty()) << "no band unless asked for";
  // Fatal on failure, because front() on an empty list would be undefined behaviour.
  ASSERT_EQ(band->view()->subviews().size(), 1u);
  const auto& strip = band->view()->subviews().front();
  EXPECT_EQ(strip->frame().height(), 20);
  EXPECT_EQ(strip->frame().y(), 0);
  // The divisor must be a double: 38 / 255 in integers is 0, and the expected colour would turn
  // black.
  EXPECT_EQ(strip->backgroundColor(), gfx::Color(38 / 255.0, 38 / 255.0, 38 / 255.0, 1));
  EXPECT_EQ(band->topOffset(), 20);

  // The view is already built here, so this shows that building a view does not count as
  // appearing.
  EXPECT_FALSE(band->isAppearing());
  auto window = ui::Window::create();
  auto nav = base::make<ui::NavigationController>(band);
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
  ASSERT_TRUE(env.runUntil([&] { return band->isAppearing(); }));
  nav->pushViewController(plain, false);
  // Both halves are waited for together: the covered screen has to leave the appearing state as
  // well as the new one enter it.
  ASSERT_TRUE(env.runUntil([&] { return !band->isAppearing() && plain->isAppearing(); }));
}

// Each screen's bar look is captured at its creation and applied whenever it comes on top, so
// the bar follows the screen shown, not the last screen that touched it.
TEST_F(BaseScreenTest, TheBarFollowsTheLookOfTheScreenOnTop) {
  auto below = base::make<ScreenA>();
  auto above = base::make<ScreenL>();
  // This screen's record is not changed anywhere in the test, so these defaults are what the bar
  // checks after the push rest on.
  EXPECT_TRUE(above->navigationBarStyle().hidden) << "every screen starts with a hidden bar";
  EXPECT_FALSE(above->navigationBarStyle().translucent);
  EXPECT_EQ(above->navigationBarStyle().barStyle, 0);
  EXPECT_FALSE(above->navigationBarStyle().tintColor);
  // The screen below wants a shown, tinted bar.
  below->navigationBarStyle().hidden = false;
  below->navigationBarStyle().tintColor = gfx::Color::fromRGB255(10, 20, 30);
  below->navigationBarStyle().barStyle = 2;

  auto window = ui::Window::create();
  auto nav = base::make<ui::NavigationController>(below);
  // Hidden beforehand, so that the shown bar checked below has to come from the lower screen's
  // look being applied.
  nav->setNavigationBarHidden(true, false);
  window->setRootViewController(nav);
  window->makeKeyAndVisible();
  ASSERT_TRUE(env.runUntil([&] { return below->isAppearing(); }));
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_EQ(nav->navigationBarTintColor(), gfx::Color::fromRGB255(10, 20, 30));
  EXPECT_EQ(nav->navigationBarStyle(), 2);

  nav->pushViewController(above, false);
  ASSERT_TRUE(env.runUntil([&] { return above->isAppearing(); }));
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_EQ(nav->navigationBarTintColor(), gfx::Color::black()) << "no tint of its own: black";
  // The record holds barStyle 0, as checked at the start, yet the navigation gets 1: zero is
  // mapped when the look is applied, not passed through.
  EXPECT_EQ(nav->navigationBarStyle(), 1) << "the default style is the black one";

  nav->popViewControllerAnimated(false);
  ASSERT_TRUE(env.runUntil([&] { return below->isAppearing(); }));
  EXPECT_FALSE(nav->isNavigationBarHidden()) << "back to the look of the screen below";
  EXPECT_EQ(nav->navigationBarTintColor(), gfx::Color::fromRGB255(10, 20, 30));

  // A record made from a navigation copies that navigation's bar.
  NavigationBarStyle copied(nav.get());
  // The lower screen is on top again by now, so its values are read back through the navigation:
  // shown, tinted, style 2.
  EXPECT_FALSE(copied.hidden);
  EXPECT_EQ(copied.tintColor, gfx::Color::fromRGB255(10, 20, 30));
  EXPECT_EQ(copied.barStyle, 2);
}

// The match is by identity, not inheritance: ScreenL derives from BaseViewController and still
// refuses it. A null class gives false as well.
TEST_F(BaseScreenTest, CompatibleOnlyWithItsExactClass) {
  auto screen = base::make<ScreenL>();
  EXPECT_TRUE(screen->compatibleWithClass(ScreenL::staticClass()));
  EXPECT_FALSE(screen->compatibleWithClass(BaseViewController::staticClass()));
  EXPECT_FALSE(screen->compatibleWithClass(ScreenN::staticClass()));
  EXPECT_FALSE(screen->compatibleWithClass(nullptr));
}

}  // namespace
}  // namespace base_screen_test
