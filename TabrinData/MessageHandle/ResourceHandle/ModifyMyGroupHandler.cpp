/*
 * Sends an edited group record as one upload task and leaves the answer to the success and failure
 * steps inherited from MyGroupHandler. initWithGroupId has to run before handleCommonResource,
 * because the inherited constructor leaves POST and the create address in place.
 */
#include "TabrinData/MessageHandle/ResourceHandle/ModifyMyGroupHandler.h"

#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(ModifyMyGroupHandler, MyGroupHandler)

void ModifyMyGroupHandler::initWithGroupId(const std::string& groupId) {
  setCommand("PUT");
  setUrl(ApiURL::user("/enterprise/1/group/%@/info", {groupId}));
}

void ModifyMyGroupHandler::handleCommonResource(base::Value resource, int type) {
  auto group = resource.objectAs<DMGroup>();
  if (!group) return;
  // The body's own copy: the record's "verify" kept, the logo only when it is a picked file.
  auto body = group->copy();
  body->verify = group->verify;
  // Changed on the copy, so the record the caller still holds keeps its own flag and logo.
  body->isFakeGroup = false;
  if (!isPickedPictureFile(group->logo)) body->logo.clear();
  TaskEntity task;
  setTask(task, resource, type);
  // The inherited success step reads this id back from the result and uses it as the key of the
  // "_groups" row to update.
  task.taskId = group->groupId;
  task.tableName = kTableName;
  writeSingleUploadTask(task, base::Json::write(GenerateJson::generateCreateGroupJson(body)), std::string(), type);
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
