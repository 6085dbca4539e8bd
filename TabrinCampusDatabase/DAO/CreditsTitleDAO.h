// The table object of "_goods": the current user's titles, items and gifts of the store.
// A row belongs to one account: the owner "_goods_userId" is part of the key, so two accounts
// on one device each keep the goods they own, also one good both own. All reads are
// synchronous and limited to the signed-in account.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class CreditsTitleDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_goods";
  CreditsTitleDAO() : BaseDAO(kTableName) {}

  // The table as the app creates it, keyed by (goods id, owner).
  static const char* createTableSQL();
  // Creates "_goods" when missing; a table made when the goods id alone was the key is
  // rebuilt under the new key and keeps its rows. For the core's start-up statements; true
  // when the table is there afterwards with the new key.
  static bool createTable(TFDatabase& db);

  // How many of the current user's goods have that type.
  int getTitleNumberByType(int goodsType);
  // How many of the current user's goods have low <= type <= high ([low, high]); 0 for a
  // range without two values.
  int getTitleNumberBetweenType(const base::Value& range);
  // Those rows.
  base::Value getTitleBetweenType(const base::Value& range);
};
