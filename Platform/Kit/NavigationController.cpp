/*
 * Keeps a stack of view controllers and shows the view of the last one in a container beneath a
 * title bar. Push, pop and replace each work out a new stack and hand it to changeStack(), which
 * updates parents, appearance calls, delegate and views. The second half of a view change waits in
 * pending_ until the animation ends, or until the next change forces it through. generation_ tells
 * the current animation's completion from a stale one.
 */
#include "Platform/Kit/NavigationController.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/Label.h"

namespace ui {

BASE_REGISTER_CLASS(NavigationController, ViewController)

namespace {
bool contains(const std::vector<std::shared_ptr<ViewController>>& list,
              const std::shared_ptr<ViewController>& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}
}  // namespace

NavigationController::NavigationController() = default;

// The root is only stored here; changeStack() needs shared_from_this(), which does not work during
// construction, so didInit() puts it on the stack.
NavigationController::NavigationController(std::shared_ptr<ViewController> rootViewController)
    : initialRoot_(std::move(rootViewController)) {}

NavigationController::~NavigationController() = default;

std::shared_ptr<NavigationController> NavigationController::create(
    std::shared_ptr<ViewController> rootViewController) {
  return base::make<NavigationController>(std::move(rootViewController));
}

void NavigationController::didInit() {
  ViewController::didInit();
  if (initialRoot_) {
    auto root = std::move(initialRoot_);
    initialRoot_.reset();
    setViewControllers({root}, false);
  }
}

// Builds the container first and the bar after it, so the bar lies on top of the screens.
void NavigationController::loadView() {
  auto root = View::create(gfx::Screen::bounds());
  root->setBackgroundColor(gfx::Color::white());
  container_ = View::create(root->bounds());
  container_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  root->addSubview(container_);
  bar_ = View::create(barFrame(navigationBarHidden_));
  bar_->setAutoresizingMask(kAutoresizingFlexibleWidth);
  bar_->setBackgroundColor(gfx::Color::fromRGB255(247, 247, 247));
  bar_->setHidden(navigationBarHidden_);
  // Leaves 60 points free on both sides: a bar 320 wide gets a title from 60 to 260.
  barTitle_ = Label::create(gfx::Rect(60, 0, bar_->bounds().width() - 120, kNavigationBarHeight));
  barTitle_->setFont(gfx::Font::boldSystemFont(17));
  barTitle_->setTextAlignment(gfx::TextAlignment::Center);
  bar_->addSubview(barTitle_);
  root->addSubview(bar_);
  setView(root);
  // Controllers may be stacked before the view exists, and changeStack() then skips all view work,
  // so the top screen is placed here.
  if (auto top = topViewController()) {
    auto v = top->view();
    v->setFrame(container_->bounds());
    v->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    container_->addSubview(v);
  }
  updateBar();
}

View* NavigationController::containerView() {
  loadViewIfNeeded();
  return container_.get();
}

View* NavigationController::navigationBar() {
  loadViewIfNeeded();
  return bar_.get();
}

// A hidden bar sits just above the top edge, a shown one below the status bar. loadView() calls
// this before setView(), when there is no root view to measure, hence the fallback to the screen
// width.
gfx::Rect NavigationController::barFrame(bool hidden) const {
  double top = gfx::Screen::statusBarHeight();
  double width = isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds().width()
                                : gfx::Screen::width();
  return gfx::Rect(0, hidden ? -kNavigationBarHeight : top, width, kNavigationBarHeight);
}

// The flag changes at once even if the view is not loaded; loadView() reads it when it makes the
// bar.
void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  if (hidden == navigationBarHidden_) return;
  navigationBarHidden_ = hidden;
  if (!bar_) return;
  auto bar = bar_;
  gfx::Rect target = barFrame(hidden);
  if (!animated) {
    bar->setFrame(target);
    bar->setHidden(hidden);
    return;
  }
  // Unhidden before either animation, otherwise a bar sliding in would stay invisible until the
  // end.
  bar->setHidden(false);
  std::weak_ptr<NavigationController> weakSelf =
      std::static_pointer_cast<NavigationController>(shared_from_this());
  View::animate(kHideShowBarDuration, [bar, target] { bar->setFrame(target); },
                [weakSelf, bar](bool) {
                  auto self = weakSelf.lock();
                  // Uses the flag as it is now, not the value this call was given: if the bar is
                  // hidden and shown again in quick succession, the first completion must not hide
                  // it.
                  if (self) bar->setHidden(self->navigationBarHidden_);
                });
}

// Leaves the bar alone, because updateBar() shows the top controller's title and not this
// controller's own.
void NavigationController::setTitle(const std::string& title) {
  ViewController::setTitle(title);
}

void NavigationController::updateBar() {
  if (!barTitle_) return;
  auto top = topViewController();
  barTitle_->setText(top ? top->title() : std::string());
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return viewControllers_.empty() ? nullptr : viewControllers_.back();
}

