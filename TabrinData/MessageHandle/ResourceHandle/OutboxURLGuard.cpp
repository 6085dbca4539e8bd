#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"

#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"

bool OutboxURLGuard::refuses(const ResourceHandler& handler, int type) {
  if (!handler.url().empty()) return false;
  TLOG_WARN("write of type %d refused: no request URL", type);
  Global::sendMessageToControllers(type, kNoURLResult, base::Value());
  return true;
}
