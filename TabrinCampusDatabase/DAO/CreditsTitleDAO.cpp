/*
 * Stores the goods each account owns in "_goods" and answers with counts, whole rows or records
 * built by the caller. Reads bind the signed-in user's id and wait for their result, while
 * replaceOwned gets its user as an argument and queues the write. The write builds its statement
 * from the table's live columns; the RowReader path uses a fixed column list instead, whose order
 * has to stay equal to the Column enum.
 */
#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"

#include <memory>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/TableKey.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

// The owner in the key lets REPLACE overwrite a row of the same account only: good 5 owned by two
// users is two rows. "_goods_type" is INTEGER, so range tests compare numbers and 10 lies above 9.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS _goods(_goods_id TEXT, _goods_name TEXT, _goods_type INTEGER, "
    "_goods_src TEXT, _goods_disabled TEXT, _goods_userId TEXT, _goods_count TEXT, "
    "_extend1 TEXT, _extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_goods_id, _goods_userId))";

// The columns a file made under the older key carries over.
constexpr const char* kCarriedColumns =
    "_goods_id, _goods_name, _goods_type, _goods_src, _goods_disabled, _goods_userId, "
    "_goods_count, _extend1, _extend2, _extend3";

// {"user", "low", "high"}, or nil when the range has no two values.
base::Value rangeParams(const base::Value& range) {
  // Nil tells the callers to answer without a query. Values after the second are ignored, so [3,
  // 7, 9] means 3 to 7.
  if (!range.isArray() || range.count() < 2) return {};
  return base::Value::dictionary(
      {{"user", base::Value(CampusSingleton::signedInUserID())}, {"low", range[0]}, {"high", range[1]}});
}

// An aggregate without GROUP BY yields one row even when nothing matches, so a count of zero is
// also read from row 0.
int countOf(const base::Value& rows) { return rows[0]["n"].intValue(); }

// The columns a reader gets, in CreditsTitleDAO::Column order.
constexpr const char* kReadColumns =
    "SELECT _goods_id, _goods_name, _goods_type, _goods_src, _goods_disabled, _goods_userId, _goods_count, "
    "_extend1, _extend2, _extend3 FROM _goods ";

// The reply key a column is saved from when the reply does not use the column's own name.
std::string replyKeyOf(const std::string& column, const std::string& prefix) {
  // The spare columns do not start with the table prefix, so they are settled first; the last line
  // would turn "_extend1" into "extend1".
  if (column == CreditsTitleDAO::kAttributeColumn) return "attribute";
  if (column == CreditsTitleDAO::kSelfCreditColumn) return "self_credit";
  if (column == CreditsTitleDAO::kSelfBgColumn) return "self_bg";
  // With prefix "_goods_", "_goods_id" becomes "id"; a column without the prefix loses just its
  // first character.
  return column.rfind(prefix, 0) == 0 ? column.substr(prefix.size()) : column.substr(1);
}

// A column's value in a reply's dictionary: under its own name, else under the bare one.
const base::Value* fieldOf(const base::ValueDictionary& row, const std::string& full, const std::string& bare) {
  const auto& entries = row.entries();
  // Two full passes make the column's own name win wherever it stands in the entries. The pointer
  // returned points into the row and is good only as long as the row is kept unchanged.
  for (const auto& [key, value] : entries)
    if (key == full) return &value;
  for (const auto& [key, value] : entries)
    if (key == bare) return &value;
  return nullptr;
}


}  // namespace

const char* CreditsTitleDAO::createTableSQL() { return kCreateTable; }

bool CreditsTitleDAO::createTable(TFDatabase& db) {
  return tablekey::ensure(db, kTableName, kCreateTable, "_goods_userId", kCarriedColumns);
}

int CreditsTitleDAO::getTitleNumberByType(int goodsType) {
  // The type is bound as text here; SQLite converts it for the comparison because the column has
  // INTEGER affinity.
  return countOf(searchWithSQL(
      "SELECT count(*) AS n FROM _goods WHERE _goods_type = :type AND _goods_userId = :user",
      base::Value::dictionary(
          {{"type", base::Value(base::format("%d", goodsType))}, {"user", base::Value(CampusSingleton::signedInUserID())}}),
      0, true));
}

int CreditsTitleDAO::getTitleNumberBetweenType(const base::Value& range) {
  const base::Value params = rangeParams(range);
  if (params.isNil()) return 0;
  return countOf(searchWithSQL(
      "SELECT count(*) AS n FROM _goods WHERE _goods_userId = :user AND _goods_type >= :low AND "
      "_goods_type <= :high",
      params, 0, true));
}

base::Value CreditsTitleDAO::getTitleBetweenType(const base::Value& range) {
  const base::Value params = rangeParams(range);
  if (params.isNil()) return base::Value::array();
  return searchWithSQL(
      "SELECT * FROM _goods WHERE _goods_userId = :user AND _goods_type >= :low AND "
      "_goods_type <= :high",
      params, 0, true);
}

