// The table object of "_student".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class StudentDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_student";
  StudentDAO() : BaseDAO(kTableName) {}

  // The student row of a user; nil for no id or an empty one.
  base::Value searchStudentById(const std::string& userId, int type, bool wait);
  // The student row of `userId` with, when there are such rows, the friends row in which `me`
  // has that user as a friend both ways ("2" and "2") and the user's relation rows of state
  // "1" or "0": one row per relation row. Nil for an empty id.
  base::Value searchStudentWithRelations(const std::string& userId, const std::string& me, int type,
                                         bool wait);
};
