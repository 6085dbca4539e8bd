#include "TabrinData/MessageHandle/ResourceHandle/ContestUploadHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/SingerActivityDao.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/SpaceRows.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(ContestUploadHandler, ResourceHandler)

ContestUploadHandler::ContestUploadHandler() { setCommand("POST"); }

std::string ContestUploadHandler::slotTag(const std::string& messageId, std::size_t index) {
  return base::format("%@#%d", messageId, static_cast<int>(index));
}

std::size_t ContestUploadHandler::tagPostUploads(base::Value postJson, const DMSpace& post,
                                                 base::Value jobs, const std::string& taskId) {
  // The body's items are the post's content items in order (GenerateJson skips none that is
  // a record), so item n of the body is content item n of the post.
  base::Value items = postJson["content"]["content"];
  auto contents = post.contentArray.arrayRef();
  if (!items.isArray() || !contents) return 0;
  std::size_t appended = 0;
  std::size_t index = 0;
  for (const auto& element : contents->items()) {
    auto item = element.objectAs<ContentInfo>();
    if (!item) continue;
    const std::size_t at = index++;
    if (at >= items.count()) break;
    base::Value slot = items[at];
    const bool open = slot["type"].intValue() == 7 && slot["item"].isString() &&
                      slot["item"].string() == JobDAO::kFileSlot;
    if (!open || !item->contentItem.empty()) continue;
    const std::string tag = slotTag(post.messageId, at);
    slot.set(JobDAO::kSlotTag, tag);
    appendUploadJob(jobs, ContentInfo::generateContentFileDic(*item), taskId);
    base::Value job = jobs[jobs.count() - 1];
    base::Value description = base::Json::parse(job[JobInfoEntity::kColJson].stringValue());
    description.set(JobDAO::kSlotTag, tag);
    job.set(JobInfoEntity::kColJson, base::Json::write(description));
    ++appended;
  }
  return appended;
}

void ContestUploadHandler::handleCommonResource(base::Value resource, int type) {
  generateDic(resource);
  saveToDataBase(resource, type);
  recordHandlerClass(type);

  const base::Value json = generateJson(resource);
  if (json.isString() && json.string() == kCancelTask) return;

  TaskEntity task;
  setTask(task, resource, type);

  base::Value body = base::Json::parse(json.stringValue());
  base::Value jobs = base::Value::array();
  if (body.isDictionary()) {
    for (const auto& [key, post] : bodyPosts(resource)) {
      if (!post) continue;
      base::Value object = key.empty() ? body : body[key];
      if (object.isDictionary()) tagPostUploads(object, *post, jobs, task.taskId);
    }
  }
  const base::Value text = body.isDictionary() ? base::Value(base::Json::write(body)) : json;
  generateMainJob(jobs, text, task, resource);
  storeTask(task, jobs, type);
  taskQueued(task, resource);
}

std::vector<ContestUploadHandler::BodyPost> ContestUploadHandler::bodyPosts(const base::Value&) const {
  return {};
}

void ContestUploadHandler::taskQueued(const TaskEntity&, const base::Value&) {}

namespace contest_upload {

std::shared_ptr<DMSpace> postOf(const base::Value& arg) {
  return arg.isArray() && arg.count() > 0 ? arg[0].objectAs<DMSpace>() : nullptr;
}

std::string activityOf(const base::Value& arg) {
  return arg.isArray() && arg.count() > 1 ? arg[1].stringValue() : std::string();
}

}  // namespace contest_upload

// ---- the works and fan-message uploads ----

BASE_REGISTER_ABSTRACT_CLASS(ContestPostHandler, ContestUploadHandler)

namespace {

constexpr const char* kContestTable = "_singer_activity_space";

base::Value contestRow(const base::Value& spaceRow) {
  return CampusSingleton::relpacePrefixKeyOfDic(spaceRow, "_space_personal", kContestTable);
}

}  // namespace

void ContestPostHandler::generateDic(const base::Value& resource) {
  auto post = contest_upload::postOf(resource);
  setResourceDic(post ? contestRow(DMSpace::generatePersonalSpaceDictionary(post, 1)) : base::Value());
}

void ContestPostHandler::saveToDataBase(const base::Value&, int) {
  if (!savesPendingRow() || !resourceDic().isDictionary()) return;
  SingerActivityDao().save(resourceDic(), completionType(), false);
}

base::Value ContestPostHandler::generateJson(const base::Value& resource) {
  auto post = contest_upload::postOf(resource);
  if (!post) {
    TLOG_WARN("<WARN>(%d): a contest upload without its post", __LINE__);
    return base::Value(kCancelTask);
  }
  setUrl(postURL(*post, contest_upload::activityOf(resource)));
  const std::string body = base::Json::write(GenerateJson::generateSpaceMessageBaseJson(post));
  TLOG_DEBUG("<TRACE>(%d): %@", __LINE__, body);
  return base::Value(body);
}

void ContestPostHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  if (auto post = contest_upload::postOf(resource)) task.taskId = post->messageId;
  task.tableName = kContestTable;
}

void ContestPostHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  const std::string pendingId = getTaskId(result);
  SingerActivityDao dao;
  const base::Value server = result["spacemessage"];
  const base::Value copy = server.isDictionary() ? DMPersonalSpace::parseSingleSpace(server) : base::Value();
  if (!copy.isDictionary() || copy.count() == 0) {
    // Nothing to show in its place: the lists still drop the pending row.
    if (!pendingId.empty()) dao.deleteByPrimeKey(base::Value(pendingId), completionType(), false);
    return;
  }
  SpaceRows::replacePendingRow(dao, pendingId, contestRow(copy), completionType());
}

int ContestPostHandler::getRefreshMessageType(const base::Value&) { return completionType(); }

std::string ContestPostHandler::postURL(const DMSpace&, const std::string&) const { return {}; }
int ContestPostHandler::completionType() const { return 0; }

std::vector<ContestUploadHandler::BodyPost> ContestPostHandler::bodyPosts(const base::Value& resource) const {
  return {{"", contest_upload::postOf(resource)}};
}
