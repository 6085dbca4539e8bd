#include "UI/PieceGraph/PieceGraphExtension.h"

#include "Platform/Base/Object.h"
#include "TabrinFoundation/TFMessage.h"

void PieceGraphExtension::updateDBOnLaunching(TFDatabase&) {}

bool PieceGraphExtension::autoHttpGetTaskMsg(int) { return false; }

bool PieceGraphExtension::handleResourceMessage(TFMessage& message) {
  (void)message.taskMsg();
  (void)message.argument();
  return false;
}

bool PieceGraphExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int, int,
                                                 base::Value) {
  return false;
}

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<PieceGraphExtension>());
  return true;
}());

}  // namespace
