#include "TabrinFoundation/Global/Global.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/ThreadCheck.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/BaseViewController.h"

namespace {

// One registry entry. The plain pointer is the screen's identity for removal, which happens
// in the screen's destructor when the weak pointer can no longer be locked.
struct Entry {
  std::weak_ptr<BaseViewController> screen;
  const BaseViewController* identity;
};

// Registry and root: main thread only, no lock.
struct Registry {
  bool created = false;
  // Walks in progress (a screen's handler may run a nested loop turn that walks again).
  // While one runs, removal only empties an entry, so the indexes of the walk stay valid
  // and no screen is offered a result twice; emptied entries are dropped afterwards.
  int walking = 0;
  std::vector<Entry> entries;
  std::weak_ptr<BaseViewController> root;
};

Registry& registry() {
  static Registry* r = new Registry();
  return *r;
}

// The handler is read from any thread (a send from a worker looks it up), so it has a lock.
std::mutex& handlerMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}
std::weak_ptr<MessageHandle>& handlerSlot() {
  static std::weak_ptr<MessageHandle>* slot = new std::weak_ptr<MessageHandle>();
  return *slot;
}

void dropDeadEntries() {
  if (registry().walking > 0) return;
  auto& entries = registry().entries;
  std::erase_if(entries, [](const Entry& e) { return e.screen.expired(); });
}

// The screen at index i of the registry as it is now, or null (index past the end, or a
// screen that went away).
std::shared_ptr<BaseViewController> screenAt(std::size_t i) {
  const auto& entries = registry().entries;
  if (i >= entries.size()) return nullptr;
  return entries[i].screen.lock();
}

struct WalkScope {
  WalkScope() { ++registry().walking; }
  ~WalkScope() {
    --registry().walking;
    dropDeadEntries();
  }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;
};

void deliverToAll(int type, int result, const base::Value& arg) {
  dropDeadEntries();
  WalkScope walk;
  const std::size_t n = registry().entries.size();
  const bool webProxy = Global::isWebProxyMessage(type);
  for (std::size_t k = n; k-- > 0;) {
    auto screen = screenAt(k);
    if (!screen) continue;
    if (webProxy || type == Global::kWebPageMessage) {
      if (screen->handleWebProxy(type, arg)) break;
      if (webProxy) continue;
    }
    screen->PreProcessMessage(type, result, arg);
    if (screen->handleMessage(type, result, arg)) break;
  }
  if (n > 0) {
    if (auto root = registry().root.lock()) root->PostProcessMessage(type, result, arg);
  }
}

void deliverToRoot(int type, int result, const base::Value& arg) {
  dropDeadEntries();
  if (registry().entries.empty()) return;
  auto root = registry().root.lock();
  if (!root) return;
  root->PreProcessMessage(type, result, arg);
  (void)root->handleMessage(type, result, arg);
  root->PostProcessMessage(type, result, arg);
}

void deliverToOne(const std::weak_ptr<BaseViewController>& target, int type, int result,
                  const base::Value& arg) {
  auto screen = target.lock();
  if (!screen) return;
  bool registered = false;
  const auto& entries = registry().entries;
  for (std::size_t k = entries.size(); k-- > 0;) {
    if (entries[k].identity == screen.get() && !entries[k].screen.expired()) {
      registered = true;
      break;
    }
  }
  if (!registered) return;
  screen->PreProcessMessage(type, result, arg);
  (void)screen->handleMessage(type, result, arg);
  if (auto root = registry().root.lock()) root->PostProcessMessage(type, result, arg);
}

}  // namespace

void Global::addController(const std::shared_ptr<BaseViewController>& screen) {
  BASE_CHECK_MAIN_THREAD();
  if (!screen) return;
  auto& r = registry();
  if (!r.created) {
    r.created = true;
    r.root = screen;
  }
  r.entries.push_back({screen, screen.get()});
}

