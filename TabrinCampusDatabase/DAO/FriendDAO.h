// The table object of "_friends". Its own queries and list saves come with the records
// they convert to; for now it offers the generic operations.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class FriendDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_friends";
  FriendDAO() : BaseDAO(kTableName) {}
};
