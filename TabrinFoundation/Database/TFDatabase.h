// A thin connection to one SQLite database file.
//
// Statements are executed with named parameters given as a dictionary keyed by the parameter
// name without its colon ("id" for ":id"). A statement runs only when every named parameter
// has an entry; a null Value binds SQL NULL. Rows come back as dictionaries keyed by column
// name, with NULL columns left out. Outside values are only ever bound, never pasted into SQL.
//
// Statements that write are prepared once per SQL text and kept for the life of the connection
// (reset, with their bindings cleared, after every use; finalized on close), so a unit of work
// that runs one statement per row prepares it once.
//
// A connection belongs to one thread at a time; two connections on one file work side by side
// (WAL journal, busy time-out).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/RowList.h"

struct sqlite3;
struct sqlite3_stmt;
class TFResultSet;

class TFDatabase {
 public:
  TFDatabase();
  explicit TFDatabase(std::string path);
  ~TFDatabase();
  TFDatabase(const TFDatabase&) = delete;
  TFDatabase& operator=(const TFDatabase&) = delete;

  // Opens (creating when missing) the file given at construction or here. False and a
  // logged line when it cannot be opened.
  bool open();
  bool open(std::string path);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& databasePath() const { return path_; }

  // Runs one statement that returns no rows. False on error (lastErrorCode/Message say why).
  bool executeUpdate(std::string_view sql);
  bool executeUpdate(std::string_view sql, const base::Value& params);
  // Runs one statement of positional "?" parameters, binding `values` in order (a null
  // pointer, nil or null binds NULL). The count must match the statement's parameters.
  bool executeUpdateWithValues(std::string_view sql, const std::vector<const base::Value*>& values);
  // The same with the cells of a compact row list, bound without copying their texts.
  bool executeUpdateWithFields(std::string_view sql, const std::vector<RowList::Field>& fields);
  // Runs several ';'-separated statements without parameters (schema scripts).
  bool executeStatements(std::string_view sql);

  // Prepares and binds a query; rows are stepped through the result set. Null on error.
  std::unique_ptr<TFResultSet> executeQuery(std::string_view sql);
  std::unique_ptr<TFResultSet> executeQuery(std::string_view sql, const base::Value& params);
  // Convenience: every row of a query as an array of dictionaries (an empty array on error).
  base::Value queryRows(std::string_view sql, const base::Value& params = base::Value());

  bool beginTransaction();
  bool commit();
  bool rollback();
  bool inTransaction() const;

  std::int64_t lastInsertRowId() const;
  int changes() const;
  int lastErrorCode() const { return lastErrorCode_; }
  const std::string& lastErrorMessage() const { return lastErrorMessage_; }
  bool hadError() const { return lastErrorCode_ != 0; }
  // How many statements have failed on this connection so far: a unit of work compares it
  // before and after to learn whether any of its statements failed, not only the last.
  std::uint64_t failureCount() const { return failureCount_; }

  // Busy time-out in milliseconds (default 5000) applied when opening and at once if open.
  void setBusyTimeout(int milliseconds);

  bool tableExists(std::string_view table);
  // True when `sql` is exactly one statement that does not write (a SELECT, say).
  bool isReadOnlyStatement(std::string_view sql);

  // The raw handle, for the result set and tests.
  sqlite3* handle() const { return db_; }

 private:
  friend class TFResultSet;
  // A fresh statement (for a result set, which finalizes it) or the kept one of `sql`.
  sqlite3_stmt* prepare(std::string_view sql, const base::Value& params);
  // The kept statement of `sql`, made once. It is handed out with every parameter NULL: each use
  // ends in stepCached() or, failing before the step, clears the bindings itself.
  sqlite3_stmt* cachedStatement(std::string_view sql);
  sqlite3_stmt* compile(std::string_view sql);
  // `lasting`: the parameters outlive the statement's use (a kept statement, stepped and
  // cleared at once), so their texts are bound without a copy.
  bool bindParams(sqlite3_stmt* stmt, std::string_view sql, const base::Value& params, bool lasting);
  // Steps a kept statement to its end, then resets it for the next use.
  bool stepCached(sqlite3_stmt* stmt, std::string_view sql);
  // Binds parameters 1…`values` of the cached statement with `bind` (an SQLite result code)
  // and steps it; a count that does not match the statement's is refused.
  template <class Bind>
  bool bindAndStep(std::string_view sql, std::size_t values, const Bind& bind);
  void finalizeCached();
  void setError(int code, std::string message);
  void clearError();

  sqlite3* db_ = nullptr;
  // Looked up by the caller's text as it is, without making a string of it per statement run.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
  // The entry found last (a map's entries stay in place until erased); null after a clear.
  const std::pair<const std::string, sqlite3_stmt*>* last_ = nullptr;
  std::string path_;
  int busyTimeoutMs_ = 5000;
  int lastErrorCode_ = 0;
  std::uint64_t failureCount_ = 0;
  std::string lastErrorMessage_;
};
