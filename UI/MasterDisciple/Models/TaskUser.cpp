#include "UI/MasterDisciple/Models/TaskUser.h"

BASE_REGISTER_CLASS(TaskUser, base::Object)

namespace {

std::string textOf(const base::Value& value) { return value.isPresent() ? value.stringValue() : std::string(); }

}  // namespace

TaskUser::TaskUser() = default;
TaskUser::~TaskUser() = default;

void TaskUser::convertTaskFromDB(const base::Value& row) {
  if (!row.isDictionary()) return;
  taskUserId = textOf(row["_task_userInfo_id"]);
  task_Id = textOf(row["_task_userInfo_task_id"]);
  user_id = textOf(row["_task_userInfo_user_id"]);
  obj_id = textOf(row["_task_userInfo_obj_id"]);
  time = textOf(row["_task_userInfo_time"]);
  end_time = textOf(row["_task_userInfo_end_time"]);
  update_time = textOf(row["_task_userInfo_update_time"]);
  complete = row["_task_userInfo_complete"].intValue();
  disabled = row["_task_userInfo_disabled"].boolValue();
}
