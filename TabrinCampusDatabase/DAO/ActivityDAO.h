// The table object of "_activity": current activities by category, the newest activity of a
// school, one activity, and the list save with refresh.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class DMActivityType;

class ActivityDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_activity";
  ActivityDAO() : BaseDAO(kTableName) {}

  // Async under `type` (nil for no record): the category's running, enabled activities of
  // the school, newest first. `wait` is not used.
  base::Value searchActiveByType(const std::shared_ptr<DMActivityType>& activityType, int type,
                                 bool wait);
  // The running activities of the school last changed at the newest change time.
  base::Value searchLastActivityByGroup(const std::string& schoolGroupId, int type, bool wait);
  // Refresh: removes the community group's rows first. Exactly one report of `type` follows a
  // refresh; without refresh an empty page reports nothing.
  void saveList(const base::Value& list, const std::string& groupId, int type, bool refresh);
  // Nil for a blank id.
  base::Value searchOneActive(const std::string& activityId, int type, bool wait);
  // Server activities to "_activity" rows (owner and live counters flattened).
  static base::Value parseDicFromSeverToDBDic(const base::Value& list);
  // Now as 13 digits of milliseconds, the form the end times are compared with.
  static std::string currentMillisecondsText();
};
