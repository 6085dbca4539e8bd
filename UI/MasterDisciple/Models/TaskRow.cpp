/*
 * Reads a task column by its enum value, from a row dictionary by name or from a statement by
 * position. For a statement, positionsIn is called first and its result serves every row of that
 * statement. A TaskRow keeps bare pointers, so the row, statement and positions must outlive it.
 */
#include "UI/MasterDisciple/Models/TaskRow.h"

#include <string>

#include "TabrinFoundation/Database/TFResultSet.h"

namespace {

// The enum value is the index into this array, so names and Column entries must stay in the same
// order.
constexpr const char* kNames[TaskRow::kColumnCount] = {
    "_task_userInfo_id",          "_task_userInfo_task_id",      "_task_userInfo_user_id",
    "_task_userInfo_obj_id",      "_task_userInfo_time",         "_task_userInfo_end_time",
    "_task_userInfo_update_time", "_task_userInfo_complete",     "_task_userInfo_disabled",
    "_task_userInfo_school_name", "_task_userInfo_depart_name",  "_task_userInfo_avatar",
    "_task_userInfo_name",        "_task_userInfo_sex",          "_task_userInfo_verify_state",
    "_task_userInfo_r_count",     "_task_userInfo_r_count_sys",  "_task_userInfo_u_count",
    "_task_userInfo_u_count_sys",
};

}  // namespace

TaskRow::Positions TaskRow::positionsIn(const TFResultSet& statement) {
  Positions positions;
  positions.fill(-1);
  const int count = statement.columnCount();
  for (int i = 0; i < count; ++i) {
    const std::string name = statement.columnName(i);
    for (int c = 0; c < kColumnCount; ++c) {
      // When the result holds a name twice, the first position is kept.
      if (positions[c] < 0 && name == kNames[c]) positions[c] = i;
    }
  }
  return positions;
}

base::Value TaskRow::operator[](Column column) const {
  if (statement_) return statement_->objectForColumn((*positions_)[column]);
  return (*row_)[kNames[column]];
}
