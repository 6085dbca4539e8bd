/*
 * Checks view animations and layer animations against a clock that the test moves by hand. A view
 * animation sets the model value at once, while the presentation value travels there over time and
 * a completion reports how it ended. Layer animations change the presentation alone and report
 * through a delegate. Completions and delegate calls are collected as strings, so their order,
 * time and finished flag are compared together.
 */
#include "Platform/Kit/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/View.h"
#include "Platform/Kit/ViewAnimation.h"
#include "Platform/Testing/TaskEnvironment.h"

namespace ui {
namespace animation_test {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // Animation state is shared between views, so it is cleared after each test, while the fixture's
  // view and log still exist for anything that refers to them.
  void TearDown() override { ViewAnimation::resetForTesting(); }

  base::test::TaskEnvironment env_;
  std::shared_ptr<View> view_ = View::create(gfx::Rect(0, 0, 100, 100));
  std::vector<std::string> log_;
  // Declared after the task environment, so it is initialised after it and every logged time
  // counts from the environment's own clock.
  double start_ = base::Clock::monotonic();

  std::function<void(bool)> record(const std::string& name) {
    return [this, name](bool finished) {
      log_.push_back(name + (finished ? ":yes@" : ":no@") +
                     std::to_string(base::Clock::monotonic() - start_).substr(0, 4));
    };
  }
};

TEST_F(AnimationTest, ModelChangesAtOnceAndCompletionRunsAfterDelayPlusDuration) {
  AnimationOptions options;
  // The duration comes first and the delay second: 0.2 s of waiting plus 0.3 s of animation puts
  // the completion at 0.5 s.
  View::animate(0.3, 0.2, options, [&] { view_->setAlpha(0); view_->setFrame({10, 10, 50, 50}); },
                record("fade"));
  EXPECT_DOUBLE_EQ(0, view_->alpha());
  EXPECT_EQ(gfx::Rect(10, 10, 50, 50), view_->frame());
  EXPECT_TRUE(log_.empty());

  // Stops just short of the end, so a completion that ignored the delay, and ran at 0.3 s, would
  // be caught.
  env_.fastForwardBy(0.49);
  EXPECT_TRUE(log_.empty());
  env_.fastForwardBy(0.01);
  EXPECT_EQ((std::vector<std::string>{"fade:yes@0.50"}), log_);
}

TEST_F(AnimationTest, PresentationInterpolatesOnTheClock) {
  AnimationOptions linear;
  // A linear curve makes the expected value simple arithmetic: a quarter of the way from 1 to 0 is
  // 0.75.
  linear.curve = AnimationCurve::Linear;
  View::animate(1.0, 0, linear, [&] { view_->setAlpha(0); });
  EXPECT_DOUBLE_EQ(1, presentationValue(*view_, "alpha"));
  env_.fastForwardBy(0.25);
  EXPECT_NEAR(0.75, presentationValue(*view_, "alpha"), 1e-9);
  EXPECT_DOUBLE_EQ(0, view_->alpha());
  // The clock is now at 1.25 s, past the end, so the presentation agrees with the model and the
  // property no longer counts as animating.
  env_.fastForwardBy(1);
  EXPECT_DOUBLE_EQ(0, presentationValue(*view_, "alpha"));
  EXPECT_FALSE(ViewAnimation::isAnimating(*view_, "alpha"));
}

TEST_F(AnimationTest, ALaterAnimationOfTheSamePropertyInterruptsTheEarlierOne) {
  AnimationOptions fromCurrent;
  fromCurrent.beginFromCurrentState = true;
  auto other = View::create();
  View::animate(1.0, 0, {}, [&] { view_->setAlpha(0); }, record("first"));
  // The same property on another view. It must run on to 1.00, which shows that an interruption
  // concerns one view's property and not the property name everywhere.
  View::animate(1.0, 0, {}, [&] { other->setAlpha(0); }, record("otherView"));
  env_.fastForwardBy(0.5);
  View::animate(0.2, 0, fromCurrent, [&] { view_->setAlpha(1); }, record("second"));
  // Delivers the completion that is due without moving the clock, so the log shows 0.50. The
  // second animation started at 0.5 s and lasts 0.2 s, so it ends at 0.70.
  env_.runUntilIdle();
  // The first stops unfinished right away: everything it animated was taken over.
  EXPECT_EQ((std::vector<std::string>{"first:no@0.50"}), log_);
  env_.fastForwardBy(1);
  EXPECT_EQ((std::vector<std::string>{"first:no@0.50", "second:yes@0.70", "otherView:yes@1.00"}),
            log_);
}

TEST_F(AnimationTest, PartlyTakenOverBlocksEndOnTimeButUnfinished) {
  // This block animates two properties and loses just alpha to the next one. The centre still
  // needs its full second, so the completion waits until 1.00 but reports that it did not finish.
  View::animate(1.0, [&] { view_->setAlpha(0); view_->setCenter({5, 5}); }, record("both"));
  View::animate(0.1, [&] { view_->setAlpha(1); }, record("alpha"));
  env_.fastForwardBy(2);
  EXPECT_EQ((std::vector<std::string>{"alpha:yes@0.10", "both:no@1.00"}), log_);
}

TEST_F(AnimationTest, EmptyBlocksAndZeroDurationsCompleteOnTheNextTurn) {
  // With nothing to animate the 0.3 s duration is not waited for. The completion still goes
  // through the task queue, so callers can rely on it never running inside animate().
  View::animate(0.3, [] {}, record("empty"));
  View::animate(0, [&] { view_->setAlpha(0.5); }, record("instant"));
  EXPECT_TRUE(log_.empty());  // never synchronously
  env_.runUntilIdle();
  EXPECT_EQ((std::vector<std::string>{"empty:yes@0.00", "instant:yes@0.00"}), log_);
}

class BlockDelegate : public ViewAnimationDelegate {
 public:
  void animationWillStart(const std::string& id, const base::Value&) override {
    events.push_back("start " + id);
  }
  // Adds the context to the entry, so the test sees that the value given at the beginning comes
  // back at the end.
  void animationDidStop(const std::string& id, bool finished, const base::Value& context) override {
    events.push_back("stop " + id + (finished ? " yes " : " no ") + context.stringValue());
  }
  std::vector<std::string> events;
};

TEST_F(AnimationTest, BeginCommitBlocksUseDefaultDurationAndTellTheDelegate) {
  auto delegate = std::make_shared<BlockDelegate>();
  View::beginAnimations("Expand", base::Value("ctx"));
  // The delegate is set between begin and commit, so it belongs to the block being built.
  View::setAnimationDelegate(delegate);
  view_->setCenter({1, 1});
  View::commitAnimations();
  // The start is reported by the time commit returns, before the clock moves.
  EXPECT_EQ((std::vector<std::string>{"start Expand"}), delegate->events);
  env_.fastForwardBy(0.19);
  EXPECT_EQ(1u, delegate->events.size());
  env_.fastForwardBy(0.01);  // the default duration is 0.2 s
  EXPECT_EQ((std::vector<std::string>{"start Expand", "stop Expand yes ctx"}), delegate->events);
}

TEST_F(AnimationTest, TransitionsCompleteAfterTheirDurationAndSwapViews) {
  auto from = View::create();
  auto to = View::create();
  view_->addSubview(from);
  AnimationOptions flip;
  flip.transition = AnimationTransition::FlipFromLeft;
  View::transitionFromView(from, to, 0.5, flip, record("flip"));
  // The views change places during the call itself. The completion alone waits for the 0.5 s, so
  // code after the call already sees the new hierarchy.
  EXPECT_EQ(nullptr, from->superview());
  EXPECT_EQ(view_.get(), to->superview());
  AnimationOptions dissolve;
  dissolve.transition = AnimationTransition::CrossDissolve;
  View::transition(*to, 1.0, dissolve, [&] { to->setHidden(true); }, record("dissolve"));
  EXPECT_TRUE(to->isHidden());
  env_.fastForwardBy(2);
  // The two transitions started at the same moment, so each is logged at its own duration.
  EXPECT_EQ((std::vector<std::string>{"flip:yes@0.50", "dissolve:yes@1.00"}), log_);
}

// ---- Layer animations -------------------------------------------------------------------

class StopRecorder : public AnimationDelegate {
 public:
  void animationDidStop(Animation& a, bool finished) override {
    // The name comes from a value stored on the animation under "id", so one delegate can serve
    // several animations and tell them apart.
    stops.push_back(a.valueForKey("id").stringValue() + (finished ? ":yes" : ":no"));
  }
  std::vector<std::string> stops;
};

TEST_F(AnimationTest, KeyframeScaleIsPresentationOnlyAndRemovedOnCompletion) {
  auto delegate = std::make_shared<StopRecorder>();
  auto pulse = base::make<KeyframeAnimation>("transform.scale");
  // Four values leave three equal spans in 0.3 s, so a new key frame is reached every 0.1 s.
  pulse->setValues({0.01, 1.1, 0.9, 1.0});
  pulse->setDuration(0.3);
  pulse->setDelegate(delegate);
  pulse->setValue("id", base::Value("blowup"));
  Layer& layer = view_->layer();
  layer.addAnimation(pulse, "blowup");
  EXPECT_NEAR(0.01, layer.presentationValue("transform.scale"), 1e-9);
  env_.fastForwardBy(0.1);  // a third of the way: the second key frame
  EXPECT_NEAR(1.1, layer.presentationValue("transform.scale"), 1e-9);
  env_.fastForwardBy(0.05);
  EXPECT_NEAR(1.0, layer.presentationValue("transform.scale"), 1e-9);  // halfway 1.1 -> 0.9
  EXPECT_TRUE(view_->transform().isIdentity());                        // the model stays
  // 0.1, 0.05 and 0.15 add up to the full 0.3 s. The animation then stops as finished and its key
  // is free again.
  env_.fastForwardBy(0.15);
  EXPECT_EQ((std::vector<std::string>{"blowup:yes"}), delegate->stops);
  EXPECT_EQ(nullptr, layer.animationForKey("blowup"));
}

TEST_F(AnimationTest, FillForwardsKeepsTheEndUntilRemovedAndReplacingStopsUnfinished) {
  auto delegate = std::make_shared<StopRecorder>();
  auto fade = base::make<BasicAnimation>("opacity");
  fade->setFromValue(0);
  fade->setToValue(0.5);
  fade->setDuration(1);
  // Keeping the end value takes both settings: the animation must stay on the layer after it ends,
  // and its fill mode must extend the last value forwards.
  fade->setRemovedOnCompletion(false);
  fade->setFillMode(FillMode::Forwards);
  fade->setDelegate(delegate);
  fade->setValue("id", base::Value("first"));
  view_->layer().addAnimation(fade, "fade");
  env_.fastForwardBy(2);
  // The stop is reported at the end of the duration even though the animation remains on the
  // layer.
  EXPECT_EQ((std::vector<std::string>{"first:yes"}), delegate->stops);
  EXPECT_DOUBLE_EQ(0.5, view_->layer().presentationValue("opacity"));
  EXPECT_DOUBLE_EQ(1, view_->alpha());
  // Removing it brings the presentation back to the model's 1. The delegate was already told of
  // the end and hears no second stop, as the final list shows.
  view_->layer().removeAnimationForKey("fade");
  EXPECT_DOUBLE_EQ(1, view_->layer().presentationValue("opacity"));

  auto spin = base::make<BasicAnimation>("transform.rotation.z");
  spin->setToValue(31.415926);
  spin->setDuration(3);
  spin->setRepeatCount(Animation::kRepeatForever);
  spin->setDelegate(delegate);
  spin->setValue("id", base::Value("spin"));
  view_->layer().addAnimation(spin, "spin");
  auto replacement = base::make<BasicAnimation>("transform.rotation.z");
  // Adding under a key in use replaces the running animation, which stops unfinished. The
  // replacement has no delegate, so it adds nothing to the list.
  view_->layer().addAnimation(replacement, "spin");
  EXPECT_EQ((std::vector<std::string>{"first:yes", "spin:no"}), delegate->stops);
}

TEST_F(AnimationTest, AutoreverseReturnsToTheStart) {
  auto grow = base::make<BasicAnimation>("transform.scale");
  grow->setFromValue(1);
  grow->setToValue(2);
  grow->setDuration(1);
  grow->setAutoreverses(true);
  grow->setRepeatCount(Animation::kRepeatForever);
  view_->layer().addAnimation(grow, "");
  // One leg takes 1 s, so here the scale is at its peak of 2. Half a second later it is halfway
  // back towards 1, at 1.5.
  env_.fastForwardBy(1);
  EXPECT_NEAR(2, view_->layer().presentationValue("transform.scale"), 1e-9);
  env_.fastForwardBy(0.5);
  EXPECT_NEAR(1.5, view_->layer().presentationValue("transform.scale"), 1e-9);
  view_->layer().removeAllAnimations();
}

}  // namespace
}  // namespace animation_test
}  // namespace ui
