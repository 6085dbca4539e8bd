/*
 * Queues the server delete of one conquest task and brings the local table in line with the
 * answer. The outbox callbacks look up the partner id and refresh type by the request URL in the
 * result. A success passes the refresh type on to the table delete, while a failure announces it
 * directly.
 */
#include "UI/MasterDisciple/Handlers/TaskUserDeleteHandler.h"

#include <algorithm>

#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/MasterDisciple/DAO/TaskUserDAO.h"

BASE_REGISTER_CLASS(TaskUserDeleteHandler, DeleteResourceHandler)

namespace {

std::string requestURLOf(const base::Value& result) { return result["VxUploadModule_url"].stringValue(); }

// The user who queued the delete (kept with the task), else the one signed in now.
std::string ownerOf(const base::Value& result) {
  // The account may change while the task waits in the outbox, and using the signed-in id alone
  // could then delete the new user's task with the same partner.
  const std::string queuedBy = result["key_task"][TaskEntity::kColUserId].stringValue();
  return queuedBy.empty() ? CampusSingleton::signedInUserID() : queuedBy;
}

}  // namespace

TaskUserDeleteHandler::TaskUserDeleteHandler() = default;
TaskUserDeleteHandler::~TaskUserDeleteHandler() = default;

// The empty check is needed because all_of is true for an empty range. "123" passes, "" and "12a"
// do not.
bool TaskUserDeleteHandler::isPlainUserId(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void TaskUserDeleteHandler::deleteTask(const std::string& objId, int type, int refreshType) {
  // The id becomes a path segment, "123" giving "/task/1/123", so a slash or other character would
  // change the address. A refused id announces neither type.
  if (!isPlainUserId(objId)) {
    TLOG_WARN("task delete refused for the partner id %@", objId);
    return;
  }
  auto handler = base::make<TaskUserDeleteHandler>();
  handler->initWithTableName(TaskUserDAO::kTableName, base::Value(objId), refreshType,
                             ApiURL::user("/task/1/%@", {objId}));
  handler->handleCommonResource(base::Value(objId), type);
}

void TaskUserDeleteHandler::sentTaskSuccessed(const base::Value& result, int) {
  const auto pair = pairForURL(requestURLOf(result));
  if (!pair) return;
  // The refresh type travels with the queued delete, since announcing it here could let a page
  // re-read the row before it is gone.
  std::make_shared<TaskUserDAO>()->deleteTaskOfPartner(pair->resourceId, ownerOf(result), pair->refreshType);
}

void TaskUserDeleteHandler::sentTaskFailedwithData(const base::Value& result, int type) {
  TLOG_WARN("send task Failed . messagetype:%d", type);
  const auto pair = pairForURL(requestURLOf(result));
  if (pair && pair->refreshType != 0) Global::sendMessageToControllers(pair->refreshType, 0, base::Value());
}