// A controller presented by this one comes first, then one presented by the top screen, then the
// top screen itself; null for an empty stack with nothing presented.
std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  if (auto shown = presentedViewController()) return shown;
  auto top = topViewController();
  if (top && top->presentedViewController()) return top->presentedViewController();
  return top;
}

// Keeps the first of any repeated entries. The direction follows from the new top: going from [A,
// B, C] to [A, B] is a pop since B was already stacked, from [A, B] to [A, D] a push. With the
// same top, or with either stack empty, there is no operation.
void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> list,
                                              bool animated) {
  std::vector<std::shared_ptr<ViewController>> clean;
  for (auto& c : list) {
    if (!c || contains(clean, c) || c.get() == this) {
      TLOG_ERROR("setViewControllers: dropped a null, repeated or self entry");
      continue;
    }
    clean.push_back(c);
  }
  auto oldTop = topViewController();
  auto newTop = clean.empty() ? nullptr : clean.back();
  NavigationOperation op = NavigationOperation::None;
  if (oldTop && newTop && oldTop != newTop) {
    op = contains(viewControllers_, newTop) ? NavigationOperation::Pop : NavigationOperation::Push;
  }
  changeStack(std::move(clean), op, animated);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
  if (!controller || controller.get() == this || contains(viewControllers_, controller)) {
    TLOG_ERROR("pushViewController refused: null, self or already in the stack");
    return;
  }
  // A controller has one parent, so one that sits in another navigation stack or is being
  // presented is refused.
  if (controller->navigationController() || controller->presentingViewController()) {
    TLOG_ERROR("pushViewController refused: %s is shown elsewhere", controller->className().c_str());
    return;
  }
  auto stack = viewControllers_;
  stack.push_back(controller);
  // The first screen has nothing to slide over, so it counts as no operation.
  changeStack(std::move(stack), viewControllers_.empty() ? NavigationOperation::None
                                                         : NavigationOperation::Push,
              animated);
}

// The root is never popped: with one controller or none the result is null and nothing changes.
std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  if (viewControllers_.size() <= 1) return nullptr;
  auto popped = viewControllers_.back();
  auto stack = viewControllers_;
  stack.pop_back();
  changeStack(std::move(stack), NavigationOperation::Pop, animated);
  return popped;
}

// Returns the removed controllers from lowest to highest: popping [A, B, C, D] to B returns {C,
// D}. An empty result means B was already on top or was not found. Both lists are copied before
// changeStack() replaces viewControllers_, which invalidates the iterator and also the argument
// when it refers to an element, as in popToRootViewControllerAnimated().
std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  auto it = std::find(viewControllers_.begin(), viewControllers_.end(), controller);
  if (!controller || it == viewControllers_.end()) {
    TLOG_ERROR("popToViewController: not in the stack");
    return {};
  }
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, viewControllers_.end());
  if (popped.empty()) return {};
  std::vector<std::shared_ptr<ViewController>> stack(viewControllers_.begin(), it + 1);
  changeStack(std::move(stack), NavigationOperation::Pop, animated);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
  // Calling front() on an empty vector is undefined, hence the check.
  if (viewControllers_.empty()) return {};
  return popToViewController(viewControllers_.front(), animated);
}

void NavigationController::finishTransitionNow() {
  if (!pending_) return;
  ++generation_;  // the running animation's completion becomes stale
  // Moved out and cleared before the call, because the step ends in a delegate callback that may
  // start another change and store a new pending_.
  auto pending = std::move(pending_);
  pending_ = nullptr;
  pending();
}

// Accepts just the completion of the latest transition. If a push runs as generation 5 and another
// follows, forcing the first through makes it 6 and the new one gets 7, so the late completion
// carrying 5 is ignored.
void NavigationController::completeTransition(unsigned generation) {
  if (generation != generation_ || !pending_) return;
  auto pending = std::move(pending_);
  pending_ = nullptr;
  pending();
}

