#include "TabrinFoundation/Database/TFResultSet.h"

#include <sqlite3.h>

#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/TFDatabase.h"

TFResultSet::TFResultSet(TFDatabase& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}

TFResultSet::~TFResultSet() { close(); }

void TFResultSet::close() {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

bool TFResultSet::next() {
  if (!stmt_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    db_->setError(rc, sqlite3_errmsg(db_->handle()));
    TLOG_ERROR("database step failed: %s", db_->lastErrorMessage().c_str());
  }
  close();
  return false;
}

int TFResultSet::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string TFResultSet::columnName(int index) const {
  const char* n = stmt_ ? sqlite3_column_name(stmt_, index) : nullptr;
  return n ? n : "";
}

base::Value TFResultSet::objectForColumn(int index) const {
  if (!stmt_ || index < 0 || index >= columnCount()) return base::Value();
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
      return base::Value(static_cast<long long>(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
      return base::Value(sqlite3_column_double(stmt_, index));
    case SQLITE_TEXT: {
      auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
      int n = sqlite3_column_bytes(stmt_, index);
      return base::Value(std::string(p ? p : "", static_cast<std::size_t>(n)));
    }
    case SQLITE_BLOB: {
      auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, index));
      int n = sqlite3_column_bytes(stmt_, index);
      base::Bytes bytes;
      if (p && n > 0) bytes.assign(p, p + n);
      return base::Value::data(std::move(bytes));
    }
    default:
      return base::Value();
  }
}

std::string_view TFResultSet::textForColumnIndex(int index) const {
  if (!stmt_ || index < 0 || index >= columnCount()) return {};
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  if (!p) return {};
  return std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
}

std::int64_t TFResultSet::longLongForColumnIndex(int index) const {
  if (!stmt_ || index < 0 || index >= columnCount()) return 0;
  return sqlite3_column_int64(stmt_, index);
}

int TFResultSet::columnIndex(std::string_view name) const {
  int n = columnCount();
  for (int i = 0; i < n; ++i) {
    const char* c = sqlite3_column_name(stmt_, i);
    if (c && sqlite3_strnicmp(c, std::string(name).c_str(), static_cast<int>(name.size()) + 1) == 0)
      return i;
  }
  return -1;
}

base::Value TFResultSet::objectForColumn(std::string_view name) const {
  return objectForColumn(columnIndex(name));
}

std::string TFResultSet::stringForColumn(std::string_view name) const {
  base::Value v = objectForColumn(name);
  return v.isPresent() ? v.stringValue() : std::string();
}

std::int64_t TFResultSet::longLongForColumn(std::string_view name) const {
  return objectForColumn(name).integerValue();
}

int TFResultSet::intForColumn(std::string_view name) const {
  return objectForColumn(name).intValue();
}

base::Value TFResultSet::resultDictionary() const {
  base::Value row = base::Value::dictionary();
  int n = columnCount();
  row.dictionaryRef()->reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    base::Value v = objectForColumn(i);
    if (v.isNil()) continue;
    const char* name = stmt_ ? sqlite3_column_name(stmt_, i) : nullptr;
    row.set(name ? std::string_view(name) : std::string_view(), std::move(v));
  }
  return row;
}
