// The message bus: the one road between screens and the rest of the system.
//
// Screens register themselves (oldest first; the registry holds them weakly), task messages
// travel from any thread to the one message handler on the main thread, and results travel
// back to the live screens on the main thread, newest screen first, the root screen last.
//
//   Global::sendMessage(700112, url);                        // any thread
//   base::Value rows = Global::sendMessageSync(700120, {});  // main thread only
//   Global::sendMessageToControllers(700112, 0, reply);      // any thread, always deferred
//
// The root screen is the first screen ever registered; it never changes afterwards, even
// when it unregisters. The registry and the root are read and changed on the main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/TaskHook.h"

namespace base {
class Class;
}
class BaseViewController;
class MessageHandle;

class Global {
 public:
  Global() = delete;

  // Web-bridge result types: 700617 (GET), 700618 (POST), 700619 (DELETE), 700620 (PUT).
  static constexpr int kWebProxyFirst = ::kTaskMsgWebProxyGet;
  static constexpr int kWebProxyLast = ::kTaskMsgWebProxyPut;
  // The web page's own result type, offered to handleWebProxy before handleMessage.
  static constexpr int kWebPageMessage = ::kTaskMsgWebPage;

  // --- screen registry (main thread) ---
  // Appends the screen (no check for duplicates); the first registration ever fixes the root.
  static void addController(const std::shared_ptr<BaseViewController>& screen);
  // Removes every entry of the screen. Takes a plain pointer because a screen unregisters
  // from its destructor, when no shared pointer to it can be made any more.
  static void removeController(const BaseViewController* screen);
  // True when a registered screen is of that class or derives from it.
  static bool findController(const base::Class* cls);
  // With a class: the newest registered screen of that class (or derived), else the root.
  // With none: the root when at least one screen is registered, else none.
  static std::shared_ptr<BaseViewController> getController(const base::Class* cls = nullptr);
  // The root screen while it is alive (none before the first registration).
  static std::shared_ptr<BaseViewController> rootController();
  // Number of registry entries whose screen is still alive.
  static std::size_t controllerCount();
  // True when a live registered screen still waits for a pending request with that argument.
  static bool isRequestAwaited(const base::Value& request);

  // --- message handler ---
  // Sets the handler (the last one wins). The bus does not own it: the session keeps it.
  static void registerMessageHandle(const std::shared_ptr<MessageHandle>& handler);
  static std::shared_ptr<MessageHandle> messageHandle();

  static bool isWebProxyMessage(int type);

  // --- sending task messages ---
  // On the main thread the handler runs at once; elsewhere the call is deferred to the main
  // loop (keeping the argument and the hook alive) without waiting. With no handler
  // registered the message is lost.
  static void sendMessage(int type, base::Value arg, TaskHook hook = {});
  // Main thread only: returns the handler's result. Elsewhere logs a warning and returns nil.
  static base::Value sendMessageSync(int type, base::Value arg);

  // --- results (any thread; always queued to the main loop, even from the main thread) ---
  static void sendMessageToControllers(int type, int result, base::Value arg);
  static void sendMessageToRootController(int type, int result, base::Value arg);
  static void sendMessageToController(const std::shared_ptr<BaseViewController>& screen, int type,
                                      int result, base::Value arg);

  // Forgets the registry, the root and the handler (each test starts a fresh run).
  static void resetForTesting();
};
