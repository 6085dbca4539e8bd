// The table object of "_space_campus": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class CampusSpaceDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_space_campus";
  CampusSpaceDAO() : BaseDAO(kTableName) {}
};
