/*
 * Puts each new handler on the bus and passes its result broadcasts on to Global unchanged.
 * Subclasses take part by overriding the three-argument handMessage, which the two-argument form
 * also ends in.
 */
#include "TabrinFoundation/BaseViewController/MessageHandle.h"

#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"

BASE_REGISTER_CLASS(MessageHandle, base::Object)

MessageHandle::MessageHandle() = default;
MessageHandle::~MessageHandle() = default;

void MessageHandle::didInit() {
  // Needs an object that a shared pointer already owns, so it belongs in this post-construction
  // step: in the constructor shared_from_this() would not work yet.
  Global::registerMessageHandle(std::static_pointer_cast<MessageHandle>(shared_from_this()));
}

base::Value MessageHandle::handMessage(int type, base::Value arg) {
  return handMessage(type, std::move(arg), TaskHook());
}

base::Value MessageHandle::handMessage(int, base::Value, TaskHook) { return {}; }

void MessageHandle::sendMessageToControllers(int type, int result, base::Value arg) {
  Global::sendMessageToControllers(type, result, std::move(arg));
}

void MessageHandle::sendMessageToRootController(int type, int result, base::Value arg) {
  Global::sendMessageToRootController(type, result, std::move(arg));
}

void MessageHandle::sendMessageToController(const std::shared_ptr<BaseViewController>& screen,
                                            int type, int result, base::Value arg) {
  Global::sendMessageToController(screen, type, result, std::move(arg));
}
