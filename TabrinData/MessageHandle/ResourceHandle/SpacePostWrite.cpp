#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"

#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

base::Value SpacePostWrite::body(const base::Value& resource) {
  auto post = resource.objectAs<DMSpace>();
  if (!post) return base::Value(ResourceHandler::kCancelTask);
  return base::Value(base::Json::write(GenerateJson::generateSpaceMessageBaseJson(post)));
}

void SpacePostWrite::keyTask(TaskEntity& task, const base::Value& resource, const char* tableName) {
  if (auto post = resource.objectAs<DMSpace>(); post && !post->messageId.empty()) {
    task.taskId = post->messageId;
  }
  task.tableName = tableName;
}
