// A plain green tab page of the channel page. The page creates none: its tab index 2 shows
// nothing.
#pragma once

#include "UI/Theater/Controllers/ChannelChildController.h"

class ChannelWatchController : public ChannelChildController {
  BASE_DECLARE_CLASS(ChannelWatchController)

 public:
  ChannelWatchController();
  ~ChannelWatchController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
};
