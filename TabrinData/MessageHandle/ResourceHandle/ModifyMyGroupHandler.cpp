#include "TabrinData/MessageHandle/ResourceHandle/ModifyMyGroupHandler.h"

#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(ModifyMyGroupHandler, MyGroupHandler)

void ModifyMyGroupHandler::initWithGroupId(const std::string& groupId) {
  setCommand("PUT");
  setUrl(ApiURL::user("/enterprise/1/group/%@/info", {groupId}));
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<ModifyMyGroupHandler>(kTaskMsgModifyGroup, [](int type, const base::Value& arg) {
      auto group = arg.objectAs<DMGroup>();
      if (!group) return;
      auto handler = base::make<ModifyMyGroupHandler>();
      handler->initWithGroupId(group->groupId);
      handler->handleCommonResource(arg, type);
    }),
}));

}  // namespace
