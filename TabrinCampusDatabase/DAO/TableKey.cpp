/*
 * Widens a table's primary key while keeping its stored rows. ensure() inspects the live schema,
 * rebuilds a table whose key lacks the column, runs the create statement and inspects again, so
 * its answer rests on the schema found at the end.
 */
#include "TabrinCampusDatabase/DAO/TableKey.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/TFDatabase.h"

namespace tablekey {

Live live(TFDatabase& db, const std::string& table, const std::string& column) {
  Live out;
  if (auto info = db.queryRows(base::format("PRAGMA table_info(%@)", table)).arrayRef()) {
    for (const auto& entry : *info) {
      out.exists = true;
      // SQLite reports pk as 0 outside the key and as the 1-based position inside it, so the
      // second column of a key has 2.
      if (entry["name"].stringValue() == column && entry["pk"].intValue() > 0) out.columnInKey = true;
    }
  }
  return out;
}

namespace {

bool rebuild(TFDatabase& db, const std::string& table, const char* createSQL, const char* columns) {
  TLOG_INFO("%@: the key grows; the stored rows are carried over", table);
  const std::string before = table + "_before_key";
  // The && chain stops at the first failure. The old table must give up its name before createSQL
  // can make the new one, and it is dropped only after its rows are copied.
  const bool done = db.executeUpdate(base::format("DROP TABLE IF EXISTS %@", before)) &&
                    db.executeUpdate(base::format("ALTER TABLE %@ RENAME TO %@", table, before)) &&
                    db.executeUpdate(createSQL) &&
                    db.executeUpdate(base::format("INSERT OR REPLACE INTO %@(%s) SELECT %s FROM %@", table,
                                                  columns, columns, before)) &&
                    db.executeUpdate(base::format("DROP TABLE %@", before));
  if (!done) TLOG_ERROR("%@ schema: %@", table, db.lastErrorMessage());
  return done;
}

}  // namespace

bool ensure(TFDatabase& db, const std::string& table, const char* createSQL, const std::string& keyColumn,
            const char* columns) {
  const Live before = live(db, table, keyColumn);
  if (before.exists && !before.columnInKey && !rebuild(db, table, createSQL, columns)) return false;
  if (!db.executeUpdate(createSQL)) {
    TLOG_ERROR("%@ schema: %@", table, db.lastErrorMessage());
    return false;
  }
  return live(db, table, keyColumn).columnInKey;
}

}  // namespace tablekey
