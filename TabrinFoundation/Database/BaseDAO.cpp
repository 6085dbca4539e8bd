/*
 * Builds SQL for one table from row and match dictionaries and hands it to the shared
 * DataBaseManager together with the message type and the wait flag. Values are bound as
 * parameters, but column names become part of the text, so names taken from dictionaries are first
 * compared with the table's known columns. A refused search turns into an empty result, a refused
 * write into an empty statement whose unit rolls back. Saves work out one SavePlan and then bind
 * rows to it from dictionaries, a finished RowList, parts that arrive while the unit runs, or a
 * stream filled inside the unit.
 */
#include "TabrinFoundation/Database/BaseDAO.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/OrderPair.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"

namespace {

// The name a row may give a column under instead of its full name: "_notice_type" of
// "_notice" is "type"; a spare column "_extend1" is "extend1".
std::string bareName(const std::string& column, const std::string& table) {
  // The extra 1 drops the underscore: for table "_notice", "_notice_type" loses 7 + 1 characters
  // and leaves "type", while "_extend1" does not contain the table name and loses 1. A column too
  // short for the cut gives an empty string.
  std::size_t n = (!table.empty() && column.find(table) != std::string::npos) ? table.size() : 0;
  return n + 1 <= column.size() ? column.substr(n + 1) : std::string();
}

// The order word is put into the statement as text and cannot be bound, so just these two words
// pass, in upper or lower case: "desc" does, "desc, x" does not.
bool isSafeOrder(const std::string& order) {
  std::string o;
  for (char c : order) o += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return o == "ASC" || o == "DESC";
}

}  // namespace

BaseDAO::BaseDAO() = default;

std::shared_ptr<DataBaseManager> BaseDAO::databaseManager() const {
  std::lock_guard<std::mutex> lock(managerMutex_);
  // Fetched on first use, so constructing a DAO does not yet touch the shared manager. The lock
  // keeps two threads from filling the pointer at the same time.
  if (!databaseManager_) databaseManager_ = DataBaseManager::sharedInstance();
  return databaseManager_;
}

BaseDAO::BaseDAO(std::string tableName) : BaseDAO() { tableName_ = std::move(tableName); }

BaseDAO::~BaseDAO() = default;

std::string BaseDAO::tableName() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The copy is made under the lock, so the caller's text stays whole even if setTableName runs at
  // the same moment.
  return tableName_;
}

void BaseDAO::setTableName(std::string name) {
  std::lock_guard<std::mutex> lock(mutex_);
  tableName_ = std::move(name);
}

base::Value BaseDAO::updateResult() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Writes read this value when they are called and pass it to the manager with the unit; a later
  // setUpdateResult replaces the member for the writes that follow.
  return updateResult_;
}

void BaseDAO::setUpdateResult(base::Value result) {
  std::lock_guard<std::mutex> lock(mutex_);
  updateResult_ = std::move(result);
}

std::vector<std::string> BaseDAO::columns() const {
  return DatabaseTablesSingleton::sharedInstance()->columnsOf(tableName());
}

bool BaseDAO::isColumn(std::string_view column) const {
  return DatabaseTablesSingleton::sharedInstance()->hasColumn(tableName(), column);
}

std::string BaseDAO::getColumByTableName(const std::string& table, int index) {
  auto cols = DatabaseTablesSingleton::sharedInstance()->columnsOf(table);
  // An index outside the table, or a table without columns, gives an empty string, which callers
  // test for. Index 0 is what the updates and deletes by key use as the key column.
  if (index < 0 || static_cast<std::size_t>(index) >= cols.size()) return std::string();
  return cols[static_cast<std::size_t>(index)];
}

// --- statement texts -------------------------------------------------------------------

