/*
 * Sends one POST that adds players to an activity. The route sets the URL from the argument's
 * activity id, then passes the same argument on as the resource, from which generateJson takes the
 * player list.
 */
#include "TabrinData/MessageHandle/ResourceHandle/ActivityMemberHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(ActivityMemberHandler, ResourceHandler)

ActivityMemberHandler::ActivityMemberHandler() { setCommand("POST"); }

void ActivityMemberHandler::initWithResourse(const base::Value& arg) {
  setUrl(ApiURL::user("/campus/activity/%@/player", {arg["activityID"].stringValue()}));
}

base::Value ActivityMemberHandler::generateJson(const base::Value& resource) {
  if (command() != "POST") return {};
  return generateMemberArrayJson(resource["playersList"]);
}

base::Value ActivityMemberHandler::generateMemberArrayJson(const base::Value& players) {
  // A playersList that is missing or not a list becomes an empty one, so the body keeps its shape:
  // [7, 9] gives {"ids": [7, 9]} and no list gives {"ids": []}.
  return RequestBody::jsonText(
      base::Value::dictionary({{"ids", players.isArray() ? players : base::Value::array()}}));
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<ActivityMemberHandler>(kTaskMsgAddActivityPlayers, [](int type, const base::Value& arg) {
      auto handler = base::make<ActivityMemberHandler>();
      handler->initWithResourse(arg);
      handler->handleCommonResource(arg, type);
    }),
}));

}  // namespace
