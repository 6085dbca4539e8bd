// The receiver of an outbox task's outcome when no screen consumed it.
//
// The handler class that wrote a task is recorded by name (the task row's handler column,
// else the session's messageHandlerDic entry for the type); the outcome goes to a fresh
// object of that class, found through the class registry, so it survives a restart and the
// root screen needs to know no handler class.
#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class TaskOutcomeHandler : public base::Object {
  BASE_DECLARE_CLASS(TaskOutcomeHandler)

 public:
  virtual void sentTaskSuccessed(const base::Value& result, int type);
  virtual void sentTaskFailedwithData(const base::Value& result, int type);

  // Creates a fresh object of the class recorded for the outcome (`arg` holds the task row
  // under "key_task") and calls its success step (result 0) or failure step. False when no
  // class is recorded or the recorded one is unknown or not a TaskOutcomeHandler.
  static bool dispatchTaskOutcome(int type, int result, const base::Value& arg);
};