std::string BaseDAO::generateQuerySQLWith(const base::Value& match) const {
  // The constant condition lets each further one start with AND and keeps the clause valid for an
  // empty match, which then selects every row. A match {_id: 5} gives "0 = 0 AND _id = (:_id)",
  // with 5 bound by name.
  std::string where = "0 = 0";
  if (auto d = match.dictionaryRef()) {
    for (const auto& [key, value] : *d) {
      // Leaving an unknown key out would drop a condition and return more rows than were asked
      // for, so the whole statement is refused.
      if (!isColumn(key)) {
        TLOG_ERROR("search of %@ by %@ refused: no such column", tableName(), key);
        return std::string();
      }
      where += base::format(" AND %@ = (:%@)", key, key);
    }
  }
  return base::format("SELECT * FROM %@ WHERE ( %@ ) ", tableName(), where);
}

std::string BaseDAO::generateDeleteSQLWithDic(const base::Value& match) const {
  // A match that is empty or no dictionary adds no condition, and the statement then covers every
  // row of the table.
  std::string where = "0=0";
  if (auto d = match.dictionaryRef()) {
    for (const auto& [key, value] : *d) {
      if (!isColumn(key)) {
        TLOG_ERROR("delete from %@ by %@ refused: no such column", tableName(), key);
        return std::string();
      }
      where += base::format(" AND %@ = (:%@)", key, key);
    }
  }
  return base::format("DELETE FROM %@ WHERE %@", tableName(), where);
}

std::string BaseDAO::generateAddOrUpdateSQL(const std::string& table) const {
  auto dts = DatabaseTablesSingleton::sharedInstance();
  std::string cols = dts->TablesInsertSQLMap()[table].stringValue();
  std::string params = dts->TablesInsertDicMap()[table].stringValue();
  if (cols.empty()) return std::string();
  return base::format("REPLACE INTO %@(%@) VALUES(%@)", table, cols, params);
}

std::string BaseDAO::generateUpdateSQLWithDic(const base::Value& row) const {
  std::string set;
  if (auto d = row.dictionaryRef()) {
    for (const auto& [key, value] : *d) {
      // An unknown key is passed over here, not refused as in a WHERE text: it does not change
      // which rows are hit.
      if (!isColumn(key)) continue;
      if (!set.empty()) set += " , ";
      set += base::format("%@ = :%@ ", key, key);
    }
  }
  return set;
}

std::string BaseDAO::generateUpdateSQL(const base::Value& row, const base::Value& key,
                                       base::Value* keyParams) const {
  std::string sql = base::format("UPDATE %@ SET %@", tableName(), generateUpdateSQLWithDic(row));
  // Key values are bound under names no column can have, so they never meet the SET values.
  int n = 0;
  // For row {_id: 6} and key {_id: 5} the SET part uses :_id with 6 and the WHERE part :__pk0 with
  // 5, so a key column can itself be given a new value. The caller has to add keyParams to the
  // parameters it binds, as updateByPrimeKeyValue does.
  auto bindKey = [&](const std::string& column, const base::Value& value) {
    std::string name = base::format("__pk%d", n++);
    if (keyParams) keyParams->set(name, value);
    return base::format("%@ = :%@", column, name);
  };
  if (key.isDictionary()) {
    std::string where;
    for (const auto& [column, value] : *key.dictionaryRef()) {
      if (!isColumn(column)) {
        TLOG_ERROR("update of %@ by %@ refused: no such column", tableName(), column);
        return std::string();
      }
      if (!where.empty()) where += " AND ";
      where += bindKey(column, value);
    }
    // An empty key dictionary adds no WHERE, so the update then applies to every row.
    if (!where.empty()) sql += " WHERE " + where;
    return sql;
  }
  // A key that is no dictionary is taken as the value of the table's first column.
  std::string keyColumn = getColumByTableName(tableName(), 0);
  if (keyColumn.empty()) return std::string();
  return sql + " WHERE " + bindKey(keyColumn, key);
}

// --- row completion --------------------------------------------------------------------

