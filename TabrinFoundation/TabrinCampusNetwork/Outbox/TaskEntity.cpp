/*
 * Turns a task into the column dictionary of its row, leaving out each empty field, so an empty
 * string and an unset field give the same row.
 */
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

base::Value TaskEntity::generateTaskDic(const TaskEntity& task) {
  base::Value dic = base::Value::dictionary();
  auto put = [&dic](const char* key, const std::string& value) {
    if (!value.empty()) dic.set(key, value);
  };
  put(kColId, task.taskId);
  put(kColType, task.type);
  put(kColStatus, task.status);
  put(kColTableName, task.tableName);
  put(kColUserId, task.userId);
  put(kColArgument, task.argument);
  put(kColHandler, task.handlerClass);
  return dic;
}
