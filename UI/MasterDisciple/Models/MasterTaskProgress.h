// How far the user has come in winning one disciple: the counts of messages the two sides have
// exchanged against the targets the server sets, the conquest ratio they make (always within
// 0..1) and the tip the game shows per whole percentage.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class TaskRow;

class MasterTaskProgress : public base::Object {
  BASE_DECLARE_CLASS(MasterTaskProgress)

 public:
  MasterTaskProgress();
  ~MasterTaskProgress() override;

  // Fills the record from the server's "taskProgressInfo" dictionary, then works out the
  // ratio; anything else leaves an empty progress (ratio 0, no tips).
  void convertFromServrDic(const base::Value& dic);
  // Fills the owner and the four counters from a "_task_userInfo" row, then works out the
  // ratio; the tips, the time left and the completion state stay empty (the table keeps none).
  void parseDataFromDB(const base::Value& row);
  // The same from a row however it is read.
  void parseDataFromRow(const TaskRow& row);
  // The counters capped at their targets over the sum of the targets, in 32-bit float; 0 when
  // the targets sum to 0; clamped to 0..1.
  void calcuteRatio();
  // The tip kept under the whole percentage of the ratio ("%.0f", a half to the even
  // neighbour); "" when there is none.
  std::string getMessage() const;

  base::Value messageDic;
  // Counters as they arrive (a number as its decimal text); read by their leading digits.
  std::string r_count;
  std::string r_count_sys;
  std::string u_count;
  std::string u_count_sys;
  std::string remainTime;
  int completeType = 0;
  float ratio = 0;
  std::string userId;
};
