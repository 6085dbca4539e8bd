/*
 * Turns finger positions into touch events for a window's gesture recognizers and views, and
 * decides which recognizers may win. touchDown() hit-tests each finger and gathers recognizers
 * from the hit view up through its superviews; later moves, lifts and cancels reuse that choice.
 * Two lists carry a sequence: active_ holds the fingers down, participants_ the recognizers taking
 * part, which may still be undecided after the last lift. State requests come back through
 * requestState(), often in the middle of a delivery, so loops that call out walk copies. The
 * gesture helpers are built from the raw calls and run the main loop between them.
 */
#include "Platform/Kit/TouchDriver.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/Window.h"

namespace ui {

using State = GestureRecognizerState;

namespace {
bool isActive(State s) { return s == State::Began || s == State::Changed; }
// A finished recognizer stays a participant, hearing no more events, until the whole sequence
// ends.
bool isFinished(State s) {
  return s == State::Ended || s == State::Cancelled || s == State::Failed;
}
}  // namespace

TouchDriver::TouchDriver(std::shared_ptr<Window> window) : window_(std::move(window)) {}

TouchDriver::~TouchDriver() {
  // Recognizers are shared and may outlive the driver, so their back pointers must not be left
  // dangling.
  for (auto& r : participants_) r->driver_ = nullptr;
}

bool TouchDriver::isParticipant(const GestureRecognizer* recognizer) const {
  return std::any_of(participants_.begin(), participants_.end(),
                     [&](const auto& r) { return r.get() == recognizer; });
}

// ---- Raw fingers ---------------------------------------------------------------------------

void TouchDriver::touchDown(const std::vector<gfx::Point>& points) {
  if (!window_ || points.empty()) return;
  // While the app ignores interaction (a transition runs), a finger going down reaches nobody.
  if (Application::sharedApplication().isIgnoringInteractionEvents()) return;
  // One time for the whole batch, so fingers put down together carry equal timestamps.
  double now = base::Clock::monotonic();
  std::vector<std::size_t> added;
  for (const auto& p : points) {
    auto touch = base::make<Touch>();
    touch->setWindow(window_.get());
    View* hit = window_->hitTest(p);
    touch->setView(hit ? hit : window_.get());
    // Tap counting: a finger that comes down again soon, near the last tap, continues it.
    bool again = now - lastTapTime_ <= kMultiTapInterval &&
                 std::hypot(p.x - lastTapPoint_.x, p.y - lastTapPoint_.y) <= kMultiTapDistance;
    // Time runs from the last lift to this touch-down. A lift at 1.0 s at (100,100) and a new
    // finger at 1.2 s at (110,100) are 0.2 s and 10 points apart, so the count goes from 1 to 2.
    // The initial lastTapTime_ of -1e9 lets the first tap start at 1.
    touch->setTapCount(again ? lastTapCount_ + 1 : 1);
    touch->update(p, TouchPhase::Began, now);

    ActiveTouch entry;
    entry.touch = touch;
    // Walking upward makes recognizers on the deepest view join first, and the join order is also
    // the delivery order.
    for (View* v = touch->view(); v; v = v->superview()) {
      for (const auto& r : v->gestureRecognizers()) {
        if (!r->isEnabled()) continue;
        bool joined = isParticipant(r.get());
        // One that already ended, failed or was cancelled in this sequence takes no further
        // fingers until it is reset.
        if (joined && isFinished(r->state())) continue;
        if (auto d = r->delegate()) {
          if (!d->shouldReceiveTouch(*r, *touch)) continue;
        }
        // Joining happens once per sequence, while addTouch() below runs for each finger the
        // recognizer accepts.
        if (!joined) {
          if (r->driver_ && r->driver_ != this) continue;  // busy with another driver
          participants_.push_back(r);
          r->driver_ = this;
        }
        r->addTouch(touch);
        entry.recognizers.push_back(r);
      }
    }
    active_.push_back(std::move(entry));
    // Indices are kept rather than pointers, because a later push_back may reallocate active_.
    // Pointers are taken only once every finger is in.
    added.push_back(active_.size() - 1);
  }
  std::vector<ActiveTouch*> batch;
  for (auto i : added) batch.push_back(&active_[i]);
  deliverToRecognizers(batch, TouchPhase::Began);
  // The vector may not grow while delivering, so the pointers stay valid.
  batch.clear();
  // The batch is rebuilt with a bounds check, since recognizer handlers have run since the indices
  // were taken.
  for (auto i : added) {
    if (i < active_.size()) batch.push_back(&active_[i]);
  }
  deliverToViews(batch, TouchPhase::Began);
}

void TouchDriver::moveTo(const std::vector<gfx::Point>& points) {
  double now = base::Clock::monotonic();
  std::vector<ActiveTouch*> batch;
  // Points pair with fingers by index. With two fingers down and one point given, only the first
  // moves and is reported; surplus points are ignored.
  for (std::size_t i = 0; i < active_.size() && i < points.size(); ++i) {
    active_[i].touch->update(points[i], TouchPhase::Moved, now);
    batch.push_back(&active_[i]);
  }
  // Done after every touch has its new point and before any handler runs, so handlers find a
  // consistent lastLocation_.
  for (auto& r : participants_) {
    auto loc = r->locationInView(nullptr);
    r->lastLocation_ = loc;
  }
  deliverToRecognizers(batch, TouchPhase::Moved);
  deliverToViews(batch, TouchPhase::Moved);
}

void TouchDriver::touchMove(const std::vector<gfx::Point>& points) {
  if (active_.empty()) return;
  moveTo(points);
}

namespace {
// Shared by all drivers. The large negative start makes the time since the last lift huge until a
// finger has been lifted.
double gLastLift = -1e9;
}  // namespace

double TouchDriver::lastLiftTime() { return gLastLift; }

void TouchDriver::touchUp() {
  if (active_.empty()) return;
  double now = base::Clock::monotonic();
  gLastLift = now;
  for (auto& a : active_) {
    // Updating to its own location makes previous equal current, so a lift adds no movement of its
    // own.
    a.touch->update(a.touch->locationInWindow(), TouchPhase::Ended, now);
  }
  lastTapTime_ = now;
  // The first finger stands for the whole tap when the next touch-down is compared. touchCancel()
  // leaves these fields alone, so a cancelled touch does not continue a tap count.
  lastTapPoint_ = active_.front().touch->locationInWindow();
  lastTapCount_ = active_.front().touch->tapCount();
  std::vector<ActiveTouch*> batch;
  for (auto& a : active_) batch.push_back(&a);
  deliverToRecognizers(batch, TouchPhase::Ended);
  deliverToViews(batch, TouchPhase::Ended);
  // Emptied only after both deliveries: maybeEndSequence() does nothing while fingers are active,
  // so a recognizer finishing during delivery cannot end the sequence before the views have heard
  // the lift.
  active_.clear();
  maybeEndSequence();
}

void TouchDriver::touchCancel() {
  if (active_.empty()) return;
  double now = base::Clock::monotonic();
  for (auto& a : active_) {
    a.touch->update(a.touch->locationInWindow(), TouchPhase::Cancelled, now);
  }
  std::vector<ActiveTouch*> batch;
  for (auto& a : active_) batch.push_back(&a);
  deliverToRecognizers(batch, TouchPhase::Cancelled);
  deliverToViews(batch, TouchPhase::Cancelled);
  active_.clear();
  // Recognizers still waiting for a later tap end with the sequence.
  auto waiting = participants_;
  // A recognizer left in Possible would keep maybeEndSequence() from ending the sequence, as no
  // finger remains to decide it.
  for (auto& r : waiting) {
    if (r->state() == State::Possible) fail(*r);
  }
  maybeEndSequence();
}

void TouchDriver::deliverToRecognizers(const std::vector<ActiveTouch*>& touches,
                                       TouchPhase phase) {
  // Group the touches by recognizer, keeping the order in which recognizers joined.
  auto order = participants_;
  for (auto& r : order) {
    // Checked again on each pass, because an earlier handler may have made this recognizer leave
    // or finish.
    if (!isParticipant(r.get()) || r->driver_ != this) continue;
    if (isFinished(r->state())) continue;
    TouchSet set;
    for (auto* a : touches) {
      if (std::find(a->recognizers.begin(), a->recognizers.end(), r) != a->recognizers.end()) {
        set.push_back(a->touch);
      }
    }
    // A recognizer hears only about fingers it accepted at touch-down; if none of them is in this
    // batch, it is not called.
    if (set.empty()) continue;
    switch (phase) {
      case TouchPhase::Began: r->touchesBegan(set); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: r->touchesMoved(set); break;
      case TouchPhase::Ended: r->touchesEnded(set); break;
      case TouchPhase::Cancelled: r->touchesCancelled(set); break;
    }
  }
}

void TouchDriver::deliverToViews(const std::vector<ActiveTouch*>& touches, TouchPhase phase) {
  // Once a gesture has taken the touches from the views, they hear nothing more until the sequence
  // ends. This also keeps a text field from taking focus at the end of such a gesture.
  if (viewTouchesCancelled_ || touches.empty()) return;
  // Group by view, in order of first appearance.
  std::vector<std::pair<View*, TouchSet>> groups;
  for (auto* a : touches) {
    View* v = a->touch->view();
    if (!v) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == v; });
    if (it == groups.end()) {
      groups.push_back({v, {a->touch}});
    } else {
      it->second.push_back(a->touch);
    }
  }
  for (auto& [view, set] : groups) {
    // Holds a shared view alive through its handlers and the focus check below, even if a handler
    // drops the last other reference. For a view without a shared owner this is simply null.
    auto keep = view->weak_from_this().lock();
    if (auto* control = dynamic_cast<Control*>(view)) {
      // A control gets a single point, that of the first finger in its group; other views get the
      // whole set.
      gfx::Point p = set.front()->locationInView(control);
      switch (phase) {
        case TouchPhase::Began: control->touchBegan(p); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: control->touchMoved(p); break;
        case TouchPhase::Ended: control->touchEnded(p); break;
        case TouchPhase::Cancelled: control->touchCancelled(); break;
      }
    } else {
      switch (phase) {
        case TouchPhase::Began: view->touchesBegan(set); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: view->touchesMoved(set); break;
        case TouchPhase::Ended: view->touchesEnded(set); break;
        case TouchPhase::Cancelled: view->touchesCancelled(set); break;
      }
    }
    // A text input touched and released takes focus (its delegate may still refuse).
    if (phase == TouchPhase::Ended && view->pointInside(set.front()->locationInView(view))) {
      if (dynamic_cast<TextField*>(view) || dynamic_cast<TextView*>(view)) {
        if (!view->isFirstResponder()) view->becomeFirstResponder();
      }
    }
  }
}

