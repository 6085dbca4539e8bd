// The table object of "_pk_area": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class PKAreaDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_pk_area";
  PKAreaDAO() : BaseDAO(kTableName) {}
};