base::Value BaseDAO::removeUnusedKeyFromDic(const base::Value& row, const std::string& table) const {
  base::Value out = base::Value::dictionary();
  for (const auto& column : DatabaseTablesSingleton::sharedInstance()->columnsOf(table)) {
    base::Value v = row[column];
    // Only nil, a field the row lacks, falls back to the bare name; an explicit null under the
    // full name stands.
    if (v.isNil()) v = row[bareName(column, table)];
    // Missing columns are filled with null so that the result has an entry for each column of the
    // table, as a statement naming all of them needs.
    out.set(column, v.isNil() ? base::Value::null() : v);
  }
  return out;
}

base::Value BaseDAO::removeUnusedKeyForUpdateFromDic(const base::Value& row,
                                                     const std::string& table) const {
  base::Value out = base::Value::dictionary();
  for (const auto& column : DatabaseTablesSingleton::sharedInstance()->columnsOf(table)) {
    base::Value v = row[column];
    if (v.isNil()) v = row[bareName(column, table)];
    // Columns the row lacks are left out, so an UPDATE built from the result keeps their stored
    // values; an explicit null is kept and overwrites.
    if (!v.isNil()) out.set(column, v);
  }
  return out;
}

base::Value BaseDAO::removeUnusedKey(const base::Value& rows, const std::string& table) const {
  if (rows.isDictionary()) return removeUnusedKeyFromDic(rows, table);
  if (rows.isArray()) {
    base::Value out = base::Value::array();
    for (const auto& r : rows.arrayRef()->items()) {
      // Items that are no dictionaries are dropped, so the result can be shorter than the input.
      if (r.isDictionary()) out.append(removeUnusedKeyFromDic(r, table));
    }
    return out;
  }
  return base::Value();
}

// --- searches --------------------------------------------------------------------------

base::Value BaseDAO::emptySearch(int type, bool wait) {
  // A waiting caller gets the empty array as the return value; any other gets nil here and the
  // array through the callback, so a refused search is still answered.
  if (wait) return base::Value::array();
  databaseManager()->callBackAsync(base::Value::array(), type);
  return base::Value();
}

base::Value BaseDAO::search(const base::Value& match, int type, bool wait) {
  std::string sql = generateQuerySQLWith(match);
  if (sql.empty()) return emptySearch(type, wait);
  // A match that is no dictionary added no placeholders to the text, so no parameters are passed
  // for it.
  return databaseManager()->query(sql, match.isDictionary() ? match : base::Value(), type, wait);
}

base::Value BaseDAO::search(const base::Value& match, const std::string& orderKey,
                            const std::string& order, int type, bool wait) {
  std::string sql = generateQuerySQLWith(match);
  if (sql.empty() || !isColumn(orderKey) || !isSafeOrder(order)) return emptySearch(type, wait);
  sql += base::format(" order by %@ %@", orderKey, order);
  return databaseManager()->query(sql, match.isDictionary() ? match : base::Value(), type, wait);
}

base::Value BaseDAO::search(const base::Value& match,
                            const std::vector<std::shared_ptr<OrderPair>>& pairs, int type,
                            bool wait) {
  std::string sql = generateQuerySQLWith(match);
  if (sql.empty()) return emptySearch(type, wait);
  std::string terms;
  for (const auto& p : pairs) {
    if (!p) continue;
    // A null pair is skipped, but one unknown column or order word empties the whole search, not
    // just its term. The pairs keep their order: (a, ASC), (b, DESC) sorts by a and, among equal
    // a, by b downwards.
    if (!isColumn(p->key()) || !isSafeOrder(p->order())) return emptySearch(type, wait);
    if (!terms.empty()) terms += " , ";
    terms += base::format(" %@ %@ ", p->key(), p->order());
  }
  if (!terms.empty()) sql += base::format(" order by %@", terms);
  return databaseManager()->query(sql, match.isDictionary() ? match : base::Value(), type, wait);
}

