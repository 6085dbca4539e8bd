#include "TabrinData/MessageHandle/ResourceHandle/ShareNewsHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"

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

// ---- routes ----

namespace {

// News and post shares: [URL, ..., resource]; a shorter argument does nothing.
const MessageRoutes::Work share = [](int type, const base::Value& arg) {
  if (!arg.isArray() || arg.count() < 2) return;
  auto handler = base::make<ShareNewsHandler>();
  handler->initWithRequestURL(arg[0]);
  handler->handleCommonResource(arg[arg.count() - 1], type);
};

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<ShareNewsHandler>(kTaskMsgShareNewsToPersonalSpace, share),
    MessageRoutes::handler<ShareNewsHandler>(kTaskMsgShareNewsToCampusSpace, share),
    MessageRoutes::handler<ShareNewsHandler>(kTaskMsgShareToCampusSpace, share),
    MessageRoutes::handler<ShareNewsHandler>(kTaskMsgShareToPersonalSpace, share),
    MessageRoutes::handler<ShareNewsHandler>(kTaskMsgShareNews348, share),
}));

}  // namespace