void Global::removeController(const BaseViewController* screen) {
  BASE_CHECK_MAIN_THREAD();
  if (!screen) return;
  auto& r = registry();
  if (r.walking > 0) {
    for (auto& e : r.entries) {
      if (e.identity == screen) {
        e.identity = nullptr;
        e.screen.reset();
      }
    }
    return;
  }
  std::erase_if(r.entries, [screen](const Entry& e) { return e.identity == screen; });
}

bool Global::findController(const base::Class* cls) {
  BASE_CHECK_MAIN_THREAD();
  if (!cls) return false;
  for (const auto& e : registry().entries) {
    auto screen = e.screen.lock();
    if (screen && screen->isKindOfClass(cls)) return true;
  }
  return false;
}

std::shared_ptr<BaseViewController> Global::getController(const base::Class* cls) {
  BASE_CHECK_MAIN_THREAD();
  const auto& entries = registry().entries;
  if (!cls) return controllerCount() > 0 ? registry().root.lock() : nullptr;
  for (std::size_t k = entries.size(); k-- > 0;) {
    auto screen = entries[k].screen.lock();
    if (screen && screen->isKindOfClass(cls)) return screen;
  }
  return registry().root.lock();
}

std::shared_ptr<BaseViewController> Global::rootController() {
  BASE_CHECK_MAIN_THREAD();
  return registry().root.lock();
}

std::size_t Global::controllerCount() {
  BASE_CHECK_MAIN_THREAD();
  std::size_t n = 0;
  for (const auto& e : registry().entries) n += e.screen.expired() ? 0 : 1;
  return n;
}

bool Global::isRequestAwaited(const base::Value& request) {
  BASE_CHECK_MAIN_THREAD();
  for (const auto& e : registry().entries) {
    auto screen = e.screen.lock();
    if (screen && screen->isWaitingFor(request)) return true;
  }
  return false;
}

void Global::registerMessageHandle(const std::shared_ptr<MessageHandle>& handler) {
  std::lock_guard<std::mutex> lock(handlerMutex());
  handlerSlot() = handler;
}

std::shared_ptr<MessageHandle> Global::messageHandle() {
  std::lock_guard<std::mutex> lock(handlerMutex());
  return handlerSlot().lock();
}

bool Global::isWebProxyMessage(int type) { return type >= kWebProxyFirst && type <= kWebProxyLast; }

void Global::sendMessage(int type, base::Value arg, TaskHook hook) {
  auto handler = messageHandle();
  if (!handler) return;  // no handler yet: the message is lost
  if (base::MainLoop::isMainThread()) {
    (void)handler->handMessage(type, std::move(arg), std::move(hook));
    return;
  }
  base::MainLoop::current().post(
      [handler = std::move(handler), type, arg = std::move(arg), hook = std::move(hook)]() {
        (void)handler->handMessage(type, arg, hook);
      });
}

base::Value Global::sendMessageSync(int type, base::Value arg) {
  if (!base::MainLoop::isMainThread()) {
    // The logger's prefix ends in one blank; the line keeps its second one.
    TLOG_WARN(" send message isnot main thread!!!!!");
    return {};
  }
  auto handler = messageHandle();
  if (!handler) return {};
  return handler->handMessage(type, std::move(arg));
}

void Global::sendMessageToControllers(int type, int result, base::Value arg) {
  base::MainLoop::current().post(
      [type, result, arg = std::move(arg)]() { deliverToAll(type, result, arg); });
}

void Global::sendMessageToRootController(int type, int result, base::Value arg) {
  base::MainLoop::current().post(
      [type, result, arg = std::move(arg)]() { deliverToRoot(type, result, arg); });
}

void Global::sendMessageToController(const std::shared_ptr<BaseViewController>& screen, int type,
                                     int result, base::Value arg) {
  std::weak_ptr<BaseViewController> target = screen;
  base::MainLoop::current().post([target = std::move(target), type, result, arg = std::move(arg)]() {
    deliverToOne(target, type, result, arg);
  });
}

void Global::resetForTesting() {
  auto& r = registry();
  r.created = false;
  r.entries.clear();
  r.root.reset();
  std::lock_guard<std::mutex> lock(handlerMutex());
  handlerSlot().reset();
}
