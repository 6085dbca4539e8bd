#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"

#include "TabrinData/MessageHandle/ResourceHandle/LocalTableChange.h"
#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(UpdateResourceHandler, ResourceHandler)

UpdateResourceHandler::UpdateResourceHandler() { setCommand("POST"); }

void UpdateResourceHandler::initWithTableName(const std::string& tableName,
                                              const base::Value& where, const base::Value& values,
                                              int refreshType, const std::string& url) {
  tableName_ = tableName;
  setUrl(url);
  argument_ = LocalTableChange::make(LocalTableChange::kUpdateKeys, tableName, where, values, refreshType);
}

void UpdateResourceHandler::handleCommonResource(base::Value resource, int type) {
  if (OutboxURLGuard::refuses(*this, type)) return;
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void UpdateResourceHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = tableName_;
  task.argument = argument_;
}

base::Value UpdateResourceHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}

void UpdateResourceHandler::sentTaskSuccessed(const base::Value& result, int) {
  LocalTableChange::apply(LocalTableChange::kUpdateKeys, result, /*saveWithoutWhere=*/true);
}
