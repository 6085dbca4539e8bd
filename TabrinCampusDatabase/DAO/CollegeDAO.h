// The table object of "_college". Its own queries and list saves come with the records
// they convert to; for now it offers the generic operations.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class CollegeDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_college";
  CollegeDAO() : BaseDAO(kTableName) {}
};
