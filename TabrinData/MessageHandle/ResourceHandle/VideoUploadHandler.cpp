#include "TabrinData/MessageHandle/ResourceHandle/VideoUploadHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinCampusDatabase/DAO/VideoDao.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

BASE_REGISTER_CLASS(VideoUploadHandler, ResourceHandler)

namespace {

// The current user's channel: the session keeps the student as a record or, until login
// builds one, as a dictionary.
std::string currentChannelId(const CampusSingleton& session) {
  const base::Value student = session.student();
  if (auto record = student.objectAs<DMStudent>()) return record->channelId;
  return student["channelId"].stringValue();
}

}  // namespace

VideoUploadHandler::VideoUploadHandler() : mVideoDao(std::make_shared<VideoDao>()) {
  setCommand("POST");
  setUrl(ApiURL::user("/movie/video"));
}

VideoUploadHandler::~VideoUploadHandler() = default;

void VideoUploadHandler::handleCommonResource(base::Value resource, int type) {
  auto video = resource.objectAs<DMVideo>();
  if (!video) {
    TLOG_WARN("video upload refused: no video record");
    return;
  }
  generateDic(resource);
  saveToDataBase(resource, type);
  const base::Value json = generateJson(resource);
  if (json.isString() && json.string() == kCancelTask) return;
  TaskEntity task;
  setTask(task, resource, type);
  writeSingleUploadTask(task, json.stringValue(), video->local_path, type);
}

void VideoUploadHandler::generateDic(const base::Value& resource) {
  if (auto video = resource.objectAs<DMVideo>()) setResourceDic(video->convertToDBDic());
}

void VideoUploadHandler::saveToDataBase(const base::Value&, int) {
  mVideoDao->save(resourceDic(), 0, false);
}

base::Value VideoUploadHandler::generateJson(const base::Value& resource) {
  auto video = resource.objectAs<DMVideo>();
  return base::Value(base::Json::write(base::Value::dictionary(
      {{"json", video ? video->jsonDictionary() : base::Value()}, {"file", "[%fd]"}})));
}

void VideoUploadHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  if (auto video = resource.objectAs<DMVideo>()) task.taskId = video->video_id;
  task.tableName = kTaskTable;
}

void VideoUploadHandler::sentTaskSuccessed(const base::Value& result, int) {
  const std::string localId = getTaskId(result);
  if (localId.empty()) return;
  const base::Value server = result["video"];
  const base::Value rows =
      mVideoDao->search(base::Value::dictionary({{"_video_id", localId}}), 0, true);
  const base::Value startTime = rows.count() > 0 ? rows[0]["_video_time"] : base::Value();
  if (startTime.isPresent() && !startTime.stringValue().empty()) {
    const std::string url =
        ApiURL::user("/movie/schedule/%@?video_id=%@&start_time=%@",
                {currentChannelId(*campusSingleton), server["id"].stringValue(), startTime.stringValue()});
    RequestEngineCalls::postRequest(base::Value(url), kScheduledMessage);
  }
  mVideoDao->updateByPrimeKeyValue(server, base::Value(localId), kStoredMessage, false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<VideoUploadHandler>(kTaskMsgUploadVideo),
}));

}  // namespace
