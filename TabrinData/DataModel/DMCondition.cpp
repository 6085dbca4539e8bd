#include "TabrinData/DataModel/DMCondition.h"

namespace {

const std::pair<int DMCondition::*, const char*> kKeys[] = {
    {&DMCondition::earnedCreditsSum, "condition_add_credit_sum"},
    {&DMCondition::chestSum, "chestSum"},
    {&DMCondition::costCreditsSum, "costCreditsSum"},
    {&DMCondition::level, "condition_level"},
    {&DMCondition::praiseRank, "condition_praise_rank"},
    {&DMCondition::praiseSum, "condition_praise_sum"},
    {&DMCondition::sex, "condition_sex"},
    {&DMCondition::unknowLovers, "condition_unknow_love_sum"},
};

}  // namespace

DMCondition::DMCondition(const base::Value& item) {
  for (const auto& [member, key] : kKeys) this->*member = item[key].intValue();
}
