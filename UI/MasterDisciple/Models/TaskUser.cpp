/*
 * Copies the task's own columns from a stored row into the record's fields; DMTaskUserInfo runs
 * the same step before it adds the profile.
 */
#include "UI/MasterDisciple/Models/TaskUser.h"

#include "UI/MasterDisciple/Models/TaskRow.h"

BASE_REGISTER_CLASS(TaskUser, base::Object)

TaskUser::TaskUser() = default;
TaskUser::~TaskUser() = default;

void TaskUser::convertTaskFromDB(const base::Value& row) {
  if (!row.isDictionary()) return;
  convertTaskFromRow(TaskRow(row));
}

void TaskUser::convertTaskFromRow(const TaskRow& row) {
  taskUserId = row[TaskRow::kId].stringValue();
  task_Id = row[TaskRow::kTaskId].stringValue();
  user_id = row[TaskRow::kUserId].stringValue();
  obj_id = row[TaskRow::kObjId].stringValue();
  // The times stay as stored text; GrabPersonCell turns `time` and `update_time` into a clock time
  // when it shows them.
  time = row[TaskRow::kTime].stringValue();
  end_time = row[TaskRow::kEndTime].stringValue();
  update_time = row[TaskRow::kUpdateTime].stringValue();
  complete = row[TaskRow::kComplete].intValue();
  disabled = row[TaskRow::kDisabled].boolValue();
}