void TouchDriver::cancelViewTouches() {
  if (viewTouchesCancelled_) return;
  std::vector<ActiveTouch*> batch;
  for (auto& a : active_) batch.push_back(&a);
  deliverToViews(batch, TouchPhase::Cancelled);
  // Set after the delivery, because deliverToViews() returns at once when the flag is already set.
  viewTouchesCancelled_ = true;
}

// ---- Arbitration ---------------------------------------------------------------------------

void TouchDriver::requestState(GestureRecognizer& r, State state) {
  // Handlers run by the state change may drop other references to the recognizer, so one is held
  // until the end.
  auto keep = r.shared_from_this();
  // Outside a sequence there is nothing to compete with, so the state is applied without
  // arbitration.
  if (!isParticipant(&r)) {
    r.applyState(state);
    return;
  }
  State current = r.state();
  if (r.hasPending_) {
    // Waiting for a required failure: only the outcome of the wait can change.
    if (state == State::Failed || state == State::Cancelled) {
      r.hasPending_ = false;
      fail(r);
    } else if (state == State::Ended) {
      // A recognizer that asked for Began and finished while waiting is later recognized directly
      // as Ended.
      r.pending_ = State::Ended;
    }
    maybeEndSequence();
    return;
  }
  if (isFinished(current)) return;
  // Leaving Possible for Began or Ended is the moment of recognition, so it must be won in
  // recognize().
  if (current == State::Possible && (state == State::Began || state == State::Ended)) {
    recognize(r, state);
  } else if (state == State::Failed) {
    fail(r);
  } else if (current == State::Possible && state == State::Cancelled) {
    // A gesture that never began has nothing to cancel, so it fails instead.
    fail(r);
  } else if (current != State::Possible) {
    // Already under way, it has won its arbitration, and further changes apply directly. A request
    // for Changed from Possible matches no branch and is ignored.
    r.applyState(state);
  }
  maybeEndSequence();
}

