// Skeleton: the member tab's helper replaces these bodies.
#include "UI/Theater/Controllers/ChannelMemberController.h"

BASE_REGISTER_CLASS(ChannelMemberController, ChannelChildController)

ChannelMemberController::ChannelMemberController() = default;
ChannelMemberController::~ChannelMemberController() = default;

void ChannelMemberController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  ChannelChildController::viewDidLoadWithMaxSize(size);
}
bool ChannelMemberController::handleMessage(int, int, base::Value) { return false; }
void ChannelMemberController::preloadTableView() {}
std::shared_ptr<ui::TableView> ChannelMemberController::getTableView() { return nullptr; }
gfx::Rect ChannelMemberController::tableViewFrame() { return {}; }
void ChannelMemberController::addTableView(const std::shared_ptr<ui::TableView>&) {}
void ChannelMemberController::reloadTableView() {}
void ChannelMemberController::requestMemberList() {}
void ChannelMemberController::updateData() {}
