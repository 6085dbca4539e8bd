/*
 * Sends a request to join a group: the route puts the group id into the URL and passes the message
 * text to handleCommonResource, for which generateJson supplies the body.
 */
#include "TabrinData/MessageHandle/ResourceHandle/EnterGroupHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(EnterGroupHandler, ResourceHandler)

EnterGroupHandler::EnterGroupHandler() { setCommand("POST"); }

// Must run before handleCommonResource, because generateJson does not set a URL.
void EnterGroupHandler::initWithGroupId(const std::string& groupId) {
  setUrl(ApiURL::user("/enterprise/1/group/%@/request", {groupId}));
}

base::Value EnterGroupHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(base::Value::dictionary({{"message", resource.stringValue()}}));
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    // [group id, message]
    MessageRoutes::handler<EnterGroupHandler>(kTaskMsgRequestEnterGroup, [](int type, const base::Value& arg) {
      // An empty array stops here, before arg[0] is read and before count() - 1 could go below
      // zero.
      if (!arg.isArray() || arg.count() == 0) return;
      auto handler = base::make<EnterGroupHandler>();
      handler->initWithGroupId(arg[0].stringValue());
      handler->handleCommonResource(arg[arg.count() - 1], type);
    }),
}));

}  // namespace
