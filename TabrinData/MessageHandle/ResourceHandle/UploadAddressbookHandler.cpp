#include "TabrinData/MessageHandle/ResourceHandle/UploadAddressbookHandler.h"

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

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

void UploadAddressbookHandler::sentTaskSuccessed(const base::Value&, int) {
  // What the address-book manager's success mark stores: the date of this upload.
  campusSingleton->saveCurrentUserData(base::Value::date(base::Clock::now()), kLastUploadDateKey);
}

void UploadAddressbookHandler::sentTaskFailedwithData(const base::Value&, int) {}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<UploadAddressbookHandler>(kTaskMsgUploadAddressBook, [](int type, const base::Value& arg) {
      auto handler = base::make<UploadAddressbookHandler>();
      handler->initWithChangeState(arg["change"].boolValue());
      handler->handleCommonResource(arg["persons"], type);
    }),
}));

}  // namespace
