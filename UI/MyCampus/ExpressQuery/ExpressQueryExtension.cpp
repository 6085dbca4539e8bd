/*
 * Registers one shared ExpressQueryExtension at start-up; autoHttpGetTaskMsg then answers true for
 * kTaskMsgExpressQuery and false for other types.
 */
#include "UI/MyCampus/ExpressQuery/ExpressQueryExtension.h"

#include "Platform/Base/Object.h"
#include "TabrinFoundation/Global/MessageTypes.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<ExpressQueryExtension>());
  return true;
}());

}  // namespace

bool ExpressQueryExtension::autoHttpGetTaskMsg(int type) { return type == kTaskMsgExpressQuery; }
