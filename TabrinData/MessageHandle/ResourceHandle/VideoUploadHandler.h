// Uploads a theater video (700451) as one multipart POST through the outbox, keeping a
// pending "_video" row under the video's local id meanwhile. On success the row takes the
// server's record (re-keyed to the server's id, broadcast 700452) and, when the video was
// given a start time, the video is scheduled as a programme of the user's channel (700455;
// nothing is asked without a known channel);
// on failure the row's status is raised by 200.
#pragma once

#include <memory>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class VideoDao;

class VideoUploadHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(VideoUploadHandler)

 public:
  static constexpr int kMessage = ::kTaskMsgUploadVideo;
  static constexpr int kStoredMessage = ::kTaskMsgVideoStored;
  static constexpr int kScheduledMessage = ::kTaskMsgVideoScheduled;
  static constexpr const char* kTaskTable = "_video";

  VideoUploadHandler();
  ~VideoUploadHandler() override;

  // The argument is the video record (a DMVideo object); anything else is refused (logged).
  void handleCommonResource(base::Value resource, int type) override;
  void generateDic(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  // The JSON text of {"json": the record's jsonDictionary without "cover", "file": "[%fd]"},
  // with "cover": "[%fd]" (the cover file's bytes, sent after the video's) when it has one.
  base::Value generateJson(const base::Value& resource) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;

  std::shared_ptr<VideoDao> mVideoDao;
};
