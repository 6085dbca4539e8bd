/*
 * Splits one message into a request: the route puts "friend_id" into the URL and sends the
 * remaining keys through handleCommonResource, where generateDic keeps them unchanged and
 * generateJson writes them as text.
 */
#include "TabrinData/MessageHandle/ResourceHandle/FindFriendHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(FindFriendHandler, ResourceHandler)

FindFriendHandler::FindFriendHandler() { setCommand("POST"); }

// Nothing else here sets the URL, so this call must come before handleCommonResource.
void FindFriendHandler::initWithData(const std::string& friendId) {
  setUrl(ApiURL::user("/friend/campus/search/%@", {friendId}));
}

void FindFriendHandler::generateDic(const base::Value& resource) { setResourceDic(resource); }

base::Value FindFriendHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    // {"friend_id": id, ...}: the id names the path, the rest is the body
    MessageRoutes::handler<FindFriendHandler>(kTaskMsgCampusFriendSearchPost, [](int type, const base::Value& arg) {
      auto handler = base::make<FindFriendHandler>();
      // The id is read before removeKey takes it out of the body, an order that holds even if body
      // and arg share their contents.
      handler->initWithData(arg["friend_id"].stringValue());
      base::Value body = arg;
      if (body.isDictionary()) body.removeKey("friend_id");
      handler->handleCommonResource(body, type);
    }),
}));

}  // namespace
