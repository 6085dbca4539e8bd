// Skeleton: the chat tab's helper replaces these bodies.
#include "UI/Theater/Controllers/ChannelChatController.h"

#include "TabrinData/DataModel/DMChannel.h"

BASE_REGISTER_CLASS(ChannelChatController, ChannelChildController)

ChannelChatController::ChannelChatController() = default;
ChannelChatController::~ChannelChatController() = default;

void ChannelChatController::initWithChannelInfo(std::shared_ptr<DMChannel> channel) {
  ChannelChildController::initWithChannelInfo(channel);
  if (channel) groupId_ = channel->group_id;
}
void ChannelChatController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  ChannelChildController::viewDidLoadWithMaxSize(size);
}
bool ChannelChatController::handleMessage(int, int, base::Value) { return false; }
void ChannelChatController::requestChatList() {}
void ChannelChatController::refreshGroupChat() {}
void ChannelChatController::sendMessage(const std::string&) {}
void ChannelChatController::sendText(TextSendBox&, const std::string& text) { sendMessage(text); }
std::shared_ptr<ui::TableView> ChannelChatController::getTableView() { return nullptr; }
gfx::Rect ChannelChatController::tableViewFrame() { return {}; }
void ChannelChatController::addTableView(const std::shared_ptr<ui::TableView>&) {}
