#include "TabrinData/MessageHandle/ResourceHandle/RegisterHandler.h"

#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(RegisterHandler, ResourceHandler)

RegisterHandler::RegisterHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
}

void RegisterHandler::initWithType(int kind) {
  if (kind == kOldUser) setUrl(UpLoadResource::apiBase() + "/user/mobile");
  if (kind == kNewUser) setUrl(UpLoadResource::apiBase() + "/register");
}

void RegisterHandler::initWithURL(const std::string& url) { setUrl(url); }

base::Value RegisterHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}