void TouchDriver::recognize(GestureRecognizer& r, State state) {
  // The recognizer's own consent comes first; a refusal counts as a failure and so releases those
  // waiting on it.
  if (!r.askShouldBegin()) {
    fail(r);
    return;
  }
  // Second to a gesture already under way: lose, unless both may run together. A delegate
  // asked here may disable a recognizer (which leaves the sequence): walk a copy.
  const auto contenders = participants_;
  for (auto& o : contenders) {
    if (o.get() == &r) continue;
    // Ended counts as well as active: a tap recognized earlier in the sequence still beats a later
    // rival until the reset.
    if ((isActive(o->state()) || o->state() == State::Ended) && !r.allowsSimultaneous(*o)) {
      fail(r);
      return;
    }
  }
  // Required failures: wait for those still undecided; lose to one that recognized.
  bool waiting = false;
  for (auto& weak : r.failureRequirements_) {
    auto o = weak.lock();
    // A requirement that is gone or took no finger in this sequence cannot hold this one up.
    if (!o || !isParticipant(o.get())) continue;
    // One that is itself waiting has not been recognized yet, so it counts as undecided.
    State s = o->hasPending_ ? State::Possible : o->state();
    if (s == State::Possible) waiting = true;
    if (isActive(s) || s == State::Ended) {
      fail(r);
      return;
    }
  }
  // The state stays Possible and the wish is parked. If a single tap requires a double tap to
  // fail, its Ended waits here after the first lift, and resolveWaiting() takes it up again when
  // the double tap fails.
  if (waiting) {
    r.hasPending_ = true;
    r.pending_ = state;
    return;
  }
  // Win: the others that cannot run alongside fail (or are cancelled).
  auto others = participants_;
  for (auto& o : others) {
    if (o.get() == &r || isFinished(o->state())) continue;
    if (r.allowsSimultaneous(*o)) continue;
    // Those waiting for r to fail fail too: r recognized.
    if (isActive(o->state())) {
      // applyState() is used rather than fail(), which would reconsider waiting recognizers before
      // r has its new state.
      o->applyState(State::Cancelled);
    } else {
      o->hasPending_ = false;
      o->applyState(State::Failed);
    }
  }
  r.applyState(state);
  // The views are cancelled after the recognizer has its state, and not at all when it leaves
  // cancelsTouchesInView() off.
  if (r.cancelsTouchesInView()) cancelViewTouches();
}

