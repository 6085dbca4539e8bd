// The table object of "_school": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class SchoolDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_school";
  SchoolDao() : BaseDAO(kTableName) {}
};
