/*
 * Checks the order in which view controllers hear about loading, appearing, disappearing and
 * changing parent, through window roots, navigation stacks, modal presentations and child swaps.
 * The pages and the navigation delegate write into one shared log, so a test can compare the order
 * of calls across screens, either as an exact list or through a check that will and did calls
 * alternate. A test usually shows a root, which clears the log, then starts an operation and moves
 * the task environment's clock forward by hand. Calls expected at once are checked before the
 * clock moves, and those expected at the end of a transition after it.
 */
#include "Platform/Kit/ViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace view_controller_test {
namespace {

using Log = std::vector<std::string>;

// Records its lifecycle calls as "<name>.<call>" into a shared log.
class Page : public ViewController {
 public:
  // A page made this way has no log, and add() then records nothing.
  Page() = default;
  Page(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
  // Logs first and then lets the base class make the view, so that loadView stands ahead of
  // viewDidLoad in the log.
  void loadView() override {
    add("loadView");
    ViewController::loadView();
  }
  void viewDidLoad() override { add("viewDidLoad"); }
  void viewWillAppear(bool) override { add("willAppear"); }
  void viewDidAppear(bool) override { add("didAppear"); }
  void viewWillDisappear(bool) override { add("willDisappear"); }
  void viewDidDisappear(bool) override { add("didDisappear"); }
  // A null parent means the page is being taken out of its container; it is logged apart so that a
  // removal can't pass for an insertion.
  void willMoveToParentViewController(ViewController* p) override { add(p ? "willMove" : "willMove(nil)"); }
  void didMoveToParentViewController(ViewController* p) override { add(p ? "didMove" : "didMove(nil)"); }

 private:
  void add(const std::string& what) {
    if (log_) log_->push_back(name_ + "." + what);
  }
  std::string name_;
  std::shared_ptr<Log> log_;
};

// Checks that every screen's appearance calls form will/did pairs in order.
void expectPaired(const Log& log) {
  std::map<std::string, std::string> last;  // name -> last appearance call
  for (const auto& entry : log) {
    // The name ends at the first dot, so a page's name must not contain one. An entry without a
    // dot, such as "willShow B", gives npos, and npos + 1 wraps to 0: the whole entry becomes the
    // call, matches no rule and is skipped.
    auto dot = entry.find('.');
    std::string who = entry.substr(0, dot), call = entry.substr(dot + 1);
    // Maps each appearance call to the one that must be the same screen's previous appearance
    // call. A.willAppear followed directly by A.willDisappear fails, because willDisappear needs
    // didAppear before it.
    static const std::map<std::string, std::string> expectedBefore = {
        {"willAppear", "didDisappear"},
        {"didAppear", "willAppear"},
        {"willDisappear", "didAppear"},
        {"didDisappear", "willDisappear"}};
    auto rule = expectedBefore.find(call);
    // Loading and parent calls are skipped without touching the last call, so they may fall
    // between a will and its did.
    if (rule == expectedBefore.end()) continue;
    // A screen's first entry may continue a cycle begun before the log was cleared.
    if (last.count(who)) {
      EXPECT_EQ(rule->second, last[who]) << who << " got " << call << " after " << last[who];
    }
    last[who] = call;
  }
}

// Holds the log shared by the pages, the window that keeps the shown root, and the clock. The
// application is reset on both sides of a test, so no window or state passes from one test to the
// next.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::resetForTesting(); }
  void TearDown() override { Application::resetForTesting(); }

  std::shared_ptr<Page> screen(const std::string& name) { return base::make<Page>(name, log); }
  // A window showing `root`, with the log cleared.
  void show(const std::shared_ptr<ViewController>& root) {
    // Kept in the fixture so that the window lives on after this function returns.
    window = Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // Runs the work queued by showing the window before the log is cleared; otherwise it could
    // turn up among the entries a test compares.
    env.runUntilIdle();
    log->clear();
  }

