// The table object of "_received_gift". Its own queries and list saves come with the records
// they convert to; for now it offers the generic operations.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class GiftDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_received_gift";
  GiftDAO() : BaseDAO(kTableName) {}
};
