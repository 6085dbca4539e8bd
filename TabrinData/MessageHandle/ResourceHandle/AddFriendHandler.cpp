#include "TabrinData/MessageHandle/ResourceHandle/AddFriendHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(AddFriendHandler, ResourceHandler)

AddFriendHandler::AddFriendHandler() { setCommand("POST"); }

void AddFriendHandler::initWithData(const std::string& friendId, int recommType) {
  setUrl(ApiURL::user("/friend/campus/%@?from=%@", {friendId, std::to_string(recommType)}));
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    // {"friendId", "recommType", "arg": the resource}
    MessageRoutes::handler<AddFriendHandler>(kTaskMsgAddRecommendedFriend, [](int type, const base::Value& arg) {
      auto handler = base::make<AddFriendHandler>();
      handler->initWithData(arg["friendId"].stringValue(), arg["recommType"].intValue());
      handler->handleCommonResource(arg["arg"], type);
    }),
}));

}  // namespace
