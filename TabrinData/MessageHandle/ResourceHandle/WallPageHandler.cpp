#include "TabrinData/MessageHandle/ResourceHandle/WallPageHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(WallPageHandler, ResourceHandler)

WallPageHandler::WallPageHandler() {
  setCommand("PUT");
  setUrl(base::format("%@/%@/campus/student/cover", UpLoadResource::apiBase(),
                      campusSingleton->currentUserID()));
}

base::Value WallPageHandler::uploadJob(const ResourceHandler& handler, const base::Value& json,
                                       const std::string& taskId, const std::string& filePath) {
  JobInfoEntity job;
  job.command = handler.command();
  job.URL = handler.url();
  job.json = base::format("%@", json);
  job.header = JobInfoEntity::kHeaderMultipart;
  job.setStatus(kRunnableJobStatus);
  job.isMainJob = true;
  job.fileURL = filePath;
  job.taskId = taskId;
  return JobInfoEntity::generateJobDic(job);
}

void WallPageHandler::writeUploadTask(ResourceHandler& handler, TaskEntity& task,
                                      const base::Value& json, const std::string& filePath,
                                      int type) {
  const std::string handlerClass = handler.getClass()->name();
  CampusSingleton::sharedInstance()->messageHandlerDic().set(base::format("%d", type), handlerClass);
  if (task.handlerClass.empty()) task.handlerClass = handlerClass;
  base::Value jobs = base::Value::array({uploadJob(handler, json, task.taskId, filePath)});
  // Task and job in one transaction: the runner never sees one without the other.
  if (!std::make_shared<TaskDAO>()->saveTaskWithJobs(TaskEntity::generateTaskDic(task), jobs)) {
    TLOG_ERROR("outbox rows refused for upload task %@ (type %d)", task.taskId, type);
  }
}

void WallPageHandler::handleCommonResource(base::Value resource, int type) {
  TLOG_INFO("Handle student Resource");
  TaskEntity task;
  setTask(task, resource, type);
  writeUploadTask(*this, task, generateJson(resource), resource.stringValue(), type);
}

void WallPageHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = kTaskTable;
}

base::Value WallPageHandler::generateJson(const base::Value&) {
  return base::Value(base::Json::write(base::Value::dictionary({{"file", "[%fd]"}, {"json", ""}})));
}
