// ui::NavigationController: a stack of screens, the top one shown in the controller's view.
//
// The stack (viewControllers()) is final as soon as an operation returns; the appearance
// transitions begin at once (will-appear of the incoming screen, will-disappear of the
// outgoing one, see ViewController.h) and end when the transition's animation ends: 0.35 s on
// the main loop's clock for the built-in slide, the animator's own time for a custom
// transition, at once when not animated. A new operation while a transition runs first
// finishes that transition (its did-calls come first), so the stack and the pairs stay
// consistent. Appearance calls are only made while the navigation controller itself is on
// screen; off screen, only the stack and the views change.
//
// Screens pushed become children (willMove at the push, didMove when the transition ends);
// popped screens get willMove(nullptr) at the pop and leave the children when it ends.
//
// View layout: the navigation view holds a container view (the whole view; screens extend
// under the bar) and, above it, a 44-point navigation bar below the status bar, showing the
// top screen's title unless hidden.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TransitionContext.h"
#include "Platform/Kit/ViewController.h"

namespace ui {

class Label;
class NavigationController;

enum class NavigationOperation { None = 0, Push = 1, Pop = 2 };

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  // Before the stack's new top is shown (after the stack changed).
  virtual void willShowViewController(NavigationController& navigationController,
                                      ViewController& viewController, bool animated) {
    (void)navigationController;
    (void)viewController;
    (void)animated;
  }
  // When the transition to it has ended.
  virtual void didShowViewController(NavigationController& navigationController,
                                     ViewController& viewController, bool animated) {
    (void)navigationController;
    (void)viewController;
    (void)animated;
  }
  // A custom animator for this push or pop, or null for the built-in slide. Asked only for
  // animated operations while the navigation controller is on screen.
  virtual std::shared_ptr<TransitionAnimator> animationControllerForOperation(
      NavigationController& navigationController, NavigationOperation operation,
      ViewController& from, ViewController& to) {
    (void)navigationController;
    (void)operation;
    (void)from;
    (void)to;
    return nullptr;
  }
};

class NavigationController : public ViewController {
  BASE_DECLARE_CLASS(NavigationController)

 public:
  static constexpr double kTransitionDuration = 0.35;
  static constexpr double kHideShowBarDuration = 0.2;
  static constexpr double kNavigationBarHeight = 44;
  // Where a screen's content starts under the status bar and a shown navigation bar.
  static constexpr double kContentTop = 20 + kNavigationBarHeight;

  NavigationController();
  explicit NavigationController(std::shared_ptr<ViewController> rootViewController);
  ~NavigationController() override;

  static std::shared_ptr<NavigationController> create(
      std::shared_ptr<ViewController> rootViewController);

  // ---- Stack ---------------------------------------------------------------------------------
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
    return viewControllers_;
  }
  // Null entries and duplicates are dropped (logged). Animated like a push when the new top
  // is new to the stack, else like a pop.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
  std::shared_ptr<ViewController> topViewController() const;
  // The screen presented modally over the stack, else the top.
  std::shared_ptr<ViewController> visibleViewController() const;

  // Refused (logged) for null or a screen already in a stack.
  virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  // The popped screen, or null when the stack holds one screen or none.
  virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  // The popped screens (bottom to top), empty when `controller` is not in the stack or is
  // already the top.
  virtual std::vector<std::shared_ptr<ViewController>> popToViewController(
      const std::shared_ptr<ViewController>& controller, bool animated);
  virtual std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
  bool isInTransition() const { return static_cast<bool>(pending_); }
  // The animator of the next operation only (taken before the delegate is asked), when that
  // operation animates on screen; dropped by that operation either way.
  void setNextTransitionAnimator(std::shared_ptr<TransitionAnimator> animator) {
    nextAnimator_ = std::move(animator);
  }

  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // ---- Views ---------------------------------------------------------------------------------
  // Where the top screen's view lives (loads the view).
  View* containerView();
  View* navigationBar();
  bool isNavigationBarHidden() const { return navigationBarHidden_; }
  void setNavigationBarHidden(bool hidden) { setNavigationBarHidden(hidden, false); }
  // Animated: the bar slides up out of view (or back) in kHideShowBarDuration.
  void setNavigationBarHidden(bool hidden, bool animated);
  // The look the screens ask of the bar: translucency, style (0 default, 1 black) and tint.
  // They are kept and read back; the bar here is drawn in its one light grey whatever they are.
  bool isNavigationBarTranslucent() const { return barTranslucent_; }
  void setNavigationBarTranslucent(bool translucent) { barTranslucent_ = translucent; }
  int navigationBarStyle() const { return barStyle_; }
  void setNavigationBarStyle(int style) { barStyle_ = style; }
  gfx::Color navigationBarTintColor() const { return barTint_; }
  void setNavigationBarTintColor(gfx::Color tint) { barTint_ = tint; }

  void loadView() override;
  void setTitle(const std::string& title) override;

  // ---- Rotation: the top screen decides ----------------------------------------------------
  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;

  void didInit() override;

 private:
  void changeStack(std::vector<std::shared_ptr<ViewController>> stack, NavigationOperation op,
                   bool animated);
  void completeTransition(unsigned generation);
  // Runs the pending end of a running transition now.
  void finishTransitionNow();
  void updateBar();
  gfx::Rect barFrame(bool hidden) const;

  std::vector<std::shared_ptr<ViewController>> viewControllers_;
  std::shared_ptr<ViewController> initialRoot_;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  std::shared_ptr<View> container_;
  std::shared_ptr<View> bar_;
  std::shared_ptr<Label> barTitle_;
  bool navigationBarHidden_ = false;
  bool barTranslucent_ = false;
  int barStyle_ = 0;
  gfx::Color barTint_ = gfx::Color::fromRGB255(247, 247, 247);
  unsigned generation_ = 0;
  std::function<void()> pending_;
  std::shared_ptr<TransitionContext> context_;
  std::shared_ptr<TransitionAnimator> nextAnimator_;
};

}  // namespace ui
