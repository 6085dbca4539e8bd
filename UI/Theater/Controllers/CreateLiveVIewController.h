// The video upload form (the opener sets its title, "直播上传"): a recorded or picked video, an
// optional cover, a name, a description and an optional start time in the user's channel.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class CreateLiveVIewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(CreateLiveVIewController)

 public:
  CreateLiveVIewController();
  ~CreateLiveVIewController() override;
};
