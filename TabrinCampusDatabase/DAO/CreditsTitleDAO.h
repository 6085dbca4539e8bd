// The table object of "_goods": the current user's titles, items and gifts of the store.
// All reads are synchronous.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class CreditsTitleDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_goods";
  CreditsTitleDAO() : BaseDAO(kTableName) {}

  // How many of the current user's goods have that type.
  int getTitleNumberByType(int goodsType);
  // How many of the current user's goods have low <= type <= high ([low, high]); 0 for a
  // range without two values.
  int getTitleNumberBetweenType(const base::Value& range);
  // Those rows.
  base::Value getTitleBetweenType(const base::Value& range);
};
