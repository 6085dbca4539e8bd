// ui::View: the base of everything visible. A view owns its subviews (shared pointers) and
// holds its superview weakly; its geometry, opacity and styling live in its Layer, so a view
// and its layer never disagree.
//
// Geometry follows the phone: `bounds` is the view's own coordinate space (its origin is the
// scroll offset), `center` is the layer's position in the superview, and `transform` applies
// about the centre. The frame of a transformed view is the bounding box of its transformed
// bounds. Coordinates are points.
//
// Passes: setNeedsLayout() asks for one layoutSubviews() on a later main-loop turn, however
// often it is called; layoutIfNeeded() runs it at once. setNeedsDisplay() marks the view for
// drawRect(), which the renderer calls when it draws the view.
//
// All views belong to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/Responder.h"

namespace gfx {
class Color;
class GraphicsContext;
}  // namespace gfx

namespace ui {

class Layer;
class Window;
class GestureRecognizer;
class ViewAnimationDelegate;

// Autoresizing: how a subview follows its superview's bounds-size changes.
enum AutoresizingMask : unsigned {
  kAutoresizingNone = 0,
  kAutoresizingFlexibleLeftMargin = 1u << 0,
  kAutoresizingFlexibleWidth = 1u << 1,
  kAutoresizingFlexibleRightMargin = 1u << 2,
  kAutoresizingFlexibleTopMargin = 1u << 3,
  kAutoresizingFlexibleHeight = 1u << 4,
  kAutoresizingFlexibleBottomMargin = 1u << 5,
};

// How content (an image, a layer's contents) is placed in a view's bounds.
enum class ContentMode {
  ScaleToFill = 0,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// Timing curve of a view animation (values as the phone numbers them).
enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3 };

// Transitions of View::transition / transitionFromView and of begin/commit blocks.
enum class AnimationTransition { None = 0, FlipFromLeft, FlipFromRight, CrossDissolve, CurlUp, CurlDown };

// Options of View::animate.
struct AnimationOptions {
  AnimationCurve curve = AnimationCurve::EaseInOut;
  bool beginFromCurrentState = false;
  bool allowUserInteraction = false;
  bool repeat = false;        // recorded; the model still jumps to its end value
  bool autoreverse = false;   // recorded
  AnimationTransition transition = AnimationTransition::None;
  // transitionFromView: hide/show the views instead of removing/adding them.
  bool showHideTransitionViews = false;
};

class View : public Responder {
  BASE_DECLARE_CLASS(View)

 public:
  View();
  explicit View(const gfx::Rect& frame);
  ~View() override;

  // A new plain view with a frame (the usual way to create one).
  static std::shared_ptr<View> create(const gfx::Rect& frame = gfx::Rect());

  // ---- Geometry ------------------------------------------------------------------------
  gfx::Rect frame() const;
  void setFrame(const gfx::Rect& frame);
  gfx::Rect bounds() const;
  void setBounds(const gfx::Rect& bounds);
  gfx::Point center() const;
  void setCenter(const gfx::Point& center);
  gfx::AffineTransform transform() const;
  void setTransform(const gfx::AffineTransform& transform);

  // ---- Appearance (stored on the layer) -----------------------------------------------
  double alpha() const;
  void setAlpha(double alpha);
  bool isHidden() const;
  void setHidden(bool hidden);
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  gfx::Color backgroundColor() const;
  virtual void setBackgroundColor(const gfx::Color& color);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  // A project-specific content mode carried beside contentMode (0 = none).
  int extraContentMode() const { return extraContentMode_; }
  void setExtraContentMode(int mode) { extraContentMode_ = mode; }

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // ---- Interaction ---------------------------------------------------------------------
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
  // A flag that global pan gestures read along the ancestor chain.
  bool ignoreGlobalPanGesture() const { return ignoreGlobalPanGesture_; }
  void setIgnoreGlobalPanGesture(bool ignore) { ignoreGlobalPanGesture_ = ignore; }
  // True when this view or any ancestor sets ignoreGlobalPanGesture.
  bool ignoresGlobalPanGestureInChain() const;
  bool isLoadedForChildController() const { return loadedForChildController_; }
  void setLoadedForChildController(bool loaded) { loadedForChildController_ = loaded; }