base::Value BaseDAO::searchWithSQL(const std::string& sql, int type, bool wait) {
  // The text runs as given, without the column checks of search(); values belong in the parameters
  // of the overload below, not in the text.
  return databaseManager()->query(sql, base::Value(), type, wait);
}

base::Value BaseDAO::searchWithSQL(const std::string& sql, const base::Value& param, int type,
                                   bool wait) {
  return databaseManager()->query(sql, param, type, wait);
}

void BaseDAO::readRows(const std::string& sql, const base::Value& param,
                       const std::function<void(const TFResultSet&)>& row) {
  // Called with wait set, because the unit captures the caller's arguments by reference and has to
  // be done before this function returns.
  databaseManager()->query(
      [&](TFDatabase& db) {
        auto rs = param.isNil() ? db.executeQuery(sql) : db.executeQuery(sql, param);
        // If the query fails, the callback is not called at all, which to the caller looks like an
        // empty result; the log entry is the only difference.
        if (db.hadError()) {
          TLOG_ERROR("<ERROR>(%d): Error %d : %@", __LINE__, db.lastErrorCode(), db.lastErrorMessage());
          return base::Value();
        }
        while (rs && rs->next()) row(*rs);
        return base::Value();
      },
      0, true);
}

// --- writes ----------------------------------------------------------------------------

int BaseDAO::update(const std::string& sql, const base::Value& parameter, int type, bool wait) {
  base::Value params = parameter;
  // The unit holds its own statement and parameters, since without wait it can run after this call
  // has returned and its arguments are gone.
  auto unit = [sql, params](TFDatabase& db, bool& rollback) {
    if (sql.empty()) {
      rollback = true;  // a refused statement: nothing of it is written
      return;
    }
    if (params.isDictionary()) {
      db.executeUpdate(sql, params);
    } else if (params.isArray()) {
      // The same statement runs once per item, each item being the parameters of one run; an empty
      // array runs nothing.
      for (const auto& p : params.arrayRef()->items()) db.executeUpdate(sql, p);
    } else {
      db.executeUpdate(sql);
    }
  };
  return databaseManager()->update(unit, type, wait, updateResult());
}

int BaseDAO::updateTransaction(const std::vector<std::string>& sqls, int type, bool wait) {
  // The texts run in the given order inside one unit, which never asks for a rollback itself.
  auto unit = [sqls](TFDatabase& db, bool&) {
    for (const auto& s : sqls) db.executeUpdate(s);
  };
  return databaseManager()->update(unit, type, wait, updateResult());
}

int BaseDAO::excute(const std::string& sql, int type, bool wait) {
  return update(sql, base::Value(), type, wait);
}

namespace {

// What one save needs, worked out once for all its rows: the statement (positional
// parameters, one per column in table order) and, per column, its full and bare names.
struct SavePlan {
  std::string sql;
  std::vector<std::pair<std::string, std::string>> names;
};

std::shared_ptr<const SavePlan> savePlanOf(const std::string& table) {
  auto plan = std::make_shared<SavePlan>();
  std::string columnList, marks;
  // Column list, marks and names grow in the same loop, so mark n belongs to name n; the binders
  // depend on that. Columns _id and _x give "(_id,_x) VALUES(?,?)". REPLACE removes a row with the
  // same unique key before inserting, so a column the new row lacks ends up NULL and does not keep
  // its old value. A table without columns leaves sql empty, which the units take as a refusal.
  for (const auto& column : DatabaseTablesSingleton::sharedInstance()->columnsOf(table)) {
    columnList += (columnList.empty() ? "" : ",") + column;
    marks += marks.empty() ? "?" : ",?";
    plan->names.emplace_back(column, bareName(column, table));
  }
  if (!plan->names.empty()) {
    plan->sql = base::format("REPLACE INTO %@(%@) VALUES(%@)", table, columnList, marks);
  }
  return plan;
}

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// Where each column of the table takes its value from in a list's columns: the full name, else
// (when the list has no such column, or the row's value there is NULL) the bare one, as a row
// dictionary without that field is read; kNoColumn where the list has neither.
struct ListColumn {
  std::size_t full;
  std::size_t bare;
};

std::vector<ListColumn> listColumnsOf(const SavePlan& plan, const RowList& rows) {
  const auto& names = rows.columns();
  auto find = [&names](const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return i;
    }
    return kNoColumn;
  };
  std::vector<ListColumn> from;
  from.reserve(plan.names.size());
  // The names are compared once per list here, so that saveListRows can work with positions alone,
  // however many rows there are.
  for (const auto& [full, bare] : plan.names) from.push_back({find(full), find(bare)});
  return from;
}