void CreditsTitleDAO::replaceOwned(base::Value list, std::string user, std::optional<std::pair<int, int>> clear,
                                   int type) {
  // The live columns, with the names a reply gives them ("_goods_id" -> "id", "_extend1" -> "attribute").
  struct Plan {
    std::string sql;
    std::vector<std::pair<std::string, std::string>> names;
    // Position of the owner column in names. The start value is the largest size_t, which no
    // position reaches, so a table without that column binds no owner.
    std::size_t owner = static_cast<std::size_t>(-1);
  };
  // Shared ownership keeps the plan alive after this call returns and lets copies of the unit use
  // the same one.
  auto plan = std::make_shared<Plan>();
  std::string columnList, marks;
  const std::string prefix = std::string(kTableName) + "_";
  // Columns, marks and names grow in step, so value i belongs to mark i. Columns "_goods_id" and
  // "_goods_type" give "REPLACE INTO _goods(_goods_id,_goods_type) VALUES(?,?)".
  for (const std::string& column : columns()) {
    columnList += (columnList.empty() ? "" : ",") + column;
    marks += marks.empty() ? "?" : ",?";
    // Taken before the append, the size is the position this column is about to get.
    if (column == "_goods_userId") plan->owner = plan->names.size();
    plan->names.emplace_back(column, replyKeyOf(column, prefix));
  }
  if (!plan->names.empty()) plan->sql = base::format("REPLACE INTO _goods(%@) VALUES(%@)", columnList, marks);
  // The caller's list is kept from changing under the queued unit.
  if (auto array = list.arrayRef(); array && array.use_count() > 2) list = list.copy();
  // Everything is captured by value, since the unit may run after the caller's arguments are gone.
  // The owner is fixed here too, so a later change of account does not redirect the rows.
  auto unit = [plan, list = std::move(list), owner = base::Value(std::move(user)), clear](TFDatabase& db,
                                                                                           bool& rollback) {
    if (plan->sql.empty()) {
      rollback = true;  // a table without columns: nothing of it is written
      return;
    }
    // Both ends of the band are included: {3, 5} deletes kinds 3, 4 and 5. It has to run before
    // the inserts, or it would delete the new rows as well. With an empty list the deletion still
    // stands, leaving the user nothing in the band; without a band, goods missing from the list
    // stay.
    if (clear) {
      db.executeUpdate("DELETE FROM _goods WHERE _goods_type BETWEEN :low AND :high AND _goods_userId = :user",
                       base::Value::dictionary({{"low", clear->first}, {"high", clear->second}, {"user", owner}}));
    }
    // One buffer serves all rows, and the inner loop sets every slot again, so nothing carries
    // over from the row before.
    std::vector<const base::Value*> values(plan->names.size());
    auto array = list.arrayRef();
    if (!array) return;
    for (const auto& element : array->items()) {
      auto row = element.dictionaryRef();
      // An element that is not a dictionary is skipped and the rest are still saved.
      if (!row) continue;
      for (std::size_t i = 0; i < plan->names.size(); ++i) {
        // The owner slot ignores the reply, so a row naming another user is still stored under
        // this one. The other pointers lead into the row, which the row reference holds until the
        // statement has run.
        values[i] = i == plan->owner ? &owner : fieldOf(*row, plan->names[i].first, plan->names[i].second);
        // A nil field and an absent one reach the statement alike, as a null pointer.
        if (values[i] && values[i]->isNil()) values[i] = nullptr;
      }
      db.executeUpdateWithValues(plan->sql, values);
    }
  };
  databaseManager()->update(unit, type, false, updateResult());
}

base::Value CreditsTitleDAO::readOwned(const char* where, base::Value params, const RowReader& record) {
  const std::string sql = std::string(kReadColumns) + where;
  // The references captured here are to locals and arguments of this call, which is sound only
  // because the query waits; a read that did not wait would need copies.
  return databaseManager()->query(
      [&sql, &params, &record](TFDatabase& db) {
        base::Value out = base::Value::array();
        auto rows = db.executeQuery(sql, params);
        // A failed statement is logged and gives the same empty array as a read without matches.
        if (!rows) {
          TLOG_ERROR("goods read: %@", db.lastErrorMessage());
          return out;
        }
        while (rows->next()) out.append(record(*rows));
        return out;
      },
      0, true);
}

base::Value CreditsTitleDAO::readOwnedOfType(int goodsType, const RowReader& record) {
  return readOwned("WHERE _goods_type = :type AND _goods_userId = :user",
                   base::Value::dictionary({{"type", goodsType}, {"user", base::Value(CampusSingleton::signedInUserID())}}),
                   record);
}

base::Value CreditsTitleDAO::readOwnedBetweenTypes(const base::Value& range, const RowReader& record) {
  base::Value params = rangeParams(range);
  // The empty array matches what a query without rows gives, so callers need no separate nil case.
  if (params.isNil()) return base::Value::array();
  return readOwned("WHERE _goods_userId = :user AND _goods_type >= :low AND _goods_type <= :high", std::move(params),
                   record);
}
