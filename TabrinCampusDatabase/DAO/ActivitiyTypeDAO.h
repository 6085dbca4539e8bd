// The table object of "_activity_type". Its own queries and list saves come with the records
// they convert to; for now it offers the generic operations.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class ActivitiyTypeDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_activity_type";
  ActivitiyTypeDAO() : BaseDAO(kTableName) {}
};