// Binds each row of a list by position, as its dictionary() would be bound.
void saveListRows(TFDatabase& db, const SavePlan& plan, const std::vector<ListColumn>& from,
                  const RowList& list) {
  // One buffer serves all rows; each slot is assigned anew before the row is written, so nothing
  // carries over from the row before.
  std::vector<RowList::Field> fields(from.size());
  const std::size_t rows = list.count();
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t i = 0; i < from.size(); ++i) {
      RowList::Field& field = fields[i];
      field = from[i].full == kNoColumn ? RowList::Field() : list.fieldInList(r, from[i].full);
      // Decided per row: within one list, a row with a value under the full name uses it, while
      // the next, with NULL there, takes the bare column.
      if (field.kind == RowList::Kind::Null && from[i].bare != kNoColumn) field = list.fieldInList(r, from[i].bare);
    }
    db.executeUpdateWithFields(plan.sql, fields);
  }
}

// Binds one row straight from its dictionary, column by column: the full name first, then the
// bare one; a column the row lacks is NULL. Rows of one list are usually built alike, so the
// place a column's full name was found in the last row is tried first.
class RowBinder {
 public:
  // The plan is held by reference and must outlive the binder; in saveAfterDeleting the unit's
  // shared pointer keeps it alive.
  explicit RowBinder(const SavePlan& plan)
      : plan_(plan), values_(plan.names.size()), hints_(plan.names.size(), kNone) {}

  void save(TFDatabase& db, const base::ValueDictionary& row) {
    const auto& entries = row.entries();
    for (std::size_t i = 0; i < plan_.names.size(); ++i) {
      const auto& [full, bare] = plan_.names[i];
      std::size_t at = hints_[i];
      // The hint is only a guess, so its range and name are both checked before it is used; a row
      // built differently costs one scan. kNone is the largest size_t and fails the range check
      // without a test of its own.
      if (at >= entries.size() || entries[at].first != full) at = positionOf(entries, full);
      // Stored before the bare name is tried, so a hint is always a full-name position; a
      // bare-name match is searched for again in each row.
      hints_[i] = at;
      // An entry under the full name counts even when its value is null; the bare name serves only
      // rows without such an entry.
      if (at == kNone) at = positionOf(entries, bare);
      // The pointers lead into this row's own entries and are meant only for the write below; the
      // next row overwrites them.
      values_[i] = at == kNone ? nullptr : &entries[at].second;
    }
    db.executeUpdateWithValues(plan_.sql, values_);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static std::size_t positionOf(const std::vector<std::pair<std::string, base::Value>>& entries,
                                const std::string& key) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].first == key) return i;
    }
    return kNone;
  }

  const SavePlan& plan_;
  std::vector<const base::Value*> values_;
  std::vector<std::size_t> hints_;
};

