/*
 * Keeps a process-wide table from names to builders and runs a builder on each load. Every access
 * to the table takes the same mutex, while the builders themselves run without it.
 */
#include "Platform/Kit/InterfaceRegistry.h"

#include <mutex>

#include "Platform/Base/Logging.h"

namespace ui {

namespace {
struct Registry {
  std::mutex mutex;  // registration runs from static initialisers, before any thread rule
  std::map<std::string, InterfaceRegistry::Builder> builders;
};

// Created on first use, so registrations from static initialisers work whatever order the source
// files are initialised in.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

// The first match in top-level order wins. The pointer is not owning: it lasts only as long as
// something keeps the view alive.
View* Interface::viewWithTag(int tag) const {
  for (const auto& v : topLevel) {
    if (!v) continue;
    if (View* found = v->viewWithTag(tag)) return found;
  }
  return nullptr;
}

bool InterfaceRegistry::registerInterface(const std::string& name, Builder builder) {
  if (name.empty() || !builder) {
    TLOG_ERROR("registerInterface: a name and a builder are needed");
    return false;
  }
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // emplace leaves an existing entry alone, so the first builder registered under a name stays.
  if (!r.builders.emplace(name, std::move(builder)).second) {
    TLOG_ERROR("registerInterface: \"%s\" is already registered", name.c_str());
    return false;
  }
  return true;
}

bool InterfaceRegistry::isRegistered(const std::string& name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.builders.count(name) > 0;
}

Interface InterfaceRegistry::load(const std::string& name) {
  Builder builder;
  {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.builders.find(name);
    // Copied so that the call below needs neither the lock nor the table entry, which may be
    // unregistered meanwhile. The mutex is not recursive: a nested load under it would deadlock.
    if (it != r.builders.end()) builder = it->second;
  }
  if (!builder) {
    TLOG_ERROR("no interface named \"%s\"", name.c_str());
    return {};
  }
  // Built outside the lock: a builder may load other interfaces.
  return builder();
}

std::vector<std::string> InterfaceRegistry::names() {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::vector<std::string> list;
  for (const auto& [name, builder] : r.builders) list.push_back(name);
  return list;
}

void InterfaceRegistry::unregisterInterface(const std::string& name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.builders.erase(name);
}

}  // namespace ui
