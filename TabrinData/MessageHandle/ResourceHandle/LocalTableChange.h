// The local change a table write carries in its task row's argument, so that the result step,
// which runs on a fresh handler (possibly after a restart), can apply it once the server has
// accepted the write. A put and an update name their keys differently.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

class LocalTableChange {
 public:
  struct Keys {
    const char* where;
    const char* values;
    const char* refreshType;
  };
  static constexpr Keys kPutKeys{"arg_put_update_where", "arg_put_update_values", "arg_put_refresh_type"};
  static constexpr Keys kUpdateKeys{"arg_update_where", "arg_update_values", "arg_refresh_type"};

  LocalTableChange() = delete;

  // The JSON text of the change; "" when the table name or the values are missing.
  static std::string make(const Keys& keys, const std::string& tableName, const base::Value& where,
                          const base::Value& values, int refreshType);
  // Applies the change of a result dictionary ("key_task" -> table name and argument) through
  // a table object of that table, without waiting. With a where (a dictionary, or a single
  // value matched against the primary key) the selected rows are updated; without one, the
  // values are saved as one row when `saveWithoutWhere`, otherwise nothing changes. An empty
  // where never selects every row. False when nothing was applied.
  static bool apply(const Keys& keys, const base::Value& result, bool saveWithoutWhere);
};
