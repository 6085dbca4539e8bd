/*
 * Swaps screens on a navigation stack with a slide-and-scale animation. Each operation wraps a set
 * of steps in an animator, installs it as the controller's next transition animator, makes the
 * stack call and clears the animator again, so later ordinary transitions don't pick it up. The
 * animator prepares the two views, runs the steps and tells the context when it is done. Push and
 * pop share one lock each across the program: the animation's end releases it, or the operation
 * itself does when no animation started.
 */
#include "UI/Common/Controllers/TabrinNavigationTransitions.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TransitionContext.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/ViewController.h"
#include "UI/Common/Views/VelkinMenu.h"

namespace {

using Callback = std::function<void(ui::View& outgoing, ui::View& incoming)>;

// Any step may be empty; the animators test each one before calling it. The completion step runs
// while the outgoing view is still in the container.
struct Steps {
  Callback preLayout;
  Callback animation;
  Callback completion;
};

// Puts `view` at the bottom of its superview, keeping its x and size.
void bottomAlign(ui::View& view) {
  // Needs the superview's height, so call it after the view has been added. A view 548 high in a
  // superview 568 high gets y = 20.
  if (!view.superview()) return;
  gfx::Rect frame = view.frame();
  frame.origin.y = view.superview()->bounds().height() - frame.height();
  view.setFrame(frame);
}

// The origin is zero because the mask goes inside the view it darkens, and so moves and scales
// with it.
std::shared_ptr<ui::View> makeMask(const gfx::Rect& bounds, double alpha) {
  auto mask = ui::View::create(gfx::Rect(0, 0, bounds.width(), bounds.height()));
  mask->setBackgroundColor(gfx::Color::black());
  mask->setAlpha(alpha);
  return mask;
}

// Runs the push-like steps over the two screens' views once the stack has changed.
class PushRun : public ui::TransitionAnimator {
 public:
  // A plain push passes true for releasesLock. The pop-then-push passes false, so it leaves a push
  // lock held by another caller alone.
  PushRun(std::weak_ptr<ui::NavigationController> navigation, Steps steps, bool releasesLock)
      : navigation_(std::move(navigation)), steps_(std::move(steps)), releasesLock_(releasesLock) {}

  double transitionDuration(ui::TransitionContext&) override {
    return TabrinNavigationTransitions::kDuration;
  }

  void animateTransition(ui::TransitionContext& context) override {
    // Tells the operation that the lock is now this run's business, so it isn't released before
    // the animation ends.
    started = true;
    auto outgoing = context.fromViewController()->view();
    auto incoming = context.toViewController()->view();
    ui::View* container = context.containerView();
    // Settles pending layout before the steps read and move frames.
    if (auto nav = navigation_.lock()) nav->view()->layoutIfNeeded();
    // The stack has already changed, so the old screen's view may have left the container; it must
    // be back in to be seen and aligned.
    if (outgoing->superview() != container) container->addSubview(outgoing);
    bottomAlign(*outgoing);
    // Adding the outgoing view puts it on top, and the new screen has to slide over it.
    container->bringSubviewToFront(incoming.get());
    // Shows around the shrinking view: at 95 %, a 320-point width leaves 16 points uncovered.
    container->setBackgroundColor(gfx::Color::black());
    if (steps_.preLayout) steps_.preLayout(*outgoing, *incoming);
    // The blocks below hold copies and the context itself, not this animator, so they work even if
    // it is gone by the time they run.
    auto steps = steps_;
    auto keep = context.shared_from_this();
    const bool releasesLock = releasesLock_;
    ui::View::animate(
        TabrinNavigationTransitions::kDuration,
        [steps, outgoing, incoming] {
          if (steps.animation) steps.animation(*outgoing, *incoming);
        },
        [steps, outgoing, incoming, keep, releasesLock](bool) {
          if (steps.completion) steps.completion(*outgoing, *incoming);
          outgoing->removeFromSuperview();
          std::static_pointer_cast<ui::TransitionContext>(keep)->completeTransition(true);
          // Released last, so that a caller waiting for the lock starts only after the views and
          // the context are finished.
          if (releasesLock) TabrinNavigationTransitions::pushLock().unlock();
        });
  }

  bool started = false;

 private:
  std::weak_ptr<ui::NavigationController> navigation_;
  Steps steps_;
  bool releasesLock_;
};

// Runs the pop-like steps: the outgoing view leaves over the whole navigation view.
class PopRun : public ui::TransitionAnimator {
 public:
  PopRun(std::weak_ptr<ui::NavigationController> navigation, gfx::Rect outgoingFrame, Steps steps,
         bool raiseMenu)
      : navigation_(std::move(navigation)),
        outgoingFrame_(outgoingFrame),
        steps_(std::move(steps)),
        raiseMenu_(raiseMenu) {}

