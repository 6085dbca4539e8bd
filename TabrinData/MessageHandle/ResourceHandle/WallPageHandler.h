// Uploads the cover wallpaper of one's own space (700099): one multipart PUT through the
// outbox whose "file" part is the picture. The argument is the picture's local path. Nothing
// is kept locally; the screens handle the result broadcast.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class TaskEntity;

class WallPageHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(WallPageHandler)

 public:
  static constexpr int kMessage = 700099;
  static constexpr const char* kTaskTable = "_student";

  WallPageHandler();

  // The write: the task row and its one job, no pending row and no attachment scan.
  void handleCommonResource(base::Value resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // The JSON text {"file": "[%fd]", "json": ""}.
  base::Value generateJson(const base::Value& resource) override;

  // The one job of an upload write: the handler's command and URL, the body as text, the
  // multipart header, status 1500, main job, the file to send.
  static base::Value uploadJob(const ResourceHandler& handler, const base::Value& json,
                               const std::string& taskId, const std::string& filePath);
  // Records the handler class for the type and stores the task with its one job.
  static void writeUploadTask(ResourceHandler& handler, TaskEntity& task, const base::Value& json,
                              const std::string& filePath, int type);
};
