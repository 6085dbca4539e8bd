// The table object of "_goods". Its own queries and list saves come with the records
// they convert to; for now it offers the generic operations.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class CreditsTitleDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_goods";
  CreditsTitleDAO() : BaseDAO(kTableName) {}
};
