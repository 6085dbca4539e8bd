// The base of a channel page's tab screens (chat, members, programmes): it holds the channel
// and the display mode. A tab is on the message bus from its creation, shown or not, and
// builds its view once, before it is first shown, for the size of the page's tab area.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class DMChannel;
class LoadMoreFooteredView;
class LoadMoreTableFooterDelegate;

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

 protected:
  // A tab's table, clear and clipped, fed by the tab: its data source and delegate, and with a
  // footer delegate given, its footer's (the footer has no picture behind it then).
  std::shared_ptr<LoadMoreFooteredView> makeTable(const gfx::Rect& frame, bool separators,
                                                  std::weak_ptr<LoadMoreTableFooterDelegate> footerDelegate = {});
  // The load-more of a tab whose one request brings its whole list: there is no next page to
  // ask for, so a pull's loading ends on the next turn of the loop instead of spinning.
  void endLoadMoreOfWholeList();

  // Reads of the store answer every screen on the bus, whichever asked. Each row of a read
  // names what it is for (`idKey`: a programme's "channel_id", a chat line's
  // "_groups_chat_owner"), so a tab takes only the reads of its own channel or group. An
  // empty read names nothing: it is taken only while a read of the tab's own is awaited.
  void willRead() { ++awaitedReads_; }
  bool takesRead(const base::Value& rows, const char* idKey, const std::string& id);

 private:
  int awaitedReads_ = 0;
  std::shared_ptr<DMChannel> channel_;
  int cellMode_ = kCellModeNormal;
};
