// ui::ViewController: owns one screen's view and its place among other screens.
//
// Lazy view. view() loads on first access: loadView() (which by default makes a plain view
// the size of the screen), then viewDidLoad(). A constructor must not touch view(); work that
// needs the view belongs in viewDidLoad() or in didInit() (run by base::make after
// construction). Views are never unloaded: a memory warning only calls
// didReceiveMemoryWarning().
//
// Appearance. A controller is on screen while its view is in a window. The four callbacks come
// strictly in the cycle
//     viewWillAppear -> viewDidAppear -> viewWillDisappear -> viewDidDisappear -> ...
// and never otherwise, whatever the caller does:
//   - a transition that is interrupted by the opposite one first completes: an appear cut short
//     by a disappear still gets viewDidAppear before viewWillDisappear (and the reverse);
//   - asking to appear while appearing or appeared (or to disappear while disappearing or
//     disappeared) does nothing;
//   - the transition owner (navigation, presentation, child transition) calls
//     beginAppearanceTransition() when the change starts and endAppearanceTransition() when its
//     animation ends; a view that simply enters or leaves a window outside such a transition
//     gets both calls at once;
//   - a container forwards its own begin/end to the children whose views lie in its view.
// Code that counts appear/disappear can rely on the pairs.
//
// Containment follows the phone: addChildViewController() calls willMoveToParentViewController(
// parent) but the caller calls didMoveToParentViewController(parent) when its view is placed;
// removeFromParentViewController() calls didMoveToParentViewController(nullptr) (the caller
// calls willMoveToParentViewController(nullptr) first).
//
// Everything here belongs to the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Responder.h"
#include "Platform/Kit/View.h"

namespace ui {

class NavigationController;

// Orientations as the phone numbers them; the app is portrait only.
enum InterfaceOrientation { kInterfaceOrientationPortrait = 1 };
enum InterfaceOrientationMask : unsigned { kInterfaceOrientationMaskPortrait = 1u << 1 };

// Which edges a screen's view extends under the bars.
enum RectEdge : unsigned {
  kRectEdgeNone = 0,
  kRectEdgeTop = 1u << 0,
  kRectEdgeLeft = 1u << 1,
  kRectEdgeBottom = 1u << 2,
  kRectEdgeRight = 1u << 3,
  kRectEdgeAll = 15,
};

class ViewController : public Responder {
  BASE_DECLARE_CLASS(ViewController)

 public:
  enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

  // Duration of an animated modal presentation or dismissal (slide up / down).
  static constexpr double kPresentationDuration = 0.4;

  ViewController();
  ~ViewController() override;

  // ---- View ------------------------------------------------------------------------------
  // Loads the view on first access (loadView, then viewDidLoad).
  const std::shared_ptr<View>& view();
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { (void)view(); }
  // Sets the view directly (loadView overrides call this); it is tied to this controller.
  void setView(std::shared_ptr<View> view);

  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) { (void)animated; }
  virtual void viewDidAppear(bool animated) { (void)animated; }
  virtual void viewWillDisappear(bool animated) { (void)animated; }
  virtual void viewDidDisappear(bool animated) { (void)animated; }
  virtual void didReceiveMemoryWarning() {}

  // ---- Appearance (see the header comment) -------------------------------------------------
  AppearanceState appearanceState() const { return appearance_; }
  // True while appearing or appeared.
  bool isVisible() const {
    return appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared;
  }
  void beginAppearanceTransition(bool isAppearing, bool animated);
  void endAppearanceTransition();

  // ---- Identity --------------------------------------------------------------------------
  const std::string& title() const { return title_; }
  virtual void setTitle(const std::string& title) { title_ = title; }

  // ---- Containment -----------------------------------------------------------------------
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
    return children_;
  }
  // The nearest navigation controller among the ancestors (null when none).
  std::shared_ptr<NavigationController> navigationController() const;

  // A child that already has another parent is removed from it first. Adding self, null or
  // an ancestor is refused and logged.
  virtual void addChildViewController(const std::shared_ptr<ViewController>& child);
  virtual void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* parent) { (void)parent; }
  virtual void didMoveToParentViewController(ViewController* parent) { (void)parent; }

  // Swaps two children's views: `to`'s view takes `from`'s place in its superview under the
  // options' transition, `animations` runs inside the animation block, and `completion`
  // runs after `duration` on the main loop (the old view is already removed then). Both must
  // be children of this controller; otherwise nothing happens (logged).
  void transitionFromViewController(const std::shared_ptr<ViewController>& from,
                                    const std::shared_ptr<ViewController>& to, double duration,
                                    const AnimationOptions& options,
                                    const std::function<void()>& animations,
                                    std::function<void(bool)> completion);

  // ---- Modal presentation ------------------------------------------------------------------
  // Presents full screen over the window of the top container of this controller (a child
  // presents through its root ancestor, as on the phone). Refused (logged, completion not
  // called) when that controller already presents one, when `controller` is null or already
  // shown, or when no window is there.
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion = {});
  // Called on the presenter or on the presented controller: dismisses the presented one.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }

  // ---- Rotation (portrait only) --------------------------------------------------------------
  virtual bool shouldAutorotate() const { return false; }
  virtual unsigned supportedInterfaceOrientations() const {
    return kInterfaceOrientationMaskPortrait;
  }
  virtual int preferredInterfaceOrientationForPresentation() const {
    return kInterfaceOrientationPortrait;
  }

  // ---- Layout flags (recorded; screens lay themselves out) -----------------------------------
  unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
  void setEdgesForExtendedLayout(unsigned edges) { edgesForExtendedLayout_ = edges; }
  bool extendedLayoutIncludesOpaqueBars() const { return extendedLayoutIncludesOpaqueBars_; }
  void setExtendedLayoutIncludesOpaqueBars(bool on) { extendedLayoutIncludesOpaqueBars_ = on; }
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool on) { adjustsScrollViewInsets_ = on; }

  // ---- Responder ---------------------------------------------------------------------------
  // The view's superview (the window for a root screen).
  Responder* nextResponder() const override;
  void controlledViewWindowChange(View& view, Window* newWindow, bool before) override;

  std::string description() const override;

 protected:
  // The view that hosts this container's children for forwarding (the view by default).
  bool childViewIsInMyView(const ViewController& child) const;

 private:
  void setAppearance(AppearanceState state, bool animated);
  std::shared_ptr<ViewController> selfRef();
  std::shared_ptr<ViewController> rootAncestor();

  std::shared_ptr<View> view_;
  bool loading_ = false;
  std::string title_;
  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::weak_ptr<ViewController> presenting_;
  std::shared_ptr<ViewController> presented_;
  AppearanceState appearance_ = AppearanceState::Disappeared;
  bool appearanceAnimated_ = false;
  bool autoTransitionPending_ = false;
  // Bumped by every modal transition, so a superseded one does not end the newer one.
  unsigned presentationGeneration_ = 0;
  unsigned edgesForExtendedLayout_ = kRectEdgeAll;
  bool extendedLayoutIncludesOpaqueBars_ = false;
  bool adjustsScrollViewInsets_ = false;
};

}  // namespace ui
