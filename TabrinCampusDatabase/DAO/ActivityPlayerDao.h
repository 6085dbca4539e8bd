// The table object of "_activity_player": the players of official activities.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class ActivityPlayerDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_activity_player";
  ActivityPlayerDao() : BaseDAO(kTableName) {}
};
