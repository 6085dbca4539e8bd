// The table object of "_department".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class DepartmentDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_department";
  DepartmentDAO() : BaseDAO(kTableName) {}

  // The departments of a school; nil for an empty id.
  base::Value searchDepartmentByCollege(const std::string& schoolId, int type, bool wait) {
    if (schoolId.empty()) return base::Value();
    return search(base::Value::dictionary({{"_department_school_id", base::Value(schoolId)}}),
                  type, wait);
  }
};
