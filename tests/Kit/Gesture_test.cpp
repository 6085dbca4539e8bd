/*
 * Sends scripted finger movements through a window and checks which gesture recognizers react, in
 * what order, and what the touched view still gets to see. The fixture's add() attaches a
 * recognizer whose action writes "tag:state" to log_, while TouchLogView keeps a separate log of
 * raw touches. Comparing the two shows whether a gesture took a touch or left it to the view. Time
 * matters to taps, presses and swipes, so tests move it on through the task environment or the
 * touch driver before they read the logs.
 */
#include "Platform/Kit/GestureRecognizer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/PanGestureRecognizer.h"
#include "Platform/Kit/PinchGestureRecognizer.h"
#include "Platform/Kit/SwipeGestureRecognizer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace gesture_test {
namespace {

using State = GestureRecognizerState;

// Gives the word used in the log entries. The switch has no default, so compilers that check enum
// switches can point out a state added later.
const char* name(State s) {
  switch (s) {
    case State::Possible: return "possible";
    case State::Began: return "began";
    case State::Changed: return "changed";
    case State::Ended: return "ended";
    case State::Cancelled: return "cancelled";
    case State::Failed: return "failed";
  }
  return "?";
}

// A view that logs the raw touches it receives.
class TouchLogView : public View {
 public:
  using View::View;
  // Needs a non-empty set, since it reads the first touch. tapCount keeps the value of the latest
  // touch down.
  void touchesBegan(const TouchSet& t) override {
    log.push_back("began");
    tapCount = t.front()->tapCount();
  }
  void touchesMoved(const TouchSet&) override {
    // Neighbouring moves become one entry, so expectations don't depend on how many steps a drag
    // is made of.
    if (log.empty() || log.back() != "moved") log.push_back("moved");
  }
  void touchesEnded(const TouchSet&) override { log.push_back("ended"); }
  void touchesCancelled(const TouchSet&) override { log.push_back("cancelled"); }
  std::vector<std::string> log;
  int tapCount = 0;
};

// A delegate with switchable answers. By default it lets gestures begin and receive touches, but
// not run side by side.
class Vetoes : public GestureRecognizerDelegate {
 public:
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return shouldBegin; }
  bool shouldReceiveTouch(GestureRecognizer&, Touch& touch) override {
    // Two separate reasons to refuse: the switch is off, or the touched view reports the ignore
    // flag for its chain. The touch must have a view.
    return receiveTouch && !touch.view()->ignoresGlobalPanGestureInChain();
  }
  bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&, GestureRecognizer&) override {
    return simultaneous;
  }
  bool shouldBegin = true;
  bool receiveTouch = true;
  bool simultaneous = false;
};

// Members are public because the case table's lambdas reach them through a GestureTest reference,
// which protected access would not allow from the derived test class.
class GestureTest : public ::testing::Test {
 public:
  void SetUp() override {
    window_ = Window::create();
    view_ = base::make<TouchLogView>(gfx::Rect(0, 0, 320, 400));
    window_->addSubview(view_);
    driver_ = std::make_unique<TouchDriver>(window_);
  }
  // Attaches `r` to `view` and logs its states (collapsing repeated "changed").
  template <class R>
  std::shared_ptr<R> add(View& view, const std::string& tag) {
    auto r = base::make<R>();
    r->addTarget({}, [this, tag](GestureRecognizer& g) {
      std::string entry = tag + ":" + name(g.state());
      // An entry equal to the last one is dropped whatever its state, so two taps in a row without
      // clearing log_ would read as one.
      if (log_.empty() || log_.back() != entry) log_.push_back(entry);
    });
    view.addGestureRecognizer(r);
    return r;
  }

  // Declared first, so it is destroyed last, after the window and driver that run under it.
  base::test::TaskEnvironment env_;
  std::shared_ptr<Window> window_;
  std::shared_ptr<TouchLogView> view_;
  std::unique_ptr<TouchDriver> driver_;
  std::vector<std::string> log_;
};