void TouchDriver::fail(GestureRecognizer& r) {
  r.hasPending_ = false;
  r.applyState(State::Failed);
  // One failure can settle another's wait, which may recognize or fail in turn, so this can
  // recurse along a chain of requirements.
  resolveWaiting();
}

void TouchDriver::resolveWaiting() {
  auto waiting = participants_;
  for (auto& w : waiting) {
    if (!w->hasPending_) continue;
    bool stillWaiting = false;
    for (auto& weak : w->failureRequirements_) {
      auto o = weak.lock();
      if (!o || !isParticipant(o.get())) continue;
      if (o->state() != State::Failed) stillWaiting = true;
    }
    if (stillWaiting) continue;
    State s = w->pending_;
    // Cleared before the retry, so a nested call does not pick the same recognizer again;
    // recognize() may park it anew.
    w->hasPending_ = false;
    recognize(*w, s);
  }
}

void TouchDriver::forget(GestureRecognizer& r) {
  for (auto& a : active_) {
    a.recognizers.erase(std::remove_if(a.recognizers.begin(), a.recognizers.end(),
                                       [&](const auto& x) { return x.get() == &r; }),
                        a.recognizers.end());
  }
  auto it = std::find_if(participants_.begin(), participants_.end(),
                         [&](const auto& x) { return x.get() == &r; });
  if (it == participants_.end()) return;
  r.driver_ = nullptr;
  // Keep the recognizer alive past the erase: forget() may run from its own destructor path.
  participants_.erase(it);
  // A recognizer that has left no longer counts as a requirement, so those waiting for it can be
  // decided now.
  resolveWaiting();
  maybeEndSequence();
}

