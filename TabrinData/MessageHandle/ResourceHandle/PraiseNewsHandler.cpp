#include "TabrinData/MessageHandle/ResourceHandle/PraiseNewsHandler.h"


BASE_REGISTER_CLASS(PraiseNewsHandler, ResourceHandler)

PraiseNewsHandler::PraiseNewsHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
}

void PraiseNewsHandler::initWithRequestURL(const base::Value& url) {
  setUrl(url.isString() ? url.string() : std::string());
}

