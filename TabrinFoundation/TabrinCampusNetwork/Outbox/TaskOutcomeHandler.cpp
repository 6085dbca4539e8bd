/*
 * Routes the outcome of an outbox task to a handler object made from a class name. The base
 * class's two outcome steps do nothing, so a subclass overrides just those it needs.
 */
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"

#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(TaskOutcomeHandler, base::Object)

void TaskOutcomeHandler::sentTaskSuccessed(const base::Value&, int) {}
void TaskOutcomeHandler::sentTaskFailedwithData(const base::Value&, int) {}

bool TaskOutcomeHandler::dispatchTaskOutcome(int type, int result, const base::Value& arg) {
  std::string className = arg["key_task"][TaskEntity::kColHandler].stringValue();
  if (className.empty()) {
    // The session's table is keyed by the type as decimal text: type 700116 is looked up as
    // "700116".
    className = CampusSingleton::sharedInstance()->messageHandlerDic()[base::format("%d", type)]
                    .stringValue();
  }
  if (className.empty()) return false;
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(TaskOutcomeHandler::staticClass())) {
    TLOG_WARN("no outcome handler class %@ for type %d", className, type);
    return false;
  }
  auto handler = base::cast<TaskOutcomeHandler>(cls->createInstance());
  if (!handler) return false;
  // Any nonzero result, negative ones included, takes the failure step.
  if (result == 0) {
    handler->sentTaskSuccessed(arg, type);
  } else {
    handler->sentTaskFailedwithData(arg, type);
  }
  return true;
}
