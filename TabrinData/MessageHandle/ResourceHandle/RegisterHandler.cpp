#include "TabrinData/MessageHandle/ResourceHandle/RegisterHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(RegisterHandler, ResourceHandler)

RegisterHandler::RegisterHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
}

void RegisterHandler::initWithType(int kind) {
  if (kind == kOldUser) setUrl(ApiURL::make("/user/mobile"));
  if (kind == kNewUser) setUrl(ApiURL::make("/register"));
}

void RegisterHandler::initWithURL(const std::string& url) { setUrl(url); }

base::Value RegisterHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}

// ---- routes ----

namespace {

// Registration kinds: the argument's "type" says whether the account is new or old.
int registrationKind(const base::Value& arg) {
  const std::string kind = arg["type"].stringValue();
  return kind == "new" ? RegisterHandler::kNewUser : kind == "old" ? RegisterHandler::kOldUser : 0;
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<RegisterHandler>(kTaskMsgRegister, [](int type, const base::Value& arg) {
      auto handler = base::make<RegisterHandler>();
      handler->initWithType(registrationKind(arg));
      base::Value body = arg;
      if (body.isDictionary()) body.removeKey("type");
      handler->handleCommonResource(body, type);
    }),
    MessageRoutes::handler<RegisterHandler>(kTaskMsgRegisterNewUser, [](int type, const base::Value& arg) {
      auto handler = base::make<RegisterHandler>();
      handler->initWithType(RegisterHandler::kNewUser);
      handler->handleCommonResource(arg, type);
    }),
    MessageRoutes::handler<RegisterHandler>(kTaskMsgRegisterWithURL, [](int type, const base::Value& arg) {
      if (!arg.isArray() || arg.count() < 2) return;
      auto handler = base::make<RegisterHandler>();
      handler->initWithURL(arg[0].stringValue());
      handler->handleCommonResource(arg[1], type);
    }),
}));

}  // namespace
