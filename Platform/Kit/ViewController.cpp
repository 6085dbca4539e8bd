/*
 * Runs a screen's life: loading its view, moving through the appearance states, and being
 * contained or presented by other screens. Navigation, presentation and child swaps all go through
 * beginAppearanceTransition() and endAppearanceTransition(), which fire the callbacks and pass the
 * change on to children. controlledViewWindowChange() makes the same pair of calls for views moved
 * without such an owner. Parents own their children and presenters own what they present, while
 * the links back are weak. Modal transitions finish in closures that hold the controllers weakly
 * and check a generation number before touching them.
 */
#include "Platform/Kit/ViewController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"

namespace ui {

BASE_REGISTER_CLASS(ViewController, Responder)

ViewController::ViewController() = default;

ViewController::~ViewController() {
  for (auto& child : children_) {
    if (child) child->parent_.reset();
  }
}

std::shared_ptr<ViewController> ViewController::selfRef() {
  return std::static_pointer_cast<ViewController>(shared_from_this());
}

const std::shared_ptr<View>& ViewController::view() {
  // The loading flag stops recursion: a loadView() that calls view() before setting one gets null
  // back. It is cleared before viewDidLoad(), which can use view() freely because the view is set
  // by then.
  if (!view_ && !loading_) {
    loading_ = true;
    loadView();
    if (!view_) {
      TLOG_ERROR("%s: loadView set no view; using a plain one", className().c_str());
      setView(View::create(gfx::Screen::bounds()));
    }
    loading_ = false;
    viewDidLoad();
  }
  return view_;
}

// Unties the old view before tying the new one, so a replaced view no longer reports to this
// controller. viewDidLoad() is not called from here; only view() does that, after loading.
void ViewController::setView(std::shared_ptr<View> view) {
  if (view_ == view) return;
  if (view_) view_->setViewController(std::weak_ptr<Responder>());
  view_ = std::move(view);
  if (view_) {
    // A controller made outside make<>() has no owner yet; it then cannot be a view's
    // next responder, which only matters for event routing.
    std::weak_ptr<Responder> self;
    if (auto me = weak_from_this().lock()) self = std::static_pointer_cast<Responder>(me);
    view_->setViewController(self);
  }
}

void ViewController::loadView() { setView(View::create(gfx::Screen::bounds())); }

// ---- Appearance ------------------------------------------------------------------------------

bool ViewController::childViewIsInMyView(const ViewController& child) const {
  // Reads the fields and not view(), so asking never loads a view. A child without a loaded view
  // is left out of forwarding.
  return view_ && child.view_ && child.view_->isDescendantOfView(view_.get());
}

void ViewController::setAppearance(AppearanceState state, bool animated) {
  // The state changes before the callback, so code inside viewWillAppear() already sees Appearing.
  appearance_ = state;
  switch (state) {
    case AppearanceState::Appearing:
      viewWillAppear(animated);
      break;
    case AppearanceState::Appeared:
      viewDidAppear(animated);
      break;
    case AppearanceState::Disappearing:
      viewWillDisappear(animated);
      break;
    case AppearanceState::Disappeared:
      viewDidDisappear(animated);
      break;
  }
}

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
  auto keep = weak_from_this().lock();  // a callback may drop the last other reference
  if (isAppearing) {
    // Returning here also skips the children, so a repeated request reaches nobody.
    if (appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared) return;
    // An interrupted disappear completes before the appear starts.
    if (appearance_ == AppearanceState::Disappearing) setAppearance(AppearanceState::Disappeared, appearanceAnimated_);
    appearanceAnimated_ = animated;
    setAppearance(AppearanceState::Appearing, animated);
  } else {
    if (appearance_ == AppearanceState::Disappearing || appearance_ == AppearanceState::Disappeared) return;
    // The cut-short transition ends with its own animated flag, which is why the new flag is
    // stored only afterwards. An animated appear interrupted by a plain disappear gives
    // viewDidAppear(true), then viewWillDisappear(false).
    if (appearance_ == AppearanceState::Appearing) setAppearance(AppearanceState::Appeared, appearanceAnimated_);
    appearanceAnimated_ = animated;
    setAppearance(AppearanceState::Disappearing, animated);
  }
  // Iterates over a copy because a callback may add or remove children, which would invalidate
  // iterators into children_.
  auto children = children_;
  for (auto& child : children) {
    if (child && childViewIsInMyView(*child)) child->beginAppearanceTransition(isAppearing, animated);
  }
}

