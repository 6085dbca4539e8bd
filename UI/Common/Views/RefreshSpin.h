// The refresh icons' turn: five full turns about the screen's axis in 3 s at an even speed, as
// one group repeated `repeats` times (0 plays it once), told to `delegate` when it starts and
// stops. Lists put it on their refresh icon's layer while a first page is on its way.
#pragma once

#include <memory>

#include "Platform/Kit/Animation.h"

namespace refresh_spin {

inline constexpr double kTurnsAngle = 31.415926;  // 10π: five turns
inline constexpr double kDuration = 3.0;

std::shared_ptr<ui::AnimationGroup> group(double repeats, std::weak_ptr<ui::AnimationDelegate> delegate = {});

}  // namespace refresh_spin
