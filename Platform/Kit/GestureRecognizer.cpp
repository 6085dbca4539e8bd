/*
 * Holds the state, touches and targets of one recognizer, and the view hooks that attach and
 * detach it. A subclass asks for a state through setState; while a driver runs the sequence the
 * request goes to it, otherwise it is applied directly. applyState stores the state and calls the
 * targets. Detaching or disabling in mid-sequence applies the closing state first, then leaves the
 * driver, then resets, so targets hear the cancellation before the touches are cleared.
 */
#include "Platform/Kit/GestureRecognizer.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"

namespace ui {

namespace {
// Tells a pointer that was never set from one whose object has died: expired() is true for both.
// An expired pointer still has its control block, so it orders differently from an empty one and
// counts as set.
bool isSet(const std::weak_ptr<const void>& w) {
  return w.owner_before(std::weak_ptr<const void>()) ||
         std::weak_ptr<const void>().owner_before(w);
}
bool isSet(const std::weak_ptr<base::Object>& w) {
  return w.owner_before(std::weak_ptr<base::Object>()) ||
         std::weak_ptr<base::Object>().owner_before(w);
}
const char* stateName(GestureRecognizerState s) {
  switch (s) {
    case GestureRecognizerState::Possible: return "possible";
    case GestureRecognizerState::Began: return "began";
    case GestureRecognizerState::Changed: return "changed";
    case GestureRecognizerState::Ended: return "ended";
    case GestureRecognizerState::Cancelled: return "cancelled";
    case GestureRecognizerState::Failed: return "failed";
  }
  return "?";
}
}  // namespace

BASE_REGISTER_CLASS(GestureRecognizer, base::Object)

// ---- View hooks ----------------------------------------------------------------------------

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  if (recognizer->view() == this) return;
  // A recognizer belongs to one view at a time; leaving the old view detaches it, which also
  // cancels a gesture under way there.
  if (View* old = recognizer->view()) old->removeGestureRecognizer(recognizer.get());
  gestureRecognizers_.push_back(recognizer);
  recognizer->attach(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                         [&](const auto& r) { return r.get() == recognizer; });
  if (it == gestureRecognizers_.end()) return;
  // The list may hold the last reference, so this copy keeps the recognizer alive until detach()
  // has run.
  auto keep = *it;
  gestureRecognizers_.erase(it);
  keep->detach();
}

// ---- GestureRecognizer ---------------------------------------------------------------------

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::GestureRecognizer(Action action, Owner owner) {
  addTarget(std::move(owner), std::move(action));
}

GestureRecognizer::~GestureRecognizer() {
  // The driver is reached by the recognizer's own reference, so it has to drop this one before the
  // memory goes.
  if (driver_) driver_->forget(*this);
}

void GestureRecognizer::addTarget(Owner owner, Action action) {
  if (!action) return;
  Target t;
  // Remembered at registration, because an ownerless target must stay while one whose owner died
  // is dropped.
  t.hasOwner = isSet(owner);
  t.owner = std::move(owner);
  t.action = std::move(action);
  targets_.push_back(std::move(t));
}

void GestureRecognizer::removeTarget(const Owner& owner) {
  bool hasOwner = isSet(owner);
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [&](const Target& t) {
                                  // An empty owner removes all the ownerless targets. Otherwise
                                  // owners match by control block, not by address, which works
                                  // even after the owner has died.
                                  if (!hasOwner) return !t.hasOwner;
                                  return t.hasOwner && !t.owner.owner_before(owner) &&
                                         !owner.owner_before(t.owner);
                                }),
                 targets_.end());
}

View* GestureRecognizer::view() const {
  if (!view_) return nullptr;
  // Guards against a dangling view_. When the view had no shared owner at attach time, viewRef_ is
  // empty and the raw pointer is used as it is.
  if (isSet(viewRef_) && viewRef_.expired()) return nullptr;
  return view_;
}

void GestureRecognizer::attach(View* view) {
  view_ = view;
  viewRef_ = view ? view->weak_from_this() : std::weak_ptr<base::Object>();
}

void GestureRecognizer::detach() {
  if (driver_) {
    // Uses applyState, not setState: the cancellation is not up for arbitration. It runs while
    // view_ is still set, so an action can still ask for the view.
    if (state_ == State::Began || state_ == State::Changed) applyState(State::Cancelled);
    driver_->forget(*this);
  }
  resetForNextSequence();
  view_ = nullptr;
  viewRef_.reset();
}

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a driver no sequence is running, so changing the flag is enough.
  if (enabled || !driver_) return;
  // Disabling stops a gesture at once: a gesture under way is cancelled, one not yet begun
  // fails; either way the recognizer leaves the sequence.
  if (state_ == State::Began || state_ == State::Changed) {
    applyState(State::Cancelled);
  } else if (state_ == State::Possible) {
    applyState(State::Failed);
  }
  driver_->forget(*this);
  resetForNextSequence();
}

