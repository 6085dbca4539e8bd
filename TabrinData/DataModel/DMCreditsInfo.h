// The signed-in user's credits summary: level, level title, credits toward the next level,
// spendable credits and the counts of owned titles, items and gifts. Every assignment of the
// spendable credits is broadcast to the screens as message 700500.
#pragma once

#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class DMCreditsInfo : public base::Object {
 public:
  static constexpr int kCreditsChangedMessage = ::kTaskMsgCreditsChanged;
  static constexpr int kTopLevel = 30;

  DMCreditsInfo() = default;
  // Sets level, levelTitle, then currentCredits (which broadcasts).
  DMCreditsInfo(std::string title, int credit, int level);

  int level = 0;
  int allCredits = 0;
  int nextLevelCredit = 0;  // -1: no next level
  int titleSum = 0;
  std::string levelTitle;
  int itemSum = 0;
  int giftSum = 0;

  int currentCredits() const { return currentCredits_; }
  // Stores the value and broadcasts 700500 (result 0, no argument), also when unchanged.
  void setCurrentCredits(int credits);

  // From reply "creditManage"; a reply whose "status" is not 0 changes nothing.
  void convertFromDic(const base::Value& reply);
  // From reply "levelInfo": level, allCredits, nextLevelCredit only.
  void convertFromLevelInfo(const base::Value& reply);
  // The badge numbers of the level (one or two).
  std::vector<int> levelRepresentations() const;

 private:
  int currentCredits_ = 0;
};