  // Declared first, so it is built before the window and destroyed after it.
  base::test::TaskEnvironment env;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<Window> window;
};

TEST_F(ControllerTest, ViewLoadsLazilyOnceAndIsTiedToItsController) {
  auto a = screen("A");
  EXPECT_FALSE(a->isViewLoaded());
  EXPECT_TRUE(log->empty());
  // Asking for the view is what loads it. The second call below must return the same view and add
  // nothing to the log.
  auto& v = a->view();
  ASSERT_TRUE(v);
  EXPECT_EQ(v, a->view());
  EXPECT_EQ((Log{"A.loadView", "A.viewDidLoad"}), *log);
  EXPECT_EQ(a.get(), v->viewController());
  EXPECT_EQ(gfx::Rect(0, 0, 320, 568), v->frame());
  // Created by class, as screens opened by name are.
  auto made = base::Class::named("NavigationController")->createInstance();
  EXPECT_TRUE(made && made->isKindOfClass(ViewController::staticClass()));
}

TEST_F(ControllerTest, WindowRootAppearsAndLeavesWithPairs) {
  auto a = screen("A");
  window = Window::create();
  // The window has not been made visible, yet the root gets its whole appearance at once, will and
  // did together. The show() helper is not used here because it would clear the loading calls this
  // test compares.
  window->setRootViewController(a);
  EXPECT_EQ((Log{"A.loadView", "A.viewDidLoad", "A.willAppear", "A.didAppear"}), *log);
  EXPECT_EQ(window->bounds(), a->view()->frame());
  log->clear();
  window->setRootViewController(nullptr);
  EXPECT_EQ((Log{"A.willDisappear", "A.didDisappear"}), *log);
}

TEST_F(ControllerTest, PushAndPopAnimatedGiveWillsAtOnceAndDidsAfterTheSlide) {
  auto a = screen("A");
  auto nav = NavigationController::create(a);
  show(nav);
  auto b = screen("B");
  // The stack is changed before the call returns, while the appearance is only half told: both
  // wills are in the log now and the dids wait for the slide.
  nav->pushViewController(b, true);
  EXPECT_EQ(2u, nav->viewControllers().size());  // final at once
  EXPECT_EQ(b, nav->topViewController());
  EXPECT_EQ(nav, b->navigationController());
  EXPECT_EQ((Log{"B.willMove", "B.loadView", "B.viewDidLoad", "A.willDisappear", "B.willAppear"}), *log);
  log->clear();
  // Stops 0.01 short of the end, where nothing may have been reported; the next step of 0.02
  // crosses it.
  env.fastForwardBy(NavigationController::kTransitionDuration - 0.01);
  EXPECT_TRUE(log->empty());
  env.fastForwardBy(0.02);
  EXPECT_EQ((Log{"A.didDisappear", "B.didAppear", "B.didMove"}), *log);
  EXPECT_EQ(nullptr, a->view()->superview());  // the covered screen leaves the container
  log->clear();

  // The popped controller is returned at once, though it keeps its parent until the slide is over;
  // only then are its parent and navigation controller null.
  EXPECT_EQ(b, nav->popViewControllerAnimated(true));
  EXPECT_EQ((Log{"B.willMove(nil)", "B.willDisappear", "A.willAppear"}), *log);
  env.runUntilIdle();
  env.fastForwardBy(1);
  EXPECT_EQ(nullptr, b->parentViewController());
  EXPECT_EQ(nullptr, b->navigationController());
  EXPECT_EQ(nullptr, nav->popViewControllerAnimated(true));  // root stays
  expectPaired(*log);
}

TEST_F(ControllerTest, InterruptedTransitionsStillPair) {
  auto a = screen("A");
  auto nav = NavigationController::create(a);
  show(nav);
  auto b = screen("B"), c = screen("C");
  nav->pushViewController(b, true);
  env.fastForwardBy(0.1);
  // B has had willAppear but not didAppear at this point, so it must still be given didAppear
  // before its willDisappear.
  nav->pushViewController(c, true);  // B's appear is cut short
  env.fastForwardBy(0.1);
  nav->popToRootViewControllerAnimated(false);
  // Long enough for whatever the two cut-off slides had queued to run, so that a late completion
  // would show up as an unpaired call.
  env.fastForwardBy(1);
  expectPaired(*log);
  EXPECT_EQ(1u, nav->viewControllers().size());
  EXPECT_EQ(ViewController::AppearanceState::Appeared, a->appearanceState());
  EXPECT_EQ(ViewController::AppearanceState::Disappeared, b->appearanceState());
  EXPECT_EQ(ViewController::AppearanceState::Disappeared, c->appearanceState());
  // The direct rule: an appear interrupted by a disappear gets its did-appear first.
  auto d = screen("D");
  log->clear();
  // The first argument says whether the screen is appearing. The second call turns round an
  // appearance that has not ended, so it must first deliver didAppear and only then willDisappear.
  d->beginAppearanceTransition(true, true);
  d->beginAppearanceTransition(false, true);
  d->endAppearanceTransition();
  d->endAppearanceTransition();  // nothing left to end
  EXPECT_EQ((Log{"D.willAppear", "D.didAppear", "D.willDisappear", "D.didDisappear"}), *log);
}

TEST_F(ControllerTest, PopToViewControllerAndSetViewControllers) {
  auto a = screen("A"), b = screen("B"), c = screen("C");
  auto nav = NavigationController::create(a);
  show(nav);
  // Without animation a push is complete when it returns, so this test does not need to move the
  // clock.
  nav->pushViewController(b, false);
  nav->pushViewController(c, false);
  nav->pushViewController(c, false);  // refused: already in the stack
  EXPECT_EQ(3u, nav->viewControllers().size());
  log->clear();
  // The popped controllers come back in stack order, lowest first, without the one popped to.
  auto popped = nav->popToViewController(a, false);
  EXPECT_EQ((std::vector<std::shared_ptr<ViewController>>{b, c}), popped);
  // B never appeared during this pop; only the top pair changes.
  EXPECT_EQ((Log{"B.willMove(nil)", "C.willMove(nil)", "C.willDisappear", "A.willAppear",
                 "C.didDisappear", "A.didAppear", "B.didMove(nil)", "C.didMove(nil)"}),
            *log);
  // A target that is not in the stack pops nothing, which shows as an empty result.
  EXPECT_TRUE(nav->popToViewController(screen("X"), false).empty());
  // The null and the second b are dropped, so four entries leave a stack of two with b on top.
  nav->setViewControllers({a, b, nullptr, b}, false);
  EXPECT_EQ(2u, nav->viewControllers().size());
  EXPECT_EQ(b, nav->topViewController());
  expectPaired(*log);
}

// Animates nothing; it counts its runs and reports completion 0.35 seconds later, so a test can
// tell the animator's own timing from the controller's.
class CountingAnimator : public TransitionAnimator {
 public:
  double transitionDuration(TransitionContext&) override { return 0.35; }
  void animateTransition(TransitionContext& context) override {
    ++runs;
    // The queued task holds the context weakly, so it does not keep a transition alive; if the
    // context has gone by then, the task does nothing.
    std::weak_ptr<TransitionContext> weak =
        std::static_pointer_cast<TransitionContext>(context.shared_from_this());
    // The incoming view must already be in the container when the animator is called; the animator
    // does not add it.
    EXPECT_EQ(context.containerView(), context.toViewController()->view()->superview());
    base::MainLoop::current().postDelayed(transitionDuration(context), [weak] {
      if (auto c = weak.lock()) c->completeTransition(true);
    });
  }
  int runs = 0;
};

// Writes into the same log as the pages, so its calls can be placed among theirs. It names
// controllers by title, so a test that compares these entries has to set titles. It gives out the
// same animator for each operation, and the run count adds up over a test.
class NavDelegate : public NavigationControllerDelegate {
 public:
  explicit NavDelegate(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void willShowViewController(NavigationController&, ViewController& vc, bool) override {
    log_->push_back("willShow " + vc.title());
  }
  void didShowViewController(NavigationController&, ViewController& vc, bool) override {
    log_->push_back("didShow " + vc.title());
  }
  std::shared_ptr<TransitionAnimator> animationControllerForOperation(
      NavigationController&, NavigationOperation, ViewController&, ViewController&) override {
    return animator;
  }
  std::shared_ptr<CountingAnimator> animator = std::make_shared<CountingAnimator>();
  std::shared_ptr<Log> log_;
};

TEST_F(ControllerTest, CustomAnimatorDecidesWhenTheTransitionEnds) {
  auto a = screen("A");
  a->setTitle("A");
  auto nav = NavigationController::create(a);
  auto delegate = std::make_shared<NavDelegate>(log);
  nav->setDelegate(delegate);
  show(nav);
  auto b = screen("B");
  b->setTitle("B");
  nav->pushViewController(b, true);
  EXPECT_EQ(1, delegate->animator->runs);
  EXPECT_TRUE(nav->isInTransition());
  // 0.34 is just short of the animator's 0.35, so B is still appearing; the next 0.02 brings the
  // clock to 0.36 and the transition has ended. The did calls therefore wait for
  // completeTransition.
  env.fastForwardBy(0.34);
  EXPECT_EQ(ViewController::AppearanceState::Appearing, b->appearanceState());
  env.fastForwardBy(0.02);
  EXPECT_FALSE(nav->isInTransition());
  EXPECT_EQ((Log{"B.willMove", "B.loadView", "B.viewDidLoad", "willShow B", "A.willDisappear",
                 "B.willAppear", "A.didDisappear", "B.didAppear", "B.didMove", "didShow B"}),
            *log);
  // Non-animated operations never ask for an animator.
  nav->popViewControllerAnimated(false);
  EXPECT_EQ(1, delegate->animator->runs);
}

TEST_F(ControllerTest, OneShotAnimatorServesOnlyTheNextAnimatedOperation) {
  auto a = screen("A");
  auto nav = NavigationController::create(a);
  auto delegate = std::make_shared<NavDelegate>(log);
  nav->setDelegate(delegate);
  show(nav);
  auto oneShot = std::make_shared<CountingAnimator>();
  // Taken before the delegate is asked, for this push only.
  nav->setNextTransitionAnimator(oneShot);
  // The one-shot is used up here, so the pop that follows goes to the delegate: one run each after
  // both.
  nav->pushViewController(screen("B"), true);
  env.fastForwardBy(1);
  EXPECT_EQ(1, oneShot->runs);
  EXPECT_EQ(0, delegate->animator->runs);
  nav->popViewControllerAnimated(true);
  env.fastForwardBy(1);
  EXPECT_EQ(1, oneShot->runs);
  EXPECT_EQ(1, delegate->animator->runs);
  // An operation that does not animate drops it too.
  nav->setNextTransitionAnimator(oneShot);
  // This push uses up the one-shot without running it, so its count stays at 1 and the animated
  // pop below raises the delegate's to 2.
  nav->pushViewController(screen("C"), false);
  nav->popViewControllerAnimated(true);
  env.fastForwardBy(1);
  EXPECT_EQ(1, oneShot->runs);
  EXPECT_EQ(2, delegate->animator->runs);
  expectPaired(*log);
}

TEST_F(ControllerTest, ModalPresentAndDismissPairBothSides) {
  auto a = screen("A");
  auto nav = NavigationController::create(a);
  show(nav);
  auto m = screen("M");
  bool presented = false, dismissed = false;
  // Although a is asked, nav becomes the presenting controller, because a is its child. The
  // completion must wait for the end of the animation.
  a->presentViewController(m, true, [&] { presented = true; });  // via the root ancestor
  EXPECT_EQ(nav, m->presentingViewController());
  EXPECT_EQ(m, nav->visibleViewController());
  EXPECT_FALSE(presented);
  env.fastForwardBy(ViewController::kPresentationDuration + 0.01);
  EXPECT_TRUE(presented);
  // The presented view goes straight into the window, not into the view of the controller that
  // presents it.
  EXPECT_EQ(window.get(), m->view()->superview());
  EXPECT_EQ(gfx::Rect(0, 0, 320, 568), m->view()->frame());
  // A second presentation from the same stack is refused.
  a->presentViewController(screen("N"), false);
  EXPECT_EQ(m, nav->presentedViewController());

  // The presented controller is asked to dismiss itself, and the link is cleared on the presenting
  // side.
  m->dismissViewControllerAnimated(true, [&] { dismissed = true; });
  env.fastForwardBy(1);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(nullptr, nav->presentedViewController());
  EXPECT_EQ(nullptr, m->view()->superview());
  EXPECT_EQ(window.get(), nav->view()->superview());
  expectPaired(*log);
  EXPECT_EQ(ViewController::AppearanceState::Appeared, a->appearanceState());
  EXPECT_EQ(ViewController::AppearanceState::Disappeared, m->appearanceState());

  // Dismissing in the middle of the presentation still pairs.
  auto q = screen("Q");
  nav->presentViewController(q, true);
  env.fastForwardBy(0.1);
  // Comes only 0.1 seconds into the presentation, so Q has had its willAppear but not its
  // didAppear.
  nav->dismissViewControllerAnimated(false);
  env.fastForwardBy(1);
  expectPaired(*log);
  EXPECT_EQ(ViewController::AppearanceState::Appeared, nav->appearanceState());

  // A child presents through its root ancestor and dismisses the same way.
  a->presentViewController(screen("R"), false);
  ASSERT_NE(nullptr, nav->presentedViewController());
  a->dismissViewControllerAnimated(false);
  env.fastForwardBy(1);
  EXPECT_EQ(nullptr, nav->presentedViewController());
  expectPaired(*log);
}

TEST_F(ControllerTest, ChildTransitionSwapsViewsAndPairs) {
  auto parent = screen("P");
  show(parent);
  auto one = screen("1"), two = screen("2");
  parent->addChildViewController(one);
  // The parent is on screen, so adding the child's view gives the child its appearance. Without
  // it, one would have nothing to pair its disappearance with during the swap.
  parent->view()->addSubview(one->view());  // appears with the parent on screen
  one->didMoveToParentViewController(parent.get());
  parent->addChildViewController(two);
  two->didMoveToParentViewController(parent.get());
  // Drops the calls made by the setup, so that the list below holds the swap alone. Nobody has
  // asked for the second child's view yet, which is why its loading appears there.
  log->clear();
  bool done = false;
  AnimationOptions options;
  options.transition = AnimationTransition::CrossDissolve;
  parent->transitionFromViewController(one, two, 0.3, options, nullptr, [&](bool) { done = true; });
  // The views change places at once, whatever the animation; the completion and the did calls come
  // after 0.3 seconds.
  EXPECT_EQ(parent->view().get(), two->view()->superview());
  EXPECT_EQ(nullptr, one->view()->superview());
  env.fastForwardBy(0.29);
  EXPECT_FALSE(done);
  env.fastForwardBy(0.02);
  EXPECT_TRUE(done);
  EXPECT_EQ((Log{"2.loadView", "2.viewDidLoad", "1.willDisappear", "2.willAppear",
                 "1.didDisappear", "2.didAppear"}),
            Log(log->begin(), log->end()));
  // Not children: refused, nothing moves.
  auto stranger = screen("S");
  // Refused because the stranger was not added as a child; two must keep its place.
  parent->transitionFromViewController(two, stranger, 0.3, options, nullptr, nullptr);
  EXPECT_EQ(parent->view().get(), two->view()->superview());
  // Removing a child: didMove(nil), and it no longer counts as one.
  one->willMoveToParentViewController(nullptr);
  one->removeFromParentViewController();
  EXPECT_EQ(nullptr, one->parentViewController());
  EXPECT_EQ(1u, parent->childViewControllers().size());
  expectPaired(*log);
}

TEST_F(ControllerTest, PortraitOnlyAndFlags) {
  auto a = screen("A");
  auto nav = NavigationController::create(a);
  EXPECT_FALSE(nav->shouldAutorotate());
  // The mask is compared both by name and, below, by value, so a change to the constant itself
  // also fails.
  EXPECT_EQ(unsigned(kInterfaceOrientationMaskPortrait), nav->supportedInterfaceOrientations());
  EXPECT_EQ(2u, unsigned(kInterfaceOrientationMaskPortrait));
  EXPECT_EQ(unsigned(kRectEdgeAll), a->edgesForExtendedLayout());
  EXPECT_FALSE(a->automaticallyAdjustsScrollViewInsets());
}

TEST_F(ControllerTest, NavigationBarHidesAnimated) {
  auto nav = NavigationController::create(screen("A"));
  show(nav);
  EXPECT_EQ(gfx::Rect(0, 20, 320, 44), nav->navigationBar()->frame());
  nav->setNavigationBarHidden(true, true);
  EXPECT_TRUE(nav->isNavigationBarHidden());
  // The controller's flag changes at once, but the bar has to stay visible until it has slid out;
  // its own hidden flag follows at the end.
  EXPECT_FALSE(nav->navigationBar()->isHidden());  // still sliding
  env.fastForwardBy(NavigationController::kHideShowBarDuration + 0.01);
  EXPECT_TRUE(nav->navigationBar()->isHidden());
  // The bar's lower edge starts at 20 + 44 = 64 and must finish at about 0 or above, off the top
  // of the screen.
  EXPECT_LT(nav->navigationBar()->frame().maxY(), 0.5);
}

}  // namespace
}  // namespace view_controller_test
}  // namespace ui
