// The table object of "_groups_count": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class GroupCountDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_groups_count";
  GroupCountDAO() : BaseDAO(kTableName) {}
};
