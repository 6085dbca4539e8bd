// The deletes of personal-space rows (own and campus posts, comments, guest-book messages and
// their comments, topics): the general delete, except that a delete the server refuses puts
// the row back in the state it had before it was marked as deleting (kept with the task, so it
// survives a restart), reports the refresh type and tells the user, instead of leaving the row
// marked for good.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"

class SpaceDeleteHandler : public DeleteResourceHandler {
  BASE_DECLARE_CLASS(SpaceDeleteHandler)

 public:
  static constexpr const char* kFailedText = "删除失败，请稍后再试";

  // Reads the row's state before marking it as deleting.
  void saveToDataBase(const base::Value& resource, int type) override;
  // The row's key and earlier state travel as the task's argument.
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;

 private:
  std::string earlierStatus_;
};
