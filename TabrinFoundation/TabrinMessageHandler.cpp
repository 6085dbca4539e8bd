#include "TabrinFoundation/TabrinMessageHandler.h"

#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinExtension.h"

BASE_REGISTER_CLASS(TabrinMessageHandler, MessageHandle)

base::Value TabrinMessageHandler::handMessage(int type, base::Value arg, TaskHook hook) {
  auto message = TFMessage::messageWithTaskMsg(type, arg);
  // The list is filled at launch and only read afterwards; iterate over a copy anyway, so a
  // plug-in that (wrongly) adds one while we walk cannot invalidate the walk.
  const auto extensions = TabrinAppDelegate::extensionArray();
  for (const auto& extension : extensions) {
    if (!extension) continue;
    if (extension->autoHttpGetTaskMsg(type)) {
      // Whether the engine accepted the request is not looked at.
      (void)RequestEngineCalls::sendRequest(arg, type, hook);
      return {};
    }
    if (extension->handleResourceMessage(*message)) return message->returnResult();
  }
  return customHandleMessage(type, std::move(arg), std::move(hook));
}

base::Value TabrinMessageHandler::customHandleMessage(int type, base::Value arg) {
  return customHandleMessage(type, std::move(arg), TaskHook());
}

base::Value TabrinMessageHandler::customHandleMessage(int, base::Value, TaskHook) { return {}; }
