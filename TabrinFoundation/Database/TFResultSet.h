// The rows of one query on a TFDatabase, stepped one at a time.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"

struct sqlite3_stmt;
class TFDatabase;

class TFResultSet {
 public:
  TFResultSet(TFDatabase& db, sqlite3_stmt* stmt);
  ~TFResultSet();
  TFResultSet(const TFResultSet&) = delete;
  TFResultSet& operator=(const TFResultSet&) = delete;

  // Steps to the next row; false at the end or on error (the connection keeps the error).
  bool next();
  // The current row as a dictionary keyed by column name; NULL columns are omitted.
  base::Value resultDictionary() const;
  int columnCount() const;
  std::string columnName(int index) const;
  base::Value objectForColumn(int index) const;  // nil for NULL
  base::Value objectForColumn(std::string_view name) const;
  std::string stringForColumn(std::string_view name) const;
  std::int64_t longLongForColumn(std::string_view name) const;
  int intForColumn(std::string_view name) const;
  // By position, for a SELECT that names its columns: the value as text ("" for NULL), valid
  // until the next step; and as an integer (0 for NULL or a text that is no number).
  std::string_view textForColumnIndex(int index) const;
  std::int64_t longLongForColumnIndex(int index) const;
  void close();

 private:
  int columnIndex(std::string_view name) const;
  TFDatabase* db_;
  sqlite3_stmt* stmt_;
};
