// The base of every table object: turns row dictionaries into SQL for one table, completes
// rows against the table's live column list and hands the work to the database manager.
//
// Every operation ends with a message type and a wait flag: wait runs it at once and returns
// its result (a synchronous write is refused on the main thread); !wait queues it on the
// database queue and reports the type when done (0: nothing; 51: wakes the outbox; any other:
// a bus message with result 0, or -1 when the write failed and was rolled back).
//
// Only names of the table's columns ever reach the SQL text; every value is bound. Row keys
// that are not columns (nor bare field names of columns) are dropped; a match dictionary
// whose key is no column matches nothing.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DataBaseManager;
class OrderPair;
class RowList;
class RowListFiller;
struct RowStream;
class TFResultSet;

class BaseDAO : public base::Object {
 public:
  BaseDAO();
  explicit BaseDAO(std::string tableName);
  ~BaseDAO() override;

  // --- searches (rows are arrays of row dictionaries; nil when !wait) ---
  base::Value search(const base::Value& match, int type, bool wait);
  base::Value search(const base::Value& match, const std::string& orderKey,
                     const std::string& order, int type, bool wait);
  base::Value search(const base::Value& match,
                     const std::vector<std::shared_ptr<OrderPair>>& pairs, int type, bool wait);
  base::Value searchWithSQL(const std::string& sql, int type, bool wait);
  base::Value searchWithSQL(const std::string& sql, const base::Value& param, int type, bool wait);
  // Runs a SELECT at once (as a waiting search does) and hands each row to `row` while the
  // statement stands on it, so a caller can read columns by position without building rows.
  void readRows(const std::string& sql, const base::Value& param,
                const std::function<void(const TFResultSet&)>& row);

  // --- writes (0, or -1 when refused or failed; !wait always answers 0) ---
  // Runs `sql` once with a dictionary, once per dictionary of an array, or once plainly,
  // all in one transaction.
  int update(const std::string& sql, const base::Value& parameter, int type, bool wait);
  int updateTransaction(const std::vector<std::string>& sqls, int type, bool wait);
  // Inserts each row (a dictionary, or an array of them), replacing the row with the same key.
  // Each row is bound column by column straight from its dictionary; a queued save copies
  // only rows the caller still shares.
  int save(base::Value rows, int type, bool wait);
  // The same after deleting the rows that `match` names (as deleteByParam does), in the same
  // transaction: a list replaced on a refresh is written in one commit, and no reader finds it
  // emptied between the two. No rows: the delete alone, then the type is reported with nil. A
  // match of a key that is no column deletes and writes nothing.
  int saveReplacing(const base::Value& match, base::Value rows, int type, bool wait);
  // The same for rows kept compactly: each row is saved as its dictionary() would be (a NULL
  // value is a field the row does not have), bound by position from the list.
  int save(RowList rows, int type, bool wait);
  // The list saved after deleting the rows `match` names, in one unit, as saveReplacing() of
  // row dictionaries does (no rows: the delete alone, then the type is reported with nil).
  int saveReplacing(const base::Value& match, RowList rows, int type, bool wait);
  // The same for rows made a part at a time while they are written, in one transaction.
  int save(RowStream rows, int type, bool wait);
  // An empty list of this table's rows (its columns, in order) and the rule a save of row
  // dictionaries binds them by: each column from the key of its full name, else of its bare
  // name (see RowListFiller). A table object may add keys of its own.
  RowListFiller listFiller() const;
  // Sets the row's columns on the rows whose key column equals `key` (a single value), or
  // whose columns equal each entry of `key` (a dictionary). A nil or empty row does nothing.
  int updateByPrimeKeyValue(const base::Value& row, const base::Value& key, int type, bool wait);
  int excute(const std::string& sql, int type, bool wait);
  int deleteByPrimeKey(const base::Value& key, int type, bool wait);
  int deleteByParam(const base::Value& match, int type, bool wait);

  // --- row completion ---
  base::Value removeUnusedKey(const base::Value& rows, const std::string& table) const;
  // One entry per column of the table (null where the row has no value).
  base::Value removeUnusedKeyFromDic(const base::Value& row, const std::string& table) const;
  // One entry per column of the table that has a value in the row.
  base::Value removeUnusedKeyForUpdateFromDic(const base::Value& row,
                                              const std::string& table) const;

  // --- statement texts ---
  std::string generateAddOrUpdateSQL(const std::string& table) const;
  // The WHERE clause binds the key as parameters; `keyParams` receives them.
  std::string generateUpdateSQL(const base::Value& row, const base::Value& key,
                                base::Value* keyParams) const;
  std::string generateUpdateSQLWithDic(const base::Value& row) const;
  // "" when a key of the match is no column of the table.
  std::string generateQuerySQLWith(const base::Value& match) const;
  std::string generateDeleteSQLWithDic(const base::Value& match) const;

  static std::string getColumByTableName(const std::string& table, int index);

  std::string tableName() const;
  void setTableName(std::string name);
  base::Value updateResult() const;
  void setUpdateResult(base::Value result);
  // The shared manager, taken at the first use (a table object made while the launch still
  // opens the database waits only when it is used).
  std::shared_ptr<DataBaseManager> databaseManager() const;

 protected:
  std::vector<std::string> columns() const;
  bool isColumn(std::string_view column) const;
  // The rows of a search that matches nothing (a key that is no column): logged, and reported
  // like an empty result.
  base::Value emptySearch(int type, bool wait);
  // A save of no rows: nothing is written, the type is reported with nil.
  int saveNothing(int type, bool wait);
  // save(RowList), with `deleteSQL` (bound with `deleteParams`), when given, run first in the
  // unit: a table object whose list replaces rows that no match dictionary names.
  int saveListAfterDeleting(std::string deleteSQL, base::Value deleteParams, RowList rows, int type, bool wait);
  // The same unit (queued, never waited for) for a list whose rows are still to be made: the
  // unit is queued first, so its transaction and the delete begin on the queue at once, then
  // `make` fills `filler` on the calling thread and every part of rows it completes is written
  // while the next is made. The rows are written in order, all or none, and the type is reported
  // once, after the commit; no row made: the delete alone. The queue waits for `make`'s rows, so
  // `make` must never wait for the database queue itself.
  int saveListWhileMaking(std::string deleteSQL, base::Value deleteParams, RowListFiller filler,
                          const std::function<void(RowListFiller&)>& make, int type);

 private:
  // save(), with `deleteSQL` (bound with `deleteParams`), when given, run first in the unit.
  int saveAfterDeleting(std::string deleteSQL, base::Value deleteParams, base::Value rows, int type, bool wait);

  mutable std::mutex managerMutex_;
  mutable std::shared_ptr<DataBaseManager> databaseManager_;
  mutable std::mutex mutex_;
  std::string tableName_;
  base::Value updateResult_;
};
