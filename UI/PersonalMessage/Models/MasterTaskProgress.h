// How far the user has come in winning one disciple: the counts of replies the two sides have
// exchanged against the counts the game asks for, and the tip the game shows per percentage.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class MasterTaskProgress : public base::Object {
  BASE_DECLARE_CLASS(MasterTaskProgress)

 public:
  MasterTaskProgress();
  ~MasterTaskProgress() override;

  // Fills the record from the server's "taskProgressInfo" dictionary; anything else leaves an
  // empty progress (ratio 0, no tips).
  void convertFromServrDic(const base::Value& dic);
  // The tip for the current whole percentage ("%.0f" of ratio x 100); "" when there is none.
  std::string getMessage() const;

  double ratio() const { return ratio_; }
  const base::Value& messages() const { return messages_; }
  int rCount() const { return rCount_; }
  int uCount() const { return uCount_; }
  int rCountSys() const { return rCountSys_; }
  int uCountSys() const { return uCountSys_; }
  const std::string& remainTime() const { return remainTime_; }
  const std::string& complete() const { return complete_; }

 private:
  base::Value messages_;
  int rCount_ = 0;
  int uCount_ = 0;
  int rCountSys_ = 0;
  int uCountSys_ = 0;
  std::string remainTime_;
  std::string complete_;
  double ratio_ = 0;
};
