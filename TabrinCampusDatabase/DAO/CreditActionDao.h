// The table object of "_credits_action": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class CreditActionDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_credits_action";
  CreditActionDao() : BaseDAO(kTableName) {}
};
