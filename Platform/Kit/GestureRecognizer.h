// ui::GestureRecognizer: turns the touches of a view (and of its subviews) into a gesture.
//
// States follow the phone: a recognizer starts Possible; a discrete gesture (tap, swipe) goes
// to Recognized (= Ended) or Failed; a continuous one (long press, pan, pinch) goes Began,
// Changed..., then Ended, Cancelled or Failed. Targets hear Began, Changed, Ended and
// Cancelled. When the touch sequence is over the recognizer resets to Possible.
//
// Who wins is decided by the TouchDriver that delivers the touches:
//   - a recognizer about to begin (or be recognized) asks gestureRecognizerShouldBegin (its
//     delegate, then its own canBegin());
//   - one that requires another to fail waits, still Possible, until that one fails (then it
//     goes ahead) or recognizes (then it fails);
//   - when one begins, every other recognizer of the sequence fails unless either delegate
//     allows both at once (shouldRecognizeSimultaneously); one that comes second to a gesture
//     already under way fails;
//   - cancelsTouchesInView (on by default) sends touchesCancelled to the views once the
//     gesture begins, and the views hear nothing more of that sequence.
// Disabling a recognizer cancels a gesture under way (Failed when it had not begun).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/Responder.h"

namespace ui {

class GestureRecognizer;
class TouchDriver;
class View;

enum class GestureRecognizerState {
  Possible = 0,
  Began = 1,
  Changed = 2,
  Ended = 3,
  Cancelled = 4,
  Failed = 5,
  Recognized = Ended,
};

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    (void)recognizer;
    return true;
  }
  virtual bool shouldReceiveTouch(GestureRecognizer& recognizer, Touch& touch) {
    (void)recognizer;
    (void)touch;
    return true;
  }
  virtual bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer& recognizer,
                                                                  GestureRecognizer& other) {
    (void)recognizer;
    (void)other;
    return false;
  }
};

class GestureRecognizer : public base::Object {
  BASE_DECLARE_CLASS(GestureRecognizer)

 public:
  using State = GestureRecognizerState;
  using Action = std::function<void(GestureRecognizer&)>;
  using Owner = std::weak_ptr<const void>;

  GestureRecognizer();
  explicit GestureRecognizer(Action action, Owner owner = {});
  ~GestureRecognizer() override;

  // Actions run in registration order; one whose owner is gone is dropped. An empty owner
  // keeps the action as long as the recognizer lives.
  void addTarget(Owner owner, Action action);
  void removeTarget(const Owner& owner);

  State state() const { return state_; }
  // The view it is attached to (null when none or gone).
  View* view() const;

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool on) { cancelsTouchesInView_ = on; }

  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // This recognizer may only recognize once `other` has failed.
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

  // The centroid of the touches (the last one when they have lifted), in `view` (null = the
  // window).
  gfx::Point locationInView(const View* view) const;
  std::size_t numberOfTouches() const { return touches_.size(); }
  gfx::Point locationOfTouch(std::size_t index, const View* view) const;

  std::string description() const override;

 protected:
  // Touch input (only touches this recognizer receives; never after it reached Ended,
  // Cancelled or Failed).
  virtual void touchesBegan(const TouchSet& touches) { (void)touches; }
  virtual void touchesMoved(const TouchSet& touches) { (void)touches; }
  virtual void touchesEnded(const TouchSet& touches) { (void)touches; }
  virtual void touchesCancelled(const TouchSet& touches);
  // Back to Possible for the next sequence: subclasses clear their own fields (call up).
  virtual void reset();
  // A subclass's own veto on beginning (after the delegate's).
  virtual bool canBegin() { return true; }

  // Asks for a state change; the touch driver arbitrates (see the top of this file).
  void setState(State state);
  const TouchSet& touches() const { return touches_; }
  // The touches still down.
  std::size_t activeTouchCount() const;

 private:
  friend class TouchDriver;
  friend class View;

  void attach(View* view);
  void detach();
  // Applies a state the driver granted and tells the targets.
  void applyState(State state);
  void sendActions();
  bool askShouldBegin();
  bool allowsSimultaneous(GestureRecognizer& other);
  void addTouch(const std::shared_ptr<Touch>& touch);
  void resetForNextSequence();

  struct Target {
    Owner owner;
    bool hasOwner = false;
    Action action;
  };
  std::vector<Target> targets_;
  State state_ = State::Possible;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::vector<std::weak_ptr<GestureRecognizer>> failureRequirements_;
  View* view_ = nullptr;
  std::weak_ptr<base::Object> viewRef_;
  TouchSet touches_;
  gfx::Point lastLocation_;  // window coordinates, kept after the touches lift
  TouchDriver* driver_ = nullptr;  // the driver running the current sequence
  bool hasPending_ = false;
  State pending_ = State::Possible;  // a recognition waiting for a required failure
};

}  // namespace ui