// A queued save must not see what the caller changes after save() returns. Containers that
// only this save holds are used as they are; a shared one is copied (a row shallowly: row
// values are bound as they are).
base::Value detachedRows(base::Value rows) {
  if (rows.isDictionary()) {
    // A count of 2 means nobody else holds the row: one reference is in `rows`, the other is the
    // temporary that dictionaryRef() returns. A higher count means another holder could still
    // change it.
    return rows.dictionaryRef().use_count() > 2 ? rows.copy() : rows;
  }
  auto array = rows.arrayRef();
  if (!array) return rows;
  if (array.use_count() > 2) {  // `rows` and `array` are ours; more is the caller's
    rows = rows.copy();
    // The old pointer still leads to the caller's array, and the loop below replaces items, so it
    // has to work on the copy.
    array = rows.arrayRef();
  }
  for (base::Value& row : array->items()) {
    // Copying the array can leave its rows shared with the caller's array, so each row is tested
    // on its own; here too 2 stands for the array's item plus the temporary.
    if (row.isDictionary() && row.dictionaryRef().use_count() > 2) row = row.copy();
  }
  return rows;
}

// The start of a save's unit: a table without columns writes nothing of it (false, rolled
// back); otherwise the rows it replaces, when it names them, are deleted first.
bool startSave(const SavePlan& plan, TFDatabase& db, bool& rollback, const std::string& deleteSQL,
               const base::Value& deleteParams) {
  if (plan.sql.empty()) {
    rollback = true;
    return false;
  }
  // Runs in the same unit as the inserts that follow, so the old rows and the new ones are kept or
  // rolled back together.
  if (!deleteSQL.empty()) db.executeUpdate(deleteSQL, deleteParams);
  return true;
}

}  // namespace

int BaseDAO::saveNothing(int type, bool wait) {
  // A save without rows still reports nil under its type, so whoever waits for that message gets
  // it; the wait flag decides between the direct and the asynchronous callback.
  if (wait) {
    databaseManager()->callBack(base::Value(), type);
  } else {
    databaseManager()->callBackAsync(base::Value(), type);
  }
  return 0;
}

int BaseDAO::save(base::Value rows, int type, bool wait) {
  return saveAfterDeleting(std::string(), base::Value(), std::move(rows), type, wait);
}

int BaseDAO::saveReplacing(const base::Value& match, base::Value rows, int type, bool wait) {
  const bool none = rows.isNil() || rows.isNull() || (rows.isArray() && rows.count() == 0);
  if (none) {
    // The old rows go even when nothing takes their place. The delete runs under type 0 and
    // saveNothing then reports under the caller's type, so that type is used just once.
    deleteByParam(match, 0, wait);
    return saveNothing(type, wait);
  }
  const std::string sql = generateDeleteSQLWithDic(match);
  if (sql.empty()) return update(sql, base::Value(), type, wait);  // refused: nothing is written
  return saveAfterDeleting(sql, match, std::move(rows), type, wait);
}

int BaseDAO::saveAfterDeleting(std::string deleteSQL, base::Value deleteParams, base::Value rows, int type,
                               bool wait) {
  bool none = rows.isNil() || rows.isNull() || (rows.isArray() && rows.count() == 0);
  // Only save() can bring no rows this far: saveReplacing handles that case earlier, so no delete
  // statement gets lost here.
  if (none) return saveNothing(type, wait);
  auto plan = savePlanOf(tableName());
  // A waiting caller is held until the unit is done and cannot change the rows in between, so the
  // copying is spared there.
  if (!wait) rows = detachedRows(std::move(rows));
  auto unit = [plan, rows = std::move(rows), deleteSQL = std::move(deleteSQL),
               deleteParams = std::move(deleteParams)](TFDatabase& db, bool& rollback) {
    if (!startSave(*plan, db, rollback, deleteSQL, deleteParams)) return;
    RowBinder binder(*plan);
    if (auto row = rows.dictionaryRef()) {
      binder.save(db, *row);
    } else if (auto array = rows.arrayRef()) {
      for (const auto& item : array->items()) {
        // Items that are no dictionaries are skipped without failing the rest of the save.
        if (auto one = item.dictionaryRef()) binder.save(db, *one);
      }
    } else {
      db.executeUpdate(plan->sql);  // no row to bind: fails like any statement short of values
    }
  };
  return databaseManager()->update(unit, type, wait, updateResult());
}

