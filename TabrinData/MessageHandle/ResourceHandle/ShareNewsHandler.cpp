#include "TabrinData/MessageHandle/ResourceHandle/ShareNewsHandler.h"

#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"

BASE_REGISTER_CLASS(ShareNewsHandler, ResourceHandler)

ShareNewsHandler::ShareNewsHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
}

void ShareNewsHandler::initWithRequestURL(const base::Value& url) {
  setUrl(url.isString() ? url.string() : std::string());
}

base::Value ShareNewsHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}
