// "播放历史": the followed-channels list's look with six placeholder rows.
#pragma once

#include "UI/Theater/Controllers/MyConcernedChannelController.h"

class HistoryPlayController : public MyConcernedChannelController {
  BASE_DECLARE_CLASS(HistoryPlayController)

 public:
  HistoryPlayController();
  ~HistoryPlayController() override;
  std::string listTitle() const override { return "播放历史"; }
};
