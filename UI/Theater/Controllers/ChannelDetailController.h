// One theater channel's page: the head with the programme poster, the countdown to the next
// programme on network time and the play button of the live stream; three tabs below (side
// chat, members, programme list); the chat's send box at the bottom. Opening the page joins
// the channel on the server, popping it quits. Opened by name with {"channelInfo": a server
// channel dictionary} (home feed) or {"channel": a DMChannel} (activity page).
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"

class DMChannel;
class ChannelChatController;
class ChannelMemberController;

class ChannelDetailController : public TabrinContainerController {
  BASE_DECLARE_CLASS(ChannelDetailController)

 public:
  ChannelDetailController();
  ~ChannelDetailController() override;

  // The channel may be null: such a page joins nothing and its head stays empty.
  void initWithChannelInfo(std::shared_ptr<DMChannel> channel);
  // A channel holding only that id, then as initWithChannelInfo.
  void initWithChannelId(const std::string& channelId);
  void initWithJS(const base::Value& argument) override;
  // Set by the opener before the page is pushed (the user's own channel).
  void setEditMode(bool editMode) { editMode_ = editMode; }
  bool editMode() const { return editMode_; }

  // The member tab reports its count here: "%d人" in the navigation bar (not in edit mode).
  void updateMemberCount(int count);

  const std::shared_ptr<DMChannel>& channel() const { return channel_; }
  const std::shared_ptr<ChannelChatController>& chatController() const { return chatController_; }
  const std::shared_ptr<ChannelMemberController>& memberController() const { return memberController_; }

 protected:
  std::shared_ptr<DMChannel> channel_;
  std::shared_ptr<ChannelChatController> chatController_;
  std::shared_ptr<ChannelMemberController> memberController_;
  bool editMode_ = false;
};