  // ---- Autoresizing --------------------------------------------------------------------
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

  // ---- Layer ---------------------------------------------------------------------------
  Layer& layer() const { return *layer_; }
  const std::shared_ptr<Layer>& layerRef() const { return layer_; }

  // ---- Tree ----------------------------------------------------------------------------
  View* superview() const { return superview_; }
  std::shared_ptr<View> superviewRef() const;
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // The window at the root of this view's tree, or null.
  Window* window() const;
  // The topmost ancestor (this view when it has no superview).
  View* rootView() const;

  // Adds on top. A view already elsewhere is moved (removed from its old superview first);
  // adding a view to itself or to one of its own descendants is refused and logged.
  void addSubview(const std::shared_ptr<View>& view);
  // Index clamped to [0, count].
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  // A sibling that is not a subview puts the view on top (above) or at the bottom (below).
  void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
  void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  // Swaps two subviews by index; out-of-range indexes do nothing.
  void exchangeSubviewAtIndex(std::size_t index1, std::size_t index2);
  void removeFromSuperview();

  // This view when its tag matches, else the first match depth-first through the subviews.
  View* viewWithTag(int tag) const;
  // True when `view` is this view or one of its ancestors.
  bool isDescendantOfView(const View* view) const;
  // First subview (depth-first, excluding this view) that is a T.
  template <class T>
  T* firstSubviewOfType() const {
    for (const auto& sub : subviews_) {
      if (auto* t = dynamic_cast<T*>(sub.get())) return t;
      if (auto* t = sub->template firstSubviewOfType<T>()) return t;
    }
    return nullptr;
  }

