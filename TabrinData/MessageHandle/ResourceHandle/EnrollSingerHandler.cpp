/*
 * Builds the outbox task for a contest sign-up. Each step unwraps the same DMSingerEnrollInfo from
 * the resource: one derives the URL and JSON body, one the file posts, one writes the task id
 * back. Without such a record the body is kCancelTask, the post list is empty and no id is
 * written.
 */
#include "TabrinData/MessageHandle/ResourceHandle/EnrollSingerHandler.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"

BASE_REGISTER_CLASS(EnrollSingerHandler, ContestUploadHandler)

EnrollSingerHandler::EnrollSingerHandler() = default;

base::Value EnrollSingerHandler::generateJson(const base::Value& resource) {
  auto record = resource.objectAs<DMSingerEnrollInfo>();
  if (!record) {
    TLOG_WARN("<WARN>(%d): an enrolment without its record", __LINE__);
    return base::Value(kCancelTask);
  }
  // The path depends on the record, so it is chosen here: type 207 goes to "enroll", while 208,
  // for instance, goes to "enroll/other".
  setUrl(record->activityType == kSingerContest
             ? ApiURL::user("/telecom/%@/user/enroll", {record->act_id})
             : ApiURL::user("/telecom/%@/user/enroll/other", {record->act_id}));
  return base::Value(base::Json::write(record->converTODic()));
}

void EnrollSingerHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  // The base runs first, so a table name it fills in is still cleared.
  ResourceHandler::setTask(task, resource, type);
  task.tableName.clear();
}

std::vector<ContestUploadHandler::BodyPost> EnrollSingerHandler::bodyPosts(const base::Value& resource) const {
  auto record = resource.objectAs<DMSingerEnrollInfo>();
  if (!record) return {};
  // The body's key order (converTODic): the song, the photo, the video.
  return {{"music", record->musicSpace}, {"photo", record->photoSpace}, {"video", record->videoSpace}};
}

void EnrollSingerHandler::taskQueued(const TaskEntity& task, const base::Value& resource) {
  if (auto record = resource.objectAs<DMSingerEnrollInfo>()) record->outboxTaskId = task.taskId;
}

// These empty overrides replace the base's handling of either outcome.
void EnrollSingerHandler::sentTaskSuccessed(const base::Value&, int) {}
void EnrollSingerHandler::sentTaskFailedwithData(const base::Value&, int) {}
