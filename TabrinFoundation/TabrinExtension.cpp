/*
 * Keeps the process-wide map from plug-in name to its object, along with the hooks' default
 * answers. One mutex guards both the map and the copy saved for tests, and each function that
 * touches them takes it first.
 */
#include "TabrinFoundation/TabrinExtension.h"
#include "TabrinFoundation/TabrinExtensionTesting.h"

#include <map>
#include <mutex>

namespace {

// Created on first use and never destroyed, so registration works from static initialisers and
// lookups still work during exit.
std::mutex& registryMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}
std::map<std::string, std::shared_ptr<TabrinExtension>, std::less<>>& registry() {
  static auto* r = new std::map<std::string, std::shared_ptr<TabrinExtension>, std::less<>>();
  return *r;
}
// The registry when a test first emptied it; null until then.
std::map<std::string, std::shared_ptr<TabrinExtension>, std::less<>>*& registeredBeforeTests() {
  static std::map<std::string, std::shared_ptr<TabrinExtension>, std::less<>>* saved = nullptr;
  return saved;
}

}  // namespace

TabrinExtension::~TabrinExtension() = default;

void TabrinExtension::updateDBOnLaunching(TFDatabase&) {}
bool TabrinExtension::autoHttpGetTaskMsg(int) { return false; }
bool TabrinExtension::handleResourceMessage(TFMessage&) { return false; }
bool TabrinExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int, int,
                                             base::Value) {
  return false;
}

void TabrinExtension::registerExtension(std::shared_ptr<TabrinExtension> extension) {
  if (!extension) return;
  std::lock_guard<std::mutex> lock(registryMutex());
  // extensionName() runs with the mutex held, so an override must not call back into the registry.
  // The name is read before the assignment empties `extension`.
  registry()[extension->extensionName()] = std::move(extension);
}

std::shared_ptr<TabrinExtension> TabrinExtension::named(std::string_view className) {
  std::lock_guard<std::mutex> lock(registryMutex());
  auto it = registry().find(className);
  return it == registry().end() ? nullptr : it->second;
}

void TabrinExtension::unregisterAllForTesting() {
  std::lock_guard<std::mutex> lock(registryMutex());
  auto*& saved = registeredBeforeTests();
  // Only the first call saves. With A and B registered, a test that adds C and empties the
  // registry again still gets A and B back on restore.
  if (!saved) saved = new std::map<std::string, std::shared_ptr<TabrinExtension>, std::less<>>(registry());
  registry().clear();
}

void restoreRegisteredExtensionsForTesting() {
  std::lock_guard<std::mutex> lock(registryMutex());
  if (auto* saved = registeredBeforeTests()) registry() = *saved;
}