  // ---- Hooks ---------------------------------------------------------------------------
  virtual void willMoveToSuperview(View* newSuperview) { (void)newSuperview; }
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* newWindow) { (void)newWindow; }
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* subview) { (void)subview; }
  virtual void willRemoveSubview(View* subview) { (void)subview; }
  // After the frame (position or size) changed.
  virtual void frameDidChange() {}

  // ---- Layout and display --------------------------------------------------------------
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Runs layoutSubviews() here when needed, then in the subviews that need it.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}

  void setNeedsDisplay();
  bool needsDisplay() const { return needsDisplay_; }
  // Custom drawing, in bounds coordinates; `rect` is the area to draw (the bounds).
  virtual void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect);
  // Whether drawRect() is worth calling (true once a subclass draws). Subclasses that
  // override drawRect() need not touch this: the renderer always calls drawRect().
  void clearNeedsDisplay() { needsDisplay_ = false; }

  // Natural size; the default returns the current bounds size.
  virtual gfx::Size sizeThatFits(const gfx::Size& size) const;
  // Resizes the bounds to sizeThatFits(current size), keeping the frame's origin.
  void sizeToFit();

  // ---- Hit testing ---------------------------------------------------------------------
  // The deepest visible, interactive view containing `point` (in this view's bounds
  // coordinates), or null. Hidden views, views with alpha < 0.01 and views with interaction
  // off are skipped with their subviews; a point outside this view is not passed on, even
  // when a subview sticks out there.
  virtual View* hitTest(const gfx::Point& point);
  virtual bool pointInside(const gfx::Point& point) const;

  // ---- Coordinate conversion -----------------------------------------------------------
  // `view` null means the window (or, outside a window, the root view's coordinate space).
  gfx::Point convertPointToView(const gfx::Point& point, const View* view) const;
  gfx::Point convertPointFromView(const gfx::Point& point, const View* view) const;
  gfx::Rect convertRectToView(const gfx::Rect& rect, const View* view) const;
  gfx::Rect convertRectFromView(const gfx::Rect& rect, const View* view) const;
  // One step: this view's bounds space to its superview's space (and back).
  gfx::Point convertPointToSuperview(const gfx::Point& point) const;
  gfx::Point convertPointFromSuperview(const gfx::Point& point) const;

  // ---- Responder -----------------------------------------------------------------------
  // The controller of the view when one is set, else the superview.
  Responder* nextResponder() const override;
  void setViewController(const std::weak_ptr<Responder>& controller) { controller_ = controller; }
  Responder* viewController() const { return controller_.lock().get(); }
  // Resigns the first responder found in this subtree. Returns true when none is left.
  bool endEditing(bool force);

  // ---- Gesture recognizers (the touch layer fills this in) ------------------------------
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
    return gestureRecognizers_;
  }
  std::vector<std::shared_ptr<GestureRecognizer>>& mutableGestureRecognizers() {
    return gestureRecognizers_;
  }
  // Attaches a recognizer (moving it from another view) / detaches it, cancelling a gesture in
  // progress. Defined with the gesture layer, in GestureRecognizer.cpp.
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);

  // ---- Animation (see ViewAnimation.h) --------------------------------------------------
  // Model values change at once inside `animations`; `completion(finished)` runs on the
  // main loop after delay + duration, with finished = false when a later animation of the
  // same property of the same view took over.
  static void animate(double duration, double delay, const AnimationOptions& options,
                      const std::function<void()>& animations,
                      std::function<void(bool)> completion = {});
  static void animate(double duration, const std::function<void()>& animations,
                      std::function<void(bool)> completion = {});
  // Runs `animations` on `view` under a transition (cross-dissolve, flip).
  static void transition(View& view, double duration, const AnimationOptions& options,
                         const std::function<void()>& animations,
                         std::function<void(bool)> completion = {});
  // Replaces `from` by `to` in from's superview (or hides/shows them with
  // showHideTransitionViews), under a transition.
  static void transitionFromView(const std::shared_ptr<View>& from,
                                 const std::shared_ptr<View>& to, double duration,
                                 const AnimationOptions& options,
                                 std::function<void(bool)> completion = {});
  // Begin/commit style. Blocks nest; the settings apply to the innermost open block.
  static void beginAnimations(const std::string& animationID, base::Value context = {});
  static void commitAnimations();
  static void setAnimationDuration(double duration);
  static void setAnimationDelay(double delay);
  static void setAnimationCurve(AnimationCurve curve);
  static void setAnimationBeginsFromCurrentState(bool on);
  static void setAnimationDelegate(std::weak_ptr<ViewAnimationDelegate> delegate);
  static void setAnimationTransition(AnimationTransition transition, View* view);
  // While false, changes inside animation blocks are not animated (completions still run).
  static void setAnimationsEnabled(bool enabled);
  static bool areAnimationsEnabled();

  std::string description() const override;

 private:
  friend class Layer;
  // From the layer, after its bounds or position changed.
  void layerBoundsDidChange(const gfx::Rect& oldBounds);
  void layerPositionDidChange();
  void attachSubview(const std::shared_ptr<View>& view, std::size_t index);
  void detachSubview(View* view);
  void notifyWindowChange(Window* newWindow, bool before);
  void autoresizeSubviews(const gfx::Size& oldSize);
  void scheduleLayoutPass();
  static void runLayoutPass();
  gfx::Point pointToRootSpace(gfx::Point point, const View** root) const;
  gfx::Point pointFromRootSpace(gfx::Point point, const View* root) const;

  std::shared_ptr<Layer> layer_;
  // The superview owns this view, so a plain pointer is safe: the superview clears it when it
  // removes the view or is destroyed.
  View* superview_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<Responder> controller_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;

  int tag_ = 0;
  unsigned autoresizingMask_ = kAutoresizingNone;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  int extraContentMode_ = 0;
  bool opaque_ = true;
  bool userInteractionEnabled_ = true;
  bool exclusiveTouch_ = false;
  bool autoresizesSubviews_ = true;
  bool ignoreGlobalPanGesture_ = false;
  bool loadedForChildController_ = false;
  bool needsLayout_ = false;
  bool needsDisplay_ = false;
  bool inLayout_ = false;
  std::uint64_t layoutQueuedGeneration_ = 0;  // the layout pass this view is queued in
};

}  // namespace ui