TEST_F(GestureTest, EachRecognizerReportsItsStateSequence) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<GestureRecognizer>(GestureTest&)> make;
    std::function<void(TouchDriver&)> act;
    std::vector<std::string> expected;
    State finalState;  // seen by a target at the end
  };
  const std::vector<Case> cases = {
      {"tap", [](GestureTest& t) { return t.add<TapGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.tap({100, 100}); }, {"g:ended"}, State::Ended},
      {"tap that moves too far fails",
       [](GestureTest& t) { return t.add<TapGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.drag({100, 100}, {100, 130}, 0.1); }, {}, State::Failed},
      {"long press held long enough",
       [](GestureTest& t) { return t.add<LongPressGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.longPress({100, 100}, 0.8); }, {"g:began", "g:ended"}, State::Ended},
      {"long press released early",
       [](GestureTest& t) { return t.add<LongPressGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.longPress({100, 100}, 0.3); }, {}, State::Failed},
      {"long press drags after it began",
       [](GestureTest& t) { return t.add<LongPressGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) {
         d.touchDown({{100, 100}});
         // By 0.6 s the press has begun, so the 50-point move that follows counts as a change
         // instead of ending the attempt.
         TouchDriver::wait(0.6);
         d.touchMove({{100, 150}});
         d.touchUp();
       },
       {"g:began", "g:changed", "g:ended"}, State::Ended},
      {"pan", [](GestureTest& t) { return t.add<PanGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.drag({100, 100}, {200, 100}, 0.2); },
       {"g:began", "g:changed", "g:ended"}, State::Ended},
      {"swipe in its direction",
       [](GestureTest& t) { return t.add<SwipeGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.swipe({50, 100}, {200, 100}); }, {"g:ended"}, State::Ended},
      {"swipe the other way fails",
       [](GestureTest& t) { return t.add<SwipeGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.swipe({200, 100}, {50, 100}); }, {}, State::Failed},
      {"slow swipe fails",
       [](GestureTest& t) { return t.add<SwipeGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.drag({50, 100}, {200, 100}, 2.0); }, {}, State::Failed},
      {"pinch", [](GestureTest& t) { return t.add<PinchGestureRecognizer>(*t.view_, "g"); },
       [](TouchDriver& d) { d.pinch({160, 200}, 100, 200, 0.2); },
       {"g:began", "g:changed", "g:ended"}, State::Ended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    auto r = c.make(*this);
    State seen = State::Possible;
    // Watch the state through the driver's own arbitration: a failure has no action, so
    // peek before the sequence resets by observing the last touch.
    r->addTarget({}, [&seen](GestureRecognizer& g) { seen = g.state(); });
    c.act(*driver_);
    // Lets anything that waits on time finish before the log is compared.
    env_.fastForwardBy(1);
    EXPECT_EQ(c.expected, log_);
    // For failures seen just stays Possible, so the empty log is the evidence there.
    if (c.finalState != State::Failed) {
      EXPECT_EQ(c.finalState, seen);
    }
    EXPECT_EQ(State::Possible, r->state()) << "reset after the sequence";
    // The cases share one view; a recognizer left on it would compete in the next case and write
    // to the same log.
    view_->removeGestureRecognizer(r.get());
  }
}

TEST_F(GestureTest, PanTranslationAndVelocity) {
  auto pan = add<PanGestureRecognizer>(*view_, "pan");
  std::vector<gfx::Point> translations;
  gfx::Point velocity;
  // pan is captured by reference: a copied shared pointer inside its own action would make the
  // recognizer keep itself alive.
  pan->addTarget({}, [&](GestureRecognizer&) {
    translations.push_back(pan->translationInView(view_.get()));
    if (pan->state() == State::Ended) velocity = pan->velocityInView(view_.get());
  });
  driver_->drag({100, 100}, {100, 160}, 0.2);
  ASSERT_FALSE(translations.empty());
  // The translation counts from where the finger went down, 160 - 100 = 60, including the movement
  // made before the pan began.
  EXPECT_EQ(gfx::Point(0, 60), translations.back());
  EXPECT_NEAR(300, velocity.y, 1);  // 60 points in 0.2 s
  // setTranslation rebases: further movement counts from the new value.
  translations.clear();
  pan->addTarget({}, [&](GestureRecognizer& g) {
    // Zeroing at the start of the gesture drops the distance covered up to then. The first action
    // is still attached and goes on recording.
    if (g.state() == State::Began) pan->setTranslation({0, 0}, view_.get());
  });
  driver_->drag({100, 100}, {100, 200}, 0.2);
  // The finger travels 100 points in all, so a smaller total shows that the early part was left
  // out.
  EXPECT_LT(translations.back().y, 100);
}

TEST_F(GestureTest, DoubleTapWinsOverARequiredSingleTap) {
  auto single = add<TapGestureRecognizer>(*view_, "single");
  auto dbl = add<TapGestureRecognizer>(*view_, "double");
  dbl->setNumberOfTapsRequired(2);
  // Makes single hold back its result until dbl has failed; otherwise the first tap of a double
  // tap would already fire it.
  single->requireGestureRecognizerToFail(dbl);

  driver_->tap({100, 100});
  EXPECT_TRUE(log_.empty()) << "the single tap waits for the double tap to fail";
  // No second tap comes within 0.5 s, so the double tap fails and the waiting single tap is
  // reported.
  env_.fastForwardBy(0.5);
  EXPECT_EQ(std::vector<std::string>{"single:ended"}, log_);

  log_.clear();
  driver_->doubleTap({100, 100});
  env_.fastForwardBy(0.5);
  EXPECT_EQ(std::vector<std::string>{"double:ended"}, log_);
  EXPECT_EQ(2, view_->tapCount);
}

