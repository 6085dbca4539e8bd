// "我要直播": schedules one of the user's uploaded videos as a programme of a channel at a
// chosen start time.
#pragma once

#include <memory>

#include "UI/Common/Controllers/ClearContainerController.h"

class DMChannel;

class CreateScheduleController : public ClearContainerController {
  BASE_DECLARE_CLASS(CreateScheduleController)

 public:
  CreateScheduleController();
  ~CreateScheduleController() override;

  void initWithChannelInfo(std::shared_ptr<DMChannel> channel);
  const std::shared_ptr<DMChannel>& channel() const { return channel_; }

 private:
  std::shared_ptr<DMChannel> channel_;
};
