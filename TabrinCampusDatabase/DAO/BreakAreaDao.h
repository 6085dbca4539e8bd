// The table object of "_break_area". Its own queries and list saves come with the records
// they convert to; for now it offers the generic operations.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class BreakAreaDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_break_area";
  BreakAreaDao() : BaseDAO(kTableName) {}
};
