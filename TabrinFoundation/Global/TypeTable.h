// A process-wide table of rows keyed by message type, filled from static initialisers (each
// feature's .cpp adds its rows) and read later: the dispatcher's routes and the root screen's
// result rules are such tables. A type has at most one row: a second row for a type is
// refused (logged, counted) and the first one stays. Rows are never removed, so a found row
// stays valid.
//
//   struct Row { int type; ... };
//   using Rows = TypeTable<Row>;          // one table per Row type
//   Rows::add({row1, row2}, "route");     // "route" names the row kind in the log line
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <mutex>
#include <vector>

#include "Platform/Base/Logging.h"

template <class Row>
class TypeTable {
 public:
  TypeTable() = delete;

  // `rows`: any range of rows (an initializer list, a vector).
  template <class Rows>
  static void add(const Rows& rows, const char* kind) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Row& row : rows) {
      if (!r.rows.emplace(row.type, row).second) {
        ++r.refused;
        TLOG_ERROR("message type %d has a %s already; the second one is refused", row.type, kind);
      }
    }
  }
  static const Row* find(int type) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.rows.find(type);
    return it == r.rows.end() ? nullptr : &it->second;
  }
  // Every row, in type order.
  static std::vector<Row> rows() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<Row> out;
    out.reserve(r.rows.size());
    for (const auto& entry : r.rows) out.push_back(entry.second);
    return out;
  }
  static std::size_t refusedCount() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.refused;
  }

 private:
  struct Registry {
    std::mutex mutex;
    std::map<int, Row> rows;
    std::size_t refused = 0;
  };
  static Registry& registry() {
    static Registry* r = new Registry();  // rows are added from static initialisers
    return *r;
  }
};