void ViewController::endAppearanceTransition() {
  auto keep = weak_from_this().lock();
  if (appearance_ == AppearanceState::Appearing) {
    setAppearance(AppearanceState::Appeared, appearanceAnimated_);
  } else if (appearance_ == AppearanceState::Disappearing) {
    setAppearance(AppearanceState::Disappeared, appearanceAnimated_);
  } else {
    // With no transition open there is nothing to end, so an extra call is harmless, also for a
    // child that joined after the begin.
    return;
  }
  auto children = children_;
  for (auto& child : children) {
    if (child && childViewIsInMyView(*child)) child->endAppearanceTransition();
  }
}

void ViewController::controlledViewWindowChange(View& view, Window* newWindow, bool before) {
  if (&view != view_.get()) return;
  // A view entering or leaving a window outside a managed transition: both calls, the
  // will-call before the move and the did-call after it.
  if (before) {
    // Only the settled states start an automatic transition. When an owner has already called
    // begin, the state is Appearing or Disappearing, and ending it stays with that owner.
    if (newWindow && appearance_ == AppearanceState::Disappeared) {
      beginAppearanceTransition(true, false);
    } else if (!newWindow && appearance_ == AppearanceState::Appeared) {
      beginAppearanceTransition(false, false);
    } else {
      return;
    }
    // Remembers that the begin came from here, so the call after the move ends this transition and
    // not one opened by an owner.
    autoTransitionPending_ = true;
  } else if (autoTransitionPending_) {
    autoTransitionPending_ = false;
    endAppearanceTransition();
  }
}

// ---- Containment -----------------------------------------------------------------------------

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller does not find itself, and the
  // innermost one wins when they are nested.
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
  }
  // A screen presented by a screen of a stack is not in that stack.
  return nullptr;
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  if (!child || child.get() == this) {
    TLOG_ERROR("addChildViewController refused: null or self");
    return;
  }
  // Adding an ancestor would close a loop: the parent walks here and in rootAncestor() would not
  // end, and the shared pointers would keep the whole ring alive.
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
    if (p == child) {
      TLOG_ERROR("addChildViewController refused: %s is an ancestor", child->className().c_str());
      return;
    }
  }
  if (child->parent_.lock().get() == this) return;
  // The old parent lets go first, so a child is never in two lists. The child hears
  // didMove(nullptr) and then willMove(this).
  if (child->parent_.lock()) child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  children_.push_back(child);
  // selfRef() throws when no shared_ptr owns this controller, so ownership is tested first;
  // without an owner the child gets no parent link.
  child->parent_ = weak_from_this().lock() ? std::weak_ptr<ViewController>(selfRef())
                                           : std::weak_ptr<ViewController>();
}

void ViewController::removeFromParentViewController() {
  auto parent = parent_.lock();
  if (!parent) return;
  // The parent's list may hold the last reference; without this one the erase could destroy the
  // controller in the middle of the method.
  auto keep = selfRef();
  auto& list = parent->children_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  // The link is cleared before the callback, so parentViewController() is already null inside it.
  // The view stays where it is: taking it off screen is up to the caller.
  parent_.reset();
  didMoveToParentViewController(nullptr);
}

