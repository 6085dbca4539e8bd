// The table object of "_activity_user": an activity's signed-up users, its players and the
// users ranked in its result categories.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class ActivityUserDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_activity_user";
  ActivityUserDao() : BaseDAO(kTableName) {}
};
