#include "TabrinFoundation/Root/TabrinRootController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(TabrinRootController, BaseViewController)

TabrinRootController::TabrinRootController() {
  saveMessages_[kTaskMsgNoticeList] = kTaskMsgSaveNotice;
  followUps_[kTaskMsgSaveNotice] = kTaskMsgReadNotice;
}

bool TabrinRootController::handleTaskOutcome(int type, int result, const base::Value& arg) {
  if (ResourceHandler::dispatchTaskOutcome(type, result, arg)) return true;
  base::Value task = arg["key_task"];
  std::string name = task["_task_handler"].stringValue();
  if (name.empty()) {
    name = CampusSingleton::sharedInstance()->messageHandlerDic()[base::format("%d", type)]
               .stringValue();
  }
  if (name.empty()) return false;
  const base::Class* cls = base::Class::named(name);
  if (!cls || !cls->isSubclassOfClass(ResourceHandler::staticClass())) {
    TLOG_WARN("outcome of type %d names no handler class: %@", type, name);
    return false;
  }
  auto handler = std::dynamic_pointer_cast<ResourceHandler>(cls->createInstance());
  if (!handler) return false;
  if (result == 0) {
    handler->sentTaskSuccessed(arg, type);
  } else {
    handler->sentTaskFailedwithData(arg, type);
  }
  return true;
}

bool TabrinRootController::handleMessage(int type, int result, base::Value arg) {
  if (arg["key_task"].isDictionary()) return handleTaskOutcome(type, result, arg);
  if (result != 0) return false;
  auto save = saveMessages_.find(type);
  if (save != saveMessages_.end()) {
    Global::sendMessage(save->second, arg);
    return true;
  }
  auto follow = followUps_.find(type);
  if (follow != followUps_.end()) {
    base::Value rows = Global::sendMessageSync(follow->second, base::Value());
    lastRead_[follow->second] = rows;
    didRead(follow->second, rows);
    return true;
  }
  return false;
}

base::Value TabrinRootController::lastRead(int readType) const {
  auto it = lastRead_.find(readType);
  return it == lastRead_.end() ? base::Value() : it->second;
}

void TabrinRootController::didRead(int, const base::Value&) {}
