/*
 * Carries a course photo from the user's post to the server's copy of it, and stores fetched photo
 * lists. A new photo becomes a pending row that is saved and queued for sending; on success the
 * pending row gives way to the server's post. Each save is preceded by setUpdateResult, which
 * names the owner for the broadcast, so the two calls must stay in that order.
 */
#include "UI/ClassList/Handlers/CoursePhotoHandler.h"

#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(CoursePhotoHandler, ResourceHandler)

CoursePhotoHandler::CoursePhotoHandler() : spaceDao_(std::make_shared<PersonalSpaceDAO>()) {
  setCommand("POST");
  setUrl(ApiURL::user("/myspace/personal"));
}

CoursePhotoHandler::~CoursePhotoHandler() = default;

void CoursePhotoHandler::generateDic(const base::Value& resource) {
  // The 1 marks the row as pending until sentTaskSuccessed swaps it for the server's post.
  setResourceDic(DMSpace::generatePersonalSpaceDictionary(resource.objectAs<DMSpace>(), 1));
}

void CoursePhotoHandler::saveToDataBase(const base::Value&, int) {
  // The pending photo shows at once, from its local file.
  if (!resourceDic().isDictionary()) return;
  spaceDao_->setUpdateResult(base::Value(publisher_));
  spaceDao_->save(resourceDic(), kTaskMsg_RefreshCoursePhoto, false);
}

base::Value CoursePhotoHandler::generateJson(const base::Value& resource) {
  base::Value json = SpacePostWrite::body(resource);
  TLOG_TRACE("<TRACE>(%d): %@", __LINE__, json);
  return json;
}

void CoursePhotoHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  SpacePostWrite::keyTask(task, resource, PersonalSpaceDAO::kTableName);
}

void CoursePhotoHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  const base::Value post = result["spacemessage"];
  // Without the server's copy the pending row stays: it is all the user has of the photo.
  if (!post.isDictionary()) return;
  // The task id in the answer ties it to its pending row. That row goes before the server's is
  // saved, so the photo is not listed twice.
  spaceDao_->deletePendingPost(getTaskId(result));
  const base::Value row = DMPersonalSpace::parseSingleSpace(post);
  spaceDao_->setUpdateResult(row["publisher"]);
  spaceDao_->save(row, kTaskMsg_RefreshCoursePhoto, false);
}

int CoursePhotoHandler::getRefreshMessageType(const base::Value&) { return kTaskMsg_RefreshCoursePhoto; }

void CoursePhotoHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  // The page's rows go to the store as one compact list; a refreshed page replaces the photos
  // of its first row's publisher.
  RowListFiller rows = spaceDao_->listFiller();
  std::string publisher;
  rows.reserve(dic.valueForKeyPath("myspace.messages").count());
  DMPersonalSpace::forEachParsedRow(dic, [&](const DMPersonalSpace::ParsedRow& row) {
    // Tested before the add, so it holds for the first row alone.
    if (rows.count() == 0) publisher = row["publisher"].stringValue();
    rows.add(row.entries());
  });
  // An empty page deletes nothing. The delete asks for the message type as well as the publisher,
  // so that person's other posts in the table stay. It must precede the save below, or the fresh
  // photos would go with the old.
  if (refresh && rows.count() > 0) {
    spaceDao_->update(
        "DELETE FROM _space_personal WHERE _space_personal_publisher = :publisher AND "
        "_space_personal_message_type = :type",
        base::Value::dictionary({{"publisher", publisher},
                                 {"type", base::Value(std::to_string(kCoursePhotoMessageType))}}),
        0, false);
  }
  spaceDao_->setUpdateResult(base::Value(publisher_));
  spaceDao_->save(rows.take(), type, false);
}

base::Value CoursePhotoHandler::photosOf(const std::string& owner) {
  return spaceDao_->searchWithSQL(kPhotosOfOwnerSQL, base::Value::dictionary({{"publisher", owner}}), 0, true);
}
