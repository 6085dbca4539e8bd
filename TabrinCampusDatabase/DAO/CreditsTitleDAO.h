// The table object of "_goods": the current user's titles, items and gifts of the store.
// A row belongs to one account: the owner "_goods_userId" is part of the key, so two accounts
// on one device each keep the goods they own, also one good both own. All reads are
// synchronous and limited to the signed-in account.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;
class TFResultSet;

class CreditsTitleDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_goods";
  // What the table's spare columns keep of a festival good, and the reply keys they are saved
  // from: its attribute (7 marks one), the price of opening one and its pop-up picture. Empty
  // columns (rows of other goods, files of older versions) read as 0 and empty.
  static constexpr const char* kAttributeColumn = "_extend1";
  static constexpr const char* kSelfCreditColumn = "_extend2";
  static constexpr const char* kSelfBgColumn = "_extend3";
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

  // A list of the user's goods from the server, written as one unit of work (one transaction)
  // on the database queue: first, when `clear` names a band [low, high], the user's goods of
  // those kinds are deleted, then each dictionary of `list` is saved as `user`'s, replacing the
  // row of the same goods id (a column's value is taken under its own name, else under its
  // bare one: "id", "name", "type", "src", ..., and the spare columns under "attribute",
  // "self_credit" and "self_bg"; the owner is always `user`). `type` is
  // reported when done, as a queued save reports it.
  void replaceOwned(base::Value list, std::string user, std::optional<std::pair<int, int>> clear, int type);

  // The columns of a row handed to a RowReader, in this order.
  enum Column { kColumnId, kColumnName, kColumnType, kColumnSrc, kColumnDisabled, kColumnOwner, kColumnCount,
                kColumnAttribute, kColumnSelfCredit, kColumnSelfBg };
  using RowReader = std::function<base::Value(const TFResultSet& row)>;
  // The current user's goods of one kind, or of kinds [low, high] (an empty array for a range
  // without two values), read synchronously: each row is handed to `record` as it is stepped,
  // and the answers make the array.
  base::Value readOwnedOfType(int goodsType, const RowReader& record);
  base::Value readOwnedBetweenTypes(const base::Value& range, const RowReader& record);

 private:
  base::Value readOwned(const char* where, base::Value params, const RowReader& record);
};
