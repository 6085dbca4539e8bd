#include "TabrinData/MessageHandle/ResourceHandle/PMSMSHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(PMSMSHandler, ResourceHandler)

PMSMSHandler::PMSMSHandler() : messageDao(std::make_shared<BaseDAO>(kTableName)) {
  setCommand("POST");
  setUrl(ApiURL::user("/sms"));
}

PMSMSHandler::~PMSMSHandler() = default;

void PMSMSHandler::handleCommonResource(base::Value resource, int type) {
  auto message = resource.objectAs<MessageInfo>();
  if (!message) return;
  if (OutboxURLGuard::refuses(*this, type)) return;
  if (message->pmFlag > 0) setUrl(url() + base::format("?flag=%d", message->pmFlag));
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void PMSMSHandler::generateDic(const base::Value& resource) {
  setResourceDic(MessageInfo::generateMessageInfoDictionary(resource.objectAs<MessageInfo>()));
}

void PMSMSHandler::saveToDataBase(const base::Value&, int) {
  messageDao->save(resourceDic(), kRowSavedType, false);
}

base::Value PMSMSHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(GenerateJson::generatePersonalMessageJson(resource.objectAs<MessageInfo>()));
}

void PMSMSHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  if (auto message = resource.objectAs<MessageInfo>()) task.taskId = message->messageId;
  task.tableName = kTableName;
}

void PMSMSHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result["status"].isPresent() || result["status"].intValue() != 0) return;
  const std::string taskId = getTaskId(result);
  if (taskId.empty()) return;
  auto ids = result.valueForKeyPath("recordidlist.idList").arrayRef();
  const base::Value entry = ids && !ids->empty() ? ids->lastObject() : base::Value();
  base::Value update;
  if (!entry["status"].isPresent() || entry["status"].intValue() != 0) {
    update = base::Value::dictionary({{"_personal_messages_status", "201"}});
  } else {
    update = base::Value::dictionary({{"_personal_messages_message", entry["server"]},
                                      {"_personal_messages_time", entry["time"]},
                                      {"_personal_messages_status", "0"}});
  }
  messageDao->updateByPrimeKeyValue(update, taskId, kRowSavedType, false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<PMSMSHandler>(kTaskMsgSmsInvite),
}));

}  // namespace
