// The limit side of the figures that compare a screen's read of the store with SQLite at its
// best: prepared statements over the same database file, reset and stepped each repetition,
// reading every column of every row.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "TabrinFoundation/Database/DataBaseManager.h"

namespace bench {

// One statement of a limit and the rows it must give.
struct UserStatement {
  std::string sql;
  int expectedRows;
  // Further named parameters and their texts, bound with ":user".
  std::vector<std::pair<std::string, std::string>> binds = {};
};

// Runs the statements one after the other in each repetition, ":user" bound to `user`; the
// repetition fails unless each gives its rows.
inline void runUserStatements(benchmark::State& state, const std::vector<UserStatement>& statements,
                              const char* user) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DataBaseManager::sharedInstance()->databasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<sqlite3_stmt*> prepared;
  for (const auto& statement : statements) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, statement.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(db));
      for (auto* p : prepared) sqlite3_finalize(p);
      sqlite3_close(db);
      return;
    }
    prepared.push_back(stmt);
  }
  std::vector<int> rows(prepared.size(), 0);
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
      sqlite3_stmt* stmt = prepared[i];
      sqlite3_reset(stmt);
      sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, ":user"), user, -1, SQLITE_STATIC);
      for (const auto& [name, value] : statements[i].binds)
        sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, name.c_str()), value.c_str(), -1, SQLITE_STATIC);
      rows[i] = 0;
      const int columns = sqlite3_column_count(stmt);
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
          if (sqlite3_column_text(stmt, c)) bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
        ++rows[i];
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
  for (auto* p : prepared) sqlite3_finalize(p);
  sqlite3_close(db);
  for (std::size_t i = 0; i < prepared.size(); ++i) {
    if (rows[i] != statements[i].expectedRows) {
      state.SkipWithError("a statement did not give the rows expected");
      return;
    }
  }
}

// Runs `sql` with ":user" bound to `user`; the repetition fails unless it gives `expectedRows`.
inline void runUserStatement(benchmark::State& state, const std::string& sql, const char* user, int expectedRows) {
  runUserStatements(state, {{sql, expectedRows}}, user);
}

}  // namespace bench
