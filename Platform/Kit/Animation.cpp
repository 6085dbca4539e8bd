/*
 * Works out what a layer property shows at a given moment. A caller passes a key path, the seconds
 * since the start and the model value to valueAt(), which decides whether the animation applies,
 * turns the time into eased progress with cycleProgress() and hands that to interpolate(), the
 * step that the basic and keyframe kinds override. Groups override valueAt() itself and pass one
 * running value through their members. Evaluation stores nothing, so times may be asked for in any
 * order.
 */
#include "Platform/Kit/Animation.h"

#include <algorithm>
#include <cmath>

#include "Platform/Kit/ViewAnimation.h"

namespace ui {

BASE_REGISTER_CLASS(Animation, base::Object)
BASE_REGISTER_CLASS(BasicAnimation, Animation)
BASE_REGISTER_CLASS(KeyframeAnimation, Animation)
BASE_REGISTER_CLASS(AnimationGroup, Animation)
BASE_REGISTER_CLASS(TransitionAnimation, Animation)

Animation::Animation() = default;
Animation::Animation(std::string keyPath) : keyPath_(std::move(keyPath)) {}
Animation::~Animation() = default;

void Animation::setValue(const std::string& key, base::Value value) {
  if (!values_.isDictionary()) values_ = base::Value::dictionary();
  values_.set(key, std::move(value));
}

base::Value Animation::valueForKey(const std::string& key) const {
  if (!values_.isDictionary()) return base::Value();
  return values_[key];
}

double Animation::activeDuration() const {
  // The early return also keeps a zero duration from being multiplied by infinity, which would
  // give NaN.
  if (repeatsForever()) return HUGE_VAL;
  double cycles = repeatCount_ > 0 ? repeatCount_ : 1;
  // 2.5 cycles of 0.4 s with autoreverse give 2.5 × 0.4 × 2 = 2 s.
  return cycles * duration_ * (autoreverses_ ? 2 : 1);
}

bool Animation::presents(std::string_view keyPath) const {
  if (keyPath_ == keyPath) return true;
  // "transform.scale" also drives its x and y parts; "transform.rotation" is the z turn.
  if (keyPath_ == "transform.scale" &&
      (keyPath == "transform.scale.x" || keyPath == "transform.scale.y")) {
    return true;
  }
  if ((keyPath_ == "transform.rotation" && keyPath == "transform.rotation.z") ||
      (keyPath_ == "transform.rotation.z" && keyPath == "transform.rotation")) {
    return true;
  }
  return false;
}

double Animation::cycleProgress(double elapsed) const {
  if (duration_ <= 0) return 1;
  double cycleLength = duration_ * (autoreverses_ ? 2 : 1);
  double active = activeDuration();
  double t;
  if (elapsed >= active) {
    // The end of the last cycle (a fractional repeat count ends part-way).
    double cycles = active / cycleLength;
    // 2.5 cycles leave 0.5, so the end lies half-way through a cycle. A whole count leaves 0 and
    // must map to the full cycle length, or the animation would end on its first value.
    double frac = cycles - std::floor(cycles);
    t = frac == 0 ? cycleLength : frac * cycleLength;
  } else {
    t = std::fmod(elapsed, cycleLength);
  }
  double p;
  if (autoreverses_) {
    // The way back mirrors the way out: with a duration of 0.5 and t = 0.75, p is (1 - 0.75) / 0.5
    // = 0.5.
    p = t <= duration_ ? t / duration_ : (cycleLength - t) / duration_;
  } else {
    p = t / duration_;
  }
  p = std::clamp(p, 0.0, 1.0);
  return ViewAnimation::applyCurve(curve_, p);
}

double Animation::valueAt(std::string_view keyPath, double elapsed, double model,
                          bool* applies) const {
  *applies = false;
  if (!presents(keyPath)) return model;
  bool fillsBackwards = fillMode_ == FillMode::Backwards || fillMode_ == FillMode::Both;
  bool fillsForwards = fillMode_ == FillMode::Forwards || fillMode_ == FillMode::Both;
  if (elapsed < 0) {
    if (!fillsBackwards) return model;
    *applies = true;
    return interpolate(ViewAnimation::applyCurve(curve_, 0), model);
  }
  if (elapsed >= activeDuration() && !fillsForwards) return model;
  *applies = true;
  return interpolate(cycleProgress(elapsed), model);
}

double BasicAnimation::interpolate(double t, double model) const {
  // With `to` 10 and `by` 4 the start is 6. With only `by` 4 and a model of 3 the run goes from 3
  // to 7. When all three are set, `by` has no effect.
  double from = hasFrom_ ? from_ : (hasTo_ && hasBy_ ? to_ - by_ : model);
  double to = hasTo_ ? to_ : (hasBy_ ? from + by_ : model);
  return from + (to - from) * t;
}

double KeyframeAnimation::interpolate(double t, double model) const {
  if (values_.empty()) return model;
  if (values_.size() == 1) return values_[0];
  std::size_t n = values_.size();
  std::vector<double> times = keyTimes_;
  if (times.size() != n) {
    times.resize(n);
    // Four values get the times 0, 1/3, 2/3 and 1. The single-value return above keeps n - 1 from
    // being zero.
    for (std::size_t i = 0; i < n; ++i) times[i] = double(i) / double(n - 1);
  }
  if (t <= times.front()) return values_.front();
  for (std::size_t i = 1; i < n; ++i) {
    // The first key time not below t picks the segment, so key times have to ascend.
    if (t <= times[i]) {
      double span = times[i] - times[i - 1];
      double local = span > 0 ? (t - times[i - 1]) / span : 1;
      return values_[i - 1] + (values_[i] - values_[i - 1]) * local;
    }
  }
  // Reached when the last key time is below t, for example times ending at 0.8 with t = 0.9.
  return values_.back();
}

bool AnimationGroup::presents(std::string_view keyPath) const {
  for (const auto& a : animations_) {
    if (!a) continue;
    if (a->keyPath() == keyPath) return true;
    if (auto* group = dynamic_cast<const AnimationGroup*>(a.get()); group && group->presents(keyPath)) {
      return true;
    }
  }
  return false;
}

double AnimationGroup::valueAt(std::string_view keyPath, double elapsed, double model,
                               bool* applies) const {
  *applies = false;
  bool fillsForwards = fillMode() == FillMode::Forwards || fillMode() == FillMode::Both;
  if (elapsed < 0) return model;
  double local = elapsed;
  if (elapsed >= activeDuration()) {
    if (!fillsForwards) return model;
    local = duration();
  } else if (duration() > 0) {
    local = std::fmod(elapsed, duration() * (autoreverses() ? 2 : 1));
    // Folds the way back onto the members' time: with a duration of 1, an elapsed 1.25 becomes
    // 0.75, so members run backwards.
    if (autoreverses() && local > duration()) local = 2 * duration() - local;
  }
  double value = model;
  for (const auto& a : animations_) {
    if (!a) continue;
    bool memberApplies = false;
    // Members are cut at the group's end but hold their last value up to it.
    double memberTime = local - a->beginTime();
    double end = a->activeDuration();
    // One step below its end, a member still counts as running and needs no forwards fill of its
    // own: a 0.25 s member seen at 0.6 s is asked for just under 0.25.
    if (memberTime >= end) memberTime = std::nextafter(end, 0.0);
    // The running value goes in as the model, so a later member builds on or replaces what earlier
    // ones gave.
    double v = a->valueAt(keyPath, memberTime, value, &memberApplies);
    if (memberApplies) {
      value = v;
      *applies = true;
    }
  }
  return value;
}

}  // namespace ui