  double transitionDuration(ui::TransitionContext&) override {
    return TabrinNavigationTransitions::kDuration;
  }

  void animateTransition(ui::TransitionContext& context) override {
    started = true;
    auto nav = navigation_.lock();
    auto outgoing = context.fromViewController()->view();
    std::shared_ptr<ui::View> incoming = nav ? nav->view() : nullptr;
    // The animation takes place one level up: the whole navigation view counts as incoming, and
    // the popped screen's view is laid beside it in their common superview.
    ui::View* container = incoming ? incoming->superview() : nullptr;
    // With the navigation controller gone or its view in no superview there is nothing to animate
    // in, but the context must still be completed and the lock freed.
    if (!container) {
      context.completeTransition(true);
      TabrinNavigationTransitions::popLock().unlock();
      return;
    }
    if (!ui::Keyboard::shared().isVisible()) incoming->layoutIfNeeded();
    // The frame was saved before the pop. Its x and size are kept, while bottomAlign replaces y
    // once the view has a superview.
    outgoing->setFrame(outgoingFrame_);
    container->setBackgroundColor(gfx::Color::black());
    container->addSubview(outgoing);
    bottomAlign(*outgoing);
    auto mask = makeMask(incoming->bounds(), 0.8);
    incoming->addSubview(mask);
    if (steps_.preLayout) steps_.preLayout(*outgoing, *incoming);
    // The outgoing view was just added on top and would cover a menu in the same container. The
    // loop stops at the first menu, since raising it reorders the subviews being walked.
    if (raiseMenu_) {
      for (const auto& sub : container->subviews()) {
        if (sub->isKindOfClass(VelkinMenu::staticClass())) {
          container->bringSubviewToFront(sub.get());
          break;
        }
      }
    }
    auto steps = steps_;
    auto keep = context.shared_from_this();
    ui::View::animate(
        TabrinNavigationTransitions::kDuration,
        [steps, outgoing, incoming, mask] {
          if (steps.animation) steps.animation(*outgoing, *incoming);
          mask->setAlpha(0);
        },
        [steps, outgoing, incoming, mask, keep](bool) {
          if (steps.completion) steps.completion(*outgoing, *incoming);
          outgoing->removeFromSuperview();
          mask->removeFromSuperview();
          std::static_pointer_cast<ui::TransitionContext>(keep)->completeTransition(true);
          TabrinNavigationTransitions::popLock().unlock();
        });
  }

  bool started = false;

 private:
  std::weak_ptr<ui::NavigationController> navigation_;
  gfx::Rect outgoingFrame_;
  Steps steps_;
  bool raiseMenu_;
};

// The push steps: the new screen slides in from the right, the old one shrinks and darkens.
Steps pushSteps() {
  // A shared slot, because the mask exists only once preLayout knows the bounds. Copies of the
  // steps point to the same slot, so all of them see that mask.
  auto mask = std::make_shared<std::shared_ptr<ui::View>>();
  Steps steps;
  steps.preLayout = [mask](ui::View& outgoing, ui::View& incoming) {
    *mask = makeMask(outgoing.bounds(), 0);
    const gfx::Rect f = incoming.frame();
    // Starts one full width to the right: a 320-point view goes from x = 320 to x = 0.
    incoming.setFrame(gfx::Rect(f.width(), 0, f.width(), f.height()));
    outgoing.addSubview(*mask);
  };
  steps.animation = [mask](ui::View& outgoing, ui::View& incoming) {
    const gfx::Rect f = incoming.frame();
    incoming.setFrame(gfx::Rect(0, 0, f.width(), f.height()));
    outgoing.setTransform(gfx::AffineTransform::makeScale(0.95, 0.95));
    if (*mask) (*mask)->setAlpha(0.8);
  };
  steps.completion = [mask](ui::View& outgoing, ui::View&) {
    // The old screen can stay in the stack, so its view must get its full size back for when it is
    // shown again.
    outgoing.setTransform(gfx::AffineTransform());
    if (*mask) (*mask)->removeFromSuperview();
    mask->reset();
  };
  return steps;
}

// The pop steps: the navigation view grows back while the top screen slides out.
Steps popSteps() {
  Steps steps;
  steps.preLayout = [](ui::View&, ui::View& incoming) {
    incoming.setTransform(gfx::AffineTransform::makeScale(0.95, 0.95));
  };
  steps.animation = [](ui::View& outgoing, ui::View& incoming) {
    // Ends at the identity transform, so no completion step is needed to restore the navigation
    // view.
    incoming.setTransform(gfx::AffineTransform());
    incoming.setAlpha(1);
    const gfx::Rect f = outgoing.frame();
    outgoing.setFrame(gfx::Rect(f.width(), 0, f.width(), f.height()));
  };
  return steps;
}

// The controller must be owned by a shared_ptr. The animators keep only a weak pointer made from
// this one.
std::shared_ptr<ui::NavigationController> selfOf(ui::NavigationController& navigation) {
  return std::static_pointer_cast<ui::NavigationController>(navigation.shared_from_this());
}

// Pops with a pop-like run; the result of the platform's pop comes back through `pop`.
template <class Pop>
auto popRun(ui::NavigationController& navigation, bool raiseMenu, Pop pop) {
  auto visible = navigation.visibleViewController();
  // Read before the pop, while the screen is still visible. The loaded check avoids creating a
  // view just to measure it; the frame is then empty.
  const gfx::Rect frame = visible && visible->isViewLoaded() ? visible->view()->frame() : gfx::Rect();
  auto run = std::make_shared<PopRun>(selfOf(navigation), frame, popSteps(), raiseMenu);
  navigation.setNextTransitionAnimator(run);
  auto result = pop();
  navigation.setNextTransitionAnimator(nullptr);
  // Without an animation no completion block will run, so the lock is released here. This relies
  // on the animator being started inside the pop call.
  if (!run->started) TabrinNavigationTransitions::popLock().unlock();
  return result;
}

}  // namespace

