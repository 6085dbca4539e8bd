// The thresholds of a store item's purchase condition.
#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMCondition : public base::Object {
 public:
  DMCondition() = default;
  // Each field the integer value of its key in the store item (0 when missing).
  explicit DMCondition(const base::Value& item);

  int earnedCreditsSum = 0;
  int chestSum = 0;
  int costCreditsSum = 0;
  int level = 0;
  int praiseRank = 0;
  int praiseSum = 0;
  int sex = 0;
  int unknowLovers = 0;
};
