// Skeleton: the channel page's helper replaces these bodies. Not registered by name yet: the
// stand-in answers "ChannelDetailController" until the page is built.
#include "UI/Theater/Controllers/ChannelDetailController.h"

#include "Platform/Base/Object.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "UI/Theater/Controllers/ChannelChatController.h"
#include "UI/Theater/Controllers/ChannelMemberController.h"

// Registered under another name while it is a skeleton, so the stand-in keeps the real one.
const base::Class* ChannelDetailController::staticClass() {
  static const base::Class* cls = base::Class::registerClass(
      "ChannelDetailControllerSkeleton", TabrinContainerController::staticClass(), nullptr);
  return cls;
}

ChannelDetailController::ChannelDetailController() = default;
ChannelDetailController::~ChannelDetailController() = default;

void ChannelDetailController::initWithChannelInfo(std::shared_ptr<DMChannel> channel) {
  channel_ = std::move(channel);
  chatController_ = base::make<ChannelChatController>();
  chatController_->initWithChannelInfo(channel_);
  memberController_ = base::make<ChannelMemberController>();
  memberController_->initWithChannelInfo(channel_);
}
void ChannelDetailController::initWithChannelId(const std::string& channelId) {
  auto channel = base::make<DMChannel>();
  channel->channel_id = channelId;
  initWithChannelInfo(channel);
}
void ChannelDetailController::initWithJS(const base::Value&) {}
void ChannelDetailController::updateMemberCount(int) {}
