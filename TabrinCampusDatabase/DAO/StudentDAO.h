// The table object of "_student".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class StudentDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_student";
  StudentDAO() : BaseDAO(kTableName) {}

  // The student row of a user; nil for no id or an empty one.
  base::Value searchStudentById(const std::string& userId, int type, bool wait);
};
