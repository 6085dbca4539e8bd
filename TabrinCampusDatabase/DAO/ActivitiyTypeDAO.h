// The table object of "_activity_type": the activity categories of a school and their counts.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class ActivitiyTypeDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_activity_type";
  ActivitiyTypeDAO() : BaseDAO(kTableName) {}

  // Async under `type`: the school's category rows, by category id. `wait` is not used.
  base::Value searchActiveTypeCountByGroup(const std::string& schoolGroupId, int type, bool wait);
  // The six fixed category rows ("0" sport .. "5" chat) with their counts from `counts`
  // (keyed "0".."5"; "0" when missing) and the school of `activity`.
  static base::Value parseDicFromSeverToDBDic(const base::Value& counts, const base::Value& activity);
};
