#include "TabrinFoundation/Database/TFDatabase.h"

#include <sqlite3.h>

#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/TFResultSet.h"

namespace {

// The undo records of savepoints and statements (a batch of queued writes keeps a savepoint per
// write) stay in memory: past 64 KB SQLite spilled them to a temporary file, one write to it for
// each page first changed in a savepoint, as many as the commit itself writes to the log. They
// are dropped at the commit and never read after a crash, so nothing kept is less safe. Only
// this journal: the whole temporary store in memory (temp_store) makes large ORDER BY sorts
// merge more, small runs. A setting of the library, so it must come before its first use; when
// something else opened SQLite first the call is refused and the spill stays.
void keepStatementJournalsInMemory() {
  static const int once = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);
  (void)once;
}

// Binds one value; the types follow what the tables store (numbers as numbers, dates as
// seconds since 1970, everything else as its text). `lasting`: the value outlives the
// statement's use (a kept statement stepped and cleared while the caller holds its values), so
// texts and bytes are bound in place instead of copied by SQLite.
int bindValue(sqlite3_stmt* stmt, int index, const base::Value& value, bool lasting) {
  const auto keep = lasting ? SQLITE_STATIC : SQLITE_TRANSIENT;
  switch (value.type()) {
    case base::Value::Type::Nil:
    case base::Value::Type::Null:
      return sqlite3_bind_null(stmt, index);
    case base::Value::Type::Bool:
      return sqlite3_bind_int(stmt, index, value.boolValue() ? 1 : 0);
    case base::Value::Type::Integer:
      return sqlite3_bind_int64(stmt, index, value.integerValue());
    case base::Value::Type::Double:
      return sqlite3_bind_double(stmt, index, value.doubleValue());
    case base::Value::Type::Date:
      return sqlite3_bind_double(stmt, index, value.dateValue());
    case base::Value::Type::String: {
      const std::string_view s = value.stringView();
      return sqlite3_bind_text64(stmt, index, s.data(), s.size(), keep, SQLITE_UTF8);
    }
    case base::Value::Type::Data: {
      const auto& b = value.bytes();
      if (b.empty()) return sqlite3_bind_zeroblob(stmt, index, 0);
      return sqlite3_bind_blob64(stmt, index, b.data(), b.size(), keep);
    }
    default: {
      std::string s = value.description();
      return sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

// True when nothing but white space and semicolons is left after a prepared statement.
bool onlySeparatorsFollow(const char* p, const char* end) {
  for (; p && p < end && *p; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != ';') return false;
  }
  return true;
}

}  // namespace

TFDatabase::TFDatabase() = default;
TFDatabase::TFDatabase(std::string path) : path_(std::move(path)) {}
TFDatabase::~TFDatabase() { close(); }

bool TFDatabase::open(std::string path) {
  close();
  path_ = std::move(path);
  return open();
}

bool TFDatabase::open() {
  if (db_) return true;
  clearError();
  keepStatementJournalsInMemory();
  const bool onDisk = path_ != ":memory:" && !path_.empty();
  const bool creating = onDisk && !base::FileUtil::exists(path_);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    setError(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    TLOG_ERROR("database open failed: %s (%s)", path_.c_str(), lastErrorMessage_.c_str());
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  // WAL lets the main-thread reader and the queue's writer work on the file at once. An
  // in-memory database keeps its own journal; that is fine.
  if (creating) {
    // The switch writes the new file's header through a rollback journal, which would wait for
    // the disk four times (a launch's first store: about 2 ms). A file this open made holds
    // nothing to lose: a header torn by a power loss reads as no database, which the store
    // moves aside and makes again. Its later commits wait for the disk as set.
    std::int64_t synchronous = -1;
    if (auto rs = executeQuery("PRAGMA synchronous"); rs && rs->next()) synchronous = rs->longLongForColumnIndex(0);
    if (synchronous > 0) {
      executeStatements(base::format("PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL; PRAGMA synchronous=%d;",
                                     static_cast<int>(synchronous)));
    } else {
      executeStatements("PRAGMA journal_mode=WAL;");
    }
  } else if (onDisk) {
    executeStatements("PRAGMA journal_mode=WAL;");
  }
  clearError();
  return true;
}

void TFDatabase::close() {
  if (!db_) return;
  finalizeCached();
  // close_v2 defers the close until any statement still open is finalized.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void TFDatabase::setBusyTimeout(int milliseconds) {
  busyTimeoutMs_ = milliseconds;
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

void TFDatabase::setError(int code, std::string message) {
  if (code != 0) ++failureCount_;
  lastErrorCode_ = code;
  lastErrorMessage_ = std::move(message);
}

void TFDatabase::clearError() {
  lastErrorCode_ = 0;
  lastErrorMessage_.clear();
}

sqlite3_stmt* TFDatabase::compile(std::string_view sql) {
  clearError();
  if (!db_) {
    setError(SQLITE_MISUSE, "database is not open");
    TLOG_ERROR("database: statement on a closed database");
    return nullptr;
  }
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
  if (rc == SQLITE_OK && stmt && !onlySeparatorsFollow(tail, sql.data() + sql.size())) {
    // A second statement in the text would otherwise be dropped silently (or, if text from
    // outside ever got in, run more than the caller meant): refuse the whole text.
    sqlite3_finalize(stmt);
    setError(SQLITE_MISUSE, "more than one statement in the text");
    TLOG_ERROR("database: %s [%s]", lastErrorMessage_.c_str(), std::string(sql).c_str());
    return nullptr;
  }
  if (rc != SQLITE_OK || !stmt) {
    setError(rc == SQLITE_OK ? SQLITE_MISUSE : rc,
             rc == SQLITE_OK ? "empty statement" : sqlite3_errmsg(db_));
    TLOG_ERROR("database prepare failed: %s [%s]", lastErrorMessage_.c_str(),
               std::string(sql).c_str());
    sqlite3_finalize(stmt);
    return nullptr;
  }
  return stmt;
}

sqlite3_stmt* TFDatabase::cachedStatement(std::string_view sql) {
  // Statement texts come from the code, not from outside, so the set stays small; the bound
  // only guards against a caller that builds texts without end.
  constexpr std::size_t kMaxKept = 256;
  // A save runs one text row after row: comparing it with the last one found costs a fraction
  // of hashing it again (a table's REPLACE text is up to a kilobyte).
  if (last_ && last_->first == sql) {
    clearError();
    return last_->second;
  }
  auto it = statements_.find(sql);
  if (it != statements_.end()) {
    clearError();
    last_ = &*it;
    return it->second;
  }
  sqlite3_stmt* stmt = compile(sql);
  if (!stmt) return nullptr;
  if (statements_.size() >= kMaxKept) finalizeCached();
  last_ = &*statements_.emplace(std::string(sql), stmt).first;
  return stmt;
}

void TFDatabase::finalizeCached() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  last_ = nullptr;
}

bool TFDatabase::bindParams(sqlite3_stmt* stmt, std::string_view sql, const base::Value& params, bool lasting) {
  int count = sqlite3_bind_parameter_count(stmt);
  auto dict = params.dictionaryRef();
  auto arr = params.arrayRef();
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    const base::Value* value = nullptr;
    if (name && (name[0] == ':' || name[0] == '@' || name[0] == '$')) {
      if (dict) value = dict->find(name + 1);
    } else if (arr) {
      // Positional "?" parameters take the array's items in order.
      if (static_cast<std::size_t>(i - 1) < arr->count()) value = &arr->items()[i - 1];
    }
    if (!value) {
      setError(SQLITE_RANGE, std::string("no value for parameter ") + (name ? name : "?"));
      TLOG_ERROR("database: %s [%s]", lastErrorMessage_.c_str(), std::string(sql).c_str());
      return false;
    }
    int rc = bindValue(stmt, i, *value, lasting);
    if (rc != SQLITE_OK) {
      setError(rc, sqlite3_errmsg(db_));
      TLOG_ERROR("database bind failed: %s", lastErrorMessage_.c_str());
      return false;
    }
  }
  return true;
}

sqlite3_stmt* TFDatabase::prepare(std::string_view sql, const base::Value& params) {
  sqlite3_stmt* stmt = compile(sql);
  // A result set outlives the caller's parameters: its texts are copied.
  if (stmt && !bindParams(stmt, sql, params, false)) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  return stmt;
}

bool TFDatabase::stepCached(sqlite3_stmt* stmt, std::string_view sql) {
  int rc;
  do {
    rc = sqlite3_step(stmt);
  } while (rc == SQLITE_ROW);
  bool ok = rc == SQLITE_DONE;
  if (!ok) {
    setError(rc, sqlite3_errmsg(db_));
    TLOG_ERROR("database update failed: %s [%s]", lastErrorMessage_.c_str(),
               std::string(sql).c_str());
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

bool TFDatabase::executeUpdate(std::string_view sql) { return executeUpdate(sql, base::Value()); }

bool TFDatabase::executeUpdate(std::string_view sql, const base::Value& params) {
  sqlite3_stmt* stmt = cachedStatement(sql);
  if (!stmt) return false;
  if (!bindParams(stmt, sql, params, true)) {
    sqlite3_clear_bindings(stmt);
    return false;
  }
  return stepCached(stmt, sql);
}

template <class Bind>
bool TFDatabase::bindAndStep(std::string_view sql, std::size_t values, const Bind& bind) {
  sqlite3_stmt* stmt = cachedStatement(sql);
  if (!stmt) return false;
  const int count = sqlite3_bind_parameter_count(stmt);
  if (count != static_cast<int>(values)) {
    setError(SQLITE_RANGE, base::format("%d values for %d parameters", int(values), count));
    TLOG_ERROR("database: %s [%s]", lastErrorMessage_.c_str(), std::string(sql).c_str());
    return false;
  }
  for (int i = 1; i <= count; ++i) {
    const int rc = bind(stmt, i);
    if (rc != SQLITE_OK) {
      setError(rc, sqlite3_errmsg(db_));
      TLOG_ERROR("database bind failed: %s", lastErrorMessage_.c_str());
      sqlite3_clear_bindings(stmt);
      return false;
    }
  }
  return stepCached(stmt, sql);
}

bool TFDatabase::executeUpdateWithValues(std::string_view sql,
                                         const std::vector<const base::Value*>& values) {
  return bindAndStep(sql, values.size(), [&values](sqlite3_stmt* stmt, int i) {
    const base::Value* value = values[static_cast<std::size_t>(i - 1)];
    return value ? bindValue(stmt, i, *value, true) : sqlite3_bind_null(stmt, i);
  });
}

bool TFDatabase::executeUpdateWithFields(std::string_view sql, const std::vector<RowList::Field>& fields) {
  return bindAndStep(sql, fields.size(), [&fields](sqlite3_stmt* stmt, int i) {
    const RowList::Field& field = fields[static_cast<std::size_t>(i - 1)];
    switch (field.kind) {
      case RowList::Kind::Integer: return sqlite3_bind_int64(stmt, i, field.integer);
      case RowList::Kind::Double: return sqlite3_bind_double(stmt, i, field.number);
      case RowList::Kind::Text:
        // The list outlives the step, so its text is bound in place.
        return sqlite3_bind_text64(stmt, i, field.text.data(), field.text.size(), SQLITE_STATIC, SQLITE_UTF8);
      case RowList::Kind::Null:
        return SQLITE_OK;  // a kept statement comes with every parameter NULL
    }
    return sqlite3_bind_null(stmt, i);
  });
}

bool TFDatabase::executeStatements(std::string_view sql) {
  clearError();
  if (!db_) {
    setError(SQLITE_MISUSE, "database is not open");
    return false;
  }
  std::string text(sql);
  char* err = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    setError(rc, err ? err : sqlite3_errstr(rc));
    TLOG_ERROR("database exec failed: %s", lastErrorMessage_.c_str());
  }
  sqlite3_free(err);
  return rc == SQLITE_OK;
}

std::unique_ptr<TFResultSet> TFDatabase::executeQuery(std::string_view sql) {
  return executeQuery(sql, base::Value());
}

std::unique_ptr<TFResultSet> TFDatabase::executeQuery(std::string_view sql,
                                                      const base::Value& params) {
  sqlite3_stmt* stmt = prepare(sql, params);
  if (!stmt) return nullptr;
  return std::make_unique<TFResultSet>(*this, stmt);
}

base::Value TFDatabase::queryRows(std::string_view sql, const base::Value& params) {
  auto rs = executeQuery(sql, params);
  if (!rs) return base::Value::array();
  TFCompactRows gathered;
  while (rs->next()) gathered.add(*rs);
  return gathered.take();
}

// IMMEDIATE takes the write lock at once, so two connections never deadlock upgrading a read.
bool TFDatabase::beginTransaction() { return executeStatements("BEGIN IMMEDIATE TRANSACTION;"); }
bool TFDatabase::commit() { return executeStatements("COMMIT TRANSACTION;"); }
bool TFDatabase::rollback() { return executeStatements("ROLLBACK TRANSACTION;"); }

bool TFDatabase::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::int64_t TFDatabase::lastInsertRowId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int TFDatabase::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool TFDatabase::isReadOnlyStatement(std::string_view sql) {
  if (!db_) return false;
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
  bool ok = rc == SQLITE_OK && stmt && sqlite3_stmt_readonly(stmt) != 0 &&
            onlySeparatorsFollow(tail, sql.data() + sql.size());
  sqlite3_finalize(stmt);
  return ok;
}

bool TFDatabase::tableExists(std::string_view table) {
  auto rs = executeQuery(
      "SELECT name FROM sqlite_master WHERE type='table' AND lower(name)=lower(:name)",
      base::Value::dictionary({{"name", base::Value(table)}}));
  return rs && rs->next();
}
