// Start-up steps for a table whose primary key grew: a file made under the older key keeps its
// rows when the table is made again under the new one.
#pragma once

#include <string>

class TFDatabase;

namespace tablekey {

// Whether `table` exists, and whether `column` is part of its primary key.
struct Live {
  bool exists = false;
  bool columnInKey = false;
};
Live live(TFDatabase& db, const std::string& table, const std::string& column);

// Makes `table` with `createSQL` when missing. A table that exists without `keyColumn` in its
// key is rebuilt with `createSQL` and its rows of `columns` (a comma-separated list) carried
// over; the rows were unique under the older, narrower key, so none collides. True when the
// table is there afterwards with `keyColumn` in its key.
bool ensure(TFDatabase& db, const std::string& table, const char* createSQL, const std::string& keyColumn,
            const char* columns);

}  // namespace tablekey
