// The table object of "_parttime_job": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class PartTimeJobDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_parttime_job";
  PartTimeJobDAO() : BaseDAO(kTableName) {}
};
