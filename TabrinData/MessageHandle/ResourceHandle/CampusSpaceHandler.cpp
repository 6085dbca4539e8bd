#include "TabrinData/MessageHandle/ResourceHandle/CampusSpaceHandler.h"

#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/SpacePostWrite.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(CampusSpaceHandler, ResourceHandler)

CampusSpaceHandler::CampusSpaceHandler() : CampusSpaceHandler("_space_campus") {
  initWithOwnerID(CampusSingleton::sharedInstance()->student()["school_group_id"].stringValue());
}

CampusSpaceHandler::CampusSpaceHandler(const char* tableName)
    : postDao(std::make_shared<BaseDAO>(tableName)), tableName_(tableName) {
  setCommand("POST");
}

CampusSpaceHandler::~CampusSpaceHandler() = default;

void CampusSpaceHandler::initWithOwnerID(const std::string& ownerId) {
  setUrl(ApiURL::user("/campus/myspace/%@", {ownerId}));
}

void CampusSpaceHandler::generateDic(const base::Value& resource) {
  setResourceDic(pendingRow(resource, 1));
}

void CampusSpaceHandler::saveToDataBase(const base::Value&, int type) {
  if (!resourceDic().isDictionary()) return;
  postDao->save(resourceDic(), writtenType(type), false);
}

base::Value CampusSpaceHandler::generateJson(const base::Value& resource) {
  return SpacePostWrite::body(resource);
}

void CampusSpaceHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  SpacePostWrite::keyTask(task, resource, tableName_.c_str());
}

void CampusSpaceHandler::sentTaskSuccessed(const base::Value& result, int type) {
  if (!result.isPresent()) return;
  base::Value copy = serverRow(result["spacemessage"]);
  if (!copy.isDictionary()) return;
  copy.set(tableName_ + "_status", "0");
  SpaceRows::replacePendingRow(*postDao, getTaskId(result), copy, confirmedType(type));
}

int CampusSpaceHandler::getRefreshMessageType(const base::Value& result) {
  return writtenType(result["key_task"]["_task_type"].intValue());
}

void CampusSpaceHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = pageRows(dic);
  if (refresh && rows.count() > 0) {
    // Page rows keep the server's bare keys ("owner"); rows made here carry the column names.
    std::string owner = rows[0][tableName_ + "_owner"].stringValue();
    if (owner.empty()) owner = rows[0]["owner"].stringValue();
    if (!owner.empty()) deleteOwnerRows(owner);
  }
  postDao->save(rows, type, false);
}

base::Value CampusSpaceHandler::pendingRow(const base::Value& post, int status) const {
  return DMCampusSpace::generateCampusSpaceDictionary(post.objectAs<DMSpace>(), status);
}

base::Value CampusSpaceHandler::serverRow(const base::Value& item) const {
  return item.isDictionary() ? DMCampusSpace::parseSingleSpace(item) : base::Value();
}

base::Value CampusSpaceHandler::pageRows(const base::Value& reply) const {
  return DMCampusSpace::parseSpace(reply);
}

void CampusSpaceHandler::deleteOwnerRows(const std::string& owner) {
  postDao->deleteByParam(base::Value::dictionary({{"_space_campus_owner", owner}}), 0, false);
}

int CampusSpaceHandler::writtenType(int taskType) const {
  return taskType == kTaskMsgPublishActivityWallPost ? kTaskMsgActivityWallStored : kTaskMsgCampusPostsStored;
}

int CampusSpaceHandler::confirmedType(int taskType) const { return writtenType(taskType); }

// ---- routes ----

namespace {

void publish(int type, const base::Value& arg) {
  auto handler = base::make<CampusSpaceHandler>();
  if (auto post = arg.objectAs<DMSpace>()) handler->initWithOwnerID(post->owner);
  handler->handleCommonResource(arg, type);
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::saveList<CampusSpaceHandler>(kTaskMsgSaveCampusPosts, true),
    // An older page is added to what is stored, so paging back keeps what the user was reading.
    MessageRoutes::saveList<CampusSpaceHandler>(kTaskMsgSaveOlderCampusPosts, false),
    MessageRoutes::handler<CampusSpaceHandler>(kTaskMsgPublishCampusPost, publish),
    MessageRoutes::handler<CampusSpaceHandler>(kTaskMsgPublishActivityWallPost, publish),
}));

}  // namespace
