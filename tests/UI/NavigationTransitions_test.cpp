/*
 * Runs the custom push and pop transitions on a live navigation stack, looking at the view tree
 * once right after the call and again when the clock has passed the transition's duration. The
 * base fixture supplies the stack, its window and the clock, and every test starts with one screen
 * already shown. The tests play the caller's part: those that check a lock take it first, and the
 * transition must free it, when the animation ends or within the call if nothing animates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinNavigationTransitions.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace navigation_transitions_test {
namespace {

using framework_test::FrameworkTest;
using Transitions = TabrinNavigationTransitions;

class TransitionsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    bottom_ = base::make<BaseTabrinController>();
    show(bottom_);
  }
  // The plain black views of a transition: masks.
  std::vector<ui::View*> masksIn(const ui::View& view) {
    std::vector<ui::View*> masks;
    for (const auto& sub : view.subviews()) {
      // The stack's own container is passed over, so it cannot be counted as a mask when the
      // navigation view itself is searched.
      if (sub.get() == nav_->containerView()) continue;
      if (sub->isMemberOfClass(ui::View::staticClass()) && sub->backgroundColor() == gfx::Color::black()) {
        masks.push_back(sub.get());
      }
    }
    return masks;
  }

  std::shared_ptr<BaseTabrinController> bottom_;
};

TEST_F(TransitionsTest, CustomPushSlidesInOverTheDarkenedScreenAndCleansUp) {
  // The lock is reached through a static call, so it outlives a test; the assertion also stops
  // here if an earlier user left it taken.
  ASSERT_TRUE(Transitions::pushLock().tryLock());
  auto top = base::make<BaseTabrinController>();
  Transitions::customPushViewController(*nav_, top);
  // The stack is final at once; the old screen lies under the new one, darkening.
  EXPECT_EQ(top, nav_->topViewController());
  ui::View* container = top->view()->superview();
  ASSERT_NE(nullptr, container);
  EXPECT_EQ(container, bottom_->view()->superview());
  // The last subview is drawn on top, so this is what puts the new screen over the old one.
  EXPECT_EQ(top->view().get(), container->subviews().back().get());
  EXPECT_EQ(1u, masksIn(*bottom_->view()).size());
  EXPECT_EQ(gfx::AffineTransform::makeScale(0.95, 0.95), bottom_->view()->transform());
  // Still held in mid-flight, which keeps a second push from starting over this one.
  EXPECT_TRUE(Transitions::pushLock().isLocked());

  env_.fastForwardBy(Transitions::kDuration);
  settle();
  // The shrink to 0.95 has to be undone, or the old screen would still be small when a later pop
  // brings it back.
  EXPECT_EQ(gfx::AffineTransform(), bottom_->view()->transform());
  EXPECT_EQ(nullptr, bottom_->view()->superview());
  EXPECT_TRUE(masksIn(*bottom_->view()).empty());
  EXPECT_EQ(gfx::Rect(0, 0, 320, 480), top->view()->frame());
  EXPECT_FALSE(Transitions::pushLock().isLocked());
  EXPECT_EQ(ui::ViewController::AppearanceState::Appeared, top->appearanceState());
  EXPECT_EQ(ui::ViewController::AppearanceState::Disappeared, bottom_->appearanceState());
}

TEST_F(TransitionsTest, CustomPopOfASingleScreenDoesNothingAndReleasesTheLock) {
  ASSERT_TRUE(Transitions::popLock().tryLock());
  // With one screen there is nothing to pop and no animation whose end could free the lock, so the
  // call itself must do it.
  EXPECT_EQ(nullptr, Transitions::customPopViewController(*nav_));
  EXPECT_FALSE(Transitions::popLock().isLocked());
  // Taken again because the first call freed it; otherwise the later check would pass whatever the
  // pop to root did.
  ASSERT_TRUE(Transitions::popLock().tryLock());
  EXPECT_TRUE(Transitions::customPopToRootViewController(*nav_).empty());
  EXPECT_FALSE(Transitions::popLock().isLocked());
  EXPECT_EQ(1u, nav_->viewControllers().size());
  EXPECT_EQ(ui::ViewController::AppearanceState::Appeared, bottom_->appearanceState());
}

TEST_F(TransitionsTest, CustomPopSlidesTheTopScreenOutOverTheGrowingStack) {
  auto top = base::make<BaseTabrinController>();
  nav_->pushViewController(top, false);
  // The plain push has to finish first, so that the pop starts from a stack at rest.
  settle();
  ASSERT_TRUE(Transitions::popLock().tryLock());
  EXPECT_EQ(top, Transitions::customPopViewController(*nav_));
  EXPECT_EQ(bottom_, nav_->topViewController());
  // The leaving screen lies over the whole navigation view, which grows back under a cover.
  EXPECT_EQ(window_.get(), top->view()->superview());
  EXPECT_EQ(top->view().get(), window_->subviews().back().get());
  // Unlike in a push, the mask sits in the navigation view itself, since that whole view is what
  // grows back.
  EXPECT_EQ(1u, masksIn(*nav_->view()).size());

  env_.fastForwardBy(Transitions::kDuration);
  settle();
  EXPECT_EQ(gfx::AffineTransform(), nav_->view()->transform());
  EXPECT_EQ(nullptr, top->view()->superview());
  EXPECT_TRUE(masksIn(*nav_->view()).empty());
  EXPECT_FALSE(Transitions::popLock().isLocked());
  EXPECT_EQ(ui::ViewController::AppearanceState::Appeared, bottom_->appearanceState());
  EXPECT_EQ(ui::ViewController::AppearanceState::Disappeared, top->appearanceState());
}

TEST_F(TransitionsTest, PopToRootAndPopThenPushLeaveTheRightStack) {
  auto a = base::make<BaseTabrinController>();
  auto b = base::make<BaseTabrinController>();
  nav_->pushViewController(a, false);
  nav_->pushViewController(b, false);
  settle();
  const auto popped = Transitions::customPopToRootViewController(*nav_);
  // The popped screens come back from the lowest to the topmost, without the root that stays.
  EXPECT_EQ((std::vector<std::shared_ptr<ui::ViewController>>{a, b}), popped);
  settle();
  EXPECT_EQ(1u, nav_->viewControllers().size());

  nav_->pushViewController(a, false);
  settle();
  auto c = base::make<BaseTabrinController>();
  // One call drops everything above bottom_ and puts c there: {bottom_, a} becomes {bottom_, c},
  // before any time passes.
  nav_->popToRootViewController(bottom_, c);
  EXPECT_EQ((std::vector<std::shared_ptr<ui::ViewController>>{bottom_, c}), nav_->viewControllers());
  settle();
  EXPECT_EQ(nullptr, a->view()->superview());
  EXPECT_EQ(gfx::AffineTransform(), a->view()->transform());
  EXPECT_EQ(ui::ViewController::AppearanceState::Appeared, c->appearanceState());
}

TEST_F(TransitionsTest, OffScreenTheStackChangesAtOnceAndTheLocksAreFreed) {
  // This stack is never put in a window, so both calls must finish without the clock being moved.
  auto offScreen = TabrinNavigationController::create(base::make<BaseTabrinController>());
  ASSERT_TRUE(Transitions::pushLock().tryLock());
  Transitions::customPushViewController(*offScreen, base::make<BaseTabrinController>());
  EXPECT_EQ(2u, offScreen->viewControllers().size());
  EXPECT_FALSE(Transitions::pushLock().isLocked());
  ASSERT_TRUE(Transitions::popLock().tryLock());
  EXPECT_NE(nullptr, Transitions::customPopViewController(*offScreen));
  EXPECT_FALSE(Transitions::popLock().isLocked());
}

}  // namespace
}  // namespace navigation_transitions_test