// Never waits: a second caller gets false until unlock. The flag is a plain bool, so this holds on
// one thread only.
bool TabrinNavigationTransitions::Lock::tryLock() {
  if (locked_) return false;
  locked_ = true;
  return true;
}

// One lock for all navigation controllers, made on first use.
TabrinNavigationTransitions::Lock& TabrinNavigationTransitions::pushLock() {
  static Lock lock;
  return lock;
}

TabrinNavigationTransitions::Lock& TabrinNavigationTransitions::popLock() {
  static Lock lock;
  return lock;
}

void TabrinNavigationTransitions::customPushViewController(
    ui::NavigationController& navigation, const std::shared_ptr<ui::ViewController>& controller) {
  auto run = std::make_shared<PushRun>(selfOf(navigation), pushSteps(), true);
  navigation.setNextTransitionAnimator(run);
  // The qualified name calls the base push directly, past any override in the controller's own
  // class.
  navigation.ui::NavigationController::pushViewController(controller, true);
  navigation.setNextTransitionAnimator(nullptr);
  if (!run->started) pushLock().unlock();
}

std::shared_ptr<ui::ViewController> TabrinNavigationTransitions::customPopViewController(
    ui::NavigationController& navigation) {
  // The last screen is never popped. A lock the caller took beforehand is still released, or later
  // pops that ask for it would be refused.
  if (navigation.viewControllers().size() <= 1) {
    popLock().unlock();
    return nullptr;
  }
  return popRun(navigation, false, [&] {
    return navigation.ui::NavigationController::popViewControllerAnimated(true);
  });
}

std::vector<std::shared_ptr<ui::ViewController>>
TabrinNavigationTransitions::customPopToRootViewController(ui::NavigationController& navigation) {
  if (navigation.viewControllers().size() <= 1) {
    popLock().unlock();
    return {};
  }
  // Unlike the single pop, this raises a menu above the departing screen.
  return popRun(navigation, true, [&] {
    return navigation.ui::NavigationController::popToRootViewControllerAnimated(true);
  });
}

void TabrinNavigationTransitions::customPopToRootViewController(
    ui::NavigationController& navigation, const std::shared_ptr<ui::ViewController>& popTo,
    const std::shared_ptr<ui::ViewController>& push) {
  if (!push) return;
  std::vector<std::shared_ptr<ui::ViewController>> stack;
  // Keeps the screens up to and including popTo: A, B, C, D with popTo B and push E becomes A, B,
  // E. If popTo isn't in the stack, nothing is dropped and this amounts to a push.
  for (const auto& screen : navigation.viewControllers()) {
    stack.push_back(screen);
    if (screen == popTo) break;
  }
  stack.push_back(push);
  auto run = std::make_shared<PushRun>(selfOf(navigation), pushSteps(), false);
  navigation.setNextTransitionAnimator(run);
  // One call replaces the whole stack, so the pop and the push show as a single slide.
  navigation.setViewControllers(std::move(stack), true);
  navigation.setNextTransitionAnimator(nullptr);
}
