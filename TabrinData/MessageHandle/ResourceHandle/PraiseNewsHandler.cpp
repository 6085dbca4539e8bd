#include "TabrinData/MessageHandle/ResourceHandle/PraiseNewsHandler.h"

#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"

BASE_REGISTER_CLASS(PraiseNewsHandler, ResourceHandler)

PraiseNewsHandler::PraiseNewsHandler() { setCommand("POST"); }

void PraiseNewsHandler::initWithRequestURL(const base::Value& url) {
  setUrl(url.isString() ? url.string() : std::string());
}

void PraiseNewsHandler::handleCommonResource(base::Value resource, int type) {
  if (OutboxURLGuard::refuses(*this, type)) return;
  ResourceHandler::handleCommonResource(std::move(resource), type);
}
