#include "UI/MasterDisciple/Models/TaskUser.h"

BASE_REGISTER_CLASS(TaskUser, base::Object)

TaskUser::TaskUser() = default;
TaskUser::~TaskUser() = default;

void TaskUser::convertTaskFromDB(const base::Value& row) {
  if (!row.isDictionary()) return;
  taskUserId = row["_task_userInfo_id"].stringValue();
  task_Id = row["_task_userInfo_task_id"].stringValue();
  user_id = row["_task_userInfo_user_id"].stringValue();
  obj_id = row["_task_userInfo_obj_id"].stringValue();
  time = row["_task_userInfo_time"].stringValue();
  end_time = row["_task_userInfo_end_time"].stringValue();
  update_time = row["_task_userInfo_update_time"].stringValue();
  complete = row["_task_userInfo_complete"].intValue();
  disabled = row["_task_userInfo_disabled"].boolValue();
}
