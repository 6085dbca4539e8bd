// ui::ViewAnimation: the engine behind View::animate, begin/commit blocks and transitions.
//
// Model first: inside an animation block every property takes its final value at once; the
// engine only remembers, per view and property, where the change started, so that
// presentation values can be interpolated and so that a later animation of the same property
// of the same view interrupts the earlier one. A block's completion (or its delegate's
// animationDidStop) runs on the main loop once its delay + duration has passed on the main
// loop's clock, with finished = true; or with finished = false when every property it animated
// was taken over by a later block (on the next turn), or at its end when only some were.
// A block that changes nothing, or runs with a duration <= 0, completes on the next turn.
//
// Everything here belongs to the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

namespace ui {

// Hears begin/commit animation blocks (the phone's delegate + selectors).
class ViewAnimationDelegate {
 public:
  virtual ~ViewAnimationDelegate() = default;
  virtual void animationWillStart(const std::string& animationID, const base::Value& context) {
    (void)animationID;
    (void)context;
  }
  virtual void animationDidStop(const std::string& animationID, bool finished,
                                const base::Value& context) {
    (void)animationID;
    (void)finished;
    (void)context;
  }
};

class ViewAnimation {
 public:
  struct BlockSettings {
    double duration = 0.2;
    double delay = 0;
    AnimationOptions options;
    std::function<void(bool)> completion;
    std::string animationID;
    base::Value context;
    std::weak_ptr<ViewAnimationDelegate> delegate;
    View* transitionView = nullptr;
  };

  // Opens a block; changes recorded until the matching commit() belong to it.
  static void begin(BlockSettings settings);
  // The innermost open block (null when none), to adjust its settings.
  static BlockSettings* currentBlock();
  // Closes the innermost block and starts its timing.
  static void commit();
  static bool isRecording();

  static void setEnabled(bool enabled);
  static bool isEnabled();

  // Called by a view's layer after an animatable property changed inside a block. `from`
  // and `to` are the property's numbers (see Layer::snapshot).
  static void recordChange(View& view, const std::string& key, std::vector<double> from,
                           std::vector<double> to);
  // Records a transition on `view` (a cross-dissolve or flip); it interrupts an earlier
  // transition of the same view.
  static void recordTransition(View& view, AnimationTransition transition);

  // The interpolated numbers of a property of `view` now, or empty when it is not animating.
  static std::vector<double> presentationNumbers(const View& view, std::string_view key);
  // True while a block still animates `key` of `view` ("alpha", "center", "bounds",
  // "transform", "backgroundColor", "transition", ...). Layer key names are accepted too.
  static bool isAnimating(const View& view, std::string_view key);
  // Number of blocks that have not completed yet (for tests and the idle check).
  static std::size_t pendingBlockCount();
  // Drops every running block without calling completions (test tear-down).
  static void resetForTesting();

  // Progress 0..1 through a timing curve.
  static double applyCurve(AnimationCurve curve, double t);
};

// A presentation value of `view` for a scalar key: "alpha"/"opacity", "center.x"/"position.x",
// "center.y"/"position.y", "bounds.size.width", "bounds.size.height", "transform.scale" (the
// x scale), "transform.rotation.z". Reads view-block animations and layer animations; the
// model value when nothing animates the key.
double presentationValue(const View& view, std::string_view key);
// The frame as shown now (the model frame when nothing animates it).
gfx::Rect presentationFrame(const View& view);

}  // namespace ui
