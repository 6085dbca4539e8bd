// The limit side of the figures that compare a screen's read of the store with SQLite at its
// best: one prepared statement over the same database file, reset and stepped each repetition,
// reading every column of every row.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>
#include <string>

#include "TabrinFoundation/Database/DataBaseManager.h"

namespace bench {

// Runs `sql` with ":user" bound to `user`; the repetition fails unless it gives `expectedRows`.
inline void runUserStatement(benchmark::State& state, const std::string& sql, const char* user, int expectedRows) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  int rows = 0;
  for (auto _ : state) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, ":user"), user, -1, SQLITE_STATIC);
    rows = 0;
    const int columns = sqlite3_column_count(stmt);
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_text(stmt, c)) bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
      }
      ++rows;
    }
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (rows != expectedRows) state.SkipWithError("the statement did not give the rows expected");
}

}  // namespace bench
