/*
 * Turns the local path of a picture into one outbox task with a single multipart PUT job. The
 * constructor fixes command and URL, which the base class reads when it builds the job row. The
 * route registered at the bottom ties the message type to this handler.
 */
#include "TabrinData/MessageHandle/ResourceHandle/WallPageHandler.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(WallPageHandler, ResourceHandler)

WallPageHandler::WallPageHandler() {
  setCommand("PUT");
  setUrl(ApiURL::user("/campus/student/cover"));
}

void WallPageHandler::handleCommonResource(base::Value resource, int type) {
  TLOG_INFO("Handle student Resource");
  TaskEntity task;
  // Must run before the upload is written: the job row copies the task key that the base setTask()
  // creates.
  setTask(task, resource, type);
  writeSingleUploadTask(task, generateJson(resource).stringValue(), resource.stringValue(), type);
}

void WallPageHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = kTaskTable;
}

base::Value WallPageHandler::generateJson(const base::Value&) {
  return base::Value(base::Json::write(base::Value::dictionary({{"file", "[%fd]"}, {"json", ""}})));
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<WallPageHandler>(kTaskMsgUploadWallPage),
}));

}  // namespace