void ViewController::transitionFromViewController(const std::shared_ptr<ViewController>& from,
                                                  const std::shared_ptr<ViewController>& to,
                                                  double duration, const AnimationOptions& options,
                                                  const std::function<void()>& animations,
                                                  std::function<void(bool)> completion) {
  auto isChild = [this](const std::shared_ptr<ViewController>& c) {
    return c && std::find(children_.begin(), children_.end(), c) != children_.end();
  };
  if (!isChild(from) || !isChild(to) || from == to) {
    TLOG_ERROR("transitionFromViewController refused: both must be distinct children of %s",
               className().c_str());
    return;
  }
  if (!from->isViewLoaded() || !from->view_->superview()) {
    TLOG_ERROR("transitionFromViewController refused: the old child's view is not shown");
    return;
  }
  bool animated = duration > 0;
  // Decided once at the start and captured, so the end calls match the begin calls even if this
  // container disappears meanwhile. Children of a hidden container get neither.
  bool visible = isVisible();
  // Loading here lets viewDidLoad() run before viewWillAppear().
  auto toView = to->view();
  if (visible) {
    from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
  }
  // Weak references, so a running transition does not keep a removed child alive.
  std::weak_ptr<ViewController> weakFrom = from, weakTo = to;
  View::transitionFromView(
      from->view_, toView, duration, options,
      [weakFrom, weakTo, visible, completion = std::move(completion)](bool finished) {
        if (visible) {
          if (auto f = weakFrom.lock()) f->endAppearanceTransition();
          if (auto t = weakTo.lock()) t->endAppearanceTransition();
        }
        if (completion) completion(finished);
      });
  // The extra animations run in a block of their own with the same duration and options;
  // completion belongs to the view transition alone.
  if (animations) View::animate(duration, 0, options, animations);
}

// ---- Presentation ----------------------------------------------------------------------------

