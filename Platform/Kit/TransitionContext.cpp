/*
 * Carries the container and the two controllers of a screen transition, and reports its outcome to
 * the completion callback at most once.
 */
#include "Platform/Kit/TransitionContext.h"

#include "Platform/Kit/View.h"
#include "Platform/Kit/ViewController.h"

namespace ui {

BASE_REGISTER_CLASS(TransitionContext, base::Object)

TransitionContext::TransitionContext(std::shared_ptr<View> container,
                                     std::shared_ptr<ViewController> from,
                                     std::shared_ptr<ViewController> to, bool animated,
                                     std::function<void(bool)> onComplete)
    : container_(std::move(container)),
      from_(std::move(from)),
      to_(std::move(to)),
      animated_(animated),
      onComplete_(std::move(onComplete)) {}

TransitionContext::~TransitionContext() = default;

// Without a container, as after default construction, the frame is a default Rect.
gfx::Rect TransitionContext::finalFrame() const {
  return container_ ? container_->bounds() : gfx::Rect();
}

void TransitionContext::completeTransition(bool didComplete) {
  if (completed_) return;
  // Set before the callback runs, so a nested call returns at once. Moving the callback out also
  // releases what it captured when this call ends.
  completed_ = true;
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) done(didComplete);
}

}  // namespace ui