void TouchDriver::maybeEndSequence() {
  // ending_ stops a reset that calls back into the driver from starting a second ending.
  if (ending_ || !active_.empty()) return;
  for (auto& r : participants_) {
    // One undecided or parked recognizer keeps the sequence open after the fingers are up, which
    // lets a double tap collect its second touch-down.
    if (!isFinished(r->state()) || r->hasPending_) return;
  }
  ending_ = true;
  // Moved out first, so during the resets nobody is a participant and state requests skip
  // arbitration.
  auto done = std::move(participants_);
  participants_.clear();
  for (auto& r : done) r->resetForNextSequence();
  viewTouchesCancelled_ = false;
  ending_ = false;
}

// ---- Gestures --------------------------------------------------------------------------------

void TouchDriver::wait(double seconds) {
  // Without time to pass, only the work that is ready now is run.
  if (seconds <= 0) {
    base::MainLoop::current().runUntilIdle();
    return;
  }
  auto& loop = base::MainLoop::current();
  auto done = std::make_shared<bool>(false);
  loop.postDelayed(seconds, [done] { *done = true; });
  while (!*done) {
    if (!loop.runOnce(true)) {
      if (!base::Clock::isVirtual()) continue;
    }
  }
  // Also runs whatever became ready by the end of the wait, so callers see its effects.
  loop.runUntilIdle();
}

void TouchDriver::tap(const gfx::Point& point, int fingers) {
  std::vector<gfx::Point> points;
  // Fingers are 10 points apart to the right: three at (100,50) land at x 100, 110 and 120. A
  // count below 1 is taken as 1.
  for (int i = 0; i < std::max(1, fingers); ++i) points.push_back(gfx::Point(point.x + 10 * i, point.y));
  touchDown(points);
  wait(0.05);
  touchUp();
  // Lets work posted by the lift run before the caller looks at the result.
  base::MainLoop::current().runUntilIdle();
}

bool TouchDriver::tap(const View& view) {
  if (!window_ || view.window() != window_.get()) {
    TLOG_WARN("tap: the view is not in the driver's window");
    return false;
  }
  // Only the point comes from the view. The hit test still picks the receiver, so something
  // covering the centre gets the tap.
  gfx::Rect r = view.convertRectToView(view.bounds(), nullptr);
  tap(gfx::Point(r.midX(), r.midY()));
  return true;
}

void TouchDriver::doubleTap(const gfx::Point& point) {
  tap(point);
  // The 0.1 s from lift to touch-down is inside kMultiTapInterval and the point is the same, so
  // the second tap counts one higher.
  wait(0.1);
  tap(point);
}

void TouchDriver::longPress(const gfx::Point& point, double duration) {
  touchDown({point});
  // The loop runs with the finger down, so timers set at touch-down can fire before the lift.
  wait(duration);
  touchUp();
  base::MainLoop::current().runUntilIdle();
}

void TouchDriver::drag(const std::vector<gfx::Point>& path, double duration,
                       double holdBeforeRelease) {
  if (path.empty()) return;
  touchDown({path.front()});
  moveAlongAndLift(path, duration, holdBeforeRelease);
}

