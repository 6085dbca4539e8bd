#include "UI/Theater/Controllers/ChannelChildController.h"

#include "Platform/Kit/View.h"
#include "TabrinData/DataModel/DMChannel.h"

BASE_REGISTER_CLASS(ChannelChildController, BaseTabrinController)

ChannelChildController::ChannelChildController() = default;
ChannelChildController::~ChannelChildController() = default;

void ChannelChildController::initWithChannelInfo(std::shared_ptr<DMChannel> channel) {
  channel_ = std::move(channel);
}

void ChannelChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
}
