#include "TabrinData/MessageHandle/ResourceHandle/PhotoWallHandler.h"

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/PhotoWallDAO.h"
#include "TabrinData/DataModel/DMPhotoWall.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(PhotoWallHandler, ResourceHandler)

PhotoWallHandler::PhotoWallHandler() : photoDao(std::make_shared<PhotoWallDAO>()) {
  setCommand("POST");
}

PhotoWallHandler::~PhotoWallHandler() = default;

void PhotoWallHandler::generateDic(const base::Value& resource) {
  auto post = resource.objectAs<DMSpace>();
  if (post) {
    setUrl(ApiURL::user("/campus/myspace/%@", {post->owner}));
  }
  setResourceDic(DMPhotoWall::generatePhotoDictionary(post));
}

void PhotoWallHandler::saveToDataBase(const base::Value&, int) {
  base::Value row = resourceDic();
  if (!row.isDictionary()) return;
  row.set("_photo_wall_status", 1);
  photoDao->save(row, kPhotoWallChangedType, false);
}

base::Value PhotoWallHandler::generateJson(const base::Value& resource) {
  return SpacePostWrite::body(resource);
}

void PhotoWallHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  SpacePostWrite::keyTask(task, resource, kTableName);
}

void PhotoWallHandler::saveResultFromDic(const base::Value& dic, int type, bool) {
  const base::Value rows = DMPhotoWall::parseSpace(dic);
  if (rows.isNil()) return;
  const base::Value publisher = DMPhotoWall::parseDeleteParam(dic);
  if (publisher.isPresent()) {
    photoDao->deleteByParam(base::Value::dictionary({{"_photo_wall_publisher", base::Value(publisher.stringValue())}}), 0,
                            false);
  }
  photoDao->save(rows, type, false);
}

void PhotoWallHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  const base::Value copy = DMPhotoWall::parseSingleSpace(result["spacemessage"]);
  if (copy.isNil()) return;
  SpaceRows::replacePendingRow(*photoDao, getTaskId(result), copy, kPhotoWallChangedType);
}

base::Value PhotoWallHandler::getPhotoWallByPublisherId(const std::string& publisherId) {
  return photoDao->getPhotoWallByPublisherId(publisherId, 0);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<PhotoWallHandler>(kTaskMsgUploadPhoto),
    MessageRoutes::saveList<PhotoWallHandler>(kTaskMsgSavePhotoWall, true),
    MessageRoutes::read<PhotoWallHandler>(kTaskMsgReadPhotoWall, [](int, const base::Value& arg) {
      return base::make<PhotoWallHandler>()->getPhotoWallByPublisherId(arg.stringValue());
    }),
}));

}  // namespace
