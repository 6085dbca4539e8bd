// The map of the live schema: table name to its column names in declaration order, plus the
// comma-joined forms the generic table access builds its statements from. Filled from the
// open database at start-up; an entry is replaced when its table is mapped again and never
// removed. Thread-safe.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DatabaseTablesSingleton : public base::Object {
 public:
  // Waits while the database is being opened in the background (DataBaseManager).
  static std::shared_ptr<DatabaseTablesSingleton> sharedInstance();
  // Forgets the shared map (each test opens its own database).
  static void releaseInstance();

  // Enters the table's columns (at least one; an empty list is ignored).
  void setMap(const std::string& table, const base::Value& columns);

  // Copies of the three maps (dictionaries keyed by table name): the column arrays, the
  // comma-joined names and the colon-prefixed comma-joined names.
  base::Value TablesMap() const;
  base::Value TablesInsertSQLMap() const;
  base::Value TablesInsertDicMap() const;

  // The table's column names (empty when the table is not mapped).
  std::vector<std::string> columnsOf(std::string_view table) const;
  bool hasColumn(std::string_view table, std::string_view column) const;

 private:
  mutable std::mutex mutex_;
  base::Value tablesMap_ = base::Value::dictionary();
  base::Value insertSQLMap_ = base::Value::dictionary();
  base::Value insertDicMap_ = base::Value::dictionary();
};
