// The base of a channel page's tab screens (chat, members, programmes): it holds the channel
// and the display mode. A tab is on the message bus from its creation, shown or not, and
// builds its view once, before it is first shown, for the size of the page's tab area.
#pragma once

#include <memory>

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class DMChannel;

class ChannelChildController : public BaseTabrinController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(ChannelChildController)

 public:
  // 0: the tab shows its table in its own view; 2: the table is lent to the player's
  // full-screen side panel.
  static constexpr int kCellModeNormal = 0;
  static constexpr int kCellModeFullScreen = 2;

  ChannelChildController();
  ~ChannelChildController() override;

  virtual void initWithChannelInfo(std::shared_ptr<DMChannel> channel);
  // The tab's view takes (0, 0, size); subclasses call this first, then build their content.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;

  const std::shared_ptr<DMChannel>& channel() const { return channel_; }
  void setChannel(std::shared_ptr<DMChannel> channel) { channel_ = std::move(channel); }
  int cellMode() const { return cellMode_; }
  void setCellMode(int mode) { cellMode_ = mode; }

 private:
  std::shared_ptr<DMChannel> channel_;
  int cellMode_ = kCellModeNormal;
};
