// The shared steps of the writes that publish a post (a DMSpace) through the outbox with a
// pending row keyed by the post's local id.
#pragma once

#include "Platform/Base/Value.h"

class TaskEntity;

class SpacePostWrite {
 public:
  SpacePostWrite() = delete;

  // The JSON text of the post's space-message body, or "cancel task" when the resource is not
  // a post.
  static base::Value body(const base::Value& resource);
  // Keys the task by the post's id (when it has one), so the outcome finds the pending row,
  // and names that row's table.
  static void keyTask(TaskEntity& task, const base::Value& resource, const char* tableName);
};
