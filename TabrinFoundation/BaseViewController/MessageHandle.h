// The head of the message handler chain. Creating one (through base::make) registers it as
// the bus's one handler; the handler created last wins. The session keeps the handler alive.
//
//   MessageHandle                 registers itself, forwards result broadcasts to Global
//   └ TabrinMessageHandler        offers each message to the plug-ins in load order
//     └ CampusMessageHandle       the core dispatcher of what no plug-in took
#pragma once

#include <memory>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/TaskHook.h"

class BaseViewController;

class MessageHandle : public base::Object {
  BASE_DECLARE_CLASS(MessageHandle)

 public:
  MessageHandle();
  ~MessageHandle() override;

  // Registers this object with the bus.
  void didInit() override;

  // handMessage(type, arg, {}).
  base::Value handMessage(int type, base::Value arg);
  // Does nothing and returns nil in this class.
  virtual base::Value handMessage(int type, base::Value arg, TaskHook hook);

  // Forwarded unchanged to the bus operations of the same names.
  void sendMessageToControllers(int type, int result, base::Value arg);
  void sendMessageToRootController(int type, int result, base::Value arg);
  void sendMessageToController(const std::shared_ptr<BaseViewController>& screen, int type,
                               int result, base::Value arg);
};
