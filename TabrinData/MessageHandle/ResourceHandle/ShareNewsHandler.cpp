#include "TabrinData/MessageHandle/ResourceHandle/ShareNewsHandler.h"

#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"

BASE_REGISTER_CLASS(ShareNewsHandler, ResourceHandler)

ShareNewsHandler::ShareNewsHandler() { setCommand("POST"); }

void ShareNewsHandler::initWithRequestURL(const base::Value& url) {
  setUrl(url.isString() ? url.string() : std::string());
}

void ShareNewsHandler::handleCommonResource(base::Value resource, int type) {
  if (OutboxURLGuard::refuses(*this, type)) return;
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

base::Value ShareNewsHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}