void GestureRecognizer::requireGestureRecognizerToFail(
    const std::shared_ptr<GestureRecognizer>& other) {
  if (!other || other.get() == this) return;
  failureRequirements_.push_back(other);
}

gfx::Point GestureRecognizer::locationInView(const View* target) const {
  gfx::Point p = lastLocation_;
  std::size_t n = 0;
  double x = 0, y = 0;
  for (const auto& t : touches_) {
    // Lifted touches stay in the list but must not pull the centre. With touches down at (10, 20)
    // and (30, 40) and a third one ended, the result is (20, 30).
    if (t->phase() == TouchPhase::Ended || t->phase() == TouchPhase::Cancelled) continue;
    x += t->locationInWindow().x;
    y += t->locationInWindow().y;
    ++n;
  }
  if (n > 0) p = gfx::Point(x / n, y / n);
  if (!target) return p;
  const View* root = nullptr;
  for (const auto& t : touches_) {
    if (t->window()) {
      root = t->window();
      break;
    }
  }
  return target->convertPointFromView(p, root);
}

gfx::Point GestureRecognizer::locationOfTouch(std::size_t index, const View* target) const {
  if (index >= touches_.size()) return gfx::Point();
  return touches_[index]->locationInView(target);
}

std::size_t GestureRecognizer::activeTouchCount() const {
  return static_cast<std::size_t>(std::count_if(touches_.begin(), touches_.end(), [](const auto& t) {
    return t->phase() != TouchPhase::Ended && t->phase() != TouchPhase::Cancelled;
  }));
}

std::string GestureRecognizer::description() const {
  return base::format("<%s: state=%s>", className().c_str(), stateName(state_));
}

void GestureRecognizer::touchesCancelled(const TouchSet& touches) {
  (void)touches;
  // A gesture that has begun was announced to the targets and ends as Cancelled; one still
  // Possible fails silently.
  if (state_ == State::Began || state_ == State::Changed) {
    setState(State::Cancelled);
  } else if (state_ == State::Possible) {
    setState(State::Failed);
  }
}

void GestureRecognizer::reset() {}

void GestureRecognizer::setState(State state) {
  if (driver_) {
    driver_->requestState(*this, state);
  } else {
    applyState(state);
  }
}

void GestureRecognizer::applyState(State state) {
  state_ = state;
  // Possible and Failed are stored without calling the targets.
  if (state == State::Began || state == State::Changed || state == State::Ended ||
      state == State::Cancelled) {
    sendActions();
  }
}

void GestureRecognizer::sendActions() {
  // An action may release the last outside reference to this recognizer; this one holds it until
  // the loop is done. It requires the recognizer to be owned by a shared_ptr.
  auto keep = shared_from_this();
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [](const Target& t) { return t.hasOwner && t.owner.expired(); }),
                 targets_.end());
  // Actions may add or remove targets, which would invalidate iteration over targets_. A target
  // removed by an earlier action in this round is therefore still called.
  auto snapshot = targets_;
  for (const auto& t : snapshot) {
    if (t.hasOwner) {
      // An earlier action may have destroyed this owner since the purge above. The lock also keeps
      // it alive during its own action.
      auto owner = t.owner.lock();
      if (!owner) continue;
      t.action(*this);
    } else {
      t.action(*this);
    }
  }
}

bool GestureRecognizer::askShouldBegin() {
  if (auto d = delegate()) {
    if (!d->gestureRecognizerShouldBegin(*this)) return false;
  }
  return canBegin();
}

// One consenting delegate is enough. Each is asked with its own recognizer as the first argument.
bool GestureRecognizer::allowsSimultaneous(GestureRecognizer& other) {
  if (auto d = delegate()) {
    if (d->shouldRecognizeSimultaneouslyWithGestureRecognizer(*this, other)) return true;
  }
  if (auto d = other.delegate()) {
    if (d->shouldRecognizeSimultaneouslyWithGestureRecognizer(other, *this)) return true;
  }
  return false;
}

void GestureRecognizer::addTouch(const std::shared_ptr<Touch>& touch) {
  touches_.push_back(touch);
  lastLocation_ = touch->locationInWindow();
}

void GestureRecognizer::resetForNextSequence() {
  // Timers a subclass started for this sequence (long press, multi-tap) must not fire later.
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this());
  state_ = State::Possible;
  touches_.clear();
  driver_ = nullptr;
  hasPending_ = false;
  pending_ = State::Possible;
  // Comes last, so a subclass's override runs with the base fields already cleared.
  reset();
}

}  // namespace ui