std::shared_ptr<ViewController> ViewController::rootAncestor() {
  // Climbs parents and not presenters, so a modal screen is the root of its own tree and can
  // present another screen on top of itself.
  auto top = selfRef();
  while (auto p = top->parent_.lock()) top = p;
  return top;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller,
                                           bool animated, std::function<void()> completion) {
  if (!controller || controller.get() == this) {
    TLOG_ERROR("presentViewController refused: nothing to present");
    return;
  }
  auto presenter = rootAncestor();
  if (presenter->presented_) {
    TLOG_ERROR("presentViewController refused: %s already presents %s",
               presenter->className().c_str(), presenter->presented_->className().c_str());
    return;
  }
  if (controller->presenting_.lock() || controller->parent_.lock()) {
    TLOG_ERROR("presentViewController refused: %s is already shown", controller->className().c_str());
    return;
  }
  // Reads view_ directly: a presenter whose view was never loaded cannot be in a window, and
  // asking should not load it.
  Window* window = presenter->view_ ? presenter->view_->window() : nullptr;
  if (!window) {
    TLOG_ERROR("presentViewController refused: %s is not in a window", presenter->className().c_str());
    return;
  }
  // The presenter owns the presented screen, and the link back is weak, so the two do not keep
  // each other alive.
  presenter->presented_ = controller;
  controller->presenting_ = presenter;
  unsigned generation = ++presenter->presentationGeneration_;

  gfx::Rect full = window->bounds();
  auto shown = controller->view();
  gfx::Rect start = full;
  // Starts one full height down: in a window 480 high the view slides from y = 480 to the window's
  // own origin.
  if (animated) start.origin.y = full.height();
  shown->setFrame(start);
  // Both begin calls come before the view enters the window, so controlledViewWindowChange() finds
  // the new screen already Appearing and starts no transition of its own.
  presenter->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  window->addSubview(shown);

  std::weak_ptr<ViewController> weakPresenter = presenter, weakShown = controller;
  auto finish = [weakPresenter, weakShown, generation, completion = std::move(completion)](bool) {
    auto p = weakPresenter.lock();
    auto c = weakShown.lock();
    // Presenting for the first time makes the generation 1; a dismissal during the slide makes it
    // 2. This closure still holds 1, so it leaves the presenter's view in the window and ends
    // nothing, but the caller's completion still runs.
    if (p && c && p->presentationGeneration_ == generation) {
      // Full-screen presentation: the covered screen leaves the window until dismissal.
      if (p->view_) p->view_->removeFromSuperview();
      p->endAppearanceTransition();
      c->endAppearanceTransition();
    }
    if (completion) completion();
  };
  if (animated) {
    View::animate(kPresentationDuration, [shown, full] { shown->setFrame(full); }, finish);
  } else {
    // Without animation everything ends here, and the completion runs before this method returns.
    finish(true);
  }
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
  // With nothing presented from here, the request goes to the presenter or, for a child, to the
  // root ancestor. A screen that itself presents something dismisses that one and stays.
  if (!presented_) {
    if (auto presenter = presenting_.lock()) {
      presenter->dismissViewControllerAnimated(animated, std::move(completion));
    } else if (auto root = rootAncestor(); root && root.get() != this && root->presented_) {
      // A child presents through its root ancestor; it dismisses the same way.
      root->dismissViewControllerAnimated(animated, std::move(completion));
    } else {
      TLOG_DEBUG("dismissViewControllerAnimated: %s presents nothing", className().c_str());
    }
    return;
  }
  // This copy keeps the presented screen alive after presented_ is reset below. If A presents B
  // and B presents C, dismissing from A first drops C without animation; that puts B's view back
  // into the window, where the lookup below needs to find it for the slide.
  auto target = presented_;
  // What the presented screen presents goes with it.
  if (target->presented_) target->dismissViewControllerAnimated(false);

  auto presenter = selfRef();
  unsigned generation = ++presentationGeneration_;
  // Both links are cut before any callback runs, so inside viewWillDisappear() the screen no
  // longer counts as presented.
  presented_.reset();
  target->presenting_.reset();

  auto shown = target->view_;
  Window* window = shown ? shown->window() : nullptr;
  presenter->beginAppearanceTransition(true, animated);
  target->beginAppearanceTransition(false, animated);
  // A finished presentation took the presenter's view out of the window, so it returns here, below
  // the leaving view and resized to the window's present bounds. A dismissal that cuts the
  // presentation short finds the view still in place.
  if (window && view_ && view_->superview() != window) {
    view_->setFrame(window->bounds());
    window->insertSubviewBelow(view_, shown.get());
  }

  std::weak_ptr<ViewController> weakPresenter = presenter, weakTarget = target;
  auto finish = [weakPresenter, weakTarget, shown, generation,
                 completion = std::move(completion)](bool) {
    auto p = weakPresenter.lock();
    auto t = weakTarget.lock();
    // Fails when another modal transition of this presenter has started since; the end calls then
    // belong to that newer one.
    if (p && p->presentationGeneration_ == generation) {
      if (shown) shown->removeFromSuperview();
      p->endAppearanceTransition();
      if (t) t->endAppearanceTransition();
    }
    if (completion) completion();
  };
  if (animated && shown && window) {
    gfx::Rect end = window->bounds();
    end.origin.y = end.height();
    View::animate(kPresentationDuration, [shown, end] { shown->setFrame(end); }, finish);
  } else {
    // Also taken when the presented view is missing or out of any window, since there is nothing
    // to slide.
    finish(true);
  }
}

Responder* ViewController::nextResponder() const {
  // Events pass from the controller to whatever contains its view; a view that is not loaded or
  // not placed ends the chain.
  if (view_ && view_->superview()) return view_->superview();
  return nullptr;
}

std::string ViewController::description() const {
  // The title appears in quotes after the address, and an empty one adds nothing, not even the
  // space.
  std::string titled = title_.empty() ? std::string() : " \"" + title_ + "\"";
  return base::format("<%s: %p%s>", className().c_str(), static_cast<const void*>(this),
                      titled.c_str());
}

}  // namespace ui
