// The table object of "_relation": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class RelationDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_relation";
  RelationDAO() : BaseDAO(kTableName) {}
};
