// The channel page's chat tab ("边看边聊"): the channel group's chat lines from the local store,
// oldest at the top, newest at the bottom; new lines fetched once the page has joined; lines
// pushed live for this group; text sent as group-chat posts of the channel's group. In the
// player's full-screen side panel the same table shows landscape rows, newest first.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Theater/Controllers/ChannelChildController.h"

class TextSendBox;

class ChannelChatController : public ChannelChildController {
  BASE_DECLARE_CLASS(ChannelChatController)

 public:
  ChannelChatController();
  ~ChannelChatController() override;

  void initWithChannelInfo(std::shared_ptr<DMChannel> channel) override;
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Fetches lines newer than the stored mark of the group (after the page has joined).
  void requestChatList();
  // Reads the group's newest stored lines again.
  void refreshGroupChat();
  // Sends a text line (nil or blank text sends nothing).
  void sendMessage(const std::string& text);
  // The page forwards its send box here.
  void sendText(TextSendBox& box, const std::string& text);

  // The table the player borrows for its side panel, and how it comes back.
  std::shared_ptr<ui::TableView> getTableView();
  gfx::Rect tableViewFrame();
  void addTableView(const std::shared_ptr<ui::TableView>& table);

  const std::string& groupId() const { return groupId_; }
  // Chat rows (the group chat table's row dictionaries), newest first.
  const base::Value& messages() const { return messages_; }
  // The row shown at a table row: oldest at the top in the tab, newest at the top in the
  // player's side panel (nil past the end).
  base::Value rowAt(std::size_t row) const;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void showRows(const base::Value& rows, bool animated);
  void scrollToNewest(bool animated);
  std::string hostId() const;

  std::string groupId_;
  base::Value messages_;
};
