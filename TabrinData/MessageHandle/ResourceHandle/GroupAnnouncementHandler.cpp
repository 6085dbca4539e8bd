#include "TabrinData/MessageHandle/ResourceHandle/GroupAnnouncementHandler.h"

#include <memory>

#include "Platform/Base/Escape.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/GroupAnnouncementDao.h"
#include "TabrinData/DataModel/DMGroupAnnouncement.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(GroupAnnouncementHandler, ResourceHandler)

GroupAnnouncementHandler::GroupAnnouncementHandler() { setCommand("POST"); }

void GroupAnnouncementHandler::generateDic(const base::Value& resource) {
  setResourceDic(DMGroupAnnouncement::generateGroupAnnouncementSpaceDictionary(
      resource.objectAs<DMSpace>(), 1));
}

void GroupAnnouncementHandler::saveToDataBase(const base::Value&, int) {
  if (!resourceDic().isDictionary()) return;
  std::make_shared<GroupAnnouncementDao>()->save(resourceDic(), kAnnouncementsChangedType, false);
}

base::Value GroupAnnouncementHandler::generateJson(const base::Value& resource) {
  auto post = resource.objectAs<DMSpace>();
  if (!post) return base::Value(kCancelTask);
  setUrl(UpLoadResource::apiBase() +
         base::format("/%@/enterprise/1/group/%@/spacemessage",
                      base::escapeQueryComponent(campusSingleton->currentUserID()),
                      base::escapeQueryComponent(post->owner)));
  return base::Value(base::Json::write(GenerateJson::generateSpaceMessageBaseJson(post)));
}

void GroupAnnouncementHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  if (auto post = resource.objectAs<DMSpace>(); post && !post->messageId.empty())
    task.taskId = post->messageId;
  task.tableName = kTableName;
}

void GroupAnnouncementHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  auto dao = std::make_shared<GroupAnnouncementDao>();
  const std::string pendingId = getTaskId(result);
  const base::Value copy = DMGroupAnnouncement::parseSingleSpace(result["spacemessage"]);
  if (copy.isNil()) {
    // Nothing to show in its place: the list still has to drop the pending row.
    dao->deleteByPrimeKey(base::Value(pendingId), kAnnouncementsChangedType, false);
    return;
  }
  SpaceRows::replacePendingRow(*dao, pendingId, copy, kAnnouncementsChangedType);
}

void GroupAnnouncementHandler::sentTaskFailedwithData(const base::Value& result, int) {
  if (!result.isPresent()) return;
  std::make_shared<GroupAnnouncementDao>()->deleteByPrimeKey(base::Value(getTaskId(result)),
                                                             kAnnouncementsChangedType, false);
}
