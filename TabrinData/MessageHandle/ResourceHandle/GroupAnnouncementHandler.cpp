/*
 * Carries an announcement from a local pending row to its final state. generateDic prepares the
 * row and saveToDataBase stores it, generateJson and setTask shape the request, and the outcome
 * methods find the row again through getTaskId. A separate route stores a single received
 * announcement directly, without the outbox.
 */
#include "TabrinData/MessageHandle/ResourceHandle/GroupAnnouncementHandler.h"

#include <memory>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/GroupAnnouncementDao.h"
#include "TabrinData/DataModel/DMGroupAnnouncement.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(GroupAnnouncementHandler, ResourceHandler)

GroupAnnouncementHandler::GroupAnnouncementHandler() { setCommand("POST"); }

void GroupAnnouncementHandler::generateDic(const base::Value& resource) {
  setResourceDic(DMGroupAnnouncement::generateGroupAnnouncementSpaceDictionary(
      resource.objectAs<DMSpace>(), 1));
}

// Writes the row that generateDic left in resourceDic, not the argument, so generateDic must have
// run. If it produced no dictionary, nothing is stored.
void GroupAnnouncementHandler::saveToDataBase(const base::Value&, int) {
  if (!resourceDic().isDictionary()) return;
  std::make_shared<GroupAnnouncementDao>()->save(resourceDic(), kAnnouncementsChangedType, false);
}

// The group is known only from the post's owner, which is why the URL is set here and only after
// the null check.
base::Value GroupAnnouncementHandler::generateJson(const base::Value& resource) {
  auto post = resource.objectAs<DMSpace>();
  if (!post) return SpacePostWrite::body(resource);
  setUrl(ApiURL::user("/enterprise/1/group/%@/spacemessage", {post->owner}));
  // The announcement's id is a UUID: as a number it would be its leading digits (or 0), which
  // tells nothing apart, so it goes as the text itself.
  base::Value body = GenerateJson::generateSpaceMessageBaseJson(post);
  // Set after the base JSON is built, so that the text id replaces any value already under this
  // key.
  body.set("message_id", base::Value(post->messageId));
  return base::Value(base::Json::write(body));
}

void GroupAnnouncementHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  // Runs after the base has filled the task. The outcome methods depend on the task id being the
  // pending row's key, as they delete or replace by it.
  SpacePostWrite::keyTask(task, resource, kTableName);
}

void GroupAnnouncementHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  auto dao = std::make_shared<GroupAnnouncementDao>();
  const std::string pendingId = getTaskId(result);
  const base::Value copy = DMGroupAnnouncement::parseSingleSpace(result["spacemessage"]);
  // A reply without a usable "spacemessage" still counts as sent, so the pending row is removed
  // with no row in its place.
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

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<GroupAnnouncementHandler>(kTaskMsgPublishAnnouncement),
    MessageRoutes::table(kTaskMsgSaveAnnouncement, [](int, const base::Value& arg) {
      const base::Value row = DMGroupAnnouncement::parseSingleSpace(arg);
      // An argument that does not parse to a row is ignored, and no change is reported.
      if (row.isPresent()) std::make_shared<GroupAnnouncementDao>()->save(row, kTaskMsgAnnouncementsChanged, false);
      return base::Value();
    }),
}));

}  // namespace
