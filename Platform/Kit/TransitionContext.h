// ui::TransitionContext and ui::TransitionAnimator: custom animated transitions between two
// screens of a navigation stack.
//
// When the navigation delegate returns an animator for a push or pop, the navigation
// controller has already changed its stack and begun the appearance transitions; it puts the
// incoming view into containerView() (on top, at finalFrame()) and calls animateTransition().
// The animator animates as it likes and calls completeTransition(true) once when it is done;
// only then does the controller remove the outgoing view and deliver the did-appear /
// did-disappear calls. transitionDuration() is what the animator promises (0.35 s in the app).
#pragma once

#include <functional>
#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"

namespace ui {

class View;
class ViewController;

class TransitionContext : public base::Object {
  BASE_DECLARE_CLASS(TransitionContext)

 public:
  TransitionContext() = default;
  TransitionContext(std::shared_ptr<View> container, std::shared_ptr<ViewController> from,
                    std::shared_ptr<ViewController> to, bool animated,
                    std::function<void(bool)> onComplete);
  ~TransitionContext() override;

  View* containerView() const { return container_.get(); }
  const std::shared_ptr<ViewController>& fromViewController() const { return from_; }
  const std::shared_ptr<ViewController>& toViewController() const { return to_; }
  bool isAnimated() const { return animated_; }
  // Where the incoming view ends (the container's bounds).
  gfx::Rect finalFrame() const;

  // Ends the transition; later calls do nothing.
  void completeTransition(bool didComplete);
  bool isCompleted() const { return completed_; }

 private:
  std::shared_ptr<View> container_;
  std::shared_ptr<ViewController> from_;
  std::shared_ptr<ViewController> to_;
  bool animated_ = false;
  bool completed_ = false;
  std::function<void(bool)> onComplete_;
};

class TransitionAnimator {
 public:
  virtual ~TransitionAnimator() = default;
  virtual double transitionDuration(TransitionContext& context) = 0;
  virtual void animateTransition(TransitionContext& context) = 0;
};

}  // namespace ui
