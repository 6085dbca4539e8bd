// "我的视频": the current user's theater videos, uploaded and uploading, with upload progress,
// scheduling a video into the user's channel and cancelling its programmes.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class VideoListViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(VideoListViewController)

 public:
  VideoListViewController();
  ~VideoListViewController() override;
};
