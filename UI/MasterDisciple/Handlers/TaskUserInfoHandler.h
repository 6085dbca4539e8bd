// Turns a journey-list reply into "_task_userInfo" rows and stored rows back into task
// records. A first page of a completion state first clears the current user's rows of that
// state, so tasks the server no longer lists there go; a further page only adds (a task that
// comes twice is kept once: rows replace each other by their id).
//
// A fresh handler serves one message and is let go after the call.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class TaskUserDAO;

class TaskUserInfoHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(TaskUserInfoHandler)

 public:
  TaskUserInfoHandler();
  ~TaskUserInfoHandler() override;

  // Without clearing: the rows are added (a further page).
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // The reply's rows saved with `type`; with `refresh` the current user's rows of the state
  // `compelete` are deleted first. Both steps announce `type` (the save also for no rows).
  void saveResultFromDic(const base::Value& dic, int type, bool refresh, const std::string& compelete);
  // The current user's tasks of that completion state that are not disabled, oldest first, as
  // DMTaskUserInfo records (an array, empty when none).
  base::Value getTaskUserInfoWith(const std::string& compelete);

  // The "pm" value of every listed task that has one, in list order.
  static base::Value taskMessagesOf(const base::Value& reply);

  const std::shared_ptr<TaskUserDAO>& taskDAO() const { return taskDAO_; }

 private:
  std::shared_ptr<TaskUserDAO> taskDAO_;
};
