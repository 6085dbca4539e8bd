/*
 * Marks the unread personal messages of one party as read, in the local table and, through a PUT
 * on the "/pm" URL, on the server. The rows found by getPMByOtherId have the shape the write steps
 * expect: an array whose "_personal_messages_message" ids drive the local update.
 */
#include "UI/PersonalMessage/Handlers/UpdatePersonalMessageHandler.h"

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(UpdatePersonalMessageHandler, ResourceHandler)

UpdatePersonalMessageHandler::UpdatePersonalMessageHandler()
    : pmDao(std::make_shared<PersonalMessageDAO>()) {
  setCommand("PUT");
  setUrl(ApiURL::user("/pm"));
}

UpdatePersonalMessageHandler::~UpdatePersonalMessageHandler() = default;

base::Value UpdatePersonalMessageHandler::getPMByOtherId(const std::string& otherId) {
  return pmDao->search(
      base::Value::dictionary({{"_personal_messages_other", base::Value(otherId)},
                               {"_personal_messages_userId", base::Value(campusSingleton->currentUserID())},
                               {"_personal_messages_read", base::Value("false")}}),
      0, true);
}

// A nil or a single dictionary stops here as well, so the base class's steps start only with a
// non-empty array.
void UpdatePersonalMessageHandler::handleCommonResource(base::Value resource, int type) {
  if (!resource.isArray() || resource.count() == 0) return;  // nothing unread: nothing to say
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void UpdatePersonalMessageHandler::saveToDataBase(const base::Value& resource, int) {
  auto rows = resource.arrayRef();
  if (!rows) return;
  const std::string user = campusSingleton->currentUserID();
  for (const auto& row : *rows) {
    const base::Value id = row["_personal_messages_message"];
    // A row without an id has no key to update by; the rest still go through.
    if (!id.isPresent()) continue;
    // The key pairs the id with the current user, so another account's row of the same message
    // keeps its state.
    pmDao->updateByPrimeKeyValue(
        base::Value::dictionary({{"_personal_messages_read", base::Value("true")}}),
        base::Value::dictionary({{"_personal_messages_message", id},
                                 {"_personal_messages_userId", base::Value(user)}}),
        0, false);
  }
}

// saveToDataBase changes the table and not `resource`, so the body doesn't depend on which of the
// two runs first.
base::Value UpdatePersonalMessageHandler::generateJson(const base::Value& resource) {
  return base::Value(base::Json::write(GenerateJson::generateUpdatePMJson(resource)));
}
