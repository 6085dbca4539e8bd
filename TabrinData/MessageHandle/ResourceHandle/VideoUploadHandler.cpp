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
  // The chosen cover travels as a file part of its own, after the video.
  const std::string files = video->cover.empty() ? video->local_path : video->local_path + "\r\n" + video->cover;
  writeSingleUploadTask(task, json.stringValue(), files, type);
}

void VideoUploadHandler::generateDic(const base::Value& resource) {
  if (auto video = resource.objectAs<DMVideo>()) setResourceDic(video->convertToDBDic());
}

void VideoUploadHandler::saveToDataBase(const base::Value&, int) {
  mVideoDao->save(resourceDic(), 0, false);
}

base::Value VideoUploadHandler::generateJson(const base::Value& resource) {
  auto video = resource.objectAs<DMVideo>();
  base::Value metadata = video ? video->jsonDictionary() : base::Value();
  // The record's cover is a file on this device: its bytes go as the "cover" part, its path
  // never to the server.
  if (metadata.isDictionary()) metadata.removeKey("cover");
  base::Value body = base::Value::dictionary({{"json", metadata}, {"file", "[%fd]"}});
  if (video && !video->cover.empty()) body.set("cover", "[%fd]");
  return base::Value(base::Json::write(body));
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
  const std::string channelId = DMStudent::currentChannelId();
  if (startTime.isPresent() && !startTime.stringValue().empty()) {
    if (channelId.empty()) {
      // No channel to put the programme in: nothing is asked of the server.
      TLOG_WARN("video %@ uploaded with a start time but no channel: no programme requested", localId);
    } else {
      const std::string url = ApiURL::user("/movie/schedule/%@?video_id=%@&start_time=%@",
                                           {channelId, server["id"].stringValue(), startTime.stringValue()});
      RequestEngineCalls::postRequest(base::Value(url), kScheduledMessage);
    }
  }
  mVideoDao->updateByPrimeKeyValue(server, base::Value(localId), kStoredMessage, false);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<VideoUploadHandler>(kTaskMsgUploadVideo),
}));

}  // namespace
