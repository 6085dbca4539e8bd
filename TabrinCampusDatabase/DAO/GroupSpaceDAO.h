// The table object of "_group_space": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class GroupSpaceDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_group_space";
  GroupSpaceDAO() : BaseDAO(kTableName) {}
};