int BaseDAO::save(RowList rows, int type, bool wait) {
  return saveListAfterDeleting(std::string(), base::Value(), std::move(rows), type, wait);
}

int BaseDAO::saveReplacing(const base::Value& match, RowList rows, int type, bool wait) {
  if (rows.count() == 0) {
    deleteByParam(match, 0, wait);
    // Follows the delete under type 0, as in the overload for plain values, so the caller's type
    // is reported once.
    return saveNothing(type, wait);
  }
  const std::string sql = generateDeleteSQLWithDic(match);
  if (sql.empty()) return update(sql, base::Value(), type, wait);  // refused: nothing is written
  return saveListAfterDeleting(sql, match, std::move(rows), type, wait);
}

int BaseDAO::saveListAfterDeleting(std::string deleteSQL, base::Value deleteParams, RowList rows, int type,
                                   bool wait) {
  if (rows.count() == 0) return saveNothing(type, wait);
  auto plan = savePlanOf(tableName());
  // Shared, because a unit of work is copyable; nobody else holds the list.
  auto list = std::make_shared<const RowList>(std::move(rows));
  auto unit = [plan, list, deleteSQL = std::move(deleteSQL), deleteParams = std::move(deleteParams)](
                  TFDatabase& db, bool& rollback) {
    if (!startSave(*plan, db, rollback, deleteSQL, deleteParams)) return;
    // The column positions are worked out inside the unit, once, before the first row is bound.
    saveListRows(db, *plan, listColumnsOf(*plan, *list), *list);
  };
  return databaseManager()->update(unit, type, wait, updateResult());
}

// Queues the unit first and then makes the rows on the calling thread, while the unit takes them
// part by part from the shared RowParts. With 300 rows, two parts of 128 are handed over during
// `make` and the remaining 44 after it.
int BaseDAO::saveListWhileMaking(std::string deleteSQL, base::Value deleteParams, RowListFiller filler,
                                 const std::function<void(RowListFiller&)>& make, int type) {
  // A part is written in about the time the next takes to make: small enough that little is
  // left to write once the last row is made, large enough that the queue seldom waits.
  constexpr std::size_t kPart = 128;
  auto plan = savePlanOf(tableName());
  auto parts = std::make_shared<RowParts>();
  auto unit = [plan, parts, deleteSQL = std::move(deleteSQL), deleteParams = std::move(deleteParams)](
                  TFDatabase& db, bool& rollback) {
    if (!startSave(*plan, db, rollback, deleteSQL, deleteParams)) return;
    std::vector<ListColumn> from;
    for (std::size_t at = 0;; ++at) {
      bool complete = false;
      const std::optional<RowList> part = parts->take(at, &complete);
      // No part can mean two things: with complete set the list is whole and the unit ends
      // normally; without it `make` was cut short, for example by an exception, and the parts
      // already written must not stay.
      if (!part) {
        if (!complete) rollback = true;  // the rows were given up half made
        return;
      }
      // Positions found for the first part are used for all later ones, so every part must have
      // the same columns in the same order; here they all come from one filler.
      if (at == 0) from = listColumnsOf(*plan, *part);
      if (part->count() > 0) saveListRows(db, *plan, from, *part);
    }
  };
  // Must not wait: the rows are made further down on this same thread, so a waiting call would
  // block before the first part existed.
  const int queued = databaseManager()->update(unit, type, false, updateResult());
  // Whatever stops `make`, the queue is told the list ends here (a list not made whole rolls back).
  struct Finish {
    RowParts& parts;
    bool complete = false;
    // Runs on every way out, also when `make` throws; otherwise the unit would go on waiting for a
    // part that never comes.
    ~Finish() { parts.finish(complete); }
  } finish{*parts};
  filler.handOffEvery(kPart, [&parts = *parts](RowList part) { parts.add(std::move(part)); });
  make(filler);
  if (filler.count() > 0) parts->add(filler.take());
  // Set only after the last part has been added, so an exception anywhere before leaves it false
  // and the unit rolls back.
  finish.complete = true;
  return queued;
}

