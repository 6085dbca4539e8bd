#include "TabrinData/MessageHandle/ResourceHandle/TableChangeHandler.h"

#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_ABSTRACT_CLASS(TableChangeHandler, ResourceHandler)

TableChangeHandler::TableChangeHandler(const char* command, const LocalTableChange::Keys& keys,
                                       bool saveWithoutWhere)
    : keys_(keys), saveWithoutWhere_(saveWithoutWhere) {
  setCommand(command);
  setRefusesWithoutURL(true);
}

void TableChangeHandler::initWithTableName(const std::string& tableName, const base::Value& where,
                                           const base::Value& values, int refreshType,
                                           const std::string& url) {
  tableName_ = tableName;
  setUrl(url);
  argument_ = LocalTableChange::make(keys_, tableName, where, values, refreshType);
}

void TableChangeHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = tableName_;
  task.argument = argument_;
}

base::Value TableChangeHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}

void TableChangeHandler::sentTaskSuccessed(const base::Value& result, int) {
  LocalTableChange::apply(keys_, result, saveWithoutWhere_);
}
