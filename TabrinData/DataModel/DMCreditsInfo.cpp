#include "TabrinData/DataModel/DMCreditsInfo.h"

#include <algorithm>

#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Global/Global.h"

namespace {

// The integer fields of "creditManage" (the spendable credits go through their setter).
const std::pair<int DMCreditsInfo::*, const char*> kCreditFields[] = {
    {&DMCreditsInfo::level, "level"},
    {&DMCreditsInfo::allCredits, "add_credit_sum"},
    {&DMCreditsInfo::nextLevelCredit, "next_level_credit"},
    {&DMCreditsInfo::titleSum, "own_honorary_sum"},
    {&DMCreditsInfo::itemSum, "own_props_sum"},
    {&DMCreditsInfo::giftSum, "own_gift_sum"},
};

// Those that "levelInfo" carries: the first three.
constexpr std::size_t kLevelFieldCount = 3;

void readIntegers(DMCreditsInfo& info, const base::Value& dic, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) info.*(kCreditFields[i].first) = dic[kCreditFields[i].second].intValue();
}

}  // namespace

DMCreditsInfo::DMCreditsInfo(std::string title, int credit, int lvl) {
  level = lvl;
  levelTitle = std::move(title);
  setCurrentCredits(credit);
}

void DMCreditsInfo::setCurrentCredits(int credits) {
  currentCredits_ = credits;
  Global::sendMessageToControllers(kCreditsChangedMessage, 0, base::Value());
}

void DMCreditsInfo::convertFromDic(const base::Value& reply) {
  if (reply["status"].intValue() != 0) return;
  const base::Value manage = reply["creditManage"];
  readIntegers(*this, manage, std::size(kCreditFields));
  levelTitle = record_fields::textOf(manage["honorary_title"]);
  setCurrentCredits(manage["all_credit"].intValue());
}

void DMCreditsInfo::convertFromLevelInfo(const base::Value& reply) {
  readIntegers(*this, reply["levelInfo"], kLevelFieldCount);
}

std::vector<int> DMCreditsInfo::levelRepresentations() const {
  const int capped = std::min(level, kTopLevel);
  // Truncating division: the remainder takes the sign of capped + 1.
  const int q = (capped + 1) / 3;
  const int r = (capped + 1) % 3;
  std::vector<int> badges{q};
  if (r == 2) {
    badges.push_back(q);
  } else if (r == 1) {
    if (q == 10) {
      badges.push_back(10);
    } else if (q > 0) {
      badges.push_back(q - 1);
    }
  }
  return badges;
}