RowListFiller BaseDAO::listFiller() const {
  const std::string table = tableName();
  std::vector<std::string> columns = DatabaseTablesSingleton::sharedInstance()->columnsOf(table);
  RowListFiller filler(columns);
  for (std::size_t at = 0; at < columns.size(); ++at) {
    // Both names lead to the same column position. The bare name is worked out first because the
    // next line moves the column's text away.
    filler.addKey(bareName(columns[at], table), at, 1);
    filler.addKey(std::move(columns[at]), at, 0);
  }
  return filler;
}

int BaseDAO::save(RowStream rows, int type, bool wait) {
  if (rows.items == 0 || !rows.fill) return saveNothing(type, wait);
  auto plan = savePlanOf(tableName());
  // The fill function runs inside the unit, for a queued save possibly after this call has
  // returned, so whatever it refers to has to live until then.
  auto stream = std::make_shared<const RowStream>(std::move(rows));
  auto unit = [plan, stream](TFDatabase& db, bool& rollback) {
    if (plan->sql.empty()) {
      rollback = true;
      return;
    }
    // A part's rows are written before the next part is made, so only one part is ever held.
    constexpr std::size_t kPart = 256;
    RowList part(stream->columns);
    // The still empty list is enough, since only its column names are read; the positions then
    // serve every part.
    const std::vector<ListColumn> from = listColumnsOf(*plan, part);
    for (std::size_t at = 0; at < stream->items; at += kPart) {
      part.clear();
      // The last range is cut to the item count: 600 items are asked for as 0 to 256, 256 to 512
      // and 512 to 600, the end not included.
      stream->fill(part, at, std::min(stream->items, at + kPart));
      saveListRows(db, *plan, from, part);
    }
  };
  return databaseManager()->update(unit, type, wait, updateResult());
}

int BaseDAO::updateByPrimeKeyValue(const base::Value& row, const base::Value& key, int type,
                                   bool wait) {
  // An empty row returns at once: no unit is queued and, unlike in saveNothing, no callback is
  // made for the type.
  if (!row.isDictionary() || row.count() == 0) return 0;
  base::Value params = removeUnusedKeyForUpdateFromDic(row, tableName());
  base::Value keyParams = base::Value::dictionary();
  std::string sql = generateUpdateSQL(params, key, &keyParams);
  // The key values join after the statement is built, so params held only real columns while the
  // SET part was made from it.
  params.addEntriesFrom(keyParams);
  return update(sql, params, type, wait);
}

int BaseDAO::deleteByParam(const base::Value& match, int type, bool wait) {
  if (match.isArray()) {
    // One statement serves the whole array, with its conditions taken from the last item, so all
    // items need the same keys: [{_id: 1}, {_id: 2}] runs "_id = (:_id)" for 1 and then for 2. An
    // empty array gives a text without conditions, but update() then has no item to run it for and
    // deletes nothing.
    base::Value last = match.count() ? match[match.count() - 1] : base::Value();
    return update(generateDeleteSQLWithDic(last), match, type, wait);
  }
  std::string sql = generateDeleteSQLWithDic(match);
  return update(sql, match.isDictionary() ? match : base::Value(), type, wait);
}

int BaseDAO::deleteByPrimeKey(const base::Value& key, int type, bool wait) {
  std::string column = getColumByTableName(tableName(), 0);
  // A table without columns has no key to match; the empty statement makes the unit roll back, and
  // the type still reaches the manager.
  if (column.empty()) return update(std::string(), base::Value(), type, wait);
  return deleteByParam(base::Value::dictionary({{column, key}}), type, wait);
}
