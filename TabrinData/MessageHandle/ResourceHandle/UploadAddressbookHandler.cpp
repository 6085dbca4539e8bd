#include "TabrinData/MessageHandle/ResourceHandle/UploadAddressbookHandler.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/PersonalMessage/Models/AddressBookManager.h"

BASE_REGISTER_CLASS(UploadAddressbookHandler, ResourceHandler)

UploadAddressbookHandler::UploadAddressbookHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
}

void UploadAddressbookHandler::initWithChangeState(bool change) {
  setUrl(ApiURL::user("/invite/address_book?key=%@&change=%@",
                 {CampusSingleton::deviceUniqueIdentifier(), change ? "1" : "0"}));
}

base::Value UploadAddressbookHandler::generateJson(const base::Value& resource) {
  base::Value persons = base::Value::array();
  if (auto list = resource.arrayRef()) {
    for (const auto& person : *list) {
      const base::Value name = person["name"], mobile = person["mobile"];
      persons.append(base::Value::dictionary({{"name", name.isPresent() ? name.stringValue() : ""},
                                              {"mobile", mobile.isPresent() ? mobile.stringValue() : ""}}));
    }
  }
  return RequestBody::jsonText(base::Value::dictionary({{"addressBook", persons}}));
}

void UploadAddressbookHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  if (collected_ > 0) task.taskId = base::format("%@|%.3f", task.taskId, collected_);
}

void UploadAddressbookHandler::sentTaskSuccessed(const base::Value& result, int) {
  const std::string taskId = getTaskId(result);
  const auto bar = taskId.rfind('|');
  const double collected = bar == std::string::npos ? 0 : base::Value(taskId.substr(bar + 1)).doubleValue();
  AddressBookManager::markUploadSuccess(collected > 0 ? collected : base::Clock::now());
}

void UploadAddressbookHandler::sentTaskFailedwithData(const base::Value&, int) {}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<UploadAddressbookHandler>(kTaskMsgUploadAddressBook, [](int type, const base::Value& arg) {
      auto handler = base::make<UploadAddressbookHandler>();
      handler->initWithChangeState(arg["change"].boolValue());
      if (arg["collected"].isDate()) handler->setCollectedDate(arg["collected"].dateValue());
      handler->handleCommonResource(arg["persons"], type);
    }),
}));

}  // namespace
