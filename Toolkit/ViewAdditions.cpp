#include "Toolkit/ViewAdditions.h"

#include <cfloat>

#include "Platform/Base/Crypto.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/View.h"

void ViewAdditions::shakeStatus(ui::View& view, bool on) {
  if (!on) {
    view.layer().removeAnimationForKey(kShakeAnimationKey);
    return;
  }
  const double angle = 0.06 + 0.02 * base::Crypto::randomUnit();
  const double halfPeriod = 0.08 + 0.05 * base::Crypto::randomUnit();
  const double current = view.layer().modelValue("transform.rotation.z");
  auto swing = base::make<ui::BasicAnimation>("transform.rotation.z");
  swing->setFromValue(current - angle);
  swing->setToValue(current + angle);
  swing->setDuration(halfPeriod);
  swing->setAutoreverses(true);
  swing->setRepeatCount(FLT_MAX);
  swing->setRemovedOnCompletion(false);
  view.layer().addAnimation(swing, kShakeAnimationKey);
}

void ViewAdditions::recursiveEnumerateSubviewsUsingBlock(
    ui::View& view, const std::function<void(ui::View&, bool& stop)>& block) {
  // A copy: the callback may change the tree.
  const auto subviews = view.subviews();
  for (const auto& subview : subviews) {
    bool stop = false;
    block(*subview, stop);
    if (stop) return;
    recursiveEnumerateSubviewsUsingBlock(*subview, block);
  }
}
