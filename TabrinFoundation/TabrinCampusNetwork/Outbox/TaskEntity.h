// One outbox task while a handler builds it: the row of "_task" that a write becomes.
//
// States of "_task_status" (stored as decimal text; four digits, so text order is number order):
//   1000 ready, 1001 taken, 1002 done, 1003 to retry (no answer), 1004 failed.
//
// Besides the columns every task has, a task names the registered class of the handler that
// takes its outcome ("_task_handler"), so the outcome reaches the right handler after a
// restart and two handler classes writing the same type each get their own results.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class TaskEntity : public base::Object {
 public:
  static constexpr int kStatusReady = 1000;
  static constexpr int kStatusTaken = 1001;
  static constexpr int kStatusDone = 1002;
  static constexpr int kStatusRetry = 1003;
  static constexpr int kStatusFailed = 1004;

  static constexpr const char* kTable = "_task";
  static constexpr const char* kColId = "_task_id";
  static constexpr const char* kColType = "_task_type";
  static constexpr const char* kColStatus = "_task_status";
  static constexpr const char* kColTableName = "_task_table_name";
  static constexpr const char* kColArgument = "_task_argument";
  static constexpr const char* kColUserId = "_task_userId";
  static constexpr const char* kColHandler = "_task_handler";

  std::string taskId;
  std::string type;
  std::string status;
  std::string tableName;
  std::string userId;
  std::string argument;
  // Registered class name of the outcome handler ("" when none).
  std::string handlerClass;

  // A new dictionary with one entry per field that is set (unset fields are stored NULL).
  static base::Value generateTaskDic(const TaskEntity& task);
};
