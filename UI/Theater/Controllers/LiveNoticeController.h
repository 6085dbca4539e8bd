// "直播提醒": the followed-channels list's look with three placeholder rows.
#pragma once

#include "UI/Theater/Controllers/MyConcernedChannelController.h"

class LiveNoticeController : public MyConcernedChannelController {
  BASE_DECLARE_CLASS(LiveNoticeController)

 public:
  LiveNoticeController();
  ~LiveNoticeController() override;
  std::string listTitle() const override { return "直播提醒"; }
};
