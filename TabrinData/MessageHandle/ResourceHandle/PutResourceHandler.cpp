#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/ResourceHandle/LocalTableChange.h"
#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(PutResourceHandler, ResourceHandler)

PutResourceHandler::PutResourceHandler() { setCommand("PUT"); }

void PutResourceHandler::initWithTableName(const std::string& tableName, const base::Value& where,
                                           const base::Value& values, int refreshType,
                                           const std::string& url) {
  tableName_ = tableName;
  setUrl(url);
  argument_ = LocalTableChange::make(LocalTableChange::kPutKeys, tableName, where, values, refreshType);
}

void PutResourceHandler::handleCommonResource(base::Value resource, int type) {
  if (OutboxURLGuard::refuses(*this, type)) return;
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void PutResourceHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = tableName_;
  task.argument = argument_;
}

base::Value PutResourceHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}

void PutResourceHandler::sentTaskSuccessed(const base::Value& result, int) {
  LocalTableChange::apply(LocalTableChange::kPutKeys, result, /*saveWithoutWhere=*/false);
}

void PutResourceHandler::writeMultipartTask(int type, const base::Value& body,
                                            const std::string& filePath) {
  campusSingleton->messageHandlerDic().set(base::format("%d", type), getClass()->name());
  TaskEntity task;
  setTask(task, base::Value(), type);
  task.handlerClass = getClass()->name();

  JobInfoEntity job;
  job.command = command();
  job.URL = url();
  job.json = base::Json::write(body);
  job.header = JobInfoEntity::kHeaderMultipart;
  job.setStatus(kRunnableJobStatus);
  job.fileURL = filePath;
  job.taskId = task.taskId;
  job.isMainJob = true;
  if (!taskDao->saveTaskWithJobs(TaskEntity::generateTaskDic(task),
                                 base::Value::array({JobInfoEntity::generateJobDic(job)}))) {
    TLOG_ERROR("outbox rows refused for task %@ (type %d)", task.taskId, type);
  }
}
