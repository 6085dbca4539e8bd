// The delete of one conquest task: DELETE "/<user>/task/1/<partner>" through the outbox. The
// task is named by its partner, not by the row's key, so a confirmed delete removes the row of
// that partner and that user (bound values) whatever its id; a refused one keeps the row. When
// the outbox is done with the task, whichever way it went, the refresh type is announced.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"

class TaskUserDeleteHandler : public DeleteResourceHandler {
  BASE_DECLARE_CLASS(TaskUserDeleteHandler)

 public:
  TaskUserDeleteHandler();
  ~TaskUserDeleteHandler() override;

  // Queues the delete of the current user's task with `objId`; the server's answer comes back
  // as `type`, then `refreshType`. An id that is not plain digits sends nothing.
  static void deleteTask(const std::string& objId, int type, int refreshType);
  // True for a non-empty text of ASCII digits only.
  static bool isPlainUserId(const std::string& id);

  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;
};
