// ui::TouchDriver: delivers touches to a window as a finger would, for tests and for the
// desktop shell (which maps the mouse onto one touch).
//
// Delivery. A touch going down is hit-tested in the window once; the recognizers attached
// to that view and to its ancestors (asked shouldReceiveTouch) join the sequence, and each
// event goes to those recognizers first, then to the view: touchesBegan/Moved/Ended/Cancelled
// along the responder chain, or, for a Control, its touchBegan/Moved/Ended/Cancelled in the
// control's coordinates. A text field or text view touched and released asks for focus.
// Recognizer states are arbitrated here (see GestureRecognizer.h). A sequence lasts until
// every finger is up and every recognizer in it has finished; then they reset.
//
// Time. Gestures with timing (long press, drag, pinch, double tap) run the main loop for the
// time they take, posting their moves at the right instants: under a test's virtual clock
// this is exact and instant. Moves of a drag come every 1/60 s, evenly along the path.
// Consecutive taps within 0.35 s and 40 points count up tapCount.
//
// While the application ignores interaction events, fingers going down are not delivered.
//
// Typing goes to the first responder (see Keyboard).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/Responder.h"
#include "Platform/Kit/Touch.h"

namespace ui {

class View;
class Window;

class TouchDriver {
 public:
  static constexpr double kFrameInterval = 1.0 / 60;
  static constexpr double kMultiTapInterval = 0.35;
  static constexpr double kMultiTapDistance = 40;

  explicit TouchDriver(std::shared_ptr<Window> window);
  ~TouchDriver();
  TouchDriver(const TouchDriver&) = delete;
  TouchDriver& operator=(const TouchDriver&) = delete;

  Window* window() const { return window_.get(); }

  // ---- Raw fingers (window coordinates). The shell uses these. -------------------------
  // Puts fingers down (added to those already down).
  void touchDown(const std::vector<gfx::Point>& points);
  // Moves the fingers down, in the order they went down (missing entries stay put).
  void touchMove(const std::vector<gfx::Point>& points);
  // Lifts every finger at its current place.
  void touchUp();
  // The system took the touches away (an alert came up): everybody hears cancelled.
  void touchCancel();
  bool hasTouchesDown() const { return !active_.empty(); }
  // When the last finger was lifted from any window (Clock::monotonic; far in the past before
  // any): what the app does next follows the user's tap.
  static double lastLiftTime();

  // ---- Gestures (window coordinates, or the centre of a view) --------------------------
  void tap(const gfx::Point& point, int fingers = 1);
  // Taps the centre of the view's visible frame. False when the view is not in this window.
  bool tap(const View& view);
  void doubleTap(const gfx::Point& point);
  void longPress(const gfx::Point& point, double duration);
  // A finger down at path[0], moving through the points over `duration` seconds, resting
  // `holdBeforeRelease` seconds at the end (a resting finger lifts with no velocity).
  void drag(const std::vector<gfx::Point>& path, double duration, double holdBeforeRelease = 0);
  void drag(const gfx::Point& from, const gfx::Point& to, double duration,
            double holdBeforeRelease = 0);
  // A finger resting `holdBeforeMoving` seconds at `from` (long enough, a long press that
  // lifts what it pressed), then dragged to `to` over `duration` seconds.
  void pressAndDrag(const gfx::Point& from, const gfx::Point& to, double holdBeforeMoving, double duration,
                    double holdBeforeRelease = 0);
  // A quick drag (0.1 s) in one direction.
  void swipe(const gfx::Point& from, const gfx::Point& to);
  // Two fingers around `center`, from `startDistance` apart to `endDistance`, horizontally.
  void pinch(const gfx::Point& center, double startDistance, double endDistance, double duration);

  // Runs the main loop for `seconds` of clock time.
  static void wait(double seconds);

  // ---- Typing into the first responder -----------------------------------------------
  bool typeText(const std::string& text);
  bool backspace();
  bool pressReturn();

 private:
  friend class GestureRecognizer;

  // The finger down moves through `path` (from its first point) over `duration` seconds, rests
  // `holdBeforeRelease` seconds and lifts.
  void moveAlongAndLift(const std::vector<gfx::Point>& path, double duration, double holdBeforeRelease);

  struct ActiveTouch {
    std::shared_ptr<Touch> touch;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
  };

  // From a recognizer's setState().
  void requestState(GestureRecognizer& recognizer, GestureRecognizer::State state);
  // A recognizer leaves (detached, disabled or destroyed).
  void forget(GestureRecognizer& recognizer);

  void deliverToRecognizers(const std::vector<ActiveTouch*>& touches, TouchPhase phase);
  void deliverToViews(const std::vector<ActiveTouch*>& touches, TouchPhase phase);
  void cancelViewTouches();
  void recognize(GestureRecognizer& recognizer, GestureRecognizer::State state);
  void fail(GestureRecognizer& recognizer);
  void resolveWaiting();
  void maybeEndSequence();
  bool isParticipant(const GestureRecognizer* recognizer) const;
  void moveTo(const std::vector<gfx::Point>& points);

  std::shared_ptr<Window> window_;
  std::vector<ActiveTouch> active_;
  std::vector<std::shared_ptr<GestureRecognizer>> participants_;
  bool viewTouchesCancelled_ = false;
  bool ending_ = false;
  // Tap counting.
  double lastTapTime_ = -1e9;
  gfx::Point lastTapPoint_;
  int lastTapCount_ = 0;
};

}  // namespace ui