TEST_F(GestureTest, DelegateVetoes) {
  auto vetoes = std::make_shared<Vetoes>();
  auto pan = add<PanGestureRecognizer>(*view_, "pan");
  pan->setDelegate(vetoes);

  vetoes->shouldBegin = false;
  driver_->drag({100, 100}, {200, 100}, 0.2);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ((std::vector<std::string>{"began", "moved", "ended"}), view_->log)
      << "a vetoed gesture leaves the touches to the view";

  vetoes->shouldBegin = true;
  vetoes->receiveTouch = false;
  driver_->drag({100, 100}, {200, 100}, 0.2);
  EXPECT_TRUE(log_.empty());

  // Filtering by the ancestor flag, as the app-wide side-menu pan does.
  vetoes->receiveTouch = true;
  // inner covers y 200 to 300 of view_, so the drag at y = 250 starts in it and the one at y = 100
  // starts outside. The pan sits on view_ and would otherwise hear both.
  auto inner = View::create(gfx::Rect(0, 200, 320, 100));
  inner->setIgnoreGlobalPanGesture(true);
  view_->addSubview(inner);
  driver_->drag({100, 250}, {200, 250}, 0.2);
  EXPECT_TRUE(log_.empty());
  driver_->drag({100, 100}, {200, 100}, 0.2);
  EXPECT_EQ((std::vector<std::string>{"pan:began", "pan:changed", "pan:ended"}), log_);
}

TEST_F(GestureTest, OnlyOneGestureWinsUnlessSimultaneousIsAllowed) {
  auto child = View::create(gfx::Rect(0, 0, 320, 200));
  view_->addSubview(child);
  // child covers the upper 200 points, so a drag at y = 100 reaches both pans, and the one on the
  // deeper view wins.
  auto inner = add<PanGestureRecognizer>(*child, "inner");
  auto outer = add<PanGestureRecognizer>(*view_, "outer");
  driver_->drag({100, 100}, {200, 100}, 0.2);
  EXPECT_EQ((std::vector<std::string>{"inner:began", "inner:changed", "inner:ended"}), log_);

  log_.clear();
  auto vetoes = std::make_shared<Vetoes>();
  vetoes->simultaneous = true;
  // Consent from one side is enough: inner has no delegate.
  outer->setDelegate(vetoes);
  driver_->drag({100, 100}, {200, 100}, 0.2);
  // Both gestures write to one log, so the test looks for each ending and leaves their
  // interleaving open.
  EXPECT_NE(std::find(log_.begin(), log_.end(), "inner:ended"), log_.end());
  EXPECT_NE(std::find(log_.begin(), log_.end(), "outer:ended"), log_.end());
}

TEST_F(GestureTest, CancelsTouchesInViewDecidesWhetherTheViewSeesTheEnd) {
  for (bool cancels : {true, false}) {
    SCOPED_TRACE(cancels);
    view_->log.clear();
    auto pan = add<PanGestureRecognizer>(*view_, "pan");
    pan->setCancelsTouchesInView(cancels);
    driver_->drag({100, 100}, {200, 100}, 0.2);
    if (cancels) {
      // The pan needs movement before it begins, so the view sees a move first and then a cancel
      // in place of the end.
      EXPECT_EQ((std::vector<std::string>{"began", "moved", "cancelled"}), view_->log);
    } else {
      EXPECT_EQ((std::vector<std::string>{"began", "moved", "ended"}), view_->log);
    }
    // Otherwise the next pass would have two pans with opposite settings on the view.
    view_->removeGestureRecognizer(pan.get());
  }
}

TEST_F(GestureTest, DisablingCancelsAGestureUnderWay) {
  auto press = add<LongPressGestureRecognizer>(*view_, "press");
  driver_->touchDown({{100, 100}});
  TouchDriver::wait(0.6);
  ASSERT_EQ(State::Began, press->state());
  // Done with the finger still down: the action hears of the cancellation at once, without waiting
  // for the touch to end.
  press->setEnabled(false);
  EXPECT_EQ((std::vector<std::string>{"press:began", "press:cancelled"}), log_);
  driver_->touchUp();
  EXPECT_EQ(State::Possible, press->state());
}

TEST_F(GestureTest, ControlsTrackTouchesThroughTheSameDelivery) {
  auto button = Button::create(ButtonType::Custom, gfx::Rect(10, 10, 100, 40));
  view_->addSubview(button);
  int taps = 0;
  button->addTarget({}, [&](Control&) { ++taps; }, kControlEventTouchUpInside);
  driver_->tap(*button);
  EXPECT_EQ(1, taps);
  // Starts inside the button, which spans y 10 to 50, and ends 250 points below it.
  driver_->drag({50, 30}, {50, 300}, 0.2);  // released far outside: not a tap
  EXPECT_EQ(1, taps);
  EXPECT_TRUE(view_->log.empty()) << "the control consumed the touches";
}

}  // namespace
}  // namespace gesture_test
}  // namespace ui
