// One stored conquest task of the current user (a row of "_task_userInfo"): the task, its
// partner, its times and its completion state.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class TaskRow;

class TaskUser : public base::Object {
  BASE_DECLARE_CLASS(TaskUser)

 public:
  TaskUser();
  ~TaskUser() override;

  // The task's own columns; a missing or NULL column leaves its field empty.
  void convertTaskFromDB(const base::Value& row);
  // The same from a row however it is read.
  void convertTaskFromRow(const TaskRow& row);

  std::string taskUserId;
  std::string task_Id;
  std::string user_id;  // the owner: the current user
  std::string obj_id;   // the task partner's user id
  std::string time;
  std::string end_time;
  std::string update_time;
  int complete = 0;  // 0, 1 or 2
  bool disabled = false;
};
