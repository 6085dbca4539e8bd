#include "TabrinData/MessageHandle/ResourceHandle/SupportHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"

BASE_REGISTER_CLASS(SupportHandler, ResourceHandler)

SupportHandler::SupportHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
  setUrl(ApiURL::user("/support"));
}

base::Value SupportHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(base::Value::dictionary({{"file", ""}, {"json", resource}}));
}

void SupportHandler::generateMainJob(base::Value jobList, const base::Value& json, TaskEntity& task,
                                     const base::Value& resource) {
  ResourceHandler::generateMainJob(jobList, json, task, resource);
  if (jobList.count() > 0) {
    jobList[jobList.count() - 1].set(JobInfoEntity::kColHeader, JobInfoEntity::kHeaderMultipart);
  }
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<SupportHandler>(kTaskMsgSupport),
}));

}  // namespace