void TouchDriver::pressAndDrag(const gfx::Point& from, const gfx::Point& to, double holdBeforeMoving,
                               double duration, double holdBeforeRelease) {
  touchDown({from});
  wait(holdBeforeMoving);
  moveAlongAndLift({from, to}, duration, holdBeforeRelease);
}

void TouchDriver::moveAlongAndLift(const std::vector<gfx::Point>& path, double duration,
                                   double holdBeforeRelease) {
  // Lengths along the path, so moves are spread evenly by distance.
  std::vector<double> cumulative{0};
  // For the path (0,0), (30,0), (30,40) this gives 0, 30, 70.
  for (std::size_t i = 1; i < path.size(); ++i) {
    cumulative.push_back(cumulative.back() + std::hypot(path[i].x - path[i - 1].x,
                                                        path[i].y - path[i - 1].y));
  }
  double total = cumulative.back();
  // A duration of 0.1 s gives 6 steps; zero still gives one, which jumps to the end.
  int steps = std::max(1, static_cast<int>(std::lround(duration / kFrameInterval)));
  for (int step = 1; step <= steps; ++step) {
    wait(duration / steps);
    // With that path and 6 steps, step 3 is 35 along: segment 2, fraction 5/40 = 0.125, point
    // (30,5).
    double along = total * step / steps;
    std::size_t seg = 1;
    while (seg + 1 < path.size() && cumulative[seg] < along) ++seg;
    gfx::Point p = path.back();
    if (path.size() > 1) {
      double segLen = cumulative[seg] - cumulative[seg - 1];
      // Two equal points in a row make a segment of length zero; 1 picks its end and avoids the
      // division.
      double f = segLen > 0 ? (along - cumulative[seg - 1]) / segLen : 1;
      f = std::clamp(f, 0.0, 1.0);
      p = gfx::Point(path[seg - 1].x + (path[seg].x - path[seg - 1].x) * f,
                     path[seg - 1].y + (path[seg].y - path[seg - 1].y) * f);
    }
    touchMove({p});
  }
  // No moves are sent during the rest, so time passes while the location stays put.
  if (holdBeforeRelease > 0) wait(holdBeforeRelease);
  touchUp();
  base::MainLoop::current().runUntilIdle();
}

void TouchDriver::drag(const gfx::Point& from, const gfx::Point& to, double duration,
                       double holdBeforeRelease) {
  drag(std::vector<gfx::Point>{from, to}, duration, holdBeforeRelease);
}

void TouchDriver::swipe(const gfx::Point& from, const gfx::Point& to) { drag(from, to, 0.1); }

void TouchDriver::pinch(const gfx::Point& center, double startDistance, double endDistance,
                        double duration) {
  // The left finger comes first in each pair, because touchMove() matches by index. A distance of
  // 100 around x 200 gives 150 and 250, so the midpoint never shifts.
  auto pair = [&](double d) {
    return std::vector<gfx::Point>{gfx::Point(center.x - d / 2, center.y),
                                   gfx::Point(center.x + d / 2, center.y)};
  };
  touchDown(pair(startDistance));
  int steps = std::max(1, static_cast<int>(std::lround(duration / kFrameInterval)));
  for (int step = 1; step <= steps; ++step) {
    wait(duration / steps);
    // The last step has step equal to steps, so the fingers finish at endDistance.
    touchMove(pair(startDistance + (endDistance - startDistance) * step / steps));
  }
  touchUp();
  base::MainLoop::current().runUntilIdle();
}

// ---- Typing --------------------------------------------------------------------------------

bool TouchDriver::typeText(const std::string& text) { return Keyboard::shared().typeText(text); }
// Typing passes through to the shared keyboard and returns its answer; no touch state is involved.
bool TouchDriver::backspace() { return Keyboard::shared().backspace(); }
bool TouchDriver::pressReturn() { return Keyboard::shared().pressReturn(); }

}  // namespace ui
