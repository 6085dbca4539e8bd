#include "TabrinFoundation/Root/TabrinRootController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(TabrinRootController, BaseViewController)

TabrinRootController::TabrinRootController() {
  saveMessages_[kTaskMsgNoticeList] = kTaskMsgSaveNotice;
  followUps_[kTaskMsgSaveNotice] = kTaskMsgReadNotice;
  // A pushed SMS invitation state is saved by the core as a task of the same type.
  saveMessages_[::kTaskMsgSmsStatusPush] = ::kTaskMsgSmsStatusPush;
  // The province list a picker asked for is stored here; the picker reads it back.
  saveMessages_[kTaskMsgProvinces] = kTaskMsgSaveProvinces;
}

bool TabrinRootController::handleTaskOutcome(int type, int result, const base::Value& arg) {
  return TaskOutcomeHandler::dispatchTaskOutcome(type, result, arg);
}

bool TabrinRootController::handleMessage(int type, int result, base::Value arg) {
  // The plug-ins see every result first, in load order (the school changes, say), task
  // outcomes included: a plug-in that claims one keeps it from the handler.
  auto self = std::static_pointer_cast<BaseViewController>(shared_from_this());
  for (const auto& extension : TabrinAppDelegate::extensionArray()) {
    if (extension->handleOnRootController(self, type, result, arg)) return true;
  }
  return customHandleMessage(type, result, std::move(arg));
}

bool TabrinRootController::customHandleMessage(int type, int result, base::Value arg) {
  if (arg["key_task"].isDictionary()) return handleTaskOutcome(type, result, arg);
  return routeSaveOrFollowUp(type, result, arg);
}

bool TabrinRootController::routeSaveOrFollowUp(int type, int result, const base::Value& arg) {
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
