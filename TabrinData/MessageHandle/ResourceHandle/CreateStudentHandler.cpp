/*
 * Queues one upload task for the student profile. The base class fills the task, the body comes
 * from generateJson, and the avatar's local path goes along as the single file.
 */
#include "TabrinData/MessageHandle/ResourceHandle/CreateStudentHandler.h"

#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(CreateStudentHandler, ResourceHandler)

CreateStudentHandler::CreateStudentHandler() {
  setUrl(ApiURL::user("/campus/student"));
  setCommand("POST");
}

void CreateStudentHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  // The base runs first, so the table name set below is the one that stays on the task.
  ResourceHandler::setTask(task, resource, type);
  task.tableName = "_student";
}

base::Value CreateStudentHandler::generateJson(const base::Value& resource) {
  // When the session holds no profile dictionary, an empty one stands in, so the body is built
  // from the given fields alone.
  const base::Value profile = campusSingleton->basicInfoDic().copy();
  return base::Value(GenerateJson::generateCreateStudentJson(
      GenerateJson::generateModifyStudentDic(resource, profile.isDictionary() ? profile : base::Value::dictionary())));
}

void CreateStudentHandler::handleCommonResource(base::Value resource, int type) {
  TaskEntity task;
  setTask(task, resource, type);
  writeSingleUploadTask(task, generateJson(resource).stringValue(),
                        resource["basicInfAvtarURL"].stringValue(), type);
}
