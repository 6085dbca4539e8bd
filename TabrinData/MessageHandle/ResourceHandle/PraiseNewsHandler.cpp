#include "TabrinData/MessageHandle/ResourceHandle/PraiseNewsHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(PraiseNewsHandler, ResourceHandler)

PraiseNewsHandler::PraiseNewsHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
}

void PraiseNewsHandler::initWithRequestURL(const base::Value& url) {
  setUrl(url.isString() ? url.string() : std::string());
}

// ---- routes ----

namespace {

const MessageRoutes::Work praise = [](int type, const base::Value& arg) {
      auto handler = base::make<PraiseNewsHandler>();
      handler->initWithRequestURL(arg);
      handler->handleCommonResource(base::Value(), type);
    };

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<PraiseNewsHandler>(kTaskMsgPraiseNews, praise),
    MessageRoutes::handler<PraiseNewsHandler>(kTaskMsgPraiseNewsAgain, praise),
}));

}  // namespace
