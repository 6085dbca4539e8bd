// The table object of "_concerned_school": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class ConcernedSchoolDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_concerned_school";
  ConcernedSchoolDAO() : BaseDAO(kTableName) {}
};
