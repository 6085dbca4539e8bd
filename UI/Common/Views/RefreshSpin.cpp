/*
 * Builds the turn as a linear rotation inside a group that carries the repeat count and the
 * delegate.
 */
#include "UI/Common/Views/RefreshSpin.h"

namespace refresh_spin {

std::shared_ptr<ui::AnimationGroup> group(double repeats, std::weak_ptr<ui::AnimationDelegate> delegate) {
  auto spin = base::make<ui::BasicAnimation>("transform.rotation.z");
  spin->setToValue(kTurnsAngle);
  spin->setDuration(kDuration);
  spin->setTimingFunction(ui::AnimationCurve::Linear);
  auto turns = base::make<ui::AnimationGroup>();
  turns->setAnimations({spin});
  // The group has a duration of its own, which must match the rotation's: a shorter one would cut
  // the turns off, a longer one would add a pause.
  turns->setDuration(kDuration);
  turns->setAutoreverses(false);
  turns->setRepeatCount(repeats);
  if (!delegate.expired()) turns->setDelegate(std::move(delegate));
  return turns;
}

}  // namespace refresh_spin
