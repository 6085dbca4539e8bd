#include "TabrinData/MessageHandle/ResourceHandle/ResetPwdHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"

BASE_REGISTER_CLASS(ResetPwdHandler, ResourceHandler)

ResetPwdHandler::ResetPwdHandler() {
  setUrl(ApiURL::make(kPath));
  setCommand("POST");
}

base::Value ResetPwdHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}

void ResetPwdHandler::sentTaskSuccessed(const base::Value& result, int) { clearJobBodies(result); }

void ResetPwdHandler::sentTaskFailedwithData(const base::Value& result, int) { clearJobBodies(result); }

void ResetPwdHandler::clearJobBodies(const base::Value& result) {
  const std::string taskId = getTaskId(result);
  if (taskId.empty() || !jobDao) return;
  base::Value match = base::Value::dictionary();
  match.set("task", taskId);
  jobDao->update("UPDATE _job SET _job_json = '' WHERE _job_task_id = :task", match, 0, false);
}

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<ResetPwdHandler>(kTaskMsgResetPassword, [](int type, const base::Value& arg) {
      base::make<ResetPwdHandler>()->handleCommonResource(arg, type);
    }),
}));

}  // namespace
