// The table object of "_province".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class ProvinceDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_province";
  ProvinceDAO() : BaseDAO(kTableName) {}

  base::Value searchProvincewithType(int type, bool wait) { return search(base::Value(), type, wait); }
};
