// The table object of "_rank": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class RankDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_rank";
  RankDAO() : BaseDAO(kTableName) {}
};
