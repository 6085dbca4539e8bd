// Uploads the cover wallpaper of one's own space (700099): one multipart PUT through the
// outbox whose "file" part is the picture. The argument is the picture's local path. Nothing
// is kept locally; the screens handle the result broadcast.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

class TaskEntity;

class WallPageHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(WallPageHandler)

 public:
  static constexpr int kMessage = ::kTaskMsgUploadWallPage;
  static constexpr const char* kTaskTable = "_student";

  WallPageHandler();

  // The write: the task row and its one job, no pending row and no attachment scan.
  void handleCommonResource(base::Value resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // The JSON text {"file": "[%fd]", "json": ""}.
  base::Value generateJson(const base::Value& resource) override;
};