// Updates the stack and the parents first, then swaps the views. Callers pass the complete new
// stack and the direction to animate.
void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> stack,
                                       NavigationOperation op, bool animated) {
  // Must come first: the previous change has to release its old view and finish its parent calls
  // before the stack is compared again.
  finishTransitionNow();
  // Taken on every change, so an animator meant for this one is spent even if the change turns out
  // not to animate.
  std::shared_ptr<TransitionAnimator> oneShotAnimator = std::move(nextAnimator_);
  nextAnimator_.reset();
  auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
  auto oldStack = viewControllers_;
  auto oldTop = topViewController();
  viewControllers_ = std::move(stack);
  auto newTop = topViewController();

  // Only the differences get parent calls: from [A, B] to [A, C], C is added, B is removed and A
  // hears nothing.
  std::vector<std::shared_ptr<ViewController>> added, removed;
  for (auto& c : viewControllers_) {
    if (!contains(oldStack, c)) added.push_back(c);
  }
  for (auto& c : oldStack) {
    if (!contains(viewControllers_, c)) removed.push_back(c);
  }
  for (auto& c : added) addChildViewController(c);
  for (auto& c : removed) c->willMoveToParentViewController(nullptr);

  // The closing half of the parent calls, run when the transition ends. The parent is checked
  // again because a controller may have been moved elsewhere in the meantime.
  auto finishContainment = [self, added, removed] {
    for (auto& c : added) {
      if (c->parentViewController() == self) c->didMoveToParentViewController(self.get());
    }
    for (auto& c : removed) {
      if (c->parentViewController() == self) c->removeFromParentViewController();
    }
  };

  // With no view, or the same top as before, nothing moves on screen, so the parent calls finish
  // at once and the delegate is not told. Replacing [A, B] with [C, B] ends here.
  if (!isViewLoaded() || oldTop == newTop) {
    finishContainment();
    updateBar();
    return;
  }

  // Remembered for the closing step, so that the begin and end appearance calls stay paired even
  // if visibility changes during the animation.
  bool onScreen = isVisible();
  bool animate = animated && onScreen && oldTop && newTop;
  // The incoming view loads before any appearance call, as on the phone.
  std::shared_ptr<View> oldView = oldTop && oldTop->isViewLoaded() ? oldTop->view() : nullptr;
  std::shared_ptr<View> newView = newTop ? newTop->view() : nullptr;
  auto delegate = delegate_.lock();
  if (newTop && delegate) delegate->willShowViewController(*this, *newTop, animated);
  if (onScreen) {
    if (oldTop) oldTop->beginAppearanceTransition(false, animated);
    if (newTop) newTop->beginAppearanceTransition(true, animated);
  }
  gfx::Rect full = container_->bounds();
  if (newView) {
    newView->setFrame(full);
    newView->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    container_->addSubview(newView);
  }
  updateBar();

  std::weak_ptr<NavigationController> weakSelf = self;
  // Shared by animated and immediate changes. The old view is taken out only if it is still in
  // this container, and gets its full frame back because the slide left it shifted. The delegate
  // comes last, when views and parents are settled.
  pending_ = [weakSelf, oldTop, newTop, oldView, newView, full, onScreen, animated,
              finishContainment] {
    auto me = weakSelf.lock();
    if (!me) return;
    me->context_.reset();
    if (oldView && oldView != newView && oldView->superview() == me->container_.get()) {
      oldView->removeFromSuperview();
      oldView->setFrame(full);
    }
    if (newView) newView->setFrame(full);
    if (onScreen) {
      if (oldTop) oldTop->endAppearanceTransition();
      if (newTop) newTop->endAppearanceTransition();
    }
    finishContainment();
    auto d = me->delegate_.lock();
    if (newTop && d) d->didShowViewController(*me, *newTop, animated);
  };
  unsigned generation = ++generation_;

  std::shared_ptr<TransitionAnimator> animator;
  // An animator set for this one change takes precedence; the delegate is asked only when there is
  // none.
  if (animate && op != NavigationOperation::None) animator = std::move(oneShotAnimator);
  if (!animator && animate && delegate && op != NavigationOperation::None) {
    animator = delegate->animationControllerForOperation(*this, op, *oldTop, *newTop);
  }
  if (animator) {
    context_ = base::make<TransitionContext>(
        container_, oldTop, newTop, true,
        [weakSelf, generation](bool) {
          if (auto me = weakSelf.lock()) me->completeTransition(generation);
        });
    // The local reference keeps the context alive during the call: an animator that completes
    // immediately triggers the pending step, which resets context_.
    auto context = context_;
    animator->animateTransition(*context);
    return;
  }
  if (!animate) {
    // Runs the closing step before changeStack() returns, so without animation the did-show call
    // has already been made when push or pop returns.
    completeTransition(generation);
    return;
  }
  // The built-in slide: a push comes in from the right over the old screen, which moves a
  // third to the left; a pop slides the old screen out to the right.
  double w = full.width();
  bool push = op != NavigationOperation::Pop;
  if (push) {
    // With a width of 300 the new screen goes from 300 to 0 while the old one goes from 0 to -100.
    newView->setFrame(gfx::Rect(w, 0, w, full.height()));
  } else {
    // The reverse of a push: at width 300 the returning screen starts at -100. It was added to the
    // container last and would cover the old one, so the old one is brought to the front before it
    // slides out to 300.
    newView->setFrame(gfx::Rect(-w / 3, 0, w, full.height()));
    if (oldView) container_->bringSubviewToFront(oldView.get());
  }
  View::animate(
      kTransitionDuration,
      [newView, oldView, full, w, push] {
        newView->setFrame(full);
        if (oldView) oldView->setFrame(gfx::Rect(push ? -w / 3 : w, 0, w, full.height()));
      },
      [weakSelf, generation](bool) {
        if (auto me = weakSelf.lock()) me->completeTransition(generation);
      });
}

// The top screen decides about rotation; an empty stack does not rotate.
bool NavigationController::shouldAutorotate() const {
  auto top = topViewController();
  return top ? top->shouldAutorotate() : false;
}

// With an empty stack only portrait is supported.
unsigned NavigationController::supportedInterfaceOrientations() const {
  auto top = topViewController();
  return top ? top->supportedInterfaceOrientations() : kInterfaceOrientationMaskPortrait;
}

}  // namespace ui
