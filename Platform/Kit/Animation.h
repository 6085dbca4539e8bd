// Layer animations: presentation-only changes of a layer's scalar properties over time on the
// main loop's clock. The model value never changes; Layer::presentationValue() interpolates.
//
//   auto pulse = base::make<ui::KeyframeAnimation>("transform.scale");
//   pulse->setValues({0.01, 1.1, 0.9, 1.0});
//   pulse->setDuration(0.3);
//   pulse->setDelegate(weak_from_this());
//   view->layer().addAnimation(pulse, "blowup");
//
// When the active time is over, the animation is removed (unless removedOnCompletion is
// false, which keeps its last value showing while fillMode includes Forwards) and the
// delegate hears animationDidStop(finished = true). Removing or replacing it earlier gives
// finished = false. An animation repeating forever only stops by removal.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"

namespace ui {

class Animation;

class AnimationDelegate {
 public:
  virtual ~AnimationDelegate() = default;
  virtual void animationDidStart(Animation& animation) { (void)animation; }
  virtual void animationDidStop(Animation& animation, bool finished) {
    (void)animation;
    (void)finished;
  }
};

enum class FillMode { Removed, Forwards, Backwards, Both };

class Animation : public base::Object {
  BASE_DECLARE_CLASS(Animation)

 public:
  static constexpr double kRepeatForever = HUGE_VAL;

  Animation();
  explicit Animation(std::string keyPath);
  ~Animation() override;

  const std::string& keyPath() const { return keyPath_; }
  void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }
  // Seconds of one cycle; 0.25 by default.
  double duration() const { return duration_; }
  void setDuration(double duration) { duration_ = duration < 0 ? 0 : duration; }
  // Offset of the start from the moment the animation is added.
  double beginTime() const { return beginTime_; }
  void setBeginTime(double offset) { beginTime_ = offset; }
  AnimationCurve timingFunction() const { return curve_; }
  void setTimingFunction(AnimationCurve curve) { curve_ = curve; }
  // Number of cycles (0 counts as 1); kRepeatForever never ends.
  double repeatCount() const { return repeatCount_; }
  void setRepeatCount(double count) { repeatCount_ = count < 0 ? 0 : count; }
  bool autoreverses() const { return autoreverses_; }
  void setAutoreverses(bool on) { autoreverses_ = on; }
  bool isRemovedOnCompletion() const { return removedOnCompletion_; }
  void setRemovedOnCompletion(bool on) { removedOnCompletion_ = on; }
  FillMode fillMode() const { return fillMode_; }
  void setFillMode(FillMode mode) { fillMode_ = mode; }

  std::shared_ptr<AnimationDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AnimationDelegate> delegate) { delegate_ = std::move(delegate); }

  // Custom key-values carried by the animation ("id" -> "firstAnimation").
  void setValue(const std::string& key, base::Value value);
  base::Value valueForKey(const std::string& key) const;

  // Active time: beginTime excluded, cycles × duration (× 2 when autoreversing); infinite
  // when repeating forever.
  double activeDuration() const;
  bool repeatsForever() const { return std::isinf(repeatCount_); }

  // The presented value of `keyPath` at `elapsed` seconds after the start (negative: not
  // started), given the model value. `applies` is set false when this animation does not
  // show anything for the key at that time (not its key, before the start without a
  // backwards fill, after the end without a forwards fill).
  virtual double valueAt(std::string_view keyPath, double elapsed, double model,
                         bool* applies) const;

 protected:
  // The value at eased progress `t` (0..1) of one cycle, for this animation's own key.
  virtual double interpolate(double t, double model) const { (void)t; return model; }
  // True when the animation presents `keyPath`.
  virtual bool presents(std::string_view keyPath) const;
  // Progress 0..1 within the current cycle, after autoreverse and timing.
  double cycleProgress(double elapsed) const;

 private:
  std::string keyPath_;
  double duration_ = 0.25;
  double beginTime_ = 0;
  AnimationCurve curve_ = AnimationCurve::Linear;
  double repeatCount_ = 0;
  bool autoreverses_ = false;
  bool removedOnCompletion_ = true;
  FillMode fillMode_ = FillMode::Removed;
  std::weak_ptr<AnimationDelegate> delegate_;
  base::Value values_;
};

// From one value to another; a missing end is taken from the model value (from + by when
// only `by` is given).
class BasicAnimation : public Animation {
  BASE_DECLARE_CLASS(BasicAnimation)

 public:
  BasicAnimation() = default;
  explicit BasicAnimation(std::string keyPath) : Animation(std::move(keyPath)) {}

  void setFromValue(double v) { from_ = v; hasFrom_ = true; }
  void setToValue(double v) { to_ = v; hasTo_ = true; }
  void setByValue(double v) { by_ = v; hasBy_ = true; }

 protected:
  double interpolate(double t, double model) const override;

 private:
  double from_ = 0, to_ = 0, by_ = 0;
  bool hasFrom_ = false, hasTo_ = false, hasBy_ = false;
};

// Through a list of values at key times (evenly spaced when keyTimes is empty or does not
// match the values).
class KeyframeAnimation : public Animation {
  BASE_DECLARE_CLASS(KeyframeAnimation)

 public:
  KeyframeAnimation() = default;
  explicit KeyframeAnimation(std::string keyPath) : Animation(std::move(keyPath)) {}

  const std::vector<double>& values() const { return values_; }
  void setValues(std::vector<double> values) { values_ = std::move(values); }
  void setKeyTimes(std::vector<double> keyTimes) { keyTimes_ = std::move(keyTimes); }

 protected:
  double interpolate(double t, double model) const override;

 private:
  std::vector<double> values_;
  std::vector<double> keyTimes_;
};

// Several animations sharing one timeline (each member's own beginTime and duration are
// taken within the group's time; members longer than the group are cut).
class AnimationGroup : public Animation {
  BASE_DECLARE_CLASS(AnimationGroup)

 public:
  AnimationGroup() = default;

  const std::vector<std::shared_ptr<Animation>>& animations() const { return animations_; }
  void setAnimations(std::vector<std::shared_ptr<Animation>> animations) {
    animations_ = std::move(animations);
  }

  double valueAt(std::string_view keyPath, double elapsed, double model,
                 bool* applies) const override;

 protected:
  bool presents(std::string_view keyPath) const override;

 private:
  std::vector<std::shared_ptr<Animation>> animations_;
};

// A layer transition (push, fade, move in) of a given type and subtype; it presents no scalar
// value, it only has a duration and a delegate.
class TransitionAnimation : public Animation {
  BASE_DECLARE_CLASS(TransitionAnimation)

 public:
  TransitionAnimation() = default;

  const std::string& type() const { return type_; }
  void setType(std::string type) { type_ = std::move(type); }
  const std::string& subtype() const { return subtype_; }
  void setSubtype(std::string subtype) { subtype_ = std::move(subtype); }

 protected:
  bool presents(std::string_view keyPath) const override { (void)keyPath; return false; }

 private:
  std::string type_ = "fade";
  std::string subtype_;
};

}  // namespace ui
